// Filling the two aircraft trees of the SHUFFLE and MOVE tabs with 8,000
// installed aircraft (2,000 aircraft.cfg of four variations, 300 airlines, 40
// manufacturers) in every view, the refresh of the plan views after a shuffle
// (a plan of 100,000 flights whose aircraft list uses 2,000 of the installed
// aircraft), each held against the quick aircraft scan of the same install
// measured in the same run (bound: within 1 time that scan, the work the open
// does before it fills the trees, which guards the fill's own work; and the
// wall quotient without the run queue, the harness's, against waiting); and
// each change of the shuffle tree's view on
// its own. Offscreen, with the window shown, so the views lay out what they were
// given.
#include <QApplication>
#include <QComboBox>
#include <cstdio>
#include <fstream>
#include <random>
#include <string>

#include "BenchUtil.h"
#include "BenchWindow.h"
#include "PlanWorkload.h"
#include "core/model/ClassTable.h"
#include "core/model/PlanSet.h"
#include "core/shell/AppState.h"
#include "core/shell/MsgBox.h"
#include "core/shell/SettingsStore.h"
#include "core/simulator/FSAircraft.h"
#include "ui/shell/QtUserInterface.h"
#include "ui/shell/frmMain.h"
#include "ui/shuffle/MovePage.h"
#include "ui/shuffle/ShuffleController.h"
#include "ui/shuffle/ShufflePage.h"

namespace fs = std::filesystem;

namespace {

constexpr int kFlights = 100000;
constexpr int kAirports = 2000;
constexpr int kPlanAircraft = 2000;
constexpr int kAircraftFolders = 2000;
constexpr int kVariations = 4;


}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    BenchFolder folder("aircrafttrees");
    const fs::path plans = GeneratePlanSet(folder.Path(), PlanWorkload{kFlights, kAirports, kPlanAircraft, 20014});
    const fs::path install = folder.Path() / "FS";
    GenerateInstall(install, InstallWorkload{kAircraftFolders, kVariations, 300, 8014, true});

    BenchWindow shell(install);
    frmMain& window = shell.Window();
    // The ten models fall into the seven classes, so the class view has groups.
    for (int m = 0; m < 10; ++m) {
        tClassEntry e;
        e.Id = "B7" + std::to_string(m);
        gClassTable.List(AircraftClass::MicroProp + m % 7).push_back(e);
    }

    window.OpenFlightplan(plans.string());
    std::printf("plan: %zu flights, %zu plan aircraft; installed: %zu aircraft\n", gFlights.size(),
                gPlanAircraft.size(), gFSAircraft.size());

    // The baseline: the quick scan of the same install (warm), as the open runs it.
    modFlightSim::DetectFSAircraft(false);
    const std::string installed = Count(static_cast<long long>(gFSAircraft.size())) + " installed aircraft";
    const UsageBaseline scan{"quick scan of the same " + installed,
                             BestUsage(5, [] { modFlightSim::DetectFSAircraft(false); })};

    ShuffleController& trees = *window.Shuffle();
    QComboBox* shuffleView = window.picShuffle->cmShufflerView;
    QComboBox* moveView = window.picMove->cmMoveView;
    const char* const names[] = {"Aircraft Classes", "Airlines", "UI Manufacturer"};
    for (int view = 0; view < 3; ++view) {
        // Recorded as the view the trees were built with, so choosing it rebuilds nothing.
        shuffleView->setProperty("Tag", QString::number(view));
        shuffleView->setCurrentIndex(view);
        moveView->setProperty("Tag", QString::number(view % 2));
        moveView->setCurrentIndex(view % 2);
        const Usage fill = BestUsage(5, [&] {
            trees.ClearAircraftTrees();
            trees.FillAircraftTrees();
            QApplication::processEvents();
        });
        ReportUsage(std::string("fill both trees, shuffle view ") + names[view] + ", move view " + names[view % 2],
                    fill, scan, 1.0);
    }
    std::printf("  shuffle tree: %d nodes, %d ticked aircraft; move tree: %d nodes\n", trees.ShuffleTree().Size(),
                trees.SelectedShuffleAircraft(), trees.MoveTree().Size());

    const Usage refresh = BestUsage(5, [&] {
        window.RefreshPlanViews();
        QApplication::processEvents();
    });
    ReportUsage("refresh of the plan views after a shuffle (" + Count(static_cast<long long>(gPlanAircraft.size())) +
                    " plan aircraft)",
                refresh, scan, 1.0);

    // Each change of view timed from the same view every run.
    for (int to = 0; to < 3; ++to) {
        const int from = (to + 2) % 3;
        const Usage change = BestUsage(
            4,
            [&] {
                shuffleView->setCurrentIndex(from);
                QApplication::processEvents();
            },
            [&] {
                shuffleView->setCurrentIndex(to);
                QApplication::processEvents();
            });
        ReportUsage(std::string("shuffle tree's view ") + names[from] + " -> " + names[to] + ", ticks kept", change,
                    scan);
    }
    std::printf("  %d aircraft still ticked after the view changes\n", trees.SelectedShuffleAircraft());

    if (!gPlanLoaded) FailBenchmark("the open of the plan set did not load it");
    return BoundsExitStatus();
}
