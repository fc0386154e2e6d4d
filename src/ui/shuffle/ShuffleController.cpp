/*
 * Owns the shuffle and move AircraftTree instances with an AircraftTreeModel over each, fills them
 * from gFSAircraft and the plan's aircraft, rebuilds them when a view list changes, and runs the
 * Select pop-up. AttachPages must run before the other methods, since they dereference the pages
 * and models it sets. Changes to a tree's structure sit between BeginRebuild and EndRebuild on its
 * model; tick-only changes call RefreshAll. While a plan is loaded the shuffle tree's tick count
 * feeds the caption. The pop-up keeps the control it opened on in selectTarget_ for a single
 * command.
 */
#include "ui/shuffle/ShuffleController.h"

#include <QApplication>
#include <QComboBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QTreeView>

#include "core/model/PlanSet.h"
#include "core/shell/UserInterface.h"
#include "core/simulator/FSAircraft.h"
#include "platform/TextCodec.h"
#include "ui/shell/QtUserInterface.h"
#include "ui/shell/MainWindowSeam.h"
#include "ui/shuffle/AircraftTreeModel.h"
#include "ui/shuffle/MovePage.h"
#include "ui/shuffle/ShufflePage.h"

using modAircraftTrees::AircraftTree;
using modAircraftTrees::TreeView;

ShuffleController::ShuffleController(MainWindowSeam& main) : QObject(main.Window()), main_(main) {
    setObjectName("ShuffleController");
    // By default the menu pops up without blocking at the given screen point.
    PopupMenu = [](QMenu* menu, const QPoint& pos) { menu->popup(pos); };
}

void ShuffleController::AttachPages(ShufflePage* shuffle, MovePage* move, QMenu* selectMenu) {
    // The trees are cleared because new models are built over them for the new views. Each model
    // is parented to its tree view, so it goes with that view.
    shuffleTree_.Clear();
    moveTree_.Clear();
    selectTarget_ = nullptr;
    picShuffle_ = shuffle;
    picMove_ = move;
    mnuSelect_ = selectMenu;

    shuffleModel_ = new AircraftTreeModel(shuffleTree_, shuffle->tvShuffleAircraft);
    moveModel_ = new AircraftTreeModel(moveTree_, move->tvMoveAircrafts);
    shuffle->tvShuffleAircraft->setModel(shuffleModel_);
    move->tvMoveAircrafts->setModel(moveModel_);
    // The node index is ignored; the caption changes only while a plan is loaded.
    shuffleModel_->AfterUserCheck = [this](int32_t) {
        if (gPlanLoaded) UpdateSelectionCaption();
    };
    // A tooltip is a window's text: the configuration file's path is shown whole.
    shuffleModel_->TooltipOf = [this](int32_t node) {
        // When the node has a configuration file, its path is converted as a path; otherwise the
        // tooltip text is used.
        const auto file = shuffleTree_.TooltipFile(node, gFSAircraft);
        return file ? QStringFromPath(*file) : ToQString(shuffleTree_.Tooltip(node, gFSAircraft));
    };
    moveModel_->TooltipOf = [this](int32_t node) { return ToQString(moveTree_.Tooltip(node, gFSAircraft)); };

    // The pop-up opens on the release of the right button over a tree.
    for (QTreeView* tree : {shuffle->tvShuffleAircraft, move->tvMoveAircrafts}) tree->viewport()->installEventFilter(this);

    connect(shuffle->cmShufflerView, &QComboBox::currentIndexChanged, this, [this] { cmShufflerView_Click(); });
    connect(move->cmMoveView, &QComboBox::currentIndexChanged, this, [this] { cmMoveView_Click(); });
    connect(shuffle->cmdShuffle, &QPushButton::clicked, this, [this] { cmdShuffle_Click(); });
    connect(shuffle->cmdCalcStartNumber, &QPushButton::clicked, this, [this] { cmdCalcStartNumber_Click(); });
    connect(shuffle->cmdACTypeDat, &QPushButton::clicked, this, [this] { cmdACTypeDat_Click(); });
}

TreeView ShuffleController::ShuffleView() const {
    // The view list's index is cast straight to TreeView, relying on the list's item order.
    return static_cast<TreeView>(picShuffle_->cmShufflerView->currentIndex());
}

TreeView ShuffleController::MoveView() const {
    return static_cast<TreeView>(picMove_->cmMoveView->currentIndex());
}

// ---------------------------------------------------------------------------
// Filling the trees

void ShuffleController::AddAircraftToTrees(const std::string& title, const std::string& airline,
                                           const std::string& manufacturer, const std::string& uiType, int32_t index,
                                           bool skipShuffle, bool skipMove) {
    // An index outside gFSAircraft, such as -1, gives class 0.
    const int32_t classIndex =
        index >= 0 && static_cast<size_t>(index) < gFSAircraft.size() ? gFSAircraft[static_cast<size_t>(index)].ClassIndex : 0;
    // Each tree gets its own rebuild bracket, so both views hear of every added aircraft.
    if (!skipMove) {
        moveModel_->BeginRebuild();
        moveTree_.AddAircraft(MoveView(), title, airline, manufacturer, uiType, index, classIndex);
        moveModel_->EndRebuild();
    }
    if (!skipShuffle) {
        shuffleModel_->BeginRebuild();
        shuffleTree_.AddAircraft(ShuffleView(), title, airline, manufacturer, uiType, index, classIndex);
        shuffleModel_->EndRebuild();
    }
}

void ShuffleController::ClearAircraftTrees() {
    shuffleModel_->BeginRebuild();
    moveModel_->BeginRebuild();
    shuffleTree_.Clear();
    moveTree_.Clear();
    moveModel_->EndRebuild();
    shuffleModel_->EndRebuild();
    // With the trees empty no aircraft is selected; a load that stops here
    // must not leave the caption counting the old plan's aircraft.
    picShuffle_->lblShuffleAircraft->setText(ShufflePage::kNoPlanCaption);
}

void ShuffleController::FillAircraftTrees() { RebuildAircraftTrees(nullptr); }

void ShuffleController::RefillAircraftTreesKeepingTicks() {
    // Taken by key before the refill, because node positions change with the rescanned table.
    const TreeTicks ticks{shuffleTree_.RememberTicks(), moveTree_.RememberTicks()};
    RebuildAircraftTrees(&ticks);
}

void ShuffleController::RebuildAircraftTrees(const TreeTicks* ticks) {
    // Both views hear of the new content once, after it is complete.
    shuffleModel_->BeginRebuild();
    moveModel_->BeginRebuild();
    shuffleTree_.Fill(ShuffleView(), gFSAircraft);
    moveTree_.Fill(MoveView(), gFSAircraft);
    // The move tree always marks the plan's aircraft; in the shuffle tree, marking takes the place
    // of restored ticks.
    moveTree_.MarkPlanAircraft(gPlanAircraft);
    if (ticks) {
        shuffleTree_.RestoreTicks(ticks->Shuffle);
        moveTree_.RestoreTicks(ticks->Move);
    } else {
        shuffleTree_.MarkPlanAircraft(gPlanAircraft);
    }
    // Sorting comes after marking and ticks, so the views see the final order when the brackets
    // close.
    shuffleTree_.Sort();
    moveTree_.Sort();
    // The brackets close in the reverse order they were opened.
    moveModel_->EndRebuild();
    shuffleModel_->EndRebuild();
    if (gPlanLoaded) UpdateSelectionCaption();
}

void ShuffleController::UpdateSelectionCaption() {
    picShuffle_->lblShuffleAircraft->setText(
        ToQString(modAircraftTrees::SelectionCaption(shuffleTree_.SelectedCount())));
}

// ---------------------------------------------------------------------------
// Views and ticks

void ShuffleController::ChangeView(AircraftTree& tree, AircraftTreeModel* model, QWidget* comboWidget) {
    // The Tag property holds the last index applied to this tree. The tree is rebuilt only when
    // the index differs from it and the plan has flights; the Tag is updated in either case.
    auto* combo = static_cast<QComboBox*>(comboWidget);
    const int index = combo->currentIndex();
    if (index != combo->property("Tag").toString().toInt() && !gFlights.empty()) {
        BusyScope busy(RefOf(&main_));
        UI().DoEvents();
        // The ticks are remembered by key, so the same aircraft stay ticked under the new
        // grouping.
        const std::vector<std::string> ticked = tree.RememberTicks();
        const bool isShuffle = tree.Kind() == modAircraftTrees::TreeKind::Shuffle;
        model->BeginRebuild();
        tree.Fill(isShuffle ? ShuffleView() : MoveView(), gFSAircraft);
        // Only the move tree is marked again; the shuffle tree relies on the restored ticks.
        if (!isShuffle) tree.MarkPlanAircraft(gPlanAircraft);
        tree.RestoreTicks(ticked);
        tree.Sort();
        model->EndRebuild();
        if (isShuffle && gPlanLoaded) UpdateSelectionCaption();
    }
    combo->setProperty("Tag", QString::number(index));
}

void ShuffleController::cmShufflerView_Click() {
    ChangeView(shuffleTree_, shuffleModel_, picShuffle_->cmShufflerView);
}

void ShuffleController::cmMoveView_Click() { ChangeView(moveTree_, moveModel_, picMove_->cmMoveView); }

void ShuffleController::tvShuffleAircraft_NodeCheck(int32_t node) {
    shuffleTree_.NodeCheck(node);
    // The whole tree is repainted after the tick.
    shuffleModel_->RefreshAll();
    if (gPlanLoaded) UpdateSelectionCaption();
}

void ShuffleController::tvMoveAircrafts_NodeCheck(int32_t node) {
    moveTree_.NodeCheck(node);
    moveModel_->RefreshAll();
}

// ---------------------------------------------------------------------------
// The "Select" pop-up

bool ShuffleController::eventFilter(QObject* watched, QEvent* event) {
    // The base result is returned, so the release still reaches the view.
    if (event->type() == QEvent::MouseButtonRelease) {
        auto* mouse = static_cast<QMouseEvent*>(event);
        for (QTreeView* tree : {picShuffle_->tvShuffleAircraft, picMove_->tvMoveAircrafts}) {
            // Only a right-button release over one of the two viewports opens the pop-up, and only
            // while the plan holds flights.
            if (watched == tree->viewport() && mouse->button() == Qt::RightButton && !gFlights.empty())
                ShowSelectMenu(tree, mouse->globalPosition().toPoint());
        }
    }
    return QObject::eventFilter(watched, event);
}

void ShuffleController::ShowSelectMenu(QWidget* target, const QPoint& globalPos) {
    // A QPointer, so a target destroyed before the command runs reads null.
    selectTarget_ = target;
    if (PopupMenu) PopupMenu(mnuSelect_, globalPos);
}

void ShuffleController::mnuSelectAll_Click() { RunSelectCommand(SelectCommand::All); }
void ShuffleController::mnuDeselectAll_Click() { RunSelectCommand(SelectCommand::None); }
void ShuffleController::mnuInverseSelection_Click() { RunSelectCommand(SelectCommand::Inverse); }

void ShuffleController::RunSelectCommand(SelectCommand command) {
    // The control the pop-up was opened on, else the one with the focus.
    QWidget* target = selectTarget_ ? selectTarget_.data() : QApplication::focusWidget();
    // Cleared at once, so a later command without the pop-up acts on the focus widget.
    selectTarget_ = nullptr;
    if (!target) return;
    QTreeView* shuffleView = picShuffle_->tvShuffleAircraft;
    QTreeView* moveView = picMove_->tvMoveAircrafts;
    // The tree and its viewport both count, since the pop-up records the viewport.
    const bool isShuffle = target == shuffleView || target == shuffleView->viewport();
    const bool isMove = target == moveView || target == moveView->viewport();

    if (!isShuffle && !isMove) {
        // A list (the EXPORT list): its rows become selected, unselected or inverted.
        auto* list = qobject_cast<QAbstractItemView*>(target);
        // The focus may be on a list's viewport, so its parent is tried too.
        if (!list && target->parentWidget()) list = qobject_cast<QAbstractItemView*>(target->parentWidget());
        if (!list || !list->model() || !list->selectionModel()) return;
        QAbstractItemModel* model = list->model();
        const int rows = model->rowCount();
        if (rows == 0) return;
        // The selection spans every row and column. Toggle inverts it: selected rows become
        // unselected and the rest selected.
        const QItemSelection all(model->index(0, 0), model->index(rows - 1, model->columnCount() - 1));
        QItemSelectionModel::SelectionFlags flags = QItemSelectionModel::Rows;
        flags |= command == SelectCommand::All    ? QItemSelectionModel::Select
                 : command == SelectCommand::None ? QItemSelectionModel::Deselect
                                                  : QItemSelectionModel::Toggle;
        list->selectionModel()->select(all, flags);
        return;
    }

    AircraftTree& tree = isShuffle ? shuffleTree_ : moveTree_;
    switch (command) {
        case SelectCommand::All: tree.SelectAll(); break;
        case SelectCommand::None: tree.DeselectAll(); break;
        case SelectCommand::Inverse: tree.InverseSelection(); break;
    }
    (isShuffle ? shuffleModel_ : moveModel_)->RefreshAll();
    if (isShuffle) {
        // Deselect shows 0 directly; the other commands show the tree's new count.
        picShuffle_->lblShuffleAircraft->setText(ToQString(modAircraftTrees::SelectionCaption(
            command == SelectCommand::None ? 0 : shuffleTree_.SelectedCount())));
    }
}
