/*
 * Drives the export tab of the main window through its widgets and checks the preview list against
 * the global search result. Each fixture test starts from the small plan the base fixture loads.
 * It clicks the preview button, a reports menu entry or a zone choice, then reads rows back
 * through the preview model and matches each row's tag with the global found-flight entries. The
 * helpers use the page and model pointers taken in SetUp, so SetUp must finish first. The last
 * test builds its own window for each stored zone setting to check startup.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTreeView>

#include "PlanFixtures.h"
#include "ui/MainWindowFixture.h"
#include "core/model/PlanSet.h"
#include "core/search/ExportRows.h"
#include "core/search/FoundFlights.h"
#include "core/shell/AppState.h"
#include "core/simulator/SceneryAirports.h"
#include "ui/search/ExportPage.h"
#include "ui/search/ExportPreviewModel.h"
#include "ui/shell/frmMain.h"
#include "ui/timetable/TimetablePage.h"

namespace fs = std::filesystem;
using namespace modSearch;

namespace {

class ExportSearchUi : public SmallPlanWindowTest {
protected:
    void SetUp() override {
        SmallPlanWindowTest::SetUp();
        // On a fatal failure in the base setup, the pointers stay null and gtest skips the test
        // body, so nothing reads a window that was never built.
        if (HasFatalFailure()) return;
        page = w.picExport;
        model = page->previewModel;
    }

    // The texts of one column, top to bottom.
    std::vector<std::string> Column(int column) const {
        std::vector<std::string> out;
        for (int r = 0; r < model->rowCount(); ++r) out.push_back(model->Text(r, column).toStdString());
        return out;
    }
    // Every row shows its own result entry.
    void ExpectRowsShowTheirEntries() const {
        // The counts must match, so no result entry is left without a row.
        ASSERT_EQ(model->rowCount(), FoundFlightCount());
        // Each tag is range-checked before it indexes seen, and a tag met twice fails. For
        // example, rows tagged 2, 0, 1 mark all three slots once each.
        std::vector<bool> seen(gFoundFlights.size(), false);
        for (int r = 0; r < model->rowCount(); ++r) {
            const int32_t tag = model->TagOf(r);
            ASSERT_GE(tag, 0);
            ASSERT_LT(tag, FoundFlightCount());
            EXPECT_FALSE(seen[static_cast<size_t>(tag)]);
            seen[static_cast<size_t>(tag)] = true;
            EXPECT_EQ(model->Text(r, ColRegistration).toStdString(),
                      gFoundFlights[static_cast<size_t>(tag)].Registration.str());
            // RowOfTag must invert TagOf, which the model's row commands rely on.
            EXPECT_EQ(model->RowOfTag(tag), r);
        }
    }
    // Requires all five result buttons on.
    bool ResultCommandsEnabled() const {
        for (QPushButton* b : {page->cmdExport, page->cmdExportRemainder, page->cmdExportPrint, page->cmdEditFlight,
                               page->cmdDeleteFlight})
            if (!b->isEnabled()) return false;
        return true;
    }
    // Requires just one result button on. With three of five on, ResultCommandsEnabled is false
    // and this is true, so tests that expect the buttons off use this form.
    bool AnyResultCommandEnabled() const {
        for (QPushButton* b : {page->cmdExport, page->cmdExportRemainder, page->cmdExportPrint, page->cmdEditFlight,
                               page->cmdDeleteFlight})
            if (b->isEnabled()) return true;
        return false;
    }

    ExportPage* page = nullptr;
    ExportPreviewModel* model = nullptr;
};

}  // namespace

TEST_F(ExportSearchUi, SearchFillsTheListAndSelectsTheFirstRow) {
    EXPECT_EQ(page->PreviewRowCount(), 0);
    page->cmdPreview->click();
    EXPECT_EQ(page->PreviewRowCount(), 3);
    EXPECT_EQ(page->lblExPreview->text(), "Previe&w (3 flights found)");
    EXPECT_TRUE(ResultCommandsEnabled());
    ExpectRowsShowTheirEntries();
    EXPECT_EQ(model->columnCount(), 12);
    EXPECT_EQ(model->headerData(ColDeparture, Qt::Horizontal).toString(), "Departure ICAO");
    // Sorted by the airline column: all three fly for the same airline, so plan order stays.
    EXPECT_EQ(Column(ColAcNumber), (std::vector<std::string>{"0001", "0002", "0007"}));
    EXPECT_EQ(Column(ColAirline), (std::vector<std::string>{"Quell Air", "Quell Air", "Quell Air"}));
    // With every row on the same airline, the departure column shows plan order, not time order.
    EXPECT_EQ(Column(ColDepart), (std::vector<std::string>{"1/07:00:00", "10:00:00", "06:00:00"}));
    const QModelIndexList selected = page->lvExPreview->selectionModel()->selectedRows();
    ASSERT_EQ(selected.size(), 1);
    EXPECT_EQ(selected[0].row(), 0);
    // A finished search must close its progress display, undo every busy mark and enable the
    // window again.
    EXPECT_FALSE(env.UI.ProgressOpen());
    EXPECT_EQ(env.UI.BusyDepth(), 0);
    EXPECT_TRUE(w.isEnabled());

    // Criteria: departure text and the aircraft list.
    page->txtExDeparture->setText("ks");
    page->cmdPreview->click();
    // Of the plan's departures, only KSFO matches the text "ks".
    EXPECT_EQ(Column(ColDeparture), (std::vector<std::string>{"KSFO"}));
    page->txtExDeparture->clear();
    page->cmExportAircraft->setCurrentIndex(2);  // AC#2
    page->cmdPreview->click();
    EXPECT_EQ(Column(ColAcNumber), (std::vector<std::string>{"0002"}));
    // A search that finds nothing leaves the commands off.
    page->ckExportIFR->setChecked(true);
    page->ckExportVFR->setChecked(true);
    page->cmdPreview->click();
    EXPECT_EQ(page->PreviewRowCount(), 0);
    EXPECT_EQ(page->lblExPreview->text(), "Previe&w (0 flights found)");
    EXPECT_FALSE(AnyResultCommandEnabled());
}

TEST_F(ExportSearchUi, AColumnClickSortsAndASecondClickReverses) {
    page->cmdPreview->click();
    const int section = ColDepart;
    emit page->lvExPreview->header()->sectionClicked(section);
    EXPECT_EQ(model->SortColumn(), section);
    // The expected order is the character order of the texts: '/' sorts before '0', so 1/07:00:00
    // falls between 06:00:00 and 10:00:00.
    EXPECT_EQ(Column(ColDepart), (std::vector<std::string>{"06:00:00", "1/07:00:00", "10:00:00"}));
    EXPECT_EQ(page->lvExPreview->header()->sortIndicatorOrder(), Qt::AscendingOrder);
    emit page->lvExPreview->header()->sectionClicked(section);
    EXPECT_EQ(Column(ColDepart), (std::vector<std::string>{"10:00:00", "1/07:00:00", "06:00:00"}));
    EXPECT_EQ(page->lvExPreview->header()->sortIndicatorOrder(), Qt::DescendingOrder);
    // A newly clicked column sorts ascending even though the previous column was descending.
    emit page->lvExPreview->header()->sectionClicked(ColRegistration);
    EXPECT_EQ(Column(ColRegistration), (std::vector<std::string>{"C-GQLM", "G-QLMA", "N101QA"}));
    ExpectRowsShowTheirEntries();
    // The selected flight stays selected where the sort moved it.
    const QModelIndexList selected = page->lvExPreview->selectionModel()->selectedRows();
    ASSERT_EQ(selected.size(), 1);
    EXPECT_EQ(model->Text(selected[0].row(), ColAcNumber), "0001");
}

TEST_F(ExportSearchUi, AZoneChangeRetimesTheRowsAndIsRemembered) {
    page->cmdPreview->click();
    page->cmExZone->setCurrentIndex(page->cmExZone->findText("GMT +02:00"));
    // The choice is stored both in the global and in the model.
    EXPECT_EQ(gEXZone, "GMT +02:00");
    EXPECT_EQ(model->Zone(), "GMT +02:00");
    std::vector<std::string> depart = Column(ColDepart), arrive = Column(ColArrive);
    // Sorting the copies makes the check independent of row order. At GMT +02:00, each departure
    // moves two hours: 06:00 becomes 08:00, 1/07:00 becomes 1/09:00 and 10:00 becomes 12:00.
    std::sort(depart.begin(), depart.end());
    std::sort(arrive.begin(), arrive.end());
    EXPECT_EQ(depart, (std::vector<std::string>{"08:00:00", "1/09:00:00", "12:00:00"}));
    EXPECT_EQ(arrive, (std::vector<std::string>{"08:00:00", "1/18:00:00", "11:15:00"}));
    page->cmExZone->setCurrentIndex(page->cmExZone->findText("GMT"));
    depart = Column(ColDepart);
    std::sort(depart.begin(), depart.end());
    EXPECT_EQ(depart, (std::vector<std::string>{"06:00:00", "1/07:00:00", "10:00:00"}));
    // A search after a zone change writes its times in that zone.
    page->cmExZone->setCurrentIndex(page->cmExZone->findText("GMT -03:30"));
    page->cmdPreview->click();
    depart = Column(ColDepart);
    std::sort(depart.begin(), depart.end());
    EXPECT_EQ(depart, (std::vector<std::string>{"02:30:00", "06:30:00", "1/03:30:00"}));
    ExpectRowsShowTheirEntries();
}

TEST_F(ExportSearchUi, EachReportListsItsFlightsOnTheExportTab) {
    // A duplicate of the second flight and an unknown airport in the third.
    gFlights.push_back(gFlights[1]);
    gFlights[2].Legs[0].Destination = "XXXX";
    // The fields are the menu entry, the registrations it should list, whether an Errors column
    // appears, and that column's texts.
    struct Case {
        QAction* item;
        std::vector<std::string> registrations;
        bool errors;
        std::vector<std::string> notes;
    };
    const Case cases[] = {
        {w.mnuReportsWrongTime, {"N101QA"}, true, {"max. Turn-Around"}},
        {w.mnuReportsUnknownAirports, {"C-GQLM"}, true, {"XXXX"}},
        {w.mnuReportsDuplicateFlights, {"G-QLMA"}, false, {}},
        {w.mnuReportsNotFound, {}, false, {}},
        // N101QA's first leg, KLAX-KSFO (293 nm, westbound), flies the odd FL310
        // where the shipped rules give even levels; the others keep their rules.
        {w.mnuReportsWrongFL, {"N101QA"}, false, {}},
    };
    for (const auto& c : cases) {
        // Starting from another tab each time shows that the report itself switches to the export
        // tab.
        w.SelectTab("SHUFFLE");
        c.item->trigger();
        const std::string what = c.item->objectName().toStdString();
        EXPECT_EQ(w.SelectedTabKey(), "EXPORT") << what;
        EXPECT_EQ(Column(ColRegistration), c.registrations) << what;
        EXPECT_EQ(model->HasErrorsColumn(), c.errors) << what;
        // The Errors column adds a thirteenth column.
        EXPECT_EQ(model->columnCount(), c.errors ? 13 : 12) << what;
        if (c.errors) {
            EXPECT_EQ(model->headerData(ColErrors, Qt::Horizontal).toString(), "Errors") << what;
            EXPECT_EQ(Column(ColErrors), c.notes) << what;
        }
        EXPECT_EQ(page->lblExPreview->text().toStdString(), PreviewLabel(model->rowCount())) << what;
        // Checking both helpers against the row count shows the buttons are all on or all off,
        // including for the empty not-found report.
        EXPECT_EQ(ResultCommandsEnabled(), model->rowCount() > 0) << what;
        EXPECT_EQ(AnyResultCommandEnabled(), model->rowCount() > 0) << what;
        ExpectRowsShowTheirEntries();
    }
}

TEST_F(ExportSearchUi, AResetEmptiesTheListAndTheResult) {
    page->cmdPreview->click();
    ASSERT_EQ(FoundFlightCount(), 3);
    // Moving both combos off index 0 makes the reset's return to the first entry visible.
    page->cmExClass->setCurrentIndex(3);
    page->cmExportAircraft->setCurrentIndex(1);
    w.ResetExportPreview();
    EXPECT_EQ(page->PreviewRowCount(), 0);
    EXPECT_EQ(FoundFlightCount(), 0);
    EXPECT_TRUE(gFoundFlightIndex.empty());
    // The reset blanks the notes slot as well as emptying the result and its index.
    EXPECT_EQ(gFoundFlightNotes[0], "");
    EXPECT_EQ(page->lblExPreview->text(), "Previe&w");
    EXPECT_FALSE(AnyResultCommandEnabled());
    EXPECT_TRUE(page->cmdAddFlight->isEnabled());
    EXPECT_TRUE(page->cmdPreview->isEnabled());
    ASSERT_EQ(page->cmExportAircraft->count(), 4);
    EXPECT_EQ(page->cmExportAircraft->currentIndex(), 0);
    EXPECT_EQ(page->cmExportAircraft->itemText(3), "Dash 8 Paint3 (AC#7)");
    // The fourth entry carries data 2, not its AC number 7.
    EXPECT_EQ(page->cmExportAircraft->itemData(3).toInt(), 2);
    EXPECT_EQ(page->cmExClass->currentIndex(), 0);
}

TEST_F(ExportSearchUi, ASearchThatFindsNoSceneryLeavesNoOldRows) {
    page->cmdPreview->click();
    ASSERT_EQ(page->PreviewRowCount(), 3);
    // With version 2, the continent search runs into the FS2004 caching message, which the
    // environment is told to expect.
    gFSVersion = 2;
    env.UI.ExpectMessage("AFD caching is currently not supported for FS2004. Please use the FS2002 mode to generate "
                         "the AFD cache.");
    page->txtExContinent->setText("europe");
    page->cmdPreview->click();
    // The failed search drops the three earlier rows and the result, and the label loses its
    // count.
    EXPECT_EQ(page->PreviewRowCount(), 0);
    EXPECT_EQ(FoundFlightCount(), 0);
    EXPECT_EQ(page->lblExPreview->text(), "Previe&w");
    EXPECT_FALSE(AnyResultCommandEnabled());
    EXPECT_FALSE(env.UI.ProgressOpen());
    EXPECT_TRUE(w.isEnabled());
}

TEST_F(ExportSearchUi, CorrectFlightTimesCorrectsThePlanAndResetsTheLists) {
    page->cmdPreview->click();
    // The message says how many flights got a new period.
    env.UI.ExpectMessageStyle("Successfully checked Flight Timings for all flights. 1 flight got a new period.",
                              MsgStyle::vbInformation, MsgResult::vbOK);
    w.mnuToolsCheckFT->trigger();
    EXPECT_EQ(gFlights[2].Period, "4Hr");  // the 12Hr flight's cycle of 3:15 fits four hours
    // Changing a period marks the plan modified and enables Save. Both lists are reset, so no
    // stale rows remain.
    EXPECT_TRUE(gPlanModified);
    EXPECT_TRUE(w.mnuFileSave->isEnabled());
    EXPECT_EQ(page->PreviewRowCount(), 0);
    EXPECT_EQ(FoundFlightCount(), 0);
    EXPECT_TRUE(w.isEnabled());

    // An unreadable first-leg time makes the check skip this flight, so its second leg keeps its
    // old time.
    gFlights[1].Legs[0].DepartureTime = "ten o'clock";
    const std::string before = gFlights[1].Legs[1].DepartureTime.str();
    env.UI.ExpectMessageStyle(
        "Checked Flight Timings. 1 flight was left unchanged because its times could not be read.",
        MsgStyle::vbExclamation, MsgResult::vbOK);
    w.mnuToolsCheckFT->trigger();
    EXPECT_EQ(gFlights[1].Legs[1].DepartureTime, before);
    // Clears the modified flag set earlier, so the window is not left holding unsaved changes.
    gPlanModified = false;
}

TEST_F(ExportSearchUi, TheModelServesTheRowCommands) {
    page->cmdPreview->click();
    emit page->lvExPreview->header()->sectionClicked(ColRegistration);  // C-GQLM, G-QLMA, N101QA
    // A new result entry gets a row at its place in the sort order.
    tFlight added = gFlights[0];
    added.Registration = "D-AQLM";
    // AddFoundFlight is given one past the last plan index. The returned entry then gets its own
    // copy with a new registration.
    gFoundFlights.SetOwnCopy(static_cast<size_t>(AddFoundFlight(static_cast<int32_t>(gFlights.size()))), added);
    // The new entry is placed in sort order: D-AQLM falls between C-GQLM and G-QLMA, so row 1 is
    // returned.
    const int row = model->AppendRow(3, "Typed Title");
    EXPECT_EQ(row, 1);
    EXPECT_EQ(model->TagOf(row), 3);
    EXPECT_EQ(model->Text(row, ColAircraft), "Typed Title");
    // Only the title is passed in, so the airline is filled from the result entry.
    EXPECT_EQ(model->Text(row, ColAirline), "Quell Air");
    EXPECT_EQ(Column(ColRegistration), (std::vector<std::string>{"C-GQLM", "D-AQLM", "G-QLMA", "N101QA"}));
    // A changed entry is written again into its row, in the list's zone.
    page->cmExZone->setCurrentIndex(page->cmExZone->findText("GMT +01:00"));
    const int weekly = model->RowOfTag(0);
    // gFoundFlightIndex maps result entry 0 to its plan flight.
    gFlights[static_cast<size_t>(gFoundFlightIndex[0])].Legs[0].DepartureTime = "6/23:30:00";
    model->RefreshRow(weekly, "AC#1");
    // At GMT +01:00, 6/23:30:00 moves one hour and wraps to day 0 as 0/00:30:00.
    EXPECT_EQ(model->Text(weekly, ColDepart), "0/00:30:00");
    EXPECT_EQ(model->Text(weekly, ColAircraft), "AC#1");
    // Rows go, their result entries stay.
    const int second = model->RowOfTag(1), fourth = model->RowOfTag(3);
    // Each pair gives the first and last row of a range to remove.
    model->RemoveRows({{second, second}, {fourth, fourth}});
    EXPECT_EQ(Column(ColRegistration), (std::vector<std::string>{"C-GQLM", "N101QA"}));
    EXPECT_EQ(FoundFlightCount(), 4);
    // A removed tag maps to row -1, and row 7, past the end, maps to tag -1.
    EXPECT_EQ(model->RowOfTag(3), -1);
    EXPECT_EQ(model->TagOf(7), -1);
}

TEST_F(ExportSearchUi, ASortByTheErrorsColumnEndsWithTheColumn) {
    w.mnuReportsWrongTime->trigger();
    emit page->lvExPreview->header()->sectionClicked(ColErrors);
    EXPECT_EQ(model->SortColumn(), ColErrors);
    page->cmdPreview->click();
    // A plain search drops the Errors column, so the sort falls back to the airline column.
    EXPECT_FALSE(model->HasErrorsColumn());
    EXPECT_EQ(model->SortColumn(), ColAirline);
    EXPECT_EQ(page->PreviewRowCount(), 3);
}

TEST(ExportSearchStartup, TheStoredZoneIsSelectedAndRemembered) {
    // Two different zones show the setting is read rather than matched by a default. A fresh
    // environment and window are built for each zone.
    for (const char* zone : {"GMT +02:00", "GMT -12:00"}) {
        MainWindowEnv env;
        env.SetSetting("Settings", "EXZone", zone);
        frmMain w;
        // Loading the form reads the EXZone setting into the combo, the model and the global.
        ASSERT_TRUE(w.Form_Load());
        EXPECT_EQ(w.picExport->cmExZone->currentText().toStdString(), zone);
        EXPECT_EQ(w.picExport->previewModel->Zone(), zone);
        EXPECT_EQ(gEXZone, zone);
    }
}
