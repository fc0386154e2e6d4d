/*
 * Backs the airport search tool: a table model of found rows and the modeless dialog around it.
 * cmdSearch_Click hands the search text and the check box state to Search, and SetRows sorts the
 * result by the model's current column and direction. A header click re-sorts in place and keeps
 * the selected airport selected through its tag, the position in gSceneryAirports kept in
 * UserRole. A double click passes that tag to frmAirportInfo::ShowDialog. The one instance lives
 * in instance_, a QPointer that reads null once the dialog, deleted on close, is gone.
 */
#include "ui/simulator/frmAirportSearch.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

#include "core/model/PlanSet.h"
#include "core/simulator/SceneryAirports.h"
#include "platform/TextCodec.h"
#include "ui/shell/QtUserInterface.h"
#include "ui/simulator/frmAirportInfo.h"

using namespace AirportSearch;

// --- the model ---------------------------------------------------------------

int AirportSearchModel::rowCount(const QModelIndex& parent) const {
    // A flat table: only the invisible root has rows.
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int AirportSearchModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : ColumnCount; }

QVariant AirportSearchModel::data(const QModelIndex& index, int role) const {
    // Indexes outside the rows get an empty variant rather than reading past rows_.
    if (!index.isValid() || index.row() < 0 || static_cast<size_t>(index.row()) >= rows_.size()) return {};
    const tAirportSearchRow& row = rows_[static_cast<size_t>(index.row())];
    switch (role) {
        case Qt::DisplayRole: return ToQString(CellText(row, index.column()));
        // UserRole carries the scenery position, not the row number, so it stays correct after any
        // sort.
        case Qt::UserRole: return row.Index;
        case Qt::ToolTipRole: return QStringLiteral("Double click an item to open the airport information");
        default: return {};
    }
}

QVariant AirportSearchModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // Only the horizontal header has titles; the vertical header gets nothing.
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole) return QString::fromLatin1(ColumnTitle(section));
    return {};
}

void AirportSearchModel::SetRows(std::vector<tAirportSearchRow> rows) {
    beginResetModel();
    rows_ = std::move(rows);
    // Sorting inside the reset means the view never sees the rows unsorted.
    SortRows(rows_, sortColumn_, ascending_);
    endResetModel();
}

void AirportSearchModel::SortBy(int32_t column, bool ascending) {
    beginResetModel();
    sortColumn_ = column;
    ascending_ = ascending;
    SortRows(rows_, sortColumn_, ascending_);
    endResetModel();
}

int AirportSearchModel::RowOfTag(int32_t tag) const {
    // Linear scan over the rows; the first row with the tag is returned.
    for (size_t i = 0; i < rows_.size(); ++i)
        if (rows_[i].Index == tag) return static_cast<int>(i);
    return -1;
}

int32_t AirportSearchModel::TagOf(int row) const {
    if (row < 0 || static_cast<size_t>(row) >= rows_.size()) return -1;
    return rows_[static_cast<size_t>(row)].Index;
}

// --- the dialog --------------------------------------------------------------

QPointer<frmAirportSearch> frmAirportSearch::instance_;

frmAirportSearch* frmAirportSearch::Instance() { return instance_.data(); }

// ShowSingle calls Form_Load after show on first use, so the scenery loads with the window already
// visible.
frmAirportSearch* frmAirportSearch::ShowTool(QWidget* owner) { return ShowSingle(instance_, owner); }

frmAirportSearch::frmAirportSearch(QWidget* owner) : AirportToolDialog(owner) {
    setObjectName("frmAirportSearch");
    // Deleted on close; instance_ then reads null and the next ShowTool builds a fresh dialog.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle("Airport Search");
    setFont(QFont("Tahoma", font().pointSize()));
    setModal(false);

    ckAPOnly = new QCheckBox("&only Airports in 'AIRPORTS.TXT' ", this);
    ckAPOnly->setObjectName("ckAPOnly");
    // Starts checked; Form_Load clears it when the plan has no airports.
    ckAPOnly->setChecked(true);
    lblSearch = new QLabel("&Look for", this);
    lblSearch->setObjectName("lblSearch");
    txtSearch = new QLineEdit(this);
    txtSearch->setObjectName("txtSearch");
    lblSearch->setBuddy(txtSearch);
    cmdSearch = new QPushButton("&Search", this);
    cmdSearch->setObjectName("cmdSearch");
    // As the default button, Enter in the search box runs the search.
    cmdSearch->setDefault(true);
    cmdClose = new QPushButton("&Close", this);
    cmdClose->setObjectName("cmdClose");
    lblResult = new QLabel("&Result", this);
    lblResult->setObjectName("lblResult");

    model_ = new AirportSearchModel(this);
    lvSearch = new QTreeView(this);
    lvSearch->setObjectName("lvSearch");
    lvSearch->setRootIsDecorated(false);
    lvSearch->setUniformRowHeights(true);
    lvSearch->setAllColumnsShowFocus(true);
    lvSearch->setSelectionBehavior(QAbstractItemView::SelectRows);
    lvSearch->setSelectionMode(QAbstractItemView::SingleSelection);
    lvSearch->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lvSearch->setToolTip("Double click an item to open the airport information");
    lvSearch->setModel(model_);
    lblResult->setBuddy(lvSearch);
    QHeaderView* header = lvSearch->header();
    header->setSectionsClickable(true);
    header->setSortIndicatorShown(true);
    // The indicator starts on the model's initial sort column, ascending, matching ascending_'s
    // initial value.
    header->setSortIndicator(model_->SortColumn(), Qt::AscendingOrder);
    header->resizeSection(0, 330);
    header->resizeSection(1, 110);
    header->resizeSection(2, 110);

    auto* searchRow = new QHBoxLayout;
    searchRow->addWidget(lblSearch);
    searchRow->addWidget(txtSearch, 1);
    searchRow->addWidget(cmdSearch);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(cmdClose);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(ckAPOnly);
    layout->addLayout(searchRow);
    layout->addWidget(lblResult);
    layout->addWidget(lvSearch, 1);
    layout->addLayout(bottom);
    resize(680, 460);

    connect(cmdSearch, &QPushButton::clicked, this, &frmAirportSearch::cmdSearch_Click);
    connect(cmdClose, &QPushButton::clicked, this, &frmAirportSearch::cmdClose_Click);
    connect(header, &QHeaderView::sectionClicked, this, &frmAirportSearch::lvSearch_ColumnClick);
    // The lambda drops the clicked index; lvSearch_DblClick reads the view's current index
    // instead.
    connect(lvSearch, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex&) { lvSearch_DblClick(); });
}

frmAirportSearch::~frmAirportSearch() = default;

void frmAirportSearch::Form_Load() {
    BusyScope busy(RefOf(this));
    // The scenery airports must be loaded before any search can find them.
    modAFDBGL::LoadSceneryForAirportTool();
    // With no plan airports, restricting the search to them could find nothing, so the box starts
    // cleared.
    if (gPlanAirports.empty()) ckAPOnly->setChecked(false);
}

void frmAirportSearch::cmdSearch_Click() {
    BusyScope busy(RefOf(this));
    // DoEvents lets the busy state show before the search runs.
    UI().DoEvents();
    model_->SetRows(Search(FromQString(txtSearch->text()), ckAPOnly->isChecked()));
    // An empty result leaves no current row; otherwise the first row becomes current and is
    // scrolled into view.
    if (model_->rowCount() > 0) {
        const QModelIndex first = model_->index(0, 0);
        lvSearch->setCurrentIndex(first);
        lvSearch->scrollTo(first);
    }
    // The caption is built from the number of rows found.
    lblResult->setText(ToQString(ResultCaption(static_cast<size_t>(model_->rowCount()))));
}

void frmAirportSearch::lvSearch_ColumnClick(int column) {
    // Clicking the sorted column flips its direction; any other column starts ascending. Example:
    // sorted by column 0 ascending, a click on column 0 gives descending, then a click on column 1
    // gives ascending.
    const bool ascending = column == model_->SortColumn() ? !model_->Ascending() : true;
    // The selected airport stays selected wherever the sort moves it.
    const int32_t selected = model_->TagOf(lvSearch->currentIndex().row());
    model_->SortBy(column, ascending);
    // The selected airport is found again by its tag; -1 means nothing was selected or the tag is
    // gone.
    const int row = selected >= 0 ? model_->RowOfTag(selected) : -1;
    if (row >= 0) lvSearch->setCurrentIndex(model_->index(row, 0));
    // The header is set by hand to the direction the model actually used.
    lvSearch->header()->setSortIndicator(column, ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
    if (lvSearch->currentIndex().isValid()) lvSearch->scrollTo(lvSearch->currentIndex());
}

void frmAirportSearch::lvSearch_DblClick() {
    const QModelIndex current = lvSearch->currentIndex();
    if (!current.isValid()) return;
    const int32_t tag = model_->TagOf(current.row());
    // The tag is checked against the current table before it is used as an airport position.
    if (tag < 0 || static_cast<size_t>(tag) >= gSceneryAirports.size()) return;
    // Modal over this tool; the call returns when the information dialog has been closed.
    frmAirportInfo::ShowDialog(tag, this);
}

// close() runs AirportToolDialog::closeEvent, which gives the focus back to the main window.
void frmAirportSearch::cmdClose_Click() { close(); }
