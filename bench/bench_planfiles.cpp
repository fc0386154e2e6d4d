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
#include "PlanWorkload.h"
#include "core/model/PlanFiles.h"
#include "core/shell/AppState.h"

namespace fs = std::filesystem;

namespace {

constexpr int kFlights = 100000;
constexpr int kAirports = 2000;
constexpr int kAircraft = 500;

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
    const fs::path plans = GeneratePlanSet(folder.Path(), PlanWorkload{kFlights, kAirports, kAircraft, 20021});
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
