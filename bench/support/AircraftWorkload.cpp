/*
 * Writes a generated simulator install: for each aircraft, a folder holding an aircraft.cfg with
 * `variations` [fltsim.n] sections, a texture folder per variation, a model folder with model.cfg
 * and a .mdl file, and an .air file. One generator with a fixed seed makes every random choice in
 * a fixed order, so the same arguments give the same files in every run.
 */
#include "AircraftWorkload.h"

#include <fstream>
#include <random>
#include <string>

namespace fs = std::filesystem;

namespace AircraftWorkload {

namespace {

// Lowest byte first, through uint32_t so a negative value keeps its two's-complement bits; 261
// gives the bytes 05 01 00 00.
std::string Le32(int32_t v) {
    std::string out(4, '\0');
    for (int i = 0; i < 4; ++i) out[static_cast<size_t>(i)] = static_cast<char>((static_cast<uint32_t>(v) >> (8 * i)) & 0xFF);
    return out;
}

void Write(const fs::path& path, const std::string& bytes) {
    // Truncates, so writing into an install left from an earlier build replaces each file whole.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

const char* kModels[] = {"B737", "A320", "CRJ7", "DH8D", "B744", "C172", "E145", "MD83", "F100", "ATR7"};

}  // namespace

void BuildInstall(const fs::path& install, int aircraftCount, int variations) {
    // Adding, removing or reordering any rng() call below shifts every later value for all later
    // aircraft.
    std::mt19937 rng(7);
    const fs::path aircraft = install / "Aircraft";
    for (int a = 0; a < aircraftCount; ++a) {
        const std::string name = "AI Aircraft " + std::to_string(a);
        const fs::path folder = aircraft / name;
        fs::create_directories(folder / "model");
        // Picked once per aircraft and shared by its variations, its [General] section, model.cfg
        // and both file names, so several aircraft can carry the same model in their own folders.
        const char* model = kModels[rng() % std::size(kModels)];
        std::string cfg = "; generated aircraft\r\n";
        for (int v = 0; v < variations; ++v) {
            const std::string n = std::to_string(v);
            cfg += "[fltsim." + n + "]\r\n";
            cfg += "title=" + name + " Livery " + n + " ; generated\r\n";
            cfg += "sim=" + std::string(model) + "\r\nmodel=\r\npanel=\r\nsound=\r\ntexture=" + n + "\r\n";
            // rng() % 90000 + 10000 lies in 10000..99999, so every registration has five digits.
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
        // Gives 200..499 with ".5" appended, for example "347.5".
        cfg += "[Reference Speeds]\r\ncruise_speed=" + std::to_string(200 + rng() % 300) + ".5 ;kts\r\n";
        Write(folder / "aircraft.cfg", cfg);
        Write(folder / "model" / "model.cfg", "[models]\r\nnormal=" + std::string(model) + "\r\n");
        // 5000 bytes of one filler byte, with 10 bytes at 4608 replaced by a little-endian value
        // from 20 to 49 and six fixed bytes; the length stays 5000.
        std::string mdl(5000, '\x22');
        mdl.replace(4608, 10, Le32(static_cast<int32_t>(20 + rng() % 30)) + std::string("\x76\x00\x3A\x00\x84\xFF", 6));
        Write(folder / "model" / (std::string(model) + ".mdl"), mdl);
        // 4 + 4 + 1000 + 12 = 1020 bytes in all.
        std::string air = Le32(1) + Le32(1000) + std::string(1000, '\0') + Le32(261) + Le32(4) + Le32(0);
        Write(folder / (std::string(model) + ".air"), air);
    }
}

}  // namespace AircraftWorkload
