/*
 * Shows the plan's aircraft and the installed aircraft side by side, each as a sortable view over
 * a PlanEditorListModel that reads its rows, cells and marks from a PlanAircraftSession through
 * callbacks each time the view asks. The button handlers map the views' selections from displayed
 * order back to session row numbers and pass them to session commands. ShowChanges then reads both
 * lists, the substitute combo and the button states again. ShowDialog needs a fixed order: open
 * the session, ShowTables, run modally, then hand back the opening tables only when the session
 * reports a save.
 */
#include "ui/aircraftedit/frmAircraftEdit.h"

#include <QAbstractTableModel>
#include <QBrush>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QTreeView>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>

#include "core/simulator/FSAircraft.h"
#include "platform/TextCodec.h"
#include "ui/shell/QtUserInterface.h"

using modPlanAircraftEdit::PlanAircraftSession;

namespace {

// The marks: not installed in red, used by the plan in blue.
const QColor kNotInstalled(255, 0, 0);
const QColor kUsed(0, 0, 255);

// The installed list's sort column and order outlive the window, as the user chose them last.
int gInstalledSortColumn = 0;
// Column 0 ascending until the user first clicks a header of the installed list in this process;
// SortBy updates both values and ShowTables applies them at each opening.
Qt::SortOrder gInstalledSortOrder = Qt::AscendingOrder;

}  // namespace

// One of the two lists: its rows, their cells and the colour of a marked row,
// read from the session whenever the view asks.
class PlanEditorListModel : public QAbstractTableModel {
public:
    // The callbacks are kept rather than their results, so rowCount and data always read the
    // session as it is at that moment; shown_ stays 0 until the first Reset.
    PlanEditorListModel(QStringList headers, std::function<int()> rows, std::function<QString(int, int)> cell,
                      std::function<bool(int)> marked, QColor mark, QObject* parent)
        : QAbstractTableModel(parent), headers_(std::move(headers)), rows_(std::move(rows)), cell_(std::move(cell)),
          marked_(std::move(marked)), mark_(mark) {}
    // A flat table: any valid parent has no rows or columns, so the tree view draws no children.
    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : rows_(); }
    int columnCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : static_cast<int>(headers_.size());
    }
    // Only horizontal display text is served; vertical headers and other roles fall back to the
    // view's defaults.
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= headers_.size())
            return {};
        return headers_[section];
    }
    // Text for the display role and, for a marked row, the mark colour as its foreground; every
    // other role is left to the view.
    QVariant data(const QModelIndex& index, int role) const override {
        if (!index.isValid()) return {};
        if (role == Qt::DisplayRole) return cell_(index.row(), index.column());
        if (role == Qt::ForegroundRole && marked_(index.row())) return QBrush(mark_);
        return {};
    }
    // shown_ records the row count the views were last given, so that Refresh can tell whether a
    // command added or removed rows.
    void Reset() {
        beginResetModel();
        shown_ = rows_();
        endResetModel();
    }
    // After a command: the rows' texts and marks are read again; a list whose
    // number of rows changed is reset, any other keeps its selection.
    void Refresh() {
        // Example: 5 rows are shown and Add makes 6, so the model is reset and the selection is
        // dropped; Renumber keeps 5, so dataChanged covers rows 0 to 4 in every column and the
        // selection stays.
        if (rows_() != shown_) {
            Reset();
            return;
        }
        // An empty list has no valid corner index to name, so no signal is sent.
        if (shown_ > 0)
            emit dataChanged(index(0, 0), index(shown_ - 1, static_cast<int>(headers_.size()) - 1),
                             {Qt::DisplayRole, Qt::ForegroundRole});
    }

private:
    QStringList headers_;
    std::function<int()> rows_;
    std::function<QString(int, int)> cell_;
    std::function<bool(int)> marked_;
    QColor mark_;
    // Row count at the last Reset; it differs from rows_() after a command that changed the number
    // of rows.
    int shown_ = 0;
};

namespace {

// Flat lists with multi-row selection and clickable headers that show a sort indicator; the sort
// itself is applied by SortBy from the header's sectionClicked signal.
QTreeView* ListView(QWidget* parent, const char* name) {
    auto* view = new QTreeView(parent);
    view->setObjectName(name);
    view->setRootIsDecorated(false);
    view->setUniformRowHeights(true);
    view->setAllColumnsShowFocus(true);
    view->setSelectionMode(QAbstractItemView::ExtendedSelection);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->header()->setSectionsClickable(true);
    view->header()->setSortIndicatorShown(true);
    return view;
}

// With autoDefault off, a focused button does not become the Enter button, so Enter goes only to
// the default button (OK).
QPushButton* Button(QWidget* parent, const char* name, const QString& caption) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    return b;
}

// The indexes are first sorted by displayed row, so the result follows the order shown, and then
// mapped to session rows. Example: displayed rows 2 and 0 are selected and the proxy maps 0 to 7
// and 2 to 5, giving {7, 5}. An empty selection gives an empty vector.
std::vector<int32_t> SourceRows(const QModelIndexList& proxyRows, const QSortFilterProxyModel* proxy) {
    QModelIndexList rows = proxyRows;
    std::sort(rows.begin(), rows.end(), [](const QModelIndex& a, const QModelIndex& b) { return a.row() < b.row(); });
    std::vector<int32_t> out;
    out.reserve(static_cast<size_t>(rows.size()));
    for (const QModelIndex& i : rows) out.push_back(proxy->mapToSource(i).row());
    return out;
}

}  // namespace

// Builds the widgets, the two model and proxy pairs and the layout. The models read the session
// only when asked, so the lists show nothing until ShowDialog opens the session and calls
// ShowTables.
frmAircraftEdit::frmAircraftEdit(QWidget* parent) : QDialog(parent), session_(RefOf(this)) {
    setObjectName("frmAircraftEdit");
    setWindowTitle("Flight Plan - Aircraft Editor");
    QFont font("Tahoma");
    font.setPointSizeF(8.25);
    setFont(font);

    cmdTitle = Button(this, "cmdTitle", "&Title");
    cmdSpeed = Button(this, "cmdSpeed", "&Speed");
    cmdAddMissing = Button(this, "cmdAddMissing", "Add &missing");
    cmdAddMissing->setToolTip("This will add all aircraft that are currently not in your 'Aircraft.txt'.");
    cmAircraft = new QComboBox(this);
    cmAircraft->setObjectName("cmAircraft");
    cmdNumber = Button(this, "cmdNumber", "&Number");
    cmdAdd = Button(this, "cmdAdd", "&Add");
    cmdDelete = Button(this, "cmdDelete", "&Delete");
    cmdSubstitute = Button(this, "cmdSubstitute", "Su&bstitute");
    cmdSave = Button(this, "cmdSave", "&OK");
    cmdSave->setDefault(true);
    // OK stays disabled until UpdateButtons finds changes pending in the session.
    cmdSave->setEnabled(false);
    cmdCancel = Button(this, "cmdCancel", "Cancel");
    lvAircrafts = ListView(this, "lvAircrafts");
    lvFSAircraft = ListView(this, "lvFSAircraft");
    lblProject = new QLabel("Available &Aircraft (red colored are not installed in FS)", this);
    lblProject->setObjectName("lblProject");
    lblProject->setBuddy(lvAircrafts);
    lblFSAircraft = new QLabel("Available &FS Aircraft (blue colored are currently used in the plan)", this);
    lblFSAircraft->setObjectName("lblFSAircraft");
    lblFSAircraft->setBuddy(lvFSAircraft);
    // The two captions wrap rather than being cut when the window is narrow.
    for (QLabel* label : {lblProject, lblFSAircraft}) label->setWordWrap(true);

    // Both lambdas turn a list row into an entry of the global tables through the Index of the
    // session's row. Precondition: the row is below the session list's current size.
    const auto planAircraft = [this](int row) -> const tPlanAircraft& {
        return gPlanAircraft[static_cast<size_t>(session_.PlanRows()[static_cast<size_t>(row)].Index)];
    };
    const auto installed = [this](int row) -> const tFSAircraft& {
        return gFSAircraft[static_cast<size_t>(session_.InstalledRows()[static_cast<size_t>(row)].Index)];
    };
    planModel_ = new PlanEditorListModel(
        QStringList() << "Number" << "Cruise Speed" << "Title", [this] { return static_cast<int>(session_.PlanRows().size()); },
        [planAircraft](int row, int column) {
            const tPlanAircraft& a = planAircraft(row);
            // Columns follow the header order: 0 is the number, 1 the cruise speed, and any other
            // column the title.
            return ToQString(column == 0 ? a.AircraftId : column == 1 ? a.CruiseSpeed : a.Title);
        },
        [this](int row) { return session_.PlanRows()[static_cast<size_t>(row)].NotInstalled; }, kNotInstalled, this);
    planProxy_ = new QSortFilterProxyModel(this);
    planProxy_->setSourceModel(planModel_);
    planProxy_->setSortCaseSensitivity(Qt::CaseInsensitive);
    lvAircrafts->setModel(planProxy_);
    installedModel_ = new PlanEditorListModel(
        QStringList() << "Title" << "ATC Type" << "ATC Model" << "Airline", [this] { return static_cast<int>(session_.InstalledRows().size()); },
        [installed](int row, int column) {
            const tFSAircraft& a = installed(row);
            // Column 3 and beyond give the airline.
            return ToQString(column == 0 ? a.Title : column == 1 ? a.AtcType : column == 2 ? a.AtcModel : a.AtcAirline);
        },
        [this](int row) { return session_.InstalledRows()[static_cast<size_t>(row)].Used; }, kUsed, this);
    installedProxy_ = new QSortFilterProxyModel(this);
    installedProxy_->setSourceModel(installedModel_);
    installedProxy_->setSortCaseSensitivity(Qt::CaseInsensitive);
    lvFSAircraft->setModel(installedProxy_);

    // Plan aircraft on the left with their commands below, installed aircraft on the right.
    auto* left = new QVBoxLayout;
    left->addWidget(lblProject);
    left->addWidget(lvAircrafts, 1);
    auto* planButtons = new QGridLayout;
    planButtons->addWidget(cmdNumber, 0, 0);
    planButtons->addWidget(cmdSpeed, 0, 1);
    planButtons->addWidget(cmdTitle, 0, 2);
    planButtons->addWidget(cmdDelete, 0, 3);
    planButtons->addWidget(cmAircraft, 1, 0, 1, 3);
    planButtons->addWidget(cmdSubstitute, 1, 3);
    left->addLayout(planButtons);
    auto* right = new QVBoxLayout;
    right->addWidget(lblFSAircraft);
    right->addWidget(lvFSAircraft, 1);
    auto* fsButtons = new QHBoxLayout;
    fsButtons->addWidget(cmdAdd);
    fsButtons->addWidget(cmdAddMissing);
    fsButtons->addStretch(1);
    right->addLayout(fsButtons);
    auto* lists = new QHBoxLayout;
    lists->addLayout(left, 1);
    lists->addLayout(right, 1);
    auto* closing = new QHBoxLayout;
    closing->addStretch(1);
    closing->addWidget(cmdSave);
    closing->addWidget(cmdCancel);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(lists, 1);
    layout->addLayout(closing);
    resize(900, 520);

    connect(cmdAdd, &QPushButton::clicked, this, &frmAircraftEdit::cmdAdd_Click);
    connect(cmdAddMissing, &QPushButton::clicked, this, &frmAircraftEdit::cmdAddMissing_Click);
    connect(cmdDelete, &QPushButton::clicked, this, &frmAircraftEdit::cmdDelete_Click);
    connect(cmdNumber, &QPushButton::clicked, this, &frmAircraftEdit::cmdNumber_Click);
    connect(cmdSpeed, &QPushButton::clicked, this, &frmAircraftEdit::cmdSpeed_Click);
    connect(cmdTitle, &QPushButton::clicked, this, &frmAircraftEdit::cmdTitle_Click);
    connect(cmdSubstitute, &QPushButton::clicked, this, &frmAircraftEdit::cmdSubstitute_Click);
    connect(cmdSave, &QPushButton::clicked, this, &frmAircraftEdit::cmdSave_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmAircraftEdit::cmdCancel_Click);
    // A double-click runs Number on the plan list and Add on the installed list, on the current
    // selection in each.
    connect(lvAircrafts, &QTreeView::doubleClicked, this, &frmAircraftEdit::cmdNumber_Click);
    connect(lvFSAircraft, &QTreeView::doubleClicked, this, &frmAircraftEdit::cmdAdd_Click);
    connect(lvAircrafts->header(), &QHeaderView::sectionClicked, this, &frmAircraftEdit::lvAircrafts_ColumnClick);
    connect(lvFSAircraft->header(), &QHeaderView::sectionClicked, this, &frmAircraftEdit::lvFSAircraft_ColumnClick);
    // Each choice goes to the session at once; FillSubstitutes blocks this signal while it
    // rebuilds the combo, so the refill cannot overwrite the session's stored choice.
    connect(cmAircraft, &QComboBox::currentIndexChanged, this,
            [this](int index) { session_.SetSubstituteChoice(index); });
}

frmAircraftEdit::~frmAircraftEdit() = default;

// A new dialog is built for each call. The session is opened before ShowTables because the models
// read it. `opening` is assigned only when the session reports a save, so after Cancel or a
// refused close it keeps whatever it held.
int32_t frmAircraftEdit::ShowDialog(QWidget* owner, modPlanAircraftEdit::OpeningTables* opening) {
    frmAircraftEdit dialog(owner);
    dialog.session_.Open();
    dialog.ShowTables();
    RunModal(&dialog);
    if (!dialog.session_.Saved()) return 0;
    if (opening) *opening = dialog.session_.TakeOpeningTables();
    return 1;
}

// Resets both models and sorts them: the plan list in table order (column -1 means no sort) and
// the installed list by the remembered column and order. The first displayed row of each list is
// then made current.
void frmAircraftEdit::ShowTables() {
    planModel_->Reset();
    planProxy_->sort(-1);  // table order until the user sorts
    lvAircrafts->header()->setSortIndicator(-1, Qt::AscendingOrder);
    installedModel_->Reset();
    installedProxy_->sort(gInstalledSortColumn, gInstalledSortOrder);
    lvFSAircraft->header()->setSortIndicator(gInstalledSortColumn, gInstalledSortOrder);
    FillSubstitutes();
    UpdateButtons();
    if (planProxy_->rowCount() > 0) lvAircrafts->setCurrentIndex(planProxy_->index(0, 0));
    if (installedProxy_->rowCount() > 0) lvFSAircraft->setCurrentIndex(installedProxy_->index(0, 0));
    // Only the first column of each list is sized to its contents; the others keep their widths.
    for (QTreeView* view : {lvAircrafts, lvFSAircraft}) view->resizeColumnToContents(0);
}

// The session rebuilds its lists first, then everything is shown again from scratch.
void frmAircraftEdit::FillLists() {
    session_.FillLists();
    ShowTables();
}

// The blocker keeps clear() and addItem from emitting currentIndexChanged, which would hand the
// session -1 or 0 before its own choice is put back into the combo.
void frmAircraftEdit::FillSubstitutes() {
    const QSignalBlocker block(cmAircraft);
    cmAircraft->clear();
    for (const std::string& entry : session_.SubstituteEntries()) cmAircraft->addItem(ToQString(entry));
    cmAircraft->setCurrentIndex(session_.SubstituteChoice());
}

// The five plan commands share one enabled flag and the two add commands another. When the plan
// commands are on and the combo has no choice, entry 0 is picked; that change is not blocked, so
// it reaches the session through the combo's signal.
void frmAircraftEdit::UpdateButtons() {
    const auto states = session_.Buttons();
    for (QPushButton* b : {cmdNumber, cmdSpeed, cmdTitle, cmdDelete, cmdSubstitute}) b->setEnabled(states.PlanCommands);
    for (QPushButton* b : {cmdAdd, cmdAddMissing}) b->setEnabled(states.AddCommands);
    if (states.PlanCommands && cmAircraft->currentIndex() < 0) cmAircraft->setCurrentIndex(0);
    cmdSave->setEnabled(session_.ChangesPending());
}

std::vector<int32_t> frmAircraftEdit::SelectedPlanRows() const {
    return SourceRows(lvAircrafts->selectionModel()->selectedRows(), planProxy_);
}

std::vector<int32_t> frmAircraftEdit::SelectedInstalledRows() const {
    return SourceRows(lvFSAircraft->selectionModel()->selectedRows(), installedProxy_);
}

// Every installed row in displayed order, so Add missing follows the sort the user chose.
std::vector<int32_t> frmAircraftEdit::InstalledRowsInListOrder() const {
    std::vector<int32_t> out;
    out.reserve(static_cast<size_t>(installedProxy_->rowCount()));
    for (int r = 0; r < installedProxy_->rowCount(); ++r)
        out.push_back(installedProxy_->mapToSource(installedProxy_->index(r, 0)).row());
    return out;
}

// The current item counts only while it is selected; otherwise the first selected row in displayed
// order is used. With nothing selected the result is -1, and the row commands then do nothing.
int32_t frmAircraftEdit::CurrentPlanRow() const {
    const QModelIndex current = lvAircrafts->currentIndex();
    if (current.isValid() && lvAircrafts->selectionModel()->isSelected(current))
        return planProxy_->mapToSource(current).row();
    const auto selected = SelectedPlanRows();
    return selected.empty() ? -1 : selected.front();
}

void frmAircraftEdit::SelectPlanRow(int32_t row) {
    // `row` is a session row; mapFromSource finds where the proxy currently shows it.
    const QModelIndex index = planProxy_->mapFromSource(planModel_->index(row, 0));
    lvAircrafts->clearSelection();
    lvAircrafts->setCurrentIndex(index);
    lvAircrafts->scrollTo(index);
}

// The models are refreshed first, so UpdateButtons and the combo read a session that matches what
// the lists show.
void frmAircraftEdit::ShowChanges() {
    planModel_->Refresh();
    installedModel_->Refresh();
    FillSubstitutes();
    UpdateButtons();
}

// The session returns the plan rows it added, and the last of them becomes the selected row. An
// empty installed selection gives an empty result and only a redisplay.
void frmAircraftEdit::cmdAdd_Click() {
    const auto added = session_.Add(SelectedInstalledRows());
    ShowChanges();
    if (!added.empty()) SelectPlanRow(added.back());
}

void frmAircraftEdit::cmdAddMissing_Click() {
    // Missing aircraft are added in the order the installed list is currently shown.
    session_.AddMissing(InstalledRowsInListOrder());
    ShowChanges();
}

// A refill happens only when Delete reports that rows went away; otherwise the views stay as they
// were.
void frmAircraftEdit::cmdDelete_Click() {
    const auto rows = SelectedPlanRows();
    if (rows.empty()) return;
    // The refill after a deletion puts the list back into table order.
    if (session_.Delete(rows)) ShowTables();
}

// The same session row is selected again after the redisplay, so the edited aircraft stays current
// and visible.
void frmAircraftEdit::cmdNumber_Click() {
    const int32_t row = CurrentPlanRow();
    if (row < 0) return;
    session_.Renumber(row);
    ShowChanges();
    SelectPlanRow(row);
}

void frmAircraftEdit::cmdSpeed_Click() {
    const int32_t row = CurrentPlanRow();
    if (row < 0) return;
    session_.Speed(row);
    ShowChanges();
    SelectPlanRow(row);
}

void frmAircraftEdit::cmdTitle_Click() {
    const int32_t row = CurrentPlanRow();
    if (row < 0) return;
    session_.Title(row);
    ShowChanges();
    SelectPlanRow(row);
}

// The combo's index is passed again before Substitute, so the session uses the entry the combo
// shows.
void frmAircraftEdit::cmdSubstitute_Click() {
    const int32_t row = CurrentPlanRow();
    if (row < 0) return;
    session_.SetSubstituteChoice(cmAircraft->currentIndex());
    session_.Substitute(row);
    ShowChanges();
}

// Ok runs before done(), so that ShowDialog finds Saved() true once the modal loop returns.
void frmAircraftEdit::cmdSave_Click() {
    session_.Ok();
    cmdSave->setEnabled(false);
    done(QDialog::Accepted);
}

// Cancel lets the session put its tables back, and the dialog then returns Rejected.
void frmAircraftEdit::cmdCancel_Click() {
    session_.Cancel();
    cmdSave->setEnabled(false);
    done(QDialog::Rejected);
}

// Escape takes the same path as the Cancel button, so the session is always told.
void frmAircraftEdit::reject() { cmdCancel_Click(); }

// Closing from the title bar asks the session first, and a refusal keeps the window open. The
// result then follows Saved(), so a close after accepted changes still reports Accepted.
void frmAircraftEdit::closeEvent(QCloseEvent* event) {
    if (!session_.QueryClose()) {
        event->ignore();
        return;
    }
    event->accept();
    cmdSave->setEnabled(false);
    done(session_.Saved() ? QDialog::Accepted : QDialog::Rejected);
}

// A click on a column that is already sorted ascending sorts it descending; any other click sorts
// ascending. Example: column 2 is ascending and is clicked, so it becomes descending; clicked
// again, the order test fails and it returns to ascending. Only the installed list's choice is
// kept for the next opening.
void frmAircraftEdit::SortBy(QSortFilterProxyModel* proxy, int column) {
    QTreeView* view = proxy == planProxy_ ? lvAircrafts : lvFSAircraft;
    Qt::SortOrder order = Qt::AscendingOrder;
    if (proxy->sortColumn() == column && proxy->sortOrder() == Qt::AscendingOrder) order = Qt::DescendingOrder;
    proxy->sort(column, order);
    view->header()->setSortIndicator(column, order);
    // Keeps the current row in view after the rows move.
    if (view->currentIndex().isValid()) view->scrollTo(view->currentIndex());
    if (proxy == installedProxy_) {
        gInstalledSortColumn = column;
        gInstalledSortOrder = order;
    }
}

void frmAircraftEdit::lvAircrafts_ColumnClick(int column) { SortBy(planProxy_, column); }
void frmAircraftEdit::lvFSAircraft_ColumnClick(int column) { SortBy(installedProxy_, column); }
