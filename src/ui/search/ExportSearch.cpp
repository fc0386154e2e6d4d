/*
 * Carries the EXPORT tab's commands from its controls to the flight search and to the list model.
 * A search reads the tab's criteria, runs modSearch::SearchFlights, fills previewModel and then
 * selects the first row. A zone change or a header click re-times or re-sorts the model in place
 * and brings the selected row back into view. The entries of the search result are the rows' tags,
 * so ResetExportPreview clears them together with the list, and PlanFlightEdited refreshes only
 * the rows whose entries stand for the edited plan flight. The handlers are reached only after
 * ConnectExportSearch has wired the controls.
 */
#include "ui/search/ExportSearch.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTableView>

#include "core/model/PlanSet.h"
#include "core/search/BatchTools.h"
#include "core/search/ExportRows.h"
#include "core/search/FlightSearch.h"
#include "core/search/FoundFlights.h"
#include "core/model/TurnAround.h"
#include "core/shell/AppState.h"
#include "core/shell/MsgBox.h"
#include "core/util/Text.h"
#include "platform/TextCodec.h"
#include "ui/search/ExportPage.h"
#include "ui/shell/QtUserInterface.h"
#include "ui/shell/MainWindowSeam.h"

namespace ExportSearch {

namespace {

modSearch::tSearchCriteria ReadCriteria(const ExportPage& page, const std::string& departure, const std::string& leg) {
    modSearch::tSearchCriteria c;
    c.Departure = departure;
    c.Leg = leg;
    c.Continent = FromQString(page.txtExContinent->text());
    c.Country = FromQString(page.txtExCountry->text());
    c.Airline = FromQString(page.txtExAirline->text());
    c.IFR = page.ckExportIFR->isChecked();
    c.VFR = page.ckExportVFR->isChecked();
    c.AndSearch = page.opANDSearch->isChecked();
    // Item 0 leaves AircraftId unset; any later item carries a position in gPlanAircraft, used
    // only when it converts and lies inside the table.
    if (page.cmExportAircraft->currentIndex() >= 1) {
        bool ok = false;
        const int position = page.cmExportAircraft->currentData().toInt(&ok);
        if (ok && position >= 0 && static_cast<size_t>(position) < gPlanAircraft.size())
            c.AircraftId = gPlanAircraft[static_cast<size_t>(position)].AircraftId;
    }
    bool ok = false;
    const int classIndex = page.cmExClass->currentData().toInt(&ok);
    // A class item whose data is not a number, or no current item, gives ClassIndex -1.
    c.ClassIndex = ok && page.cmExClass->currentIndex() >= 0 ? classIndex : -1;
    return c;
}

void ShowSortIndicator(ExportPage& page) {
    page.lvExPreview->header()->setSortIndicator(
        page.previewModel->SortColumn(), page.previewModel->Ascending() ? Qt::AscendingOrder : Qt::DescendingOrder);
}

// Brings the selected row into view without moving the columns sideways.
void ScrollToCurrent(ExportPage& page) {
    QTableView* list = page.lvExPreview;
    const QModelIndex current = list->currentIndex();
    // With no valid current cell, or one that is not selected, nothing is scrolled.
    if (!current.isValid() || !list->selectionModel()->isSelected(current)) return;
    QScrollBar* sideways = list->horizontalScrollBar();
    // scrollTo may also move sideways to reach the current cell's column; putting the horizontal
    // value back keeps the columns where the user had them.
    const int x = sideways->value();
    list->scrollTo(current);
    sideways->setValue(x);
}

}  // namespace

void SearchFlights(MainWindowSeam& w, ExportPage& page, const std::string& departure, const std::string& leg,
                   int32_t mode) {
    BusyScope busy(RefOf(&w));
    UI().DoEvents();
    const modSearch::tSearchCriteria criteria = ReadCriteria(page, departure, leg);
    if (!modSearch::SearchFlights(mode, criteria)) {
        // The result is empty: so is the list, and no row of an older search stays.
        page.ClearPreview();
        return;
    }
    // Step 3 of 4, shown before the possibly long fill of the model.
    UI().ProgressStep("Filling View ...", 4, 3);
    UI().DoEvents();
    // The zone is taken from the combo's text as it stands, and the mode alone decides whether the
    // Errors column is shown.
    page.previewModel->FillFromResult(FromQString(page.cmExZone->currentText()), modSearch::ModeHasNotes(mode));
    page.SizePreviewColumns();
    page.lblExPreview->setText(ToQString(modSearch::PreviewLabel(page.PreviewRowCount())));
    ShowSortIndicator(page);
    // The selection is cleared before the first row is made current, so the list ends with exactly
    // that row selected.
    w.UnselectExportPreview();
    UI().DoEvents();
    page.lvExPreview->scrollToTop();
    if (page.PreviewRowCount() > 0) {
        const QModelIndex first = page.previewModel->index(0, 0);
        // ClearAndSelect with Rows selects the whole first row, which ScrollToCurrent later
        // requires to be selected.
        page.lvExPreview->selectionModel()->setCurrentIndex(
            first, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
    UI().ProgressClose();
    UI().DoEvents();
}

void cmdPreview_Click(MainWindowSeam& w, ExportPage& page) {
    SearchFlights(w, page, FromQString(page.txtExDeparture->text()), FromQString(page.txtExLeg->text()),
                    modSearch::ModeCriteria);
    page.EnableResultCommands();
}

void RunReport(MainWindowSeam& w, ExportPage& page, int32_t mode) {
    SearchFlights(w, page, "", "", mode);
    page.EnableResultCommands();
    // SelectTab only picks the tab; tabMain_Click then shows its page and focuses its first
    // control.
    w.SelectTab("EXPORT");
    w.tabMain_Click();
}

void ResetExportPreview(ExportPage& page) {
    // The result goes with the list: after a bulk change its flights may have
    // moved or gone, and no later command may index them.
    ClearFoundFlights();
    std::vector<std::string> entries;
    entries.reserve(gPlanAircraft.size());
    // Each entry reads "Title (AircraftId)", in gPlanAircraft order.
    for (const auto& a : gPlanAircraft) entries.push_back(a.Title + " (" + a.AircraftId + ")");
    page.ResetExportPreview(entries);
}

void PlanFlightEdited(ExportPage& page, int32_t position, const std::string& aircraft) {
    ExportPreviewModel& model = *page.previewModel;
    for (int32_t entry : RefreshFoundOfPlanFlight(position)) model.RefreshRow(model.RowOfTag(entry), aircraft);
}

void cmExZone_Click(ExportPage& page) {
    const std::string zone = FromQString(page.cmExZone->currentText());
    page.previewModel->Retime(zone);
    ScrollToCurrent(page);
    // The zone is remembered only after the model has been re-timed into it.
    gEXZone = zone;
}

void lvExPreview_ColumnClick(ExportPage& page, int column) {
    ExportPreviewModel& model = *page.previewModel;
    // A click on the current sort column flips its order; any other column starts ascending.
    const bool ascending = model.SortColumn() == column ? !model.Ascending() : true;
    model.SortBy(column, ascending);
    ShowSortIndicator(page);
    ScrollToCurrent(page);
}

void mnuToolsCheckFT_Click(MainWindowSeam& w) {
    BusyScope busy(RefOf(&w));
    UI().DoEvents();
    const modTurnAround::tCorrectionCounts counts = modBatchTools::RunWholePlanTool(
        [] { return modTurnAround::CorrectAllFlightTimes(gFlights, modTurnAround::CurrentLimits()); });
    // Corrected times may change flights both previews list, so both are emptied rather than
    // refreshed.
    w.ResetTimetablePreview();
    w.ResetExportPreview();
    // Save, and Undo for the copy the tool took.
    w.EnablePlanSave();
    modMsgBox::MsgBoxEx(modTurnAround::CorrectionMessage(counts),
                        counts.Unreadable == 0 ? MsgStyle::vbInformation : MsgStyle::vbExclamation,
                        modMsgBox::AppTitle, RefOf(&w));
}

void ConnectExportSearch(MainWindowSeam& w, ExportPage& page) {
    QObject* window = w.Window();
    // The lambdas hold w and page by reference, so both must outlive these connections; with
    // window as context they end when the window is destroyed.
    QObject::connect(page.cmdPreview, &QPushButton::clicked, window, [&w, &page] { cmdPreview_Click(w, page); });
    QObject::connect(page.cmExZone, &QComboBox::currentIndexChanged, window, [&page] { cmExZone_Click(page); });
    QObject::connect(page.lvExPreview->header(), &QHeaderView::sectionClicked, window,
                     [&page](int column) { lvExPreview_ColumnClick(page, column); });
}

}  // namespace ExportSearch
