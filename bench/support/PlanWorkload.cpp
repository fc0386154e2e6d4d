/*
 * Generates the benchmark data from seeded random draws: an airports file, an aircraft file and
 * one flight plans line per flight, plus installs and id collisions between sets. BenchAirportCode
 * and BenchAircraftTitle tie the files together. A fixed seed repeats the same data, and any draw
 * added or moved changes everything after it.
 */
#include "PlanWorkload.h"

#include "core/util/AtomicWrite.h"
#include "core/util/FileRead.h"
#include "core/util/Text.h"

#include <cstdio>
#include <fstream>
#include <random>

namespace fs = std::filesystem;

// Three base-26 letters after K, most significant first: i = 27 gives KABB; past 17,576 the codes
// repeat.
std::string BenchAirportCode(int i) {
    std::string code = "K";
    code += static_cast<char>('A' + i / 676 % 26);
    code += static_cast<char>('A' + i / 26 % 26);
    code += static_cast<char>('A' + i % 26);
    return code;
}

std::string BenchAircraftTitle(int i) { return "Bench Aircraft " + std::to_string(i) + " Paint"; }

namespace {

std::string Time(bool weekly, int minutes) {
    char buf[32];
    // Folds any minute count, negative ones too, into one week: weekly 1500 gives 1/01:00:00,
    // while a daily time shows only the time of day, 01:00:00.
    minutes = ((minutes % (7 * 1440)) + 7 * 1440) % (7 * 1440);
    if (weekly)
        std::snprintf(buf, sizeof buf, "%d/%02d:%02d:00", minutes / 1440, minutes / 60 % 24, minutes % 60);
    else
        std::snprintf(buf, sizeof buf, "%02d:%02d:00", minutes / 60 % 24, minutes % 60);
    return buf;
}

}  // namespace

fs::path GeneratePlanSet(const fs::path& folder, const PlanWorkload& w) {
    std::mt19937 rng(w.Seed);
    {
        std::ofstream out(folder / "Airports_Bench.txt", std::ios::binary);
        for (int i = 0; i < w.Airports; ++i)
            out << BenchAirportCode(i) << ",N" << rng() % 80 << "* " << rng() % 60 << ".00',W" << rng() % 180
                << "* " << rng() % 60 << ".00'," << rng() % 9000 << "\r\n";
    }
    {
        std::ofstream out(folder / "Aircraft_Bench.txt", std::ios::binary);
        for (int i = 1; i <= w.Aircraft; ++i)
            out << "AC#" << i << "," << 250 + rng() % 250 << ",\"" << BenchAircraftTitle(i) << "\"\r\n";
    }
    const fs::path plans = folder / "FlightPlans_Bench.txt";
    std::ofstream out(plans, std::ios::binary);
    const char* periods[] = {"1Hr", "2Hr", "4Hr", "6Hr", "8Hr", "12Hr", "24Hr"};
    std::string line;
    for (int f = 0; f < w.Flights; ++f) {
        // Half the flights are weekly; the rest take one of seven hour periods, drawn only then,
        // since the conditional evaluates one branch.
        const bool weekly = rng() % 2 == 0;
        const int legs = 2 + static_cast<int>(rng() % 7);
        // w.Aircraft and w.Airports divide draws here and below, so both must be positive;
        // aircraft numbers start at 1, as in Aircraft_Bench.txt.
        line = "AC#" + std::to_string(1 + rng() % w.Aircraft) + ",N" + std::to_string(10000 + rng() % 90000) + "," +
               std::to_string(10 + rng() % 90) + "%," + (weekly ? "WEEK" : periods[rng() % 7]) + "," +
               (rng() % 10 ? "IFR" : "VFR");
        int t = static_cast<int>(rng() % 1440);
        for (int l = 0; l < legs; ++l) {
            const int duration = 45 + static_cast<int>(rng() % 300);
            // One leg in 20 marks its arrival with @ and one in 20 with TNG; the rest leave it
            // bare.
            const int kind = static_cast<int>(rng() % 20);
            line.append(",").append(Time(weekly, t)).append(",");
            // An arrival may pass midnight or the week's end; Time wraps it.
            line.append(kind == 0 ? "@" : kind == 1 ? "TNG" : "").append(Time(weekly, t + duration));
            line.append(",").append(std::to_string(100 + rng() % 300)).append(",").append(rng() % 2 ? "F" : "R");
            line.append(",").append(std::to_string(1 + rng() % 9999)).append(",");
            line.append(BenchAirportCode(static_cast<int>(rng() % w.Airports)));
            // The next leg departs 30 to 149 minutes after this arrival, so t only grows and Time
            // does the wrapping.
            t += duration + 30 + static_cast<int>(rng() % 120);
        }
        line += "\r\n";
        out << line;
    }
    return plans;
}

// Like GenerateAircraftInstall, but sizes, seed and airline count come from the workload, and
// Models false leaves out the model folder.
void GenerateInstall(const fs::path& install, const InstallWorkload& w) {
    const auto write = [](const fs::path& path, const std::string& bytes) {
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
    };
    std::mt19937 rng(w.Seed);
    for (int a = 0; a < w.Folders; ++a) {
        const fs::path folder = install / "Aircraft" / ("Bench" + std::to_string(a));
        std::string cfg;
        for (int v = 0; v < w.Variations; ++v) {
            const std::string n = std::to_string(v);
            cfg += "[fltsim." + n + "]\r\ntitle=" + BenchAircraftTitle(a * w.Variations + v + 1) +
                   "\r\nsim=bench\r\nmodel=\r\ntexture=" + n + "\r\natc_airline=Airline" +
                   std::to_string(rng() % static_cast<unsigned>(w.Airlines)) + "\r\nui_manufacturer=Maker" +
                   std::to_string(rng() % 40) + "\r\nui_type=Type" + std::to_string(rng() % 90) +
                   "\r\nui_variation=Livery " + n + "\r\n\r\n";
        }
        cfg += "[General]\r\natc_type=MAKER\r\natc_model=B7" + std::to_string(rng() % 10) + "\r\n\r\n";
        cfg += "[Reference Speeds]\r\ncruise_speed=" + std::to_string(200 + rng() % 300) + "\r\n";
        write(folder / "aircraft.cfg", cfg);
        if (w.Models) {
            write(folder / "model" / "model.cfg", "[models]\r\nnormal=bench\r\n");
            write(folder / "model" / "bench.mdl", std::string(5000, '\x22'));
        }
    }
}

void MakeAircraftIdsCollide(const std::filesystem::path& aircraftFile, int setIndex, const std::string& extraLines) {
    std::string text, changed;
    ReadWholeFile(aircraftFile, text);
    int n = 0;
    ForEachLine(text, [&](std::string_view line) {
        std::string l(line);
        // For setIndex above 0 the 1st, 3rd, ... lines get Paint Set <k> in place of Paint: with
        // set 2, Bench Aircraft 1 Paint becomes Bench Aircraft 1 Paint Set 2.
        if (setIndex > 0 && ++n % 2 == 1)
            l = ReplaceAll(l, " Paint\"", " Paint Set " + std::to_string(setIndex) + "\"");
        changed += l + "\r\n";
    });
    changed += extraLines;
    // The rewritten lines, with the extra lines appended, replace the file in one write.
    WriteFileAtomic(aircraftFile, changed);
}
