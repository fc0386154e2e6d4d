/*
 * Fills a Qt table model with timetable rows built from the tab's query, and keeps the list's
 * sort, selection and time zone in step. TimetableModel holds the rows in the order the list shows
 * them; SetRows, SortBy and Retime hand the work to the Timetable functions and tell the view
 * through a model reset or dataChanged. cmdTTShow_Click checks the query, builds it and fills the
 * model. shownZone_ and shownAirports_ record what the shown list was built for, so a zone change
 * re-times from the right zone and a refused airport text puts back the airports of the list on
 * screen. Print, save and statistics read the model's rows as they stand.
 */
#include "ui/timetable/TimetablePage.h"

#include "ui/flightedit/frmFlightEdit.h"

#include <QHeaderView>
#include <QKeyEvent>

#include "core/shell/AppState.h"
#include "core/shell/MsgBox.h"
#include "core/shell/Services.h"
#include "platform/TextCodec.h"
#include "ui/shell/QtUserInterface.h"
#include "ui/timetable/frmTTStatistics.h"

using Timetable::tTimetableRow;

// --- the model ---------------------------------------------------------------

int TimetableModel::rowCount(const QModelIndex& parent) const {
    // A valid parent means a cell is being asked for children; the list is flat, so only the
    // invisible root reports rows and columns.
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int TimetableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : Timetable::ColumnCount;
}

QVariant TimetableModel::data(const QModelIndex& index, int role) const {
    // An index past the current rows, as a view may still hold for a moment around a reset, gets
    // an empty QVariant instead of a read outside rows_.
    if (!index.isValid() || index.row() < 0 || static_cast<size_t>(index.row()) >= rows_.size()) return {};
    const tTimetableRow& row = rows_[static_cast<size_t>(index.row())];
    switch (role) {
        case Qt::DisplayRole: return ToQString(Timetable::CellText(row, index.column()));
        case Qt::ToolTipRole: return QString::number(row.Leg);
        // UserRole hands out the row's Tag, the same value the double click passes to the flight
        // editor as the plan position.
        case Qt::UserRole: return row.Tag;
        default: return {};
    }
}

QVariant TimetableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // Column titles come as Latin-1 C strings; vertical headers and every other role get nothing.
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole) return QString::fromLatin1(Timetable::ColumnTitle(section));
    return {};
}

void TimetableModel::SetRows(std::vector<tTimetableRow> rows) {
    // The rows are sorted by the stored column and direction inside the reset, so a view never
    // shows them in build order.
    beginResetModel();
    rows_ = std::move(rows);
    Timetable::SortRows(rows_, sortColumn_, ascending_);
    endResetModel();
}

void TimetableModel::Clear() {
    beginResetModel();
    rows_.clear();
    endResetModel();
}

// SortOrder gives, for each new position, the old index of the row that goes there; moved inverts
// that for the caller. Example: order {2, 0, 1} puts old row 2 first and gives moved[2] = 0,
// moved[0] = 1, moved[1] = 2, so a selection on old row 0 must move to row 1.
std::vector<int> TimetableModel::SortBy(int32_t column, bool ascending) {
    sortColumn_ = column;
    ascending_ = ascending;
    const std::vector<size_t> order = Timetable::SortOrder(rows_, sortColumn_, ascending_);
    std::vector<int> moved(rows_.size());
    std::vector<tTimetableRow> sorted;
    sorted.reserve(rows_.size());
    // Each row is moved, not copied, out of rows_; the emptied vector is replaced whole inside the
    // reset below.
    for (size_t i = 0; i < order.size(); ++i) {
        moved[order[i]] = static_cast<int>(i);
        sorted.push_back(std::move(rows_[order[i]]));
    }
    beginResetModel();
    rows_ = std::move(sorted);
    endResetModel();
    return moved;
}

void TimetableModel::Retime(const std::string& oldZone, const std::string& newZone) {
    Timetable::RetimeRows(rows_, oldZone, newZone);
    // Only the time column changes and the rows keep their places; the caller sorts again when the
    // new times change the order. An empty list emits nothing, since rowCount() - 1 would name no
    // valid row.
    if (!rows_.empty()) emit dataChanged(index(0, Timetable::ColTime), index(rowCount() - 1, Timetable::ColTime));
}

// --- the page ------------------------------------------------------------------

TimetablePage::TimetablePage(QWidget* parent) : TabPage("picTimetable", parent) {
    // The airport label and box end where the time zone begins, at every width:
    // at the smallest window the label's text still fits before "Time Zone".
    lblTTAirport = Place(new QLabel("&Airport ICAO (Enter multiple overlays separated by commas)", this),
                         "lblTTAirport", 8, 10, 760, 18);
    // Each label's & letter moves the focus to its buddy, set right after that field is placed.
    txtTTAirport = Place(new QLineEdit(this), "txtTTAirport", 8, 30, 556, 22);
    lblTTAirport->setBuddy(txtTTAirport);
    lblTTZone = Place(new QLabel("&Time Zone", this), "lblTTZone", 580, 33, 66, 18);
    cmTTZone = Place(new QComboBox(this), "cmTTZone", 648, 29, 120, 24);
    lblTTZone->setBuddy(cmTTZone);

    lblTTDay = Place(new QLabel("Da&y", this), "lblTTDay", 8, 64, 36, 18);
    cmTTDay = Place(new QComboBox(this), "cmTTDay", 46, 60, 130, 24);
    // Each day item stores its day code as item data, which cmdTTShow_Click reads back through
    // currentData.
    for (const Timetable::DayItem& item : Timetable::DayItems) cmTTDay->addItem(item.Text, item.Day);
    lblTTDay->setBuddy(cmTTDay);
    lblTTStart = Place(new QLabel("Start Ti&me", this), "lblTTStart", 192, 64, 70, 18);
    txtTTStart = Place(new QLineEdit(this), "txtTTStart", 264, 61, 80, 22);
    lblTTStart->setBuddy(txtTTStart);
    lblTTEnd = Place(new QLabel("&End Time", this), "lblTTEnd", 360, 64, 64, 18);
    txtTTEnd = Place(new QLineEdit(this), "txtTTEnd", 426, 61, 80, 22);
    lblTTEnd->setBuddy(txtTTEnd);
    lblTTPercent = Place(new QLabel("A&I Percent", this), "lblTTPercent", 400, 93, 70, 18);
    txtTTPercent = Place(new QLineEdit("100", this), "txtTTPercent", 472, 90, 50, 22);
    lblTTPercent->setBuddy(txtTTPercent);

    ckTTIFR = Place(new QCheckBox("&IFR", this), "ckTTIFR", 8, 92, 70, 20);
    ckTTVFR = Place(new QCheckBox("&VFR", this), "ckTTVFR", 80, 92, 70, 20);
    ckTTArrival = Place(new QCheckBox("A&rrival", this), "ckTTArrival", 170, 92, 90, 20);
    ckTTDeparture = Place(new QCheckBox("&Departure", this), "ckTTDeparture", 262, 92, 100, 20);
    for (QCheckBox* c : {ckTTIFR, ckTTVFR, ckTTArrival, ckTTDeparture}) c->setChecked(true);

    lblTTPreview = Place(new QLabel("Previe&w", this), "lblTTPreview", 8, 120, 400, 18);
    // The view lists whole rows, one at a time, without editing; the page watches the view's keys
    // so Enter can open the editor.
    lvTimetable = Place(new QTreeView(this), "lvTimetable", 8, 140, 760, 282);
    timetableModel = new TimetableModel(this);
    lvTimetable->setModel(timetableModel);
    lvTimetable->setRootIsDecorated(false);
    lvTimetable->setUniformRowHeights(true);
    lvTimetable->setAllColumnsShowFocus(true);
    lvTimetable->setSelectionMode(QAbstractItemView::SingleSelection);
    lvTimetable->setSelectionBehavior(QAbstractItemView::SelectRows);
    lvTimetable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lvTimetable->installEventFilter(this);
    lblTTPreview->setBuddy(lvTimetable);
    QHeaderView* header = lvTimetable->header();
    header->setSectionsClickable(true);
    header->setSortIndicatorShown(true);
    // The indicator starts on the model's default column, ascending, which matches the model's own
    // starting direction.
    header->setSortIndicator(timetableModel->SortColumn(), Qt::AscendingOrder);
    // One width per column, in column order; the array is sized by ColumnCount, so the loop stays
    // inside it.
    const int widths[Timetable::ColumnCount] = {150, 70, 60, 120, 95, 140, 90, 60};
    for (int c = 0; c < Timetable::ColumnCount; ++c) header->resizeSection(c, widths[c]);

    cmdTTShow = Button("cmdTTShow", "&Show", 193, 430, 90, 30);
    cmdTTPrint = Button("cmdTTPrint", "&Print", 293, 430, 90, 30);
    cmdTTSave = Button("cmdTTSave", "&Save", 393, 430, 90, 30);
    cmdTTStatistics = Button("cmdTTStatistics", "Statistics", 493, 430, 90, 30);
    // All four commands start disabled; a successful Show enables Print, Save and Statistics as
    // its rows allow, and ResetTimetablePreview enables Show alone.
    for (QPushButton* b : {cmdTTShow, cmdTTPrint, cmdTTSave, cmdTTStatistics}) b->setEnabled(false);

    Map(lblTTAirport, 0, 0, 0, 1);
    Map(txtTTAirport, 0, 0, 0, 1);
    Map(lblTTZone, 0, 1, 0, 1);
    Map(cmTTZone, 0, 1, 0, 1);
    Map(lvTimetable, 0, 0, 1, 1);
    // The four buttons get one and the same Map setting, so they follow the page's size as one
    // row.
    for (QPushButton* b : {cmdTTShow, cmdTTPrint, cmdTTSave, cmdTTStatistics}) Map(b, 1, 2, 1, 2);

    SetDefaultButton(cmdTTShow);
    SetFirstControl(txtTTAirport, true);

    // The owner may replace this default date text; Now() returns an empty string if the function
    // is cleared.
    DateTimeText = [] { return Clock::GeneralDateTimeText(); };

    connect(cmdTTShow, &QPushButton::clicked, this, &TimetablePage::cmdTTShow_Click);
    connect(cmdTTPrint, &QPushButton::clicked, this, &TimetablePage::cmdTTPrint_Click);
    connect(cmdTTSave, &QPushButton::clicked, this, &TimetablePage::cmdTTSave_Click);
    connect(cmdTTStatistics, &QPushButton::clicked, this, &TimetablePage::cmdTTStatistics_Click);
    // Any change of the current zone item re-times the list, also one made by code.
    connect(cmTTZone, &QComboBox::currentIndexChanged, this, [this](int) { cmTTZone_Click(); });
    // The view's own sorting is never switched on; header clicks go to the page, which has the
    // model sort itself and sets the indicator.
    connect(header, &QHeaderView::sectionClicked, this, &TimetablePage::lvTimetable_ColumnClick);
    connect(lvTimetable, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex&) { lvTimetable_DblClick(); });
}

WindowRef TimetablePage::Owner() { return RefOf(window()); }

std::string TimetablePage::Now() const { return DateTimeText ? DateTimeText() : std::string(); }

void TimetablePage::ResetTimetablePreview() {
    // Clearing the model also clears the view's selection, so a double click afterwards finds no
    // row.
    timetableModel->Clear();
    lblTTPreview->setText("Previe&w");
    cmdTTPrint->setEnabled(false);
    cmdTTSave->setEnabled(false);
    cmdTTStatistics->setEnabled(false);
    cmdTTShow->setEnabled(true);
}

int TimetablePage::SelectedRow() const {
    // SingleSelection allows at most one selected row; -1 stands for none, and every caller checks
    // for it.
    const QModelIndexList rows = lvTimetable->selectionModel()->selectedRows();
    return rows.isEmpty() ? -1 : rows.front().row();
}

void TimetablePage::SelectRow(int row) {
    QItemSelectionModel* sel = lvTimetable->selectionModel();
    // The old selection is cleared first, so a row out of range, such as -1, leaves nothing
    // selected rather than the previous row.
    sel->clearSelection();
    if (row < 0 || row >= timetableModel->rowCount()) return;
    const QModelIndex index = timetableModel->index(row, 0);
    // ClearAndSelect with Rows selects the whole row and makes it current, so keyboard moves
    // continue from it; scrollTo brings it into view.
    sel->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    lvTimetable->scrollTo(index);
}

void TimetablePage::SortKeepingSelection(int32_t column, bool ascending) {
    // The selection is read before the sort because the model reset inside SortBy clears it; moved
    // then says where that row went. Example: selected row 0 with moved[0] = 3 selects row 3
    // afterwards.
    const int selected = SelectedRow();
    const std::vector<int> moved = timetableModel->SortBy(column, ascending);
    lvTimetable->header()->setSortIndicator(column, ascending ? Qt::AscendingOrder : Qt::DescendingOrder);
    if (selected >= 0 && static_cast<size_t>(selected) < moved.size()) SelectRow(moved[static_cast<size_t>(selected)]);
}

std::optional<std::string> TimetablePage::TakeAirports() {
    // On refusal the box gets back the airports the shown list was built for, an empty text before
    // the first build, and the caller stops.
    std::optional<std::string> airports = StorableText(txtTTAirport->text(), "airport list", "the timetable file", Owner());
    if (!airports) txtTTAirport->setText(ToQString(shownAirports_));
    return airports;
}

void TimetablePage::cmdTTShow_Click() {
    const std::optional<std::string> airports = TakeAirports();
    if (!airports) return;
    Timetable::tTimetableQuery query;
    query.Airports = *airports;
    query.Percent = FromQString(txtTTPercent->text());
    query.IFR = ckTTIFR->isChecked();
    query.VFR = ckTTVFR->isChecked();
    query.Arrival = ckTTArrival->isChecked();
    query.Departure = ckTTDeparture->isChecked();
    query.Start = FromQString(txtTTStart->text());
    query.End = FromQString(txtTTEnd->text());
    // Day is -1 when the box has no current item, otherwise the chosen item's stored code; Start,
    // End and Percent go in as typed and are judged by CheckQuery.
    query.Day = cmTTDay->currentIndex() < 0 ? -1 : cmTTDay->currentData().toInt();
    query.Zone = FromQString(cmTTZone->currentText());

    // Checked before the window is disabled: disabling it takes the focus out of
    // the field, whose own check would then speak first.
    Timetable::tTimetableBuild build = Timetable::CheckQuery(query);
    if (build.Refused == Timetable::Field::None) {
        // The busy state ends at this block's closing brace, so when BuildTimetable refuses, the
        // message below comes with the window usable again; DoEvents lets the busy state show
        // before the build.
        BusyScope busy(Owner());
        UI().DoEvents();
        // The build can still refuse a field, which falls through to the same message path as a
        // refusal by CheckQuery.
        build = Timetable::BuildTimetable(query);
        if (build.Refused == Timetable::Field::None) {
            timetableModel->SetRows(std::move(build.Rows));
            // SetRows sorted by the model's stored column and direction, so the indicator is set
            // from them rather than put back on Time.
            lvTimetable->header()->setSortIndicator(timetableModel->SortColumn(), timetableModel->Ascending()
                                                                                       ? Qt::AscendingOrder
                                                                                       : Qt::DescendingOrder);
            // The rows are written in the zone they were built for.
            shownZone_ = query.Zone;
            // Zone and airports are recorded only after a successful build; a refusal leaves the
            // earlier values in place.
            shownAirports_ = query.Airports;
            const size_t count = static_cast<size_t>(timetableModel->rowCount());
            lblTTPreview->setText(ToQString(Timetable::PreviewCaption(count)));
            // DoEvents lets the view lay out the new rows before indexAt looks for the row drawn
            // at the top left; that row is selected, or row 0 when none is found there.
            lvTimetable->selectionModel()->clearSelection();
            UI().DoEvents();
            if (count > 0) {
                const QModelIndex top = lvTimetable->indexAt(QPoint(1, 1));
                SelectRow(top.isValid() ? top.row() : 0);
            }
            cmdTTPrint->setEnabled(count > 0);
            cmdTTSave->setEnabled(count > 0);
            // Statistics also needs a day: it stays off when Day is -1, whether no item is current
            // or the chosen item stores -1.
            cmdTTStatistics->setEnabled(count > 0 && query.Day != -1);
            return;
        }
    }
    // A field that does not hold what it should: no list is built from it.
    ResetTimetablePreview();
    // The refused field then gets the focus with its text selected: Start or End by name, any
    // other field the percent box. Example: Refused == Field::End focuses txtTTEnd.
    modMsgBox::MsgBoxEx(build.Message, MsgStyle::vbExclamation, modMsgBox::AppTitle, Owner());
    QLineEdit* field = build.Refused == Timetable::Field::Start ? txtTTStart
                       : build.Refused == Timetable::Field::End ? txtTTEnd
                                                                 : txtTTPercent;
    field->setFocus(Qt::OtherFocusReason);
    field->selectAll();
}

void TimetablePage::cmTTZone_Click() {
    const std::string zone = FromQString(cmTTZone->currentText());
    // The old zone must be passed before shownZone_ is overwritten; the new times can change the
    // time order, so the list is sorted again by its current column and direction with the
    // selection kept.
    timetableModel->Retime(shownZone_, zone);
    SortKeepingSelection(timetableModel->SortColumn(), timetableModel->Ascending());
    shownZone_ = zone;
    gTTZone = zone;
}

void TimetablePage::lvTimetable_ColumnClick(int column) {
    // Clicking the sorted column flips its direction; any other column starts ascending. Example:
    // sorted by column 0 ascending, a click on 0 sorts descending and a click on 3 sorts column 3
    // ascending.
    const bool ascending = column == timetableModel->SortColumn() ? !timetableModel->Ascending() : true;
    SortKeepingSelection(column, ascending);
}

void TimetablePage::lvTimetable_DblClick() {
    const int row = SelectedRow();
    // With no row selected, as after a reset, a double click does nothing.
    if (row < 0) return;
    // Tag and Leg are copied out before the modal editor runs; the row reference is not read
    // afterwards.
    const tTimetableRow& shown = timetableModel->Rows()[static_cast<size_t>(row)];
    const int32_t position = shown.Tag;
    const int32_t leg = shown.Leg;
    // The editor shows itself modally over the main window; no hourglass over it.
    // It writes an accepted edit back into the plan itself (the first edit of
    // a run copies the whole plan for Undo); the row keeps its texts until the
    // list is built again.
    const modFlightEdit::tEditFlightResult result = frmFlightEdit::EditFlight(position, false, leg);
    // Cancel changes nothing; after OK the owner's hooks, each only if set, mark the plan modified
    // and pass on the edited flight's position and the editor's text.
    if (!result.Accepted) return;
    if (SetPlanModified) SetPlanModified();
    if (PlanFlightEdited) PlanFlightEdited(position, result.Text);
}

void TimetablePage::lvTimetable_KeyPress(int keyAscii) {
    // 13 is the carriage-return code the event filter sends for Return and keypad Enter.
    if (keyAscii == 13) lvTimetable_DblClick();
}

bool TimetablePage::eventFilter(QObject* watched, QEvent* event) {
    if (watched == lvTimetable && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            lvTimetable_KeyPress(13);
            // Returning true keeps the key from the view's own handling.
            return true;
        }
    }
    return TabPage::eventFilter(watched, event);
}

void TimetablePage::cmdTTPrint_Click() {
    // Print takes the airports from the box again, so text typed since the build is checked; the
    // rows go out in their current order and zone, the zone text read from the box.
    const std::optional<std::string> airports = TakeAirports();
    if (!airports) return;
    Timetable::PrintTimetable(timetableModel->Rows(), *airports, Now(), FromQString(cmTTZone->currentText()), Owner());
}

void TimetablePage::cmdTTSave_Click() {
    const std::optional<std::string> airports = TakeAirports();
    if (!airports) return;
    // Save follows the same path as Print, with the rows as they stand.
    Timetable::SaveTimetable(timetableModel->Rows(), *airports, Now(), FromQString(cmTTZone->currentText()), Owner());
}

// The dialog takes the airports and sorts the list itself; the page only passes itself.
void TimetablePage::cmdTTStatistics_Click() { frmTTStatistics::ShowDialog(*this); }
