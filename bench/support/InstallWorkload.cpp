/*
 * Writes a generated aircraft install: one Bench<a> folder per aircraft folder, each with an
 * aircraft.cfg of `variations` fltsim sections followed by General and Reference Speeds sections,
 * plus a model.cfg and a 5000-byte model file.
 */
#include "InstallWorkload.h"

#include <fstream>
#include <random>
#include <string>

#include "PlanWorkload.h"

namespace fs = std::filesystem;

namespace {

void Write(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

}  // namespace

fs::path GenerateAircraftInstall(const fs::path& install, int folders, int variations) {
    // The fixed seed and the order of draws are those of GenerateInstall with a default
    // InstallWorkload, so both write the same files.
    std::mt19937 rng(8000);
    for (int a = 0; a < folders; ++a) {
        const fs::path folder = install / "Aircraft" / ("Bench" + std::to_string(a));
        std::string cfg;
        for (int v = 0; v < variations; ++v) {
            const std::string n = std::to_string(v);
            // Titles run on across folders: with 4 variations, folder 2 variation 1 is titled
            // BenchAircraftTitle(10).
            cfg += "[fltsim." + n + "]\r\ntitle=" + BenchAircraftTitle(a * variations + v + 1) +
                   "\r\nsim=bench\r\nmodel=\r\ntexture=" + n + "\r\natc_airline=Airline" +
                   std::to_string(rng() % 300) + "\r\nui_manufacturer=Maker" + std::to_string(rng() % 40) +
                   "\r\nui_type=Type" + std::to_string(rng() % 90) + "\r\nui_variation=Livery " + n + "\r\n\r\n";
        }
        cfg += "[General]\r\natc_type=MAKER\r\natc_model=B7" + std::to_string(rng() % 10) + "\r\n\r\n";
        cfg += "[Reference Speeds]\r\ncruise_speed=" + std::to_string(200 + rng() % 300) + "\r\n";
        Write(folder / "aircraft.cfg", cfg);
        Write(folder / "model" / "model.cfg", "[models]\r\nnormal=bench\r\n");
        Write(folder / "model" / "bench.mdl", std::string(5000, '\x22'));
    }
    return install;
}
