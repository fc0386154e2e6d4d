// Scanning the installed aircraft of a generated install: 2,000 aircraft
// folders with 4 variations each (8,000 records sharing one model folder per
// aircraft), quick scan and full scan beside a plain read of the same files.
#include <cstdio>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "BenchUtil.h"
#include "core/model/ClassTable.h"
#include "core/shell/AppState.h"
#include "core/shell/SettingsStore.h"
#include "core/simulator/FSAircraft.h"

namespace fs = std::filesystem;

namespace {

std::string Le32(int32_t v) {
    std::string out(4, '\0');
    for (int i = 0; i < 4; ++i) out[static_cast<size_t>(i)] = static_cast<char>((static_cast<uint32_t>(v) >> (8 * i)) & 0xFF);
    return out;
}

void Write(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

const char* kModels[] = {"B737", "A320", "CRJ7", "DH8D", "B744", "C172", "E145", "MD83", "F100", "ATR7"};

void BuildInstall(const fs::path& install, int aircraftCount, int variations) {
    std::mt19937 rng(7);
    const fs::path aircraft = install / "Aircraft";
    for (int a = 0; a < aircraftCount; ++a) {
        const std::string name = "AI Aircraft " + std::to_string(a);
        const fs::path folder = aircraft / name;
        fs::create_directories(folder / "model");
        const char* model = kModels[rng() % std::size(kModels)];
        std::string cfg = "; generated aircraft\r\n";
        for (int v = 0; v < variations; ++v) {
            const std::string n = std::to_string(v);
            cfg += "[fltsim." + n + "]\r\n";
            cfg += "title=" + name + " Livery " + n + " ; generated\r\n";
            cfg += "sim=" + std::string(model) + "\r\nmodel=\r\npanel=\r\nsound=\r\ntexture=" + n + "\r\n";
            cfg += "kb_checklists=\r\nkb_reference=\r\natc_id=N" + std::to_string(rng() % 90000 + 10000) + "\r\n";
            cfg += "atc_airline=Airline" + std::to_string(rng() % 300) + "\r\natc_flight_number=" +
                   std::to_string(rng() % 9000) + "\r\natc_heavy=" + std::to_string(rng() % 2) + "\r\n";
            cfg += "ui_manufacturer=Maker\r\nui_type=" + std::string(model) + "\r\nui_variation=Livery " + n +
                   "\r\nvisual_damage=0\r\natc_parking_types=GATE,RAMP\r\natc_parking_codes=ABC\r\n";
            cfg += "description=A generated aircraft for the benchmark; nothing more.\r\n\r\n";
            fs::create_directories(folder / ("texture." + n));
        }
        cfg += "[General]\r\natc_type=MAKER\r\natc_model=" + std::string(model) + "\r\nperformance=none\r\n\r\n";
        cfg += "[pitot_static]\r\nvertical_speed_time_constant=1\r\n\r\n";
        cfg += "[Reference Speeds]\r\ncruise_speed=" + std::to_string(200 + rng() % 300) + ".5 ;kts\r\n";
        Write(folder / "aircraft.cfg", cfg);
        Write(folder / "model" / "model.cfg", "[models]\r\nnormal=" + std::string(model) + "\r\n");
        std::string mdl(5000, '\x22');
        mdl.replace(4608, 10, Le32(static_cast<int32_t>(20 + rng() % 30)) + std::string("\x76\x00\x3A\x00\x84\xFF", 6));
        Write(folder / "model" / (std::string(model) + ".mdl"), mdl);
        std::string air = Le32(1) + Le32(1000) + std::string(1000, '\0') + Le32(261) + Le32(4) + Le32(0);
        Write(folder / (std::string(model) + ".air"), air);
    }
}

}  // namespace

int main() {
    BenchFolder folder("aircraft");
    const int aircraftCount = 2000, variations = 4;
    BuildInstall(folder.Path(), aircraftCount, variations);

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
