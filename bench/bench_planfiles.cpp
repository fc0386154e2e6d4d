// Reading and writing a plan set of 100,000 flights with 2 to 8 legs (weekly and
// hourly periods, 2,000 airports, 500 aircraft), each beside a plain read or a
// plain copy of the same bytes, and the peak memory of holding the plan.
#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "BenchUtil.h"
#include "core/model/PlanFiles.h"
#include "core/shell/AppState.h"

namespace fs = std::filesystem;

namespace {

constexpr int kFlights = 100000;
constexpr int kAirports = 2000;
constexpr int kAircraft = 500;

std::string AirportCode(int i) {
    std::string code = "K";
    code += static_cast<char>('A' + i / 676 % 26);
    code += static_cast<char>('A' + i / 26 % 26);
    code += static_cast<char>('A' + i % 26);
    return code;
}

std::string Time(bool weekly, int minutes) {
    char buf[32];
    minutes = ((minutes % (7 * 1440)) + 7 * 1440) % (7 * 1440);
    if (weekly)
        std::snprintf(buf, sizeof buf, "%d/%02d:%02d:00", minutes / 1440, minutes / 60 % 24, minutes % 60);
    else
        std::snprintf(buf, sizeof buf, "%02d:%02d:00", minutes / 60 % 24, minutes % 60);
    return buf;
}

// Writes the three files line by line, so generating holds almost nothing in memory.
fs::path GeneratePlan(const fs::path& folder) {
    std::mt19937 rng(20021);
    {
        std::ofstream out(folder / "Airports_Bench.txt", std::ios::binary);
        for (int i = 0; i < kAirports; ++i)
            out << AirportCode(i) << ",N" << rng() % 80 << "* " << rng() % 60 << ".00',W" << rng() % 180 << "* "
                << rng() % 60 << ".00'," << rng() % 9000 << "\r\n";
    }
    {
        std::ofstream out(folder / "Aircraft_Bench.txt", std::ios::binary);
        for (int i = 1; i <= kAircraft; ++i)
            out << "AC#" << i << "," << 250 + rng() % 250 << ",\"Bench Aircraft " << i << " Paint\"\r\n";
    }
    const fs::path plans = folder / "FlightPlans_Bench.txt";
    std::ofstream out(plans, std::ios::binary);
    const char* periods[] = {"1Hr", "2Hr", "4Hr", "6Hr", "8Hr", "12Hr", "24Hr"};
    std::string line;
    for (int f = 0; f < kFlights; ++f) {
        const bool weekly = rng() % 2 == 0;
        const int legs = 2 + static_cast<int>(rng() % 7);
        line = "AC#" + std::to_string(1 + rng() % kAircraft) + ",N" + std::to_string(10000 + rng() % 90000) + "," +
               std::to_string(10 + rng() % 90) + "%," + (weekly ? "WEEK" : periods[rng() % 7]) + "," +
               (rng() % 10 ? "IFR" : "VFR");
        int t = static_cast<int>(rng() % 1440);
        for (int l = 0; l < legs; ++l) {
            const int duration = 45 + static_cast<int>(rng() % 300);
            const int kind = static_cast<int>(rng() % 20);
            line.append(",").append(Time(weekly, t)).append(",");
            line.append(kind == 0 ? "@" : kind == 1 ? "TNG" : "").append(Time(weekly, t + duration));
            line.append(",").append(std::to_string(100 + rng() % 300)).append(",").append(rng() % 2 ? "F" : "R");
            line.append(",").append(std::to_string(1 + rng() % 9999)).append(",");
            line.append(AirportCode(static_cast<int>(rng() % kAirports)));
            t += duration + 30 + static_cast<int>(rng() % 120);
        }
        line += "\r\n";
        out << line;
    }
    return plans;
}

double PlainCopySeconds(const fs::path& from, const fs::path& to) {
    return BestOf(3, [&] {
        std::FILE* in = std::fopen(from.c_str(), "rb");
        std::FILE* out = std::fopen(to.c_str(), "wb");
        std::vector<char> buf(1 << 16);
        size_t n;
        while ((n = std::fread(buf.data(), 1, buf.size(), in)) > 0) std::fwrite(buf.data(), 1, n, out);
        std::fclose(in);
        std::fclose(out);
    });
}

}  // namespace

int main() {
    // Keep freed memory in the process between runs, so that the repeated runs
    // measure the parsing and not the page faults of fresh memory (which cost
    // this machine's virtualisation dearly); the first read is reported apart.
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    ResetAppState();
    gBackupPlan = false;
    BenchFolder folder("planfiles");
    const fs::path plans = GeneratePlan(folder.Path());
    const auto textSize = static_cast<double>(fs::file_size(plans));
    std::printf("flight plans file: %.1f MB, %d flights\n", textSize / 1e6, kFlights);

    const double plain = PlainReadSeconds(plans);
    const double copy = PlainCopySeconds(plans, folder.Path() / "copy.txt");

    // Memory first, on a fresh process state: the peak while reading the plan,
    // above the peak before it.
    gPlanPath = plans;
    gPlanSuffix = GetFlightplanSuffix(plans);
    const size_t before = PeakMemoryBytes();
    const double firstRead = BestOf(1, [] { modConfig::ReadFlightPlansTxt(); });
    const size_t after = PeakMemoryBytes();
    Report("first read (fresh memory)", firstRead, plain);
    std::printf("read %zu flights, %d legs\n", gFlights.size(), gLegCount);
    std::printf("%-40s %10.1f MB   (flight text %.1f MB, ratio %5.2f; process peak %.1f MB)\n",
                "peak memory of reading the plan", (after - before) / 1e6, textSize / 1e6,
                (after - before) / textSize, after / 1e6);

    // The open erases the old plan before it reads; that is not part of the read.
    double read = 1e300;
    for (int run = 0; run < 3; ++run) {
        ClearPlanSet();
        read = std::min(read, BestOf(1, [] { modConfig::ReadFlightPlansTxt(); }));
    }
    Report("read flight plans", read, plain);

    int32_t lines = 0;
    const double count = BestOf(3, [&] { lines = modConfig::CountFileLines(plans); });
    Report("count lines (block read and line split)", count, plain);

    const fs::path written = folder.Path() / "FlightPlans_Written.txt";
    const double write = BestOf(3, [&] { modConfig::WriteFlightPlansTxt(written, gFlights); });
    std::printf("%-40s %10.3f ms   (plain copy %8.3f ms, ratio %5.2f)\n", "write flight plans", write * 1e3,
                copy * 1e3, write / copy);

    const size_t flights = gFlights.size();
    gPlanPath = written;
    double reread = 1e300;
    for (int run = 0; run < 3; ++run) {
        ClearPlanSet();
        reread = std::min(reread, BestOf(1, [] { modConfig::ReadFlightPlansTxt(); }));
    }
    Report("read after write", reread, PlainReadSeconds(written));
    std::printf("written file %s the original; %zu flights read back of %zu\n",
                fs::file_size(written) == fs::file_size(plans) ? "has the size of" : "differs in size from",
                gFlights.size(), flights);

    gPlanPath = plans;
    const double traffic = BestOf(3, [] {
        modConfig::ReadAircraftTxt();
        modConfig::ReadAirportsTxt();
    });
    std::printf("%-40s %10.3f ms   (%zu aircraft, %zu airports)\n", "read aircraft and airports", traffic * 1e3,
                gPlanAircraft.size(), gPlanAirports.size());
    return 0;
}
