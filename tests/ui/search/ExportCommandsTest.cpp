/*
 * Drives the EXPORT page of the main window on the small three-flight plan, after the fixture has
 * listed every plan flight the way a search would. Each row of the preview carries a tag indexing
 * the result, gFoundFlights. gFoundFlightIndex maps a result entry to its plan position in
 * gFlights, so tests go from row to TagOf to gFoundFlightIndex to gFlights. Tests press Add, Edit,
 * Delete, Export, Export remaining and Print. They check the plan, the result, the list, and the
 * page's label and buttons, while the flight editor is scripted through frmFlightEdit::SetScript
 * and the user's answers come from the scripted interface.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPrinter>
#include <QPushButton>
#include <QTreeView>

#include <QLineEdit>
#include <QComboBox>
#include <QScrollBar>
#include <algorithm>
#include <cctype>
#include <set>

#include "ScriptedUserInterface.h"
#include "TempFolder.h"
#include "ui/PdfFiles.h"
#include "ui/MainWindowFixture.h"
#include "ui/PdfFiles.h"
#include "core/model/PlanFiles.h"
#include "core/model/PlanSet.h"
#include "core/search/BatchTools.h"
#include "core/search/ExportRows.h"
#include "core/search/FoundFlights.h"
#include "core/search/FoundFlightsOutput.h"
#include "core/simulator/FSAircraft.h"
#include "core/util/FileFaults.h"
#include "core/util/Text.h"
#include "ui/timetable/TimetablePage.h"
#include "ui/flightedit/frmFlightEdit.h"
#include "ui/search/ExportPage.h"
#include "ui/search/ExportPreviewModel.h"
#include "ui/shell/QtUserInterface.h"
#include "ui/shell/frmMain.h"

namespace fs = std::filesystem;

namespace {

// The question Delete asks when it would remove `flights` flights.
std::string DeleteQuestion(size_t flights) {
    // For example, 1 gives "...the 1 selected flight from the Flightplan?" and 0 gives "...the 0
    // selected flights...".
    return "Are you sure to remove the " + std::to_string(flights) +
           (flights == 1 ? " selected flight" : " selected flights") + " from the Flightplan?";
}

// The small plan opened, its three flights listed as a search lists them.
class ExportCommandsTest : public SmallPlanWindowTest {
protected:
    void SetUp() override {
        SmallPlanWindowTest::SetUp();
        // If the base SetUp failed, the page and the listing are skipped rather than built on a
        // half-loaded window.
        if (HasFatalFailure()) return;
        page = w.picExport;
        ListAll();
    }
    // The editor script is set on the class, not on the instance, so it is cleared to keep it away
    // from later tests.
    void TearDown() override { frmFlightEdit::SetScript(nullptr); }

    // Rebuilds the result from every plan flight, with entry i pointing at plan position i. It
    // refills the list and turns on the commands that a search result enables.
    void ListAll() {
        ClearFoundFlights();
        for (size_t i = 0; i < gFlights.size(); ++i) {
            AddFoundFlight(static_cast<int32_t>(i));
        }
        page->previewModel->FillFromResult("GMT", false);
        page->EnableResultCommands();
    }
    void Select(int row) {
        // ClearAndSelect replaces any earlier selection and also makes the row current, which Edit
        // and Delete start from.
        page->lvExPreview->selectionModel()->setCurrentIndex(
            page->previewModel->index(row, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
    // Reads each listed row's result entry and returns -1 when no row has the registration.
    int RowOfRegistration(const std::string& registration) {
        for (int r = 0; r < page->previewModel->rowCount(); ++r)
            if (gFoundFlights[static_cast<size_t>(page->previewModel->TagOf(r))].Registration == registration) return r;
        return -1;
    }
    // The editor, scripted: it sets the registration and says OK, or cancels.
    void ScriptEditor(std::optional<std::string> registration, std::string* openedOn = nullptr) {
        // The lambda captures the optional and the pointer by value. openedOn must therefore
        // outlive the click that runs the editor.
        frmFlightEdit::SetScript([registration, openedOn](modFlightEdit::FlightEditSession& session) {
            if (openedOn) *openedOn = session.Working().Registration.str();
            if (!registration) {
                session.Cancel();
                return;
            }
            session.SetRegistrationText(*registration);
            session.CommitRegistration();
            session.Ok();
        });
    }

    ExportPage* page = nullptr;
};

TEST_F(ExportCommandsTest, AddAppendsTheEditedFlightToPlanAndListOrLeavesEverythingOnCancel) {
    const size_t flights = gFlights.size();
    // A cancelled editor leaves the plan, the three result entries and the modified flag
    // untouched.
    ScriptEditor(std::nullopt);
    page->cmdAddFlight->click();
    EXPECT_EQ(gFlights.size(), flights);
    EXPECT_EQ(FoundFlightCount(), 3);
    EXPECT_EQ(gFoundFlightIndex.size(), 3u);
    EXPECT_FALSE(gPlanModified);

    std::string openedOn;
    ScriptEditor("N42NEW", &openedOn);
    // The editor's own warnings on the default flight's levels, accepted.
    env.UI.ExpectMessage("Warning! Flight Level*", MsgResult::vbYes).ExpectMessage("Warning! Flight Level*", MsgResult::vbYes);
    page->cmdAddFlight->click();
    EXPECT_EQ(openedOn, "N700MS");  // the default flight
    ASSERT_EQ(gFlights.size(), flights + 1);
    EXPECT_EQ(gFlights.back().Registration, "N42NEW");
    EXPECT_EQ(gFlights.back().Legs.size(), 2u);
    // The new result entry points at the appended plan position and holds no copy of its own, so
    // later edits of the plan show through it.
    EXPECT_EQ(gFoundFlightIndex.back(), static_cast<int32_t>(flights));
    EXPECT_FALSE(gFoundFlights.HasOwnCopy(gFoundFlights.size() - 1));  // it reads its plan flight now
    EXPECT_EQ(page->previewModel->rowCount(), 4);
    // The new flight's row becomes current wherever the sort puts it.
    EXPECT_EQ(page->lvExPreview->currentIndex().row(), RowOfRegistration("N42NEW"));
    EXPECT_EQ(page->lblExPreview->text(), "Previe&w (4 flights found)");
    EXPECT_TRUE(gPlanModified);
    EXPECT_TRUE(w.mnuFileSave->isEnabled());
    EXPECT_TRUE(w.isEnabled());
}

TEST_F(ExportCommandsTest, EditStartsFromThePlanFlightAndWritesTheEditBack) {
    const int row = RowOfRegistration("N101QA");
    ASSERT_GE(row, 0);
    const int32_t tag = page->previewModel->TagOf(row);
    // Changed elsewhere since the search (the timetable's editor, a tool).
    gFlights[static_cast<size_t>(gFoundFlightIndex[static_cast<size_t>(tag)])].Percent = "20%";
    Select(row);
    std::string openedOn;
    ScriptEditor("N101ZZ", &openedOn);
    env.UI.ExpectMessage("Warning!*", MsgResult::vbYes).ExpectMessage("Warning!*", MsgResult::vbYes);
    // Enter in the list edits like the button.
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    // Return in the list starts the same edit as the Edit button.
    QApplication::sendEvent(page->lvExPreview, &enter);
    EXPECT_EQ(openedOn, "N101QA");
    const tFlight& edited = gFlights[static_cast<size_t>(gFoundFlightIndex[static_cast<size_t>(tag)])];
    EXPECT_EQ(edited.Registration, "N101ZZ");
    // The editor opened on the plan flight as it is now, so writing the edit back keeps the 20%
    // set elsewhere.
    EXPECT_EQ(edited.Percent, "20%");  // the change made elsewhere survives
    EXPECT_TRUE(gPlanModified);
    EXPECT_TRUE(w.mnuToolsUndo->isEnabled());
}

TEST_F(ExportCommandsTest, DeleteMarksTheSelectedFlightsRemovedAfterTheQuestion) {
    Select(0);
    page->lvExPreview->selectionModel()->select(page->previewModel->index(2, 0),
                                                QItemSelectionModel::Select | QItemSelectionModel::Rows);
    // Answered No: all rows stay and no plan flight is marked removed.
    env.UI.ExpectMessage("Are you sure to remove the 2 selected flights from the Flightplan?", MsgResult::vbNo);
    page->cmdDeleteFlight->click();
    EXPECT_EQ(page->previewModel->rowCount(), 3);
    for (const tFlight& f : gFlights) EXPECT_FALSE(f.Removed);

    env.UI.ExpectMessage("Are you sure to remove the 2 selected flights from the Flightplan?", MsgResult::vbYes);
    page->cmdDeleteFlight->click();
    // Yes drops the two rows and marks their plan flights removed; the label counts the one row
    // left, in the singular.
    EXPECT_EQ(page->previewModel->rowCount(), 1);
    int removed = 0;
    for (const tFlight& f : gFlights) removed += f.Removed ? 1 : 0;
    EXPECT_EQ(removed, 2);
    EXPECT_EQ(page->lblExPreview->text(), "Previe&w (1 flight found)");

    Select(0);
    env.UI.ExpectMessage("Are you sure to remove the 1 selected flight from the Flightplan?", MsgResult::vbYes);
    page->cmdDeleteFlight->click();
    // With no row left, the label loses its count and every command that needs a row is turned
    // off.
    EXPECT_EQ(page->lblExPreview->text(), "Previe&w");
    for (QPushButton* b : {page->cmdDeleteFlight, page->cmdEditFlight, page->cmdExportPrint, page->cmdExportRemainder,
                           page->cmdExport})
        EXPECT_FALSE(b->isEnabled());
}

// The question before a delete says how many flights the answer Yes removes:
// those of the selected rows, none when no row is selected, and not one whose
// plan flight another command has marked removed since the search (it leaves
// the plan no second time). Answered No, nothing changes.
TEST_F(ExportCommandsTest, TheDeleteQuestionCountsTheFlightsTheDeleteRemoves) {
    struct Case {
        const char* name;
        std::vector<int> rows;
        int removedSinceTheSearch;  // a row whose plan flight is marked removed, or -1
        size_t counted;
    };
    const Case cases[] = {
        {"no row selected", {}, -1, 0},
        {"one row", {1}, -1, 1},
        {"two rows apart", {0, 2}, -1, 2},
        {"every row", {0, 1, 2}, -1, 3},
        {"every row, one flight removed since the search", {0, 1, 2}, 1, 2},
        {"only a flight removed since the search", {2}, 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the marks from the previous case and lists all three flights again, so every case
        // starts alike.
        for (tFlight& f : gFlights) f.Removed = false;
        ListAll();
        ASSERT_EQ(page->previewModel->rowCount(), 3);
        page->lvExPreview->selectionModel()->clearSelection();
        for (const int row : c.rows)
            page->lvExPreview->selectionModel()->select(page->previewModel->index(row, 0),
                                                        QItemSelectionModel::Select | QItemSelectionModel::Rows);
        // Marks the row's plan flight removed behind the list, as another command would, after the
        // selection is made.
        if (c.removedSinceTheSearch >= 0)
            gFlights[static_cast<size_t>(
                         gFoundFlightIndex[static_cast<size_t>(page->previewModel->TagOf(c.removedSinceTheSearch))])]
                .Removed = true;
        std::vector<bool> before;
        for (const tFlight& f : gFlights) before.push_back(f.Removed);
        // Answered No every time, so the count in the question is the only thing under test; the
        // rows and marks must not change.
        env.UI.ExpectMessage(DeleteQuestion(c.counted), MsgResult::vbNo);
        page->cmdDeleteFlight->click();
        EXPECT_EQ(env.UI.Messages().back(), DeleteQuestion(c.counted));
        EXPECT_EQ(page->previewModel->rowCount(), 3);
        for (size_t i = 0; i < gFlights.size(); ++i) EXPECT_EQ(gFlights[i].Removed, before[i]) << "plan flight " << i;
    }
}

// A selection of the list as ranges of rows (both ends included).
struct DeleteCase {
    const char* name;
    std::vector<std::pair<int, int>> selected;
};

// Lets gtest print a case by its name in failure messages.
void PrintTo(const DeleteCase& c, std::ostream* os) { *os << c.name; }

// Single-row ranges 1, 4, 7 and so on; for 40 rows that makes 13 ranges, ending with row 37. Two
// unselected rows separate each pair.
std::vector<std::pair<int, int>> EveryThirdRow(int rows) {
    std::vector<std::pair<int, int>> out;
    for (int r = 1; r < rows; r += 3) out.push_back({r, r});
    return out;
}

// Forty rows, enough for many separate runs of selected rows.
constexpr int kDeleteRows = 40;

const DeleteCase kDeleteCases[] = {
    {"none", {}},
    {"one", {{17, 17}}},
    {"first", {{0, 0}}},
    {"last", {{kDeleteRows - 1, kDeleteRows - 1}}},
    {"a range", {{10, 24}}},
    {"scattered, a few runs", {{2, 2}, {5, 8}, {30, 31}}},
    {"scattered, a run every third row", EveryThirdRow(kDeleteRows)},
    {"all", {{0, kDeleteRows - 1}}},
};

// Runs the Delete test once for each case in kDeleteCases.
class ExportDeleteTable : public ExportCommandsTest, public ::testing::WithParamInterface<DeleteCase> {};

// Delete marks exactly the flights of the selected rows removed, in the plan
// and in the result, and drops exactly their rows: the list then shows every
// other listed flight, still in its sort order. The rows go in one removal per
// run of neighbouring rows, or all at once: never one row at a time, which
// moves every row below it and made a delete of many rows take minutes.
TEST_P(ExportDeleteTable, DeleteRemovesExactlyTheSelectedFlightsAndTheirRowsAtOnce) {
    const DeleteCase& c = GetParam();
    // kDeleteRows flights, their registrations in another order than the plan's.
    const tFlight base = gFlights[0];
    gFlights.clear();
    for (int i = 0; i < kDeleteRows; ++i) {
        gFlights.push_back(base);
        std::string registration = "N";
        // The % binds before the +, and since 17 and 40 share no factor, i*17 % 40 runs through
        // 0..39 once each. Examples: i=1 gives N1017, i=2 gives N1034 and i=3 gives N1011, so each
        // registration N1000..N1039 appears once, out of plan order.
        registration += std::to_string(1000 + i * 17 % kDeleteRows);
        gFlights.back().Registration = registration;
    }
    ListAll();
    ExportPreviewModel& model = *page->previewModel;
    // false sorts descending, which the reversed is_sorted check below relies on.
    model.SortBy(modSearch::ColRegistration, false);
    ASSERT_EQ(model.rowCount(), kDeleteRows);

    QItemSelection selection;
    std::set<int32_t> chosen;  // plan positions
    for (const auto& [first, last] : c.selected) {
        selection.select(model.index(first, 0), model.index(last, model.columnCount() - 1));
        // Plan positions, not rows: the expectations below are about the plan, whose order differs
        // from the list's.
        for (int row = first; row <= last; ++row) chosen.insert(gFoundFlightIndex[static_cast<size_t>(model.TagOf(row))]);
    }
    page->lvExPreview->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
    // Each range is one run of neighbouring rows, because no two ranges of a case touch.
    const int runs = static_cast<int>(c.selected.size());  // the cases' ranges never touch

    QObject counting;
    int notices = 0;
    // Counts every rowsRemoved and modelReset, the notices the view reacts to. The counting object
    // ends the connections when it goes out of scope.
    QObject::connect(&model, &QAbstractItemModel::rowsRemoved, &counting, [&notices] { ++notices; });
    QObject::connect(&model, &QAbstractItemModel::modelReset, &counting, [&notices] { ++notices; });
    env.UI.ExpectMessage(DeleteQuestion(chosen.size()), MsgResult::vbYes);
    page->cmdDeleteFlight->click();

    for (size_t i = 0; i < gFlights.size(); ++i)
        EXPECT_EQ(gFlights[i].Removed, chosen.count(static_cast<int32_t>(i)) == 1) << "plan flight " << i;
    const int left = kDeleteRows - static_cast<int>(chosen.size());
    ASSERT_EQ(model.rowCount(), left);
    std::set<int32_t> listed;
    std::vector<std::string> registrations;
    for (int row = 0; row < left; ++row) {
        const int32_t tag = model.TagOf(row);
        EXPECT_FALSE(gFoundFlights.Removed(static_cast<size_t>(tag)));
        listed.insert(gFoundFlightIndex[static_cast<size_t>(tag)]);
        registrations.push_back(model.Text(row, modSearch::ColRegistration).toStdString());
    }
    for (int32_t position = 0; position < kDeleteRows; ++position)
        EXPECT_EQ(listed.count(position) == 1, chosen.count(position) == 0) << "plan flight " << position;
    // The remaining rows still run from the highest registration to the lowest.
    EXPECT_TRUE(std::is_sorted(registrations.rbegin(), registrations.rend()));
    // At least one notice whenever rows were selected, and never more than one per run or more
    // than eight in all.
    EXPECT_EQ(notices > 0, runs > 0);
    EXPECT_LE(notices, std::min(runs, 8));

    // Counts, commands, the modified plan and its undo copy.
    EXPECT_EQ(page->lblExPreview->text().toStdString(), left > 0 ? modSearch::PreviewLabel(left) : "Previe&w");
    for (QPushButton* b : {page->cmdDeleteFlight, page->cmdEditFlight, page->cmdExportPrint, page->cmdExportRemainder,
                           page->cmdExport})
        EXPECT_EQ(b->isEnabled(), left > 0);
    // After a delete that leaves rows, exactly one row is selected.
    EXPECT_EQ(page->lvExPreview->selectionModel()->selectedRows().size(), left > 0 ? 1 : 0);
    EXPECT_TRUE(gPlanModified);
    EXPECT_TRUE(w.mnuFileSave->isEnabled());
    EXPECT_TRUE(w.mnuToolsUndo->isEnabled());
    EXPECT_TRUE(w.isEnabled());
}

INSTANTIATE_TEST_SUITE_P(Selections, ExportDeleteTable, ::testing::ValuesIn(kDeleteCases),
                         [](const ::testing::TestParamInfo<DeleteCase>& info) {
                             std::string name;
                             // Keeps only letters and digits, since gtest parameter names may hold
                             // no spaces or commas. "scattered, a few runs" becomes
                             // "scatteredafewruns".
                             for (const char* p = info.param.name; *p; ++p)
                                 if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
                             return name;
                         });

TEST_F(ExportCommandsTest, ExportAndRemainingSplitThePlanAndAFailedWriteClaimsNoSuccess) {
    // Only the second flight stays listed.
    Select(RowOfRegistration("N101QA"));
    page->lvExPreview->selectionModel()->select(page->previewModel->index(RowOfRegistration("C-GQLM"), 0),
                                                QItemSelectionModel::Select | QItemSelectionModel::Rows);
    env.UI.ExpectMessage("Are you sure to remove the 2 selected flights from the Flightplan?", MsgResult::vbYes);
    page->cmdDeleteFlight->click();
    // Clears the plan's marks, so only the result still holds the two deleted entries.
    for (tFlight& f : gFlights) f.Removed = false;  // only the list's copies stay deleted

    TempFolder out;
    // Export writes the one flight still listed.
    env.UI.ExpectSave((out / "Export FlightPlans.txt").string()).ExpectMessage("Successfully exported 1 flight.");
    page->cmdExport->click();
    env.UI.ExpectSave((out / "Remaining FlightPlans.txt").string()).ExpectMessage("Successfully exported 0 flights.");
    page->cmdExportRemainder->click();
    const FileDialogRequest& request = env.UI.FileRequests().back();
    EXPECT_EQ(request.Title, "Export remaining flights - Save Flightplan");
    // The export file holds exactly the listed flight's line, and the remaining file is empty.
    EXPECT_EQ(out.Read("Export FlightPlans.txt"), modConfig::FlightLine(gFlights[1]) + "\r\n");
    EXPECT_EQ(out.Read("Remaining FlightPlans.txt"), "");

    // Writes under the folder fail while the returned guard lives. The answer "*" accepts whatever
    // message the failure brings.
    auto deny = FileFaults::DenyWritesUnder(out.Path());
    env.UI.ExpectSave((out / "Export FlightPlans.txt").string()).ExpectMessage("*");
    page->cmdExport->click();
    // A failed write must not be reported as a success, and the window must be usable again.
    EXPECT_EQ(env.UI.Messages().back().find("Successfully"), std::string::npos);
    EXPECT_TRUE(w.isEnabled());
}

TEST_F(ExportCommandsTest, PrintGoesOntoPagesInTheListsOrder) {
    // Enough flights for more than one page, each with a registration of its
    // own, listed by registration from Z to A: not the order of the result.
    for (int i = 0; i < 40; ++i) {
        // Forty copies of the first flight, R10 to R49, added to the three flights: 43 in all.
        gFlights.push_back(gFlights[0]);
        std::string registration = "R";
        registration.append(std::to_string(10 + i));
        gFlights.back().Registration = registration;
    }
    ListAll();
    // Descending by registration, so the print order differs from the result order.
    page->previewModel->SortBy(modSearch::ColRegistration, false);
    std::vector<std::string> listed;
    for (int row = 0; row < page->PreviewRowCount(); ++row)
        listed.push_back(gFoundFlights[static_cast<size_t>(page->previewModel->TagOf(row))].Registration.str());
    // Guards the test's premise that the list does not start with the result's first entry.
    ASSERT_NE(listed.front(), gFoundFlights[0].Registration.str());
    TempFolder tmp;
    int pdfPages = 0;
    env.UI
        .ExpectPrint(3,
                     [&](const PrintDocument& d) {
                         EXPECT_EQ(d.Title, "Export - Print");
                         ASSERT_FALSE(d.Lines.empty());
                         EXPECT_EQ(d.Lines[0].Text.substr(0, 3), "AC#");
                         // Each flight's first line names its registration after " - ".
                         std::vector<std::string> printed;
                         for (const PrintLine& line : d.Lines) {
                             const std::string_view text = line.Text;
                             // Skips empty lines and tab-led lines; every other line must begin a
                             // flight.
                             if (text.empty() || text[0] == '\t') continue;
                             const size_t dash = text.find(" - ");
                             // The registration runs from just after " - " to the next "/"; for
                             // "... ) - N101QA/75%/WEEK/IFR" that is N101QA.
                             const size_t slash = dash == text.npos ? text.npos : text.find('/', dash);
                             if (slash == text.npos) {
                                 ADD_FAILURE() << "not a flight's first line: " << line.Text;
                                 continue;
                             }
                             printed.emplace_back(text.substr(dash + 3, slash - dash - 3));
                         }
                         EXPECT_EQ(printed, listed);
                         QPrinter printer(QPrinter::HighResolution);
                         printer.setOutputFormat(QPrinter::PdfFormat);
                         printer.setOutputFileName(QString::fromStdString((tmp / "f.pdf").string()));
                         // Renders the document to a PDF; the page count returned must exceed one
                         // and must match the file's own count.
                         pdfPages = PrintToPrinter(d, printer);
                     })
        .ExpectMessageStyle("Successfully printed 43 flights.", MsgStyle::vbQuestion, MsgResult::vbOK);
    page->cmdExportPrint->click();
    EXPECT_GT(pdfPages, 1);
    EXPECT_EQ(PdfPageCount(tmp / "f.pdf"), pdfPages);

    // A cancelled print says nothing and works nothing out: the print dialog
    // comes before the progress window.
    const size_t steps = env.UI.ProgressTexts().size();
    env.UI.ExpectPrint(PrintCancelled);
    page->cmdExportPrint->click();
    // No new progress texts appear, because the print dialog was cancelled before any progress
    // started.
    EXPECT_EQ(env.UI.ProgressTexts().size(), steps);
    // A failed print reports failure instead of success.
    env.UI.ExpectPrint(PrintFailed).ExpectMessage("The found flights could not be printed*");
    page->cmdExportPrint->click();
}

TEST_F(ExportCommandsTest, APlanFlightChangedElsewhereIsShownExportedAndPrintedAsItIsNow) {
    // After the search: the flight G-QLMA edited from the TIMETABLE list, then
    // "Remove fixed E&TA" (which leaves the list as it is).
    TimetablePage* timetable = w.picTimetable;
    // Shows the whole week's timetable for EGLL, whose first row is edited next.
    timetable->txtTTAirport->setText("EGLL");
    timetable->cmTTDay->setCurrentText("#Week#");
    timetable->cmdTTShow->click();
    ASSERT_GT(timetable->timetableModel->rowCount(), 0);
    timetable->lvTimetable->selectionModel()->setCurrentIndex(
        timetable->timetableModel->index(0, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    ScriptEditor("N999ED");
    // The double-click edits plan flight 1 through the scripted editor, without touching the
    // result directly.
    timetable->lvTimetable_DblClick();
    ASSERT_EQ(gFlights[1].Registration, "N999ED");
    env.UI.ExpectMessage(modBatchTools::kFixedEtaRemoved);
    w.mnuToolsRemoveFixedETA->trigger();
    // Remove fixed E&TA cleared the flag, which is why the export below must carry no "@".
    ASSERT_FALSE(gFlights[1].Legs[0].FixedEta);

    // The list shows the edit.
    EXPECT_GE(RowOfRegistration("N999ED"), 0);
    EXPECT_EQ(page->previewModel->Text(RowOfRegistration("N999ED"), modSearch::ColRegistration), "N999ED");

    // Export and Export remaining: every plan flight, as it is now, once.
    Select(RowOfRegistration("C-GQLM"));
    env.UI.ExpectMessage("Are you sure to remove the 1 selected flight from the Flightplan?", MsgResult::vbYes);
    page->cmdDeleteFlight->click();
    TempFolder out;
    env.UI.ExpectSave((out / "Export FlightPlans.txt").string()).ExpectMessage("Successfully exported 2 flights.");
    page->cmdExport->click();
    TempFolder rest;
    env.UI.ExpectSave((rest / "Remaining FlightPlans.txt").string()).ExpectMessage("Successfully exported 0 flights.");
    page->cmdExportRemainder->click();
    std::vector<std::string> written;
    // Together, the export, removed and remaining files hold every plan flight's current line
    // once. Sorting both sides makes the comparison ignore order.
    for (const std::string& text : {out.Read("Export FlightPlans.txt"), out.Read("Removed Flights.txt"),
                                    rest.Read("Remaining FlightPlans.txt")})
        for (std::string_view line : SplitLines(text)) written.emplace_back(line);
    std::vector<std::string> plan;
    for (const tFlight& f : gFlights) plan.push_back(modConfig::FlightLine(f));
    std::sort(written.begin(), written.end());
    std::sort(plan.begin(), plan.end());
    EXPECT_EQ(written, plan);
    EXPECT_NE(out.Read("Export FlightPlans.txt").find("AC#2,N999ED,"), std::string::npos);
    // No line keeps the "@" of a fixed ETA, because the tool ran after the search.
    EXPECT_EQ(out.Read("Export FlightPlans.txt").find("@"), std::string::npos);

    // The print shows it too.
    env.UI
        .ExpectPrint(1,
                     [&](const PrintDocument& d) {
                         bool edited = false;
                         // The edited registration appears in a printed flight's first line.
                         for (const PrintLine& l : d.Lines) edited = edited || l.Text.find(" - N999ED/") != std::string::npos;
                         EXPECT_TRUE(edited);
                     })
        .ExpectMessage("Successfully printed 2 flights.");
    page->cmdExportPrint->click();
}

TEST_F(ExportCommandsTest, PrintedLinesReadWholeOnThePageLongTitlesToo) {
    // One installed title far wider than a page.
    const std::string longTitle =
        "Quellmar Heritage Collection Bombardier CRJ-200 Regional Jet Special Anniversary Livery With Winglets "
        "And Extra Long Name";
    // Gives AC#1 a title much wider than a page, both in the plan's aircraft list and among the
    // installed aircraft.
    for (auto& a : gPlanAircraft)
        if (a.AircraftId == "AC#1") a.Title = longTitle;
    for (auto& a : gFSAircraft)
        if (a.Title == "Boeing 737-800 Paint1") a.Title = longTitle;
    ListAll();
    std::vector<int32_t> tags;
    for (int row = 0; row < page->previewModel->rowCount(); ++row) tags.push_back(page->previewModel->TagOf(row));
    // The text the print should carry, composed from the listed rows' tags.
    const std::string text = modFoundOutput::ComposeFoundFlightsPrint(tags);
    TempFolder tmp;
    env.UI
        .ExpectPrint(1,
                     [&](const PrintDocument& d) {
                         // Every line whole, the first one too.
                         std::vector<std::string> lines;
                         for (const PrintLine& l : d.Lines) lines.push_back(l.Text);
                         std::vector<std::string> expected;
                         for (std::string_view l : SplitLines(text)) expected.emplace_back(l);
                         // The printed lines equal the composed lines, so none was wrapped or cut.
                         EXPECT_EQ(lines, expected);
                         ASSERT_FALSE(lines.empty());
                         EXPECT_EQ(lines[0].rfind("AC#", 0), 0u);
                         EXPECT_TRUE(PrintsLineByLine(d, tmp / "list.pdf"));
                     })
        .ExpectMessage("Successfully printed 3 flights.");
    page->cmdExportPrint->click();
    EXPECT_NE(text.find("AC#1 " + longTitle + " ("), std::string::npos);
    EXPECT_NE(text.find(") - N101QA/75%/WEEK/IFR\r\n"), std::string::npos);
}

TEST_F(ExportCommandsTest, DeleteSelectsTheFirstRowInViewWithoutScrolling) {
    // 203 flights, enough to scroll the list in an 800×600 window.
    for (int i = 0; i < 200; ++i) gFlights.push_back(gFlights[0]);
    // One row, and a row in every third of the next 40 (more runs of rows than
    // the list removes one by one: they go at once).
    for (const int every : {0, 3}) {
        SCOPED_TRACE(every == 0 ? "one row" : "a row in every third");
        for (tFlight& f : gFlights) f.Removed = false;
        ListAll();
        w.resize(800, 600);
        w.show();
        QApplication::processEvents();
        QScrollBar* bar = page->lvExPreview->verticalScrollBar();
        ASSERT_GT(bar->maximum(), 0);
        bar->setValue(bar->maximum() / 2);
        QApplication::processEvents();
        const int top = page->lvExPreview->indexAt(QPoint(0, 0)).row();
        ASSERT_GT(top, 0);
        Select(top + 2);
        // With every = 3, rows top+5, top+8 … top+41 are selected: 13 rows, plus top+2, which
        // makes 14.
        for (int row = top + 2 + every; every > 0 && row < top + 42; row += every)
            page->lvExPreview->selectionModel()->select(page->previewModel->index(row, 0),
                                                        QItemSelectionModel::Select | QItemSelectionModel::Rows);
        // Makes sure the current row is in view and notes the scroll value the delete must keep.
        page->lvExPreview->scrollTo(page->previewModel->index(top + 2, 0));
        const int scrolled = bar->value();
        env.UI.ExpectMessage(DeleteQuestion(every == 0 ? 1 : 14), MsgResult::vbYes);
        page->cmdDeleteFlight->click();
        QApplication::processEvents();
        // The delete leaves the scroll position alone; the first row in view becomes current and
        // is the only selected row.
        EXPECT_EQ(bar->value(), scrolled);
        const int first = page->lvExPreview->indexAt(QPoint(0, 0)).row();
        EXPECT_EQ(page->lvExPreview->currentIndex().row(), first);
        EXPECT_TRUE(page->lvExPreview->selectionModel()->isRowSelected(first, {}));
        EXPECT_EQ(page->lvExPreview->selectionModel()->selectedRows().size(), 1);
        // Hidden again so the next pass shows the window afresh.
        w.hide();
    }
}

}  // namespace
