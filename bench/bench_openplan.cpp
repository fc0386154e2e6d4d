// Opening a plan set of 100,000 flights (2,000 airports, 500 plan aircraft)
// with 8,000 installed aircraft (2,000 aircraft.cfg of four variations, each
// with its model) end to end through the main window's open, offscreen with
// the real progress window, beside a plain walk and read of the same bytes,
// with wall time, CPU time, page faults and the time in the run queue. After
// the first open, opens and plain reads are taken in turns, as the project
// merge takes its figures: in each of 5 turns 3 times in alternation and
// summed, and the turn with the median ratio of CPU times is printed (as the
// mean of its rounds). The bound is about half again the median ratio measured
// on an 8-core machine beside a parallel build (2.61 to 3.23 at load 8 to 12,
// 2.77 to 3.33 at load 15 to 26, single turns 2.18 to 4.44), and guards the
// open's own work beyond reading the bytes (parse, indexes, the scan of the
// install, the window). The wall quotient without the run queue (the
// harness's) of the same turns guards against waiting in it: a wait of 300 ms
// in the plan's reader gave 1.36 and 1.53 at load 12 to 17, where the plain
// quotient let it pass under load.
// The open is the yardstick of many lines of the other benchmarks (a command
// at most so many times the open), and its CPU ratio moves with load: an open
// made to scan its install twice (1.6 times its time) passed its time line
// and made every ratio held against it smaller. So it holds two counts too,
// which load does not move:
// - its instructions, counted in a run of its own under callgrind after an
//   open that is not counted, against those of a fixed like work, the
//   benchmark's own plain read and field scan of every byte the open reads
//   (the three plan files and the whole install), which no change of the
//   program moves: 1.12 (bound 1.3);
// - the bytes it reads against the plain walk's: 1.00 (bound 1.2).
// An open that scans its install twice broke both (1.44 and 1.36); its CPU
// ratio, 4.21, passed. The scan's reads cost the open system time more than
// instructions, which is why the bytes are held too.
#include <QApplication>
#include <cstdio>
#include <string>
#include <vector>

#include "BenchUtil.h"
#include "BenchWindow.h"
#include "PlanWorkload.h"
#include "core/model/PlanSet.h"
#include "core/shell/AppState.h"
#include "core/shell/MsgBox.h"
#include "core/shell/SettingsStore.h"
#include "core/simulator/FSAircraft.h"
#include "ui/shell/QtUserInterface.h"
#include "ui/shell/frmMain.h"

namespace fs = std::filesystem;

namespace {

constexpr int kFlights = 100000;
constexpr int kAirports = 2000;
constexpr int kPlanAircraft = 500;
constexpr int kAircraftFolders = 2000;
constexpr int kVariations = 4;
constexpr int kTurns = 5;
constexpr int kRounds = 3;
constexpr double kBound = 4.8;
constexpr double kCountBound = 1.3;
constexpr double kBytesBound = 1.2;

// The open as the user starts it; with the fault planted for
// scripts/bench-selfcheck.sh, the installed aircraft are scanned a second time.
void Open(frmMain& window, const fs::path& plans) {
    window.OpenFlightplan(plans.string());
    if (Planted("open-twice")) modFlightSim::DetectFSAircraft(false);
}

// "count <install> <flight plans file>": the counted run of the open (the
// first window of a process builds what every later one reuses: the open
// counted is the second), and those every benchmark shares (the scan).
int CountedRun(const std::vector<std::string>& args) {
    if (RunSharedFresh(args)) return 0;
    if (args.size() != 3 || args[0] != "count") return 2;
    BenchWindow shell(args[1]);
    Open(shell.Window(), args[2]);
    CountInstructions("open", [&] { Open(shell.Window(), args[2]); });
    return gPlanLoaded ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (const auto fresh = FreshArguments(argc, argv); !fresh.empty()) return CountedRun(fresh);

    BenchFolder folder("openplan");
    const fs::path plans = GeneratePlanSet(folder.Path(), PlanWorkload{kFlights, kAirports, kPlanAircraft, 20041});
    const fs::path install = folder.Path() / "FS";
    GenerateInstall(install, InstallWorkload{kAircraftFolders, kVariations, 300, 8000, true});
    std::printf("plan: %d flights, %.1f MB; installed: %d aircraft in %d folders\n", kFlights,
                static_cast<double>(fs::file_size(plans)) / 1e6, kAircraftFolders * kVariations, kAircraftFolders);

    BenchWindow shell(install);
    frmMain& window = shell.Window();

    // The plain read of every byte the open reads: the three plan files and the install.
    const std::vector<fs::path> everything{folder.Path()};
    const std::string plainWhat = "a plain walk and read of the same files (" + Megabytes(BytesOf(folder.Path())) + ")";
    const auto open = [&] { return Measure([&] { Open(window, plans); }); };
    const auto plain = [&] { return PlainReadUsage(everything, 1); };

    // The counts first (each in a process of its own): a run that fails there fails at once.
    const double openCount = InstructionsOf(RunCounted({"count", install.string(), plans.string()}), "open");
    const double scanCount = InstructionsOf(CountedReadAndScan(everything), "scan");

    const Usage first = open();
    ReportUsage("open plan set (first run)", first, plainWhat, plain());
    const UsagePair again = AlternatedMean(kTurns, kRounds, open, plain);
    ReportUsage("open plan set through OpenFlightplan (again)", again.Figure,
                plainWhat + " (each " + std::to_string(kRounds) + " times a turn, in alternation; the mean)",
                again.Baseline, kBound);
    ReportCount("open plan set through OpenFlightplan (again)", "instructions", openCount,
                "a plain read and field scan of the same files", scanCount, kCountBound);
    ReportCount("open plan set through OpenFlightplan (again)", "bytes read", again.Figure.Read, "the plain walk",
                again.Baseline.Read, kBytesBound);
    std::printf("loaded %zu flights, %d legs, %zu installed aircraft; status: %s\n\n", gFlights.size(), gLegCount,
                gFSAircraft.size(), window.StatusText().toUtf8().constData());

    if (!gPlanLoaded) FailBenchmark("the open of the plan set did not load it");
    return BoundsExitStatus();
}
