// Moving traffic on the 100,000-flight plan with 2,000 ticked aircraft: the
// full move and the percentage move of the MOVE tab's engine, and the writing
// and reading of the action file of that selection. The moves are held
// against the end-to-end open of the same plan in the same run (bound: at most
// 1 time the open, in CPU time, which guards the moves' own work, no pass over
// the plan per aircraft; and the wall quotient without the run queue, the
// harness's, against waiting); the action file's figures are printed beside
// the same open with its size; each with wall time, CPU time and page faults.
#include <QApplication>
#include <cstdio>
#include <string>
#include <unordered_map>
#include <vector>

#include "BenchUtil.h"
#include "BenchWindow.h"
#include "PlanWorkload.h"
#include "core/model/PlanSet.h"
#include "core/shell/AppState.h"
#include "core/shell/MsgBox.h"
#include "core/shell/SettingsStore.h"
#include "core/shuffle/Mover.h"
#include "ui/shell/QtUserInterface.h"
#include "ui/shell/frmMain.h"

namespace fs = std::filesystem;

namespace {

constexpr int kFlights = 100000;
constexpr int kAirports = 2000;
constexpr int kPlanAircraft = 2000;


// The tag of every plan aircraft as the move tree gives it: one node per title.
std::vector<std::string> TagsOfAllPlanAircraft() {
    std::unordered_map<std::string, std::string> byTitle;
    std::vector<std::string> order;
    for (const tPlanAircraft& a : gPlanAircraft) {
        auto [it, added] = byTitle.try_emplace(a.Title, ",");
        if (added) order.push_back(a.Title);
        it->second += a.AircraftId + ",";
    }
    std::vector<std::string> tags;
    for (const std::string& title : order) tags.push_back(byTitle[title]);
    return tags;
}

// The busiest destination of the plan: the move's source.
std::string BusiestDestination() {
    std::unordered_map<std::string, int> count;
    for (const tFlight& f : gFlights)
        for (const tLeg& l : f.Legs) ++count[l.Destination.str()];
    std::string best;
    int most = -1;
    for (const auto& [code, n] : count)
        if (n > most) best = code, most = n;
    return best;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    BenchFolder folder("move");
    const fs::path plans = GeneratePlanSet(folder.Path(), PlanWorkload{kFlights, kAirports, kPlanAircraft, 20110});
    GenerateInstall(folder.Path() / "FS", InstallWorkload{kPlanAircraft, 1, 300, 510, false});
    BenchWindow shell(folder.Path() / "FS");

    const UsageBaseline open = OpenBaseline(shell.OpenUsage(plans, 2));
    std::printf("plan: %zu flights, %zu plan aircraft; open end to end: %.1f ms\n", gFlights.size(),
                gPlanAircraft.size(), open.Use.Wall * 1e3);

    const std::vector<std::string> tags = TagsOfAllPlanAircraft();
    const std::string source = BusiestDestination();
    const std::vector<tFlight> original = gFlights;
    // Every run moves from the plan as opened; putting it back is not timed.
    const auto restore = [&] { gFlights = original; };
    modMover::MoveCount count;
    const Usage full = BestUsage(3, restore, [&] {
        count = modMover::MoveLegs(tags, source, "KZZZ", std::nullopt);
    });
    std::printf("%lld legs into %s moved by %zu ticked aircraft\n", static_cast<long long>(count.Moved),
                source.c_str(), tags.size());
    ReportUsage("full move", full, open, 1.0);
    const Usage percent = BestUsage(3, restore, [&] {
        count = modMover::MoveLegs(tags, source, "KZZZ", 37);
    });
    ReportUsage("37 % move", percent, open, 1.0);
    restore();

    modMover::MoverAction action{37, source, "KZZZ", {}};
    for (const tPlanAircraft& a : gPlanAircraft) action.Titles.push_back(a.Title);
    std::string text;
    const Usage compose = BestUsage(3, [&] { text = *modMover::ComposeActionFile(action); });
    const std::string size = Count(static_cast<long long>(action.Titles.size())) + " titles, " +
                             Count(static_cast<long long>(text.size())) + " bytes";
    ReportUsage("compose the action file (" + size + ")", compose, open);
    modMover::MoverAction back;
    const Usage parse = BestUsage(3, [&] { modMover::ParseActionFile(text, back); });
    ReportUsage("read it back (" + size + ")", parse, open);

    return BoundsExitStatus();
}
