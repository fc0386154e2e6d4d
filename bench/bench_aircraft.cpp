// Scanning the installed aircraft of a generated install: 2,000 aircraft
// folders with 4 variations each (8,000 records sharing one model folder per
// aircraft), quick scan and full scan beside a plain read of the same files.
#include <cstdio>
#include <string>
#include <vector>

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

    // Warm the file cache once, so every figure below is a warm read.
    PlainReadSeconds(folder.Path() / "Aircraft", 1);
    const double plain = PlainReadSeconds(folder.Path() / "Aircraft", 5);
    // The files a quick scan reads (aircraft.cfg, model.cfg, the model file),
    // listed beforehand and read plainly: the tightest baseline.
    std::vector<fs::path> quickFiles;
    for (const auto& e : fs::recursive_directory_iterator(folder.Path() / "Aircraft")) {
        const std::string ext = e.path().extension().string();
        if (e.is_regular_file() && (ext == ".cfg" || ext == ".mdl")) quickFiles.push_back(e.path());
    }
    const double plainQuick = BestOf(5, [&] {
        std::vector<char> buf(1 << 16);
        size_t total = 0;
        for (const auto& p : quickFiles) {
            std::FILE* f = std::fopen(p.c_str(), "rb");
            if (!f) continue;
            size_t n;
            while ((n = std::fread(buf.data(), 1, buf.size(), f)) > 0) total += n;
            std::fclose(f);
        }
        if (total == 0) std::printf("nothing read\n");
    });
    const double quick = BestOf(5, [] { modFlightSim::DetectFSAircraft(false); });
    const size_t quickCount = gFSAircraft.size();
    Report("quick scan (" + std::to_string(quickCount) + " records)", quick, plain);
    Report("quick scan beside its own files only", quick, plainQuick);
    const double full = BestOf(5, [] { modFlightSim::DetectFSAircraft(true); });
    Report("full scan with file check (" + std::to_string(gFSAircraft.size()) + ")", full, plain);
    int32_t radiusSum = 0, typed = 0;
    for (const auto& r : gFSAircraft) {
        radiusSum += r.Radius;
        typed += r.AirType >= 0 ? 1 : 0;
    }
    std::printf("%d aircraft folders, %d variations each; radius sum %d, %d typed, problems %s\n", aircraftCount,
                variations, radiusSum, typed, gFSAircraftProblems ? "yes" : "no");
    std::printf("peak memory %.1f MB\n", static_cast<double>(PeakMemoryBytes()) / (1024.0 * 1024.0));
    SetSettingsStore(nullptr);
    return 0;
}
