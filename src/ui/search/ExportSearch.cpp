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
#include <QTreeView>

#include "core/model/PlanSet.h"
#include "core/search/ExportRows.h"
#include "core/search/FlightSearch.h"
#include "core/search/FoundFlights.h"
#include "core/search/TurnAround.h"
#include "core/shell/AppState.h"
#include "core/shell/MsgBox.h"
#include "core/util/Text.h"
#include "platform/TextCodec.h"
#include "ui/search/ExportPage.h"
#include "ui/shell/QtUserInterface.h"
#include "ui/shell/frmMain.h"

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
    if (page.cmExportAircraft->currentIndex() >= 1) {
        bool ok = false;
        const int position = page.cmExportAircraft->currentData().toInt(&ok);
        if (ok && position >= 0 && static_cast<size_t>(position) < gPlanAircraft.size())
            c.AircraftId = UCase(gPlanAircraft[static_cast<size_t>(position)].AircraftId);
    }
    bool ok = false;
    const int classIndex = page.cmExClass->currentData().toInt(&ok);
    c.ClassIndex = ok && page.cmExClass->currentIndex() >= 0 ? classIndex : -1;
    return c;
}

void ShowSortIndicator(ExportPage& page) {
    page.lvExPreview->header()->setSortIndicator(
        page.previewModel->SortColumn(), page.previewModel->Ascending() ? Qt::AscendingOrder : Qt::DescendingOrder);
}

// Brings the selected row into view without moving the columns sideways.
void ScrollToCurrent(ExportPage& page) {
    QTreeView* list = page.lvExPreview;
    const QModelIndex current = list->currentIndex();
    if (!current.isValid() || !list->selectionModel()->isSelected(current)) return;
    QScrollBar* sideways = list->horizontalScrollBar();
    const int x = sideways->value();
    list->scrollTo(current);
    sideways->setValue(x);
}

}  // namespace

void SearchFlights(frmMain& w, const std::string& departure, const std::string& leg, int32_t mode) {
    ExportPage& page = *w.picExport;
    BusyScope busy(RefOf(&w));
    UI().DoEvents();
    const modSearch::tSearchCriteria criteria = ReadCriteria(page, departure, leg);
    if (!modSearch::SearchFlights(mode, criteria)) {
        // The result is empty: so is the list, and no row of an older search stays.
        page.ClearPreview();
        return;
    }
    UI().ProgressStep("Filling View ...", 4, 3);
    UI().DoEvents();
    page.previewModel->FillFromResult(FromQString(page.cmExZone->currentText()), modSearch::ModeHasNotes(mode));
    page.SizePreviewColumns();
    page.lblExPreview->setText(ToQString(modSearch::PreviewLabel(page.PreviewRowCount())));
    ShowSortIndicator(page);
    w.UnselectExportPreview();
    UI().DoEvents();
    page.lvExPreview->scrollToTop();
    if (page.PreviewRowCount() > 0) {
        const QModelIndex first = page.previewModel->index(0, 0);
        page.lvExPreview->selectionModel()->setCurrentIndex(
            first, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
    UI().ProgressClose();
    UI().DoEvents();
}

void cmdPreview_Click(frmMain& w) {
    ExportPage& page = *w.picExport;
    w.SearchFlights(FromQString(page.txtExDeparture->text()), FromQString(page.txtExLeg->text()),
                    modSearch::ModeCriteria);
    page.EnableResultCommands();
}

void RunReport(frmMain& w, int32_t mode) {
    w.SearchFlights("", "", mode);
    w.picExport->EnableResultCommands();
    w.SelectTab("EXPORT");
    w.tabMain_Click();
}

void ResetExportPreview(frmMain& w) {
    // The result goes with the list: after a bulk change its flights may have
    // moved or gone, and no later command may index them.
    ClearFoundFlights();
    std::vector<std::string> entries;
    entries.reserve(gPlanAircraft.size());
    for (const auto& a : gPlanAircraft) entries.push_back(a.Title + " (" + a.AircraftId + ")");
    w.picExport->ResetExportPreview(entries);
}

void PlanFlightEdited(frmMain& w, int32_t position, const std::string& aircraft) {
    ExportPreviewModel& model = *w.picExport->previewModel;
    for (int32_t entry : RefreshFoundOfPlanFlight(position)) model.RefreshRow(model.RowOfTag(entry), aircraft);
}

void cmExZone_Click(frmMain& w) {
    ExportPage& page = *w.picExport;
    const std::string zone = FromQString(page.cmExZone->currentText());
    page.previewModel->Retime(zone);
    ScrollToCurrent(page);
    gEXZone = zone;
}

void lvExPreview_ColumnClick(frmMain& w, int column) {
    ExportPage& page = *w.picExport;
    ExportPreviewModel& model = *page.previewModel;
    const bool ascending = model.SortColumn() == column ? !model.Ascending() : true;
    model.SortBy(column, ascending);
    ShowSortIndicator(page);
    ScrollToCurrent(page);
}

void mnuToolsCheckFT_Click(frmMain& w) {
    BusyScope busy(RefOf(&w));
    UI().DoEvents();
    w.SaveUndoState();
    const int32_t unreadable = modTurnAround::CorrectAllFlightTimes(gFlights, modTurnAround::CurrentLimits());
    w.ResetTimetablePreview();
    w.ResetExportPreview();
    gPlanModified = true;
    w.mnuFileSave->setEnabled(true);
    modMsgBox::MsgBoxEx(modTurnAround::CorrectionMessage(unreadable),
                        unreadable == 0 ? MsgStyle::vbInformation : MsgStyle::vbExclamation, modMsgBox::AppTitle,
                        RefOf(&w));
}

void ConnectExportSearch(frmMain& w) {
    frmMain* window = &w;
    w.SearchFlights = [window](const std::string& departure, const std::string& leg, int32_t mode) {
        SearchFlights(*window, departure, leg, mode);
    };
    w.DropSearchResults = [] { ClearFoundFlights(); };
    ExportPage* page = w.picExport;
    QObject::connect(page->cmdPreview, &QPushButton::clicked, window, [window] { window->cmdPreview_Click(); });
    QObject::connect(page->cmExZone, &QComboBox::currentIndexChanged, window, [window] { window->cmExZone_Click(); });
    QObject::connect(page->lvExPreview->header(), &QHeaderView::sectionClicked, window,
                     [window](int column) { window->lvExPreview_ColumnClick(column); });
    const std::pair<QAction*, void (frmMain::*)()> reports[] = {
        {w.mnuReportsNotFound, &frmMain::mnuReportsNotFound_Click},
        {w.mnuReportsDuplicateFlights, &frmMain::mnuReportsDuplicateFlights_Click},
        {w.mnuReportsUnknownAirports, &frmMain::mnuReportsUnknownAirports_Click},
        {w.mnuReportsWrongFL, &frmMain::mnuReportsWrongFL_Click},
        {w.mnuReportsWrongTime, &frmMain::mnuReportsWrongTime_Click},
        {w.mnuToolsCheckFT, &frmMain::mnuToolsCheckFT_Click},
    };
    for (const auto& [item, handler] : reports) QObject::connect(item, &QAction::triggered, window, handler);
}

}  // namespace ExportSearch
