// Delete on the EXPORT list: every listed flight of a plan of 100,000 and of
// 600,000 flights selected (Select all) and deleted through the main window's
// command (the question answered Yes, the undo copy, the removed marks in the
// result and the plan, the rows dropped from the list and the view brought up
// to date), and at 100,000 flights every other row deleted (a scattered
// selection of 50,000 runs of rows). Each is taken in turns with the
// end-to-end open of the same plan set (the turn with the median ratio of CPU
// times), with wall time, CPU time and page faults; the search that lists the
// flights and the selection are made before each delete, untimed.
// Bound: at most 1 time the open in CPU time, which guards the delete's own
// work against the open's: the rows dropped in one pass, not one at a time
// (a removal per row moves every row below it: 40,000 rows took 3.5 s, and
// 600,000 would take many minutes); and the wall quotient without the time
// either stood in the run queue, against waiting.
#include <QApplication>
#include <QItemSelection>
#include <QItemSelectionModel>
#include <cstdio>
#include <string>
#include <string_view>

#include "BenchUtil.h"
#include "BenchWindow.h"
#include "PlanWorkload.h"
#include "core/model/PlanSet.h"
#include "core/search/FlightSearch.h"
#include "core/search/FoundFlights.h"
#include "core/shell/AppState.h"
#include "core/shell/MsgBox.h"
#include "core/shell/Services.h"
#include "ui/search/ExportPage.h"
#include "ui/shell/QtUserInterface.h"
#include "ui/shell/frmMain.h"

namespace fs = std::filesystem;

namespace {

constexpr int kAirports = 2000;
constexpr int kPlanAircraft = 500;
constexpr int kTurns = 5;

// The delete's question counts the flights: "Are you sure to remove the <n>
// selected flights from the Flightplan?".
inline constexpr std::string_view kDeleteQuestionEnd = " selected flights from the Flightplan?";
// The open after a delete asks this first; the plan is opened again unsaved.
inline constexpr const char* kSaveQuestion = "Save the modified Flightplan?";


enum class Selection { Every, EveryOther };

// Lists every flight (a search without criteria) and selects the rows.
void ListAndSelect(frmMain& window, Selection which) {
    window.SearchFlights("", "", modSearch::ModeCriteria);
    ExportPage& page = *window.picExport;
    QAbstractItemModel& model = *page.lvExPreview->model();
    const int rows = model.rowCount(), last = model.columnCount() - 1;
    QItemSelection selection;
    if (which == Selection::Every) {
        selection.select(model.index(0, 0), model.index(rows - 1, last));
    } else {
        // Whole rows already, so the selection model need not widen (and merge) each range.
        for (int row = 0; row < rows; row += 2) selection.select(model.index(row, 0), model.index(row, last));
    }
    page.lvExPreview->selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
    QCoreApplication::processEvents();
}

// The delete in turns with the open; the rows left over must be as many as
// were not selected.
void DeleteLine(frmMain& window, const fs::path& plans, Selection which, const std::string& name) {
    ExportPage& page = *window.picExport;
    int listed = 0, left = -1;
    const UsagePair pair = MedianPair(
        kTurns,
        [&] {
            ListAndSelect(window, which);
            listed = page.PreviewRowCount();
            const Usage u = Measure([&] {
                window.cmdDeleteFlight_Click();
                QCoreApplication::processEvents();
            });
            left = page.PreviewRowCount();
            return u;
        },
        [&] { return Measure([&] { window.OpenFlightplan(plans.string()); }); });
    const int expected = which == Selection::Every ? 0 : listed / 2;
    if (left != expected) std::printf("the delete left %d of %d rows, not %d\n", left, listed, expected);
    ReportUsageOffQueue(name + " (" + Count(listed) + " rows)", pair.Figure, OpenBaseline(pair.Baseline).What,
                        pair.Baseline, 1.0);
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    BenchFolder folder("exportdelete");
    // One installed aircraft per plan aircraft, so every flight lists its airline.
    GenerateInstall(folder.Path() / "FS", InstallWorkload{kPlanAircraft, 1, 300, 500, false});
    BenchWindow shell(folder.Path() / "FS");
    // The delete's question is answered Yes, and the open's question to save
    // the deleted flights No; any other message fails the benchmark.
    shell.Prompts().Expect(std::string(kDeleteQuestionEnd), MsgResult::vbYes);
    shell.Prompts().Expect(kSaveQuestion, MsgResult::vbNo);
    frmMain& window = shell.Window();
    gACCheck = false;

    bool opened = true;
    for (const int flights : {100000, 600000}) {
        const fs::path set = folder.Path() / ("plan" + std::to_string(flights));
        fs::create_directories(set);
        const fs::path plans = GeneratePlanSet(set, PlanWorkload{flights, kAirports, kPlanAircraft, 20041});
        window.OpenFlightplan(plans.string());
        opened = opened && gPlanLoaded && static_cast<int>(gFlights.size()) == flights;
        std::printf("plan: %s flights, %d legs\n", Count(static_cast<long long>(gFlights.size())).c_str(), gLegCount);
        DeleteLine(window, plans, Selection::Every, "delete every listed flight of " + Count(flights));
        if (flights == 100000)
            DeleteLine(window, plans, Selection::EveryOther, "delete every other listed flight of " + Count(flights));
    }
    if (!opened) FailBenchmark("the open of the plan set did not load it");
    return BoundsExitStatus();
}
