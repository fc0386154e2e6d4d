// Reading and writing a plan set of 100,000 flights with 2 to 8 legs (weekly and
// hourly periods, 2,000 airports, 500 aircraft), each beside a plain read or a
// plain copy of the same bytes, and the peak memory of holding the plan.
// Bounds: reading within 5 times the plain read, writing within 5 times the
// plain copy, the memory the read takes under 3 times the flight text.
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
    ResetAppState();
    gBackupPlan = false;
    BenchFolder folder("planfiles");
    const fs::path plans = GeneratePlanSet(folder.Path(), PlanWorkload{kFlights, kAirports, kAircraft, 20021});
    const auto textSize = static_cast<double>(fs::file_size(plans));
    std::printf("flight plans file: %.1f MB, %d flights\n", textSize / 1e6, kFlights);

    const Baseline plain{"plain read of the same " + Megabytes(textSize), PlainReadSeconds(plans)};
    const Baseline copy{"plain copy of the same " + Megabytes(textSize),
                        PlainCopySeconds(plans, folder.Path() / "copy.txt")};

    // Memory first, on a fresh process state: the peak while reading the plan,
    // above the peak before it.
    gPlanPath = plans;
    gPlanSuffix = GetFlightplanSuffix(plans);
    const size_t before = PeakMemoryBytes();
    const double firstRead = BestOf(1, [] { modConfig::ReadFlightPlansTxt(); });
    const size_t after = PeakMemoryBytes();
    Report("first read (a fresh process)", firstRead, plain);
    std::printf("read %zu flights, %d legs\n", gFlights.size(), gLegCount);
    const double grown = static_cast<double>(after - before);
    ReportRatio("peak memory of reading the plan", Megabytes(grown),
                "flight text " + Megabytes(textSize) + "; process peak " + Megabytes(static_cast<double>(after)),
                grown / textSize, 3.0);

    // The open erases the old plan before it reads; that is not part of the read.
    const double read = BestPrepared(3, ClearPlanSet, [] { modConfig::ReadFlightPlansTxt(); });
    Report("read flight plans", read, plain, 5.0);

    int32_t lines = 0;
    const double count = BestOf(3, [&] { lines = modConfig::CountFileLines(plans); });
    Report("count lines (block read and line split)", count, plain);

    const fs::path written = folder.Path() / "FlightPlans_Written.txt";
    const double write = BestOf(3, [&] { modConfig::WriteFlightPlansTxt(written, gFlights); });
    Report("write flight plans", write, copy, 5.0);

    const size_t flights = gFlights.size();
    gPlanPath = written;
    const double reread = BestPrepared(3, ClearPlanSet, [] { modConfig::ReadFlightPlansTxt(); });
    Report("read after write", reread,
           {"plain read of the same " + Megabytes(static_cast<double>(fs::file_size(written))),
            PlainReadSeconds(written)},
           5.0);
    std::printf("written file %s the original; %zu flights read back of %zu\n",
                fs::file_size(written) == fs::file_size(plans) ? "has the size of" : "differs in size from",
                gFlights.size(), flights);

    gPlanPath = plans;
    const double traffic = BestOf(3, [] {
        modConfig::ReadAircraftTxt();
        modConfig::ReadAirportsTxt();
    });
    ReportTime("read aircraft and airports", traffic,
               Count(static_cast<long long>(gPlanAircraft.size())) + " aircraft, " +
                   Count(static_cast<long long>(gPlanAirports.size())) + " airports");
    return BoundsExitStatus();
}
