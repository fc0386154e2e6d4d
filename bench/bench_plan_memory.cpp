// The peak resident memory of opening a plan set of 100,000 and of 600,000
// flights (2 to 8 legs, 2,000 airports, 500 aircraft, with a small install of
// the plan's 500 aircraft), and of the open followed by one undo copy (every
// undoable command copies the plan first), as a ratio to the size of the set's
// three files. Each open runs in a fresh process, so that the peak is the
// open's own: the peak above what the process held before it. Bounds: a little
// above the ratios measured, so that a plan held in more memory breaks them.
// These are memory, not time: waiting does not show in them, and they have no
// wall bound.
#include <cstdio>
#include <string>
#include <vector>

#include "BenchUtil.h"
#include "PlanWorkload.h"
#include "core/model/PlanFiles.h"
#include "core/model/Undo.h"
#include "core/shell/AppState.h"
#include "core/shell/Services.h"
#include "core/shell/SettingsStore.h"
#include "core/simulator/PlanOpen.h"

namespace fs = std::filesystem;

namespace {

constexpr int kAirports = 2000;
constexpr int kAircraft = 500;

// "open <flight plans file> <install> <undo copies>": the open in this fresh
// process, then as many undo copies, with the peak above the memory before.
int FreshRun(const std::vector<std::string>& args) {
    if (args.size() != 4 || args[0] != "open") return 2;
    MemorySettingsStore settings;
    settings.SetMachine("SOFTWARE\\Microsoft\\Microsoft Games\\Flight Simulator\\8.0", "EXE Path", args[2]);
    SetSettingsStore(&settings);
    ResetAppState();
    gUndoOn = true;
    const size_t before = ResidentBytes();
    modPlanOpen::OpenStop stop = modPlanOpen::OpenStop::None;
    const Usage usage = Measure([&] {
        stop = modPlanOpen::ReadPlanSet(args[1]);
        for (int i = 0; i < std::stoi(args[3]); ++i) modUndo::SaveUndoState();
    });
    PrintUsageFigures(usage);
    PrintFigure("peak", static_cast<double>(ResidentPeakBytes()) - static_cast<double>(before));
    PrintFigure("flights", static_cast<double>(gFlights.size()));
    SetSettingsStore(nullptr);
    return stop == modPlanOpen::OpenStop::None ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (const auto fresh = FreshArguments(argc, argv); !fresh.empty()) return FreshRun(fresh);
    BenchFolder folder("planmemory");
    const fs::path install = folder.Path() / "FS";
    GenerateInstall(install, InstallWorkload{kAircraft / 4, 4, 300, 8000, false});
    struct Bound {
        int Flights;
        double Open;
        double OpenAndUndo;
    };
    for (const Bound& b : {Bound{100000, 2.7, 5.3}, Bound{600000, 2.7, 5.3}}) {
        const fs::path set = folder.Path() / std::to_string(b.Flights);
        fs::create_directories(set);
        const fs::path plans = GeneratePlanSet(set, PlanWorkload{b.Flights, kAirports, kAircraft, 20061});
        const double bytes = BytesOf(set);
        const std::string flights = Count(b.Flights) + " flights";
        for (const int undo : {0, 1}) {
            const Figures f = RunFresh({"open", plans.string(), install.string(), std::to_string(undo)});
            const std::string name =
                "peak memory of the open of " + flights + (undo ? " and one undo copy" : "");
            ReportRatio(name, Megabytes(f.at("peak")),
                        "above the fresh process's own; the set's three files " + Megabytes(bytes) + "; open " +
                            Count(static_cast<long long>(f.at("wall") * 1e3)) + " ms",
                        f.at("peak") / bytes, undo ? b.OpenAndUndo : b.Open);
        }
        fs::remove_all(set);
    }
    return BoundsExitStatus();
}
