/*
 * Drives the main window's timetable tab through its widgets and checks what the list model,
 * buttons, dialogs and the scripted user interface report back. A fixture loads the small plan,
 * fixes the page's date-time text so printed and saved headers can be compared exactly, and
 * selects the tab. Helpers type an airport and day and press Show, read one column of the model,
 * find a row by its time text and select a row. The tests cover showing and sorting, zone changes,
 * opening the flight editor, statistics, print and save, refusal of airports the files cannot
 * encode, and a printer that cannot start. Each expectation is queued on env.UI before the action
 * that raises the matching message, print or save request.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QPushButton>
#include <fstream>

#include "PlanFixtures.h"
#include "TempFolder.h"
#include "ui/PdfFiles.h"
#include "ui/MainWindowFixture.h"
#include "ui/PdfFiles.h"
#include "core/model/PlanSet.h"
#include "core/shell/AppState.h"
#include "core/shell/FieldValidation.h"
#include "core/simulator/FSAircraft.h"
#include "core/timetable/TTStatistics.h"
#include "core/util/Text.h"
#include "ui/shell/QtUserInterface.h"
#include "ui/flightedit/frmFlightEdit.h"
#include "ui/shell/frmMain.h"
#include "ui/timetable/TimetablePage.h"
#include "ui/timetable/frmTTStatistics.h"

namespace fs = std::filesystem;

namespace {

class TimetableTab : public SmallPlanWindowTest {
protected:
    // Returns early if the base setup failed fatally, since the window may then have no page to
    // take. The date-time provider is replaced so every header that embeds it is the same on each
    // run.
    void SetUp() override {
        SmallPlanWindowTest::SetUp();
        if (HasFatalFailure()) return;
        page = w.picTimetable;
        page->DateTimeText = [] { return std::string("12/12/2026 23:59"); };
        w.SelectTab("TIMETABLE");
    }
    // Clears the modal runner so a lambda that captured a finished test's locals is not used by
    // the next test.
    void TearDown() override { SetModalRunner(nullptr); }

    // The texts of one column, in list order.
    std::vector<std::string> Column(int column) const {
        // Reads the model's own row order through Timetable::CellText, so the result reflects any
        // sort the model has applied.
        std::vector<std::string> out;
        for (const auto& row : page->timetableModel->Rows()) out.push_back(Timetable::CellText(row, column));
        return out;
    }

    // The default day "#Week#" shows the whole week. The click runs the same slot a user's press
    // would.
    void Show(const char* airports, const char* day = "#Week#") {
        page->txtTTAirport->setText(airports);
        page->cmTTDay->setCurrentText(day);
        page->cmdTTShow->click();
    }

    // When no row has that time, std::find returns end and the result equals the row count, one
    // past the last row.
    int RowOfTime(const std::string& time) const {
        const auto times = Column(0);
        return static_cast<int>(std::find(times.begin(), times.end(), time) - times.begin());
    }

    // ClearAndSelect with Rows makes the whole row the only selection, which is what SelectedRow
    // reads.
    void Select(int row) {
        page->lvTimetable->selectionModel()->setCurrentIndex(
            page->timetableModel->index(row, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }

    // Set in SetUp and points into the window, which owns the page.
    TimetablePage* page = nullptr;
};

TEST_F(TimetableTab, ShowFillsTheListSortedByTimeAndSetsTheCommands) {
    EXPECT_EQ(page->timetableModel->rowCount(), 0);
    EXPECT_FALSE(page->cmdTTPrint->isEnabled());
    Show("klax");
    // The "(Monday)" suffix does not affect ordering; rows sort by time of day, so 07:00:00
    // (Monday) falls between 06:00:00 and 10:00:00.
    EXPECT_EQ(Column(0), (std::vector<std::string>{"06:00:00", "07:00:00 (Monday)", "10:00:00", "16:00:00 (Monday)"}));
    EXPECT_EQ(Column(1), (std::vector<std::string>{"Arrive", "Depart", "Depart", "Arrive"}));
    EXPECT_EQ(Column(2), (std::vector<std::string>{"EGLL", "KSFO", "EGLL", "KSEA"}));
    EXPECT_EQ(Column(5)[0], "Maker/Type 2");
    EXPECT_EQ(Column(3)[0], "Quell Air");
    EXPECT_EQ(page->lblTTPreview->text(), "Previe&w (4 flights found)");
    EXPECT_TRUE(page->cmdTTPrint->isEnabled());
    EXPECT_TRUE(page->cmdTTSave->isEnabled());
    EXPECT_FALSE(page->cmdTTStatistics->isEnabled());  // a whole week
    EXPECT_EQ(page->SelectedRow(), 0);
    // Tool tip: the leg; user role: the flight's position.
    EXPECT_EQ(page->timetableModel->data(page->timetableModel->index(1, 3), Qt::ToolTipRole).toString(), "0");
    // Row 3 is leg 2 of the flight at position 0, so its tooltip reads "2" and its user role reads
    // 0.
    EXPECT_EQ(page->timetableModel->data(page->timetableModel->index(3, 0), Qt::ToolTipRole).toString(), "2");
    EXPECT_EQ(page->timetableModel->data(page->timetableModel->index(3, 0), Qt::UserRole).toInt(), 0);
    EXPECT_EQ(page->timetableModel->headerData(4, Qt::Horizontal).toString(), "Flight Number");
    // After Show the window is enabled again and the busy depth is back to zero, so every busy
    // mark was undone.
    EXPECT_TRUE(w.isEnabled());
    EXPECT_EQ(env.UI.BusyDepth(), 0);

    Show("klax", "Monday");
    EXPECT_TRUE(page->cmdTTStatistics->isEnabled());
    // An airport with no flights that day gives zero rows, and Print, Save and Statistics are all
    // turned off.
    Show("KXXX", "Monday");
    EXPECT_EQ(page->lblTTPreview->text(), "Previe&w (0 flights found)");
    for (QPushButton* b : {page->cmdTTPrint, page->cmdTTSave, page->cmdTTStatistics}) EXPECT_FALSE(b->isEnabled());

    // A new plan empties the list.
    Show("klax");
    // Loading the plan file again empties the list and drops the count from the label, while Show
    // stays available.
    env.UI.ExpectOpen({plan.string()});
    w.mnuFileLoad->trigger();
    EXPECT_EQ(page->timetableModel->rowCount(), 0);
    EXPECT_EQ(page->lblTTPreview->text(), "Previe&w");
    EXPECT_TRUE(page->cmdTTShow->isEnabled());
}

TEST_F(TimetableTab, EnterWithAnInvalidFieldGivesItsMessageAndNoRows) {
    Show("klax");
    page->txtTTPercent->setText("abc");
    // Typed into the field and Enter pressed there.
    w.activateWindow();
    // The percent box gets focus so that an Enter sent to the page is handled as Enter in that
    // field.
    page->txtTTPercent->setFocus();
    QApplication::processEvents();
    // Queued before the key press because the scripted UI checks each message as it is raised.
    env.UI.ExpectMessageStyle(FieldValidation::PercentNotNumeric, MsgStyle::vbExclamation, MsgResult::vbOK);
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(page, &enter);
    EXPECT_TRUE(env.UI.AllMet());
    EXPECT_EQ(page->timetableModel->rowCount(), 0);
    EXPECT_FALSE(page->cmdTTPrint->isEnabled());

    page->txtTTPercent->setText("100");
    // "24:00:00" is outside the accepted time range, so Show stops at validation and builds no
    // rows.
    page->txtTTEnd->setText("24:00:00");
    env.UI.ExpectMessage(FieldValidation::InvalidTime);
    page->cmdTTShow->click();
    EXPECT_EQ(page->timetableModel->rowCount(), 0);
    EXPECT_TRUE(w.isEnabled());
}

// Zone changes shift the existing rows without a new Show. At GMT -10:00, 16:00:00 (Monday)
// becomes 06:00:00 (Monday) and 07:00:00 (Monday) crosses back to 21:00:00 (Sunday); returning to
// GMT restores the original times.
TEST_F(TimetableTab, AZoneChangeRetimesTheRowsInPlaceAndBack) {
    Show("KLAX");
    page->cmTTZone->setCurrentText("GMT +02:00");
    EXPECT_EQ(Column(0), (std::vector<std::string>{"08:00:00", "09:00:00 (Monday)", "12:00:00", "18:00:00 (Monday)"}));
    EXPECT_EQ(gTTZone, "GMT +02:00");
    EXPECT_EQ(page->ShownZone(), "GMT +02:00");
    page->cmTTZone->setCurrentText("GMT -10:00");
    EXPECT_EQ(Column(0),
              (std::vector<std::string>{"00:00:00", "06:00:00 (Monday)", "20:00:00", "21:00:00 (Sunday)"}));
    page->cmTTZone->setCurrentText("GMT");
    EXPECT_EQ(Column(0), (std::vector<std::string>{"06:00:00", "07:00:00 (Monday)", "10:00:00", "16:00:00 (Monday)"}));
    EXPECT_EQ(page->timetableModel->rowCount(), 4);
}

// Header clicks compare cell text, so a descending sort puts "16:00:00 (Monday)" first. A second
// click reverses the order, and a click on another column sorts that column ascending.
TEST_F(TimetableTab, HeaderClicksSortTextuallyAndReverse) {
    Show("KLAX");
    Select(2);  // "10:00:00"
    page->lvTimetable->header()->sectionClicked(0);
    EXPECT_EQ(Column(0).front(), "16:00:00 (Monday)");
    EXPECT_EQ(Column(0)[page->SelectedRow()], "10:00:00");  // the selection follows its row
    page->lvTimetable->header()->sectionClicked(0);
    EXPECT_EQ(Column(0).front(), "06:00:00");
    page->lvTimetable->header()->sectionClicked(4);
    EXPECT_EQ(Column(4), (std::vector<std::string>{"101", "103", "201", "202"}));
    EXPECT_EQ(page->timetableModel->SortColumn(), 4);
    EXPECT_TRUE(page->timetableModel->Ascending());
}

TEST_F(TimetableTab, DoubleClickAndEnterOpenTheEditorOnTheRowsLeg) {
    // Turns Undo on so a confirmed edit can be seen enabling the Undo menu.
    gUndoOn = true;
    Show("KLAX");
    // The editor, scripted: which flight (by its tail number) and leg it opened on.
    std::vector<std::pair<std::string, int32_t>> calls;
    bool confirm = false;
    frmFlightEdit::SetScript([&](modFlightEdit::FlightEditSession& session) {
        calls.emplace_back(session.Working().Registration.str(), session.SelectedRow());
        if (confirm) {
            session.Ok();
        } else {
            session.Cancel();
        }
    });
    // The "Depart" row after the weekly flight's last leg: flight 0, leg 0. Cancelled.
    Select(RowOfTime("07:00:00 (Monday)"));
    // Emits the view's signal directly, which reaches the same handler as a real double click.
    page->lvTimetable->doubleClicked(page->lvTimetable->currentIndex());
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0], std::make_pair(gFlights[0].Registration.str(), 0));
    EXPECT_FALSE(gPlanModified);
    EXPECT_FALSE(w.mnuFileSave->isEnabled());
    // A cancelled edit leaves Undo as it was.
    EXPECT_FALSE(w.mnuToolsUndo->isEnabled());

    // Enter on the hourly arrival at KLAX: flight 1, leg 1. Confirmed.
    confirm = true;
    Select(RowOfTime("06:00:00"));
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    // Enter is sent to the list view itself, which opens the editor just as a double click does.
    QApplication::sendEvent(page->lvTimetable, &enter);
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[1], std::make_pair(gFlights[1].Registration.str(), 1));
    EXPECT_TRUE(gPlanModified);
    EXPECT_TRUE(w.mnuFileSave->isEnabled());
    EXPECT_TRUE(w.mnuToolsUndo->isEnabled());
    EXPECT_EQ(page->timetableModel->rowCount(), 4);  // the list is not rebuilt
    EXPECT_TRUE(w.isEnabled());

    // Nothing selected: nothing happens.
    page->lvTimetable->selectionModel()->clearSelection();
    // With nothing selected the handler returns before reaching the editor, so no call is
    // recorded.
    w.lvTimetable_DblClick();
    EXPECT_EQ(calls.size(), 2u);
    // The script is static, so it is cleared to stop later tests from running this lambda.
    frmFlightEdit::SetScript(nullptr);
}

TEST_F(TimetableTab, StatisticsDialogShowsTheReportSortedByTimeAndGivesTheSortBack) {
    // One aircraft title gets class 8 and every other aircraft gets class 7, so exactly two
    // per-class lines of the report are nonzero.
    for (auto& a : gFSAircraft) a.ClassIndex = a.Title == "Airbus A320 Paint2" ? 8 : 7;
    Show("KLAX", "Monday");
    // Two clicks leave the airline column sorted descending, a state the statistics command has to
    // restore afterwards.
    page->lvTimetable->header()->sectionClicked(3);  // airline ascending
    page->lvTimetable->header()->sectionClicked(3);  // descending
    std::string report;
    std::vector<std::string> timesWhileOpen;
    SetModalRunner([&](QDialog* d) {
        auto* dlg = static_cast<frmTTStatistics*>(d);
        EXPECT_EQ(dlg->windowTitle(), "Airport Timetable Statistics");
        report = dlg->txtInfo->toPlainText().toStdString();
        // Read while the dialog is open, showing that the rows were put into time order for the
        // report.
        timesWhileOpen = Column(0);
        return 0;
    });
    page->cmdTTStatistics->click();
    EXPECT_EQ(timesWhileOpen,
              (std::vector<std::string>{"06:00:00", "07:00:00 (Monday)", "10:00:00", "16:00:00 (Monday)"}));
    const std::string expected =
        "Airport:            KLAX\n"
        "Time:               Monday 00:00:00 - 23:59:59 (GMT)\n"
        "\n"
        "Arrivals:           2\n"
        "Departures:         2\n"
        "\n"
        "Max. Aircraft:      2 at 07:00:00 (Monday)\n"  // flight 0 was on the ground before 06:00
        "\n"
        "Max. Micro Prop:    0\n"
        "Max. Mid Prop:      0\n"
        "Max. Large Prop:    0\n"
        "Max. Micro Jet:     0\n"
        "Max. Small Jet:     0\n"
        "Max. Large Jet:     1 at 07:00:00\n"
        "Max. Huge Jet:      1 at 06:00:00\n"
        "\n";
    // Only the head of the report is compared exactly; the hourly lines after it are found by
    // content.
    EXPECT_EQ(report.substr(0, expected.size()), expected);
    EXPECT_NE(report.find("06:00:00-06:59:59 -> Arrivals 001 - Departures 000\n"), std::string::npos);
    EXPECT_NE(report.find("23:00:00-23:59:59 -> Arrivals 000 - Departures 000\n"), std::string::npos);
    // Once the dialog closes, the earlier sort column and direction are back.
    EXPECT_EQ(page->timetableModel->SortColumn(), 3);
    EXPECT_FALSE(page->timetableModel->Ascending());
}

TEST_F(TimetableTab, StatisticsPrintAndSaveFromTheDialog) {
    Show("KLAX", "Monday");
    TempFolder tmp;
    // The queued save request returns this path as though the user had chosen it.
    const fs::path target = tmp / "Airport Timetable Statistics.txt";
    SetModalRunner([&](QDialog* d) {
        auto* dlg = static_cast<frmTTStatistics*>(d);
        env.UI
            .ExpectPrint(1,
                         [&](const PrintDocument& doc) {
                             ASSERT_GT(doc.Lines.size(), 30u);
                             EXPECT_EQ(doc.Lines[2].Text, "Airport:            KLAX");
                             EXPECT_TRUE(PrintsLineByLine(doc, tmp / "statistics.pdf"));
                         })
            .ExpectMessage(TTStatistics::PrintedMessage);
        dlg->cmdPrint->click();
        env.UI.ExpectSave(target.string()).ExpectMessage(TTStatistics::SavedMessage);
        dlg->cmdSave->click();
        return 0;
    });
    page->cmdTTStatistics->click();
    const std::string saved = ReadFileText(target);
    // The saved file uses CRLF line ends and begins with the title and date-time, a blank line,
    // then the report.
    EXPECT_EQ(saved.rfind("Airport Timetable Statistics - 12/12/2026 23:59\r\n\r\nAirport:            KLAX\r\n", 0), 0u);
    EXPECT_EQ(saved.substr(saved.size() - 2), "\r\n");
}

// The typed airports go into the timetable and statistics files (Windows-1252):
// a letter they cannot hold is refused by each command that takes the box,
// with the one message; the box shows the airports of the list shown again,
// the list stays, and nothing is saved, printed or opened.
TEST_F(TimetableTab, TypedAirportsTheFilesCannotHoldAreRefusedAndTheBoxGoesBack) {
    // Each case pairs a trace label with a member pointer to a button, so one loop can click every
    // command.
    struct Case {
        const char* command;
        QPushButton* TimetablePage::*button;
    };
    const Case cases[] = {{"Show", &TimetablePage::cmdTTShow},
                          {"Print", &TimetablePage::cmdTTPrint},
                          {"Save", &TimetablePage::cmdTTSave},
                          {"Statistics", &TimetablePage::cmdTTStatistics}};
    Show("KLAX", "Monday");
    const std::vector<std::string> shown = Column(0);
    ASSERT_FALSE(shown.empty());
    // No dialog may open for a refused command; any call to the runner fails the test.
    SetModalRunner([](QDialog*) {
        ADD_FAILURE() << "a window was opened";
        return 0;
    });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        env.UI.ExpectMessage(TextNotStorableMessage("airport list", "the timetable file"));
        // The text is set again before each click because every refusal puts the box back.
        page->txtTTAirport->setText(QString::fromUtf8("\xD0\x9B\xD0\x90\xD0\x9A\xD0\xA1"));  // Cyrillic "LAKS"
        (page->*c.button)->click();
        env.UI.VerifyAllMet();
        // The box shows the airports of the list that is currently displayed, not the rejected
        // text.
        EXPECT_EQ(page->txtTTAirport->text(), "KLAX");
        EXPECT_EQ(Column(0), shown);
    }
}

TEST_F(TimetableTab, PrintGoesToPagesAndSaveWritesTheFixedColumns) {
    // Ten hourly flights into KLAX: 480 more rows than the small plan's four.
    for (int i = 0; i < 10; ++i)
        gFlights.push_back(PlanFixtures::Flight(
            "AC#1", std::string("N").append(std::to_string(i)), "10%", "1Hr", "IFR",
            {PlanFixtures::Leg("00:00:00", "01:00:00", "100", std::to_string(i), "KLAX"),
             PlanFixtures::Leg("01:30:00", "02:30:00", "100", std::to_string(i), "KSFO")}));
    // Each added flight repeats hourly with an arrival into KLAX and a departure from it, so 10
    // flights × 24 hours × 2 gives 480 rows.
    Show("KLAX");
    ASSERT_EQ(page->timetableModel->rowCount(), 484);

    TempFolder tmp;
    int pdfPages = 0;
    env.UI
        .ExpectPrint(9,
                     [&](const PrintDocument& d) {
                         EXPECT_EQ(d.Title, "Print Airport Timetable");
                         // 488 lines are the 484 rows plus four header lines.
                         ASSERT_EQ(d.Lines.size(), 488u);
                         EXPECT_EQ(d.Lines[0].Text, "Airport timetable for KLAX - 12/12/2026 23:59 (GMT)");
                         QPrinter printer(QPrinter::HighResolution);
                         printer.setOutputFormat(QPrinter::PdfFormat);
                         printer.setOutputFileName(QString::fromStdString((tmp / "t.pdf").string()));
                         // PrintToPrinter returns the page count, which is checked against the
                         // PDF's own page count below.
                         pdfPages = PrintToPrinter(d, printer);
                     })
        .ExpectMessageStyle("Successfully printed 484 flights.", MsgStyle::vbQuestion, MsgResult::vbOK);
    page->cmdTTPrint->click();
    EXPECT_GT(pdfPages, 1);
    // The PDF holds as many pages as the printer reported.
    EXPECT_EQ(PdfPageCount(tmp / "t.pdf"), pdfPages);
    EXPECT_EQ(env.UI.ProgressTexts().back(), "Printing ...");
    // The PDF's text must read back as the printed lines, in order.
    EXPECT_TRUE(PdfReadsLineByLine(env.UI.Printed().back(), tmp / "t.pdf"));

    const fs::path target = tmp / "Airport Timetable.txt";
    env.UI.ExpectSave(target.string())
        .ExpectMessageStyle("Successfully saved 484 flights.", MsgStyle::vbQuestion, MsgResult::vbOK);
    page->cmdTTSave->click();
    // The saved file must equal the text Timetable::TimetableText builds from the same rows and
    // header values.
    EXPECT_EQ(ReadFileText(target), Timetable::TimetableText(page->timetableModel->Rows(), "KLAX", "12/12/2026 23:59", "GMT"));
    EXPECT_EQ(env.UI.FileRequests().back().Title, "Save Airport Timetable");
    EXPECT_EQ(env.UI.FileRequests().back().FileName, "Airport Timetable.txt");
}

TEST_F(TimetableTab, PrintAsksThePrinterFirstAndKeepsEveryCharacterOfLongRows) {
    // An aircraft text far wider than a page.
    for (auto& a : gFSAircraft) a.UiType = "Regional Jet Special Anniversary Livery With Winglets And A Very Long Name " + a.UiType;
    Show("KLAX");
    ASSERT_EQ(page->timetableModel->rowCount(), 4);

    // Cancelled: nothing worked out, no progress window.
    const size_t steps = env.UI.ProgressTexts().size();
    env.UI.ExpectPrint(PrintCancelled);
    page->cmdTTPrint->click();
    EXPECT_EQ(env.UI.ProgressTexts().size(), steps);
    EXPECT_TRUE(w.isEnabled());

    TempFolder tmp;
    env.UI
        .ExpectPrint(1,
                     [&](const PrintDocument& d) {
                         // Eight lines again means four header lines plus the four rows, with no
                         // extra wrapped lines.
                         ASSERT_EQ(d.Lines.size(), 8u);
                         EXPECT_NE(d.Lines[4].Text.find("Regional Jet Special Anniversary"), std::string::npos);
                         // The line still ends with the registration's closing parenthesis, so no
                         // characters were cut from the end.
                         EXPECT_EQ(d.Lines[4].Text.back(), ')');  // the registration closes the line
                         EXPECT_TRUE(PrintsLineByLine(d, tmp / "long.pdf"));
                     })
        .ExpectMessage("Successfully printed 4 flights.");
    page->cmdTTPrint->click();
    // A completed print adds exactly one progress step and closes the progress window when it
    // finishes.
    EXPECT_EQ(env.UI.ProgressTexts().size(), steps + 1);
    EXPECT_EQ(env.UI.ProgressTexts().back(), "Printing ...");
    EXPECT_FALSE(env.UI.ProgressOpen());
}

}  // namespace

namespace {

TEST(PrintToPrinter, APrinterThatCannotStartIsAFailure) {
    TempFolder tmp;
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    // The output folder does not exist, so the printer cannot open its file and cannot begin.
    printer.setOutputFileName(QString::fromStdString((tmp / "missing folder" / "out.pdf").string()));
    PrintDocument doc;
    doc.Lines.push_back({"line"});
    // A printer that fails to start is reported as a negative result instead of a page count.
    EXPECT_LT(PrintToPrinter(doc, printer), 0);
}

}  // namespace
