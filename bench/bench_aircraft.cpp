// Scanning the installed aircraft of a generated install: 2,000 aircraft
// folders with 4 variations each (8,000 records sharing one model folder per
// aircraft), quick scan and full scan beside a plain walk and read of the same
// files, with wall time, CPU time and page faults (bound: the quick scan within
// 5 times that read, in CPU time, which guards the scan's own work per file;
// and its wall quotient without the run queue, the harness's, against waiting
// in the scan).
#include <cstdio>
#include <string>

#include "AircraftWorkload.h"
#include "BenchUtil.h"
#include "core/model/ClassTable.h"
#include "core/shell/AppState.h"
#include "core/shell/SettingsStore.h"
#include "core/simulator/FSAircraft.h"

namespace fs = std::filesystem;

int main() {
    BenchFolder folder("aircraft");
    const int aircraftCount = 2000, variations = 4;
    AircraftWorkload::BuildInstall(folder.Path(), aircraftCount, variations);

    // A class table of realistic size: the look-up walks it once per aircraft.cfg.
    auto entry = [](std::string id) {
        tClassEntry e;
        e.Id = std::move(id);
        return e;
    };
    for (int c = AircraftClass::MicroProp; c <= AircraftClass::HugeJet; ++c)
        for (int i = 0; i < 40; ++i) gClassTable.List(c).push_back(entry("ID" + std::to_string(c * 100 + i)));
    gClassTable.List(AircraftClass::LargeJet).push_back(entry("B737"));
    gClassTable.List(AircraftClass::SmallJet).push_back(entry("CRJ"));

    MemorySettingsStore store;
    store.SetMachine("SOFTWARE\\Microsoft\\Microsoft Games\\Flight Simulator\\9.0", "EXE Path", folder.Path().string());
    SetSettingsStore(&store);
    gFSVersion = 2;

    // Warm the file cache once, so every figure below is a warm read. Both scans
    // read every file there is below Aircraft (aircraft.cfg, model.cfg, the model
    // and the .air file of each folder; the texture folders are empty): the
    // baseline walks the same folders and reads the same bytes plainly.
    const fs::path aircraftFolder = folder.Path() / "Aircraft";
    PlainReadSeconds(aircraftFolder, 1);
    const UsageBaseline plain{"a plain walk and read of the same files (" + Megabytes(BytesOf(aircraftFolder)) + ")",
                              PlainReadUsage({aircraftFolder}, 5)};
    const Usage quick = BestUsage(5, [] { modFlightSim::DetectFSAircraft(false); });
    ReportUsage("quick scan (" + Count(static_cast<long long>(gFSAircraft.size())) + " records)", quick, plain, 5.0);
    const Usage full = BestUsage(5, [] { modFlightSim::DetectFSAircraft(true); });
    ReportUsage("full scan with file check (" + Count(static_cast<long long>(gFSAircraft.size())) + " records)", full,
                plain);
    int32_t radiusSum = 0, typed = 0;
    for (const auto& r : gFSAircraft) {
        radiusSum += r.Radius;
        typed += r.AirType >= 0 ? 1 : 0;
    }
    std::printf("%d aircraft folders, %d variations each; radius sum %d, %d typed, problems %s\n", aircraftCount,
                variations, radiusSum, typed, gFSAircraftProblems ? "yes" : "no");
    std::printf("peak memory %.1f MB\n", static_cast<double>(PeakMemoryBytes()) / (1024.0 * 1024.0));
    SetSettingsStore(nullptr);
    return BoundsExitStatus();
}
