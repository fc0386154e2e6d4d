/*
 * Backs the airport distance tool. One DistanceListModel, filled by Form_Load from
 * DistanceList::ListPositions for the loaded plan, serves both combo boxes, so departure and
 * arrival offer the same airports. Each row holds a position in gSceneryAirports and reads its
 * text from that table when shown. cmdDistance_Click maps both current rows to positions, appends
 * the DistanceLine to result_ and shows the whole text scrolled to its end. The one instance lives
 * in instance_, which reads null once the dialog, deleted on close, is gone.
 */
#include "ui/simulator/frmDistance.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTextCursor>
#include <QVBoxLayout>

#include "core/model/PlanSet.h"
#include "core/simulator/DistanceList.h"
#include "core/simulator/SceneryAirports.h"
#include "platform/TextCodec.h"
#include "ui/shell/QtUserInterface.h"

// --- the shared list model -----------------------------------------------------

int DistanceListModel::rowCount(const QModelIndex& parent) const {
    // A flat list: only the invisible root has rows.
    return parent.isValid() ? 0 : static_cast<int>(positions_.size());
}

QVariant DistanceListModel::data(const QModelIndex& index, int role) const {
    // An invalid index maps to row -1, which PositionAt turns into position -1.
    const int32_t position = PositionAt(index.isValid() ? index.row() : -1);
    // The table may have been emptied (the cache deleted) while the list was open.
    if (position < 0 || static_cast<size_t>(position) >= gSceneryAirports.size()) return {};
    switch (role) {
        case Qt::DisplayRole:
        // EditRole gives the same text as DisplayRole.
        case Qt::EditRole: return ToQString(DistanceList::EntryText(gSceneryAirports[static_cast<size_t>(position)]));
        // UserRole gives the scenery position of the row.
        case Qt::UserRole: return position;
        default: return {};
    }
}

void DistanceListModel::SetPositions(std::vector<int32_t> positions) {
    // Both combo boxes share this model, so this one reset refreshes both lists.
    beginResetModel();
    positions_ = std::move(positions);
    endResetModel();
}

int32_t DistanceListModel::PositionAt(int row) const {
    // Gives -1 for any row outside the list, including the -1 a combo box reports when it has no
    // current item.
    if (row < 0 || static_cast<size_t>(row) >= positions_.size()) return -1;
    return positions_[static_cast<size_t>(row)];
}

// --- the dialog --------------------------------------------------------------

QPointer<frmDistance> frmDistance::instance_;

frmDistance* frmDistance::Instance() { return instance_.data(); }

frmDistance* frmDistance::ShowTool(QWidget* owner) { return ShowSingle(instance_, owner); }

namespace {
// A list of many airports: its size is not measured over every entry.
QComboBox* AirportList(QWidget* parent, const char* name, DistanceListModel* model) {
    auto* list = new QComboBox(parent);
    list->setObjectName(name);
    list->setEditable(false);
    // The width comes from 40 characters, not from the longest of the many entries.
    list->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    list->setMinimumContentsLength(40);
    auto* view = new QListView(list);
    // With uniform item sizes the popup does not measure every row.
    view->setUniformItemSizes(true);
    list->setView(view);
    list->setModel(model);
    list->setMaxVisibleItems(20);
    return list;
}
}  // namespace

frmDistance::frmDistance(QWidget* owner) : AirportToolDialog(owner) {
    setObjectName("frmDistance");
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle("Airport Distance");
    setFont(QFont("Tahoma", font().pointSize()));
    setModal(false);

    // One model, owned by the dialog, backs both airport lists.
    model_ = new DistanceListModel(this);
    lblSource = new QLabel("De&parture Airport", this);
    lblSource->setObjectName("lblSource");
    cmSource = AirportList(this, "cmSource", model_);
    lblSource->setBuddy(cmSource);
    lblDest = new QLabel("&Arrival Airport", this);
    lblDest->setObjectName("lblDest");
    cmDest = AirportList(this, "cmDest", model_);
    lblDest->setBuddy(cmDest);
    cmdDistance = new QPushButton("&Distance", this);
    cmdDistance->setObjectName("cmdDistance");
    cmdDistance->setDefault(true);
    cmdClose = new QPushButton("&Close", this);
    cmdClose->setObjectName("cmdClose");
    lblResult = new QLabel("&Result", this);
    lblResult->setObjectName("lblResult");
    txtResult = new QPlainTextEdit(this);
    txtResult->setObjectName("txtResult");
    txtResult->setReadOnly(true);
    lblResult->setBuddy(txtResult);

    auto* grid = new QGridLayout;
    grid->addWidget(lblSource, 0, 0);
    grid->addWidget(cmSource, 0, 1);
    grid->addWidget(lblDest, 1, 0);
    grid->addWidget(cmDest, 1, 1);
    grid->setColumnStretch(1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(cmdDistance);
    buttons->addStretch(1);
    buttons->addWidget(cmdClose);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(lblResult);
    layout->addWidget(txtResult, 1);
    layout->addLayout(buttons);
    resize(560, 360);

    connect(cmdDistance, &QPushButton::clicked, this, &frmDistance::cmdDistance_Click);
    connect(cmdClose, &QPushButton::clicked, this, &frmDistance::cmdClose_Click);
}

frmDistance::~frmDistance() = default;

void frmDistance::Form_Load() {
    BusyScope busy(RefOf(this));
    modAFDBGL::LoadSceneryForAirportTool();
    // The list depends on whether a plan is loaded and on the plan's airports.
    model_->SetPositions(DistanceList::ListPositions(gPlanLoaded, gPlanAirports));
    // Both lists start on the first airport; an empty list leaves both with no current item (-1).
    const int first = model_->rowCount() > 0 ? 0 : -1;
    cmSource->setCurrentIndex(first);
    cmDest->setCurrentIndex(first);
}

void frmDistance::cmdDistance_Click() {
    // Combo box rows are the model's rows, so the current index maps straight to a scenery
    // position.
    const int32_t from = model_->PositionAt(cmSource->currentIndex());
    const int32_t to = model_->PositionAt(cmDest->currentIndex());
    // Either list without a valid airport stops the calculation.
    if (from < 0 || to < 0) return;
    const std::string line = DistanceList::DistanceLine(from, to);
    // An empty line from DistanceLine adds nothing and leaves the shown text as it was.
    if (line.empty()) return;
    // result_ grows by one line per click and keeps CR LF; only the shown copy gets LF ends.
    result_ += line;
    QString shown = ToQString(result_);
    shown.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    txtResult->setPlainText(shown);
    // The caret moves to the end so that the newest line is in view.
    QTextCursor end = txtResult->textCursor();
    end.movePosition(QTextCursor::End);
    txtResult->setTextCursor(end);
    txtResult->ensureCursorVisible();
}

// close() runs AirportToolDialog::closeEvent, which gives the focus back to the main window.
void frmDistance::cmdClose_Click() { close(); }
