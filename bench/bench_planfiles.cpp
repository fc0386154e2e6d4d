// Reading and writing a plan set of 100,000 flights with 2 to 8 legs (weekly and
// hourly periods, 2,000 airports, 500 aircraft), and reading 2,000 small plan
// sets, each beside a like piece of work on the same bytes, with wall time, CPU
// time and page faults:
// - the first read, as the program reads a plan once after it starts, in a
//   fresh process, against a floor taken in a fresh process too: a plain read
//   of the same bytes and the first touch of as much memory as the read's
//   result holds (every first touch of a page is a fault, whatever reads);
// - a warm read (into memory already mapped) and the read after a write, both
//   against the same plain read of the plan's bytes;
// - the write against a plain copy.
// Each bound is about half again the median ratio measured on a loaded 8-core
// machine; the ratios are of CPU times. What they guard: the first read, memory
// touched beyond what its result holds (and its peak, memory held beyond the
// result); the warm reads and the small files, the reader's own work on the
// bytes; the write, the writer's own work. Each also holds its wall quotient
// without the run queue (the harness's): a read or write that waits (a sleep,
// a flush per line, a lock) breaks that one while its CPU time stays as it
// was, at any load (the plain quotient let a sleep of 120 ms on the small
// files' 75 ms pass under load).
// The first read's CPU ratio (bound 2.5) moves with load: 0.85 to 1.58 in
// the runs taken, so a read of twice its cost could pass it under load. Two
// counts that load does not move hold it too: the instructions of the read
// against those of a plain read and field scan of the same bytes (a pass that
// splits them into lines and fields and looks at each byte as a parser does,
// keeping nothing), each counted in a fresh process under callgrind (0.95,
// bound 1.4), and the bytes the read takes from its files against the floor's
// (1.00, bound 1.4: a second pass over the file). A read made to parse the
// plan twice broke both, 1.98 and 2.00. The instructions were once held
// against the floor's, whose count is two thirds the touch of the memory the
// read holds: a read that held half the memory for the same work moved that
// ratio from 1021 to 1564 (bound 1450); the scan holds no memory.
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
constexpr int kSmallSets = 2000;
constexpr int kSmallFlights = 20;
constexpr double kFirstReadScanBound = 1.4;

Usage PlainCopyUsage(const fs::path& from, const fs::path& to, int runs) {
    return BestUsage(
        runs, [] {},
        [&] {
            std::FILE* in = std::fopen(from.c_str(), "rb");
            std::FILE* out = std::fopen(to.c_str(), "wb");
            std::vector<char> buf(1 << 16);
            size_t n;
            while ((n = std::fread(buf.data(), 1, buf.size(), in)) > 0) std::fwrite(buf.data(), 1, n, out);
            std::fclose(in);
            std::fclose(out);
        });
}

// "first-read <plan>": the first read of a plan in this fresh process, with
// the memory its result holds and the peak it reached above where it started.
int FreshRun(const std::vector<std::string>& args) {
    if (RunSharedFresh(args)) return 0;
    if (args.size() != 2 || args[0] != "first-read") return 2;
    ResetAppState();
    gPlanPath = args[1];
    gPlanSuffix = GetFlightplanSuffix(gPlanPath);
    const size_t heap = HeapBytesInUse();
    const size_t resident = ResidentBytes();
    const Usage usage = Measure([] { CountInstructions("first-read", [] { modConfig::ReadFlightPlansTxt(); }); });
    PrintUsageFigures(usage);
    PrintFigure("held", static_cast<double>(HeapBytesInUse() - heap));
    PrintFigure("peak", static_cast<double>(ResidentPeakBytes()) - static_cast<double>(resident));
    PrintFigure("flights", static_cast<double>(gFlights.size()));
    return gFlights.empty() ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (const auto fresh = FreshArguments(argc, argv); !fresh.empty()) return FreshRun(fresh);
    ResetAppState();
    gBackupPlan = false;
    BenchFolder folder("planfiles");
    const fs::path plans = GeneratePlanSet(folder.Path(), PlanWorkload{kFlights, kAirports, kAircraft, 20021});
    const auto textSize = static_cast<double>(fs::file_size(plans));
    std::printf("flight plans file: %.1f MB, %d flights\n", textSize / 1e6, kFlights);

    const std::string plainWhat = "a plain read of the same " + Megabytes(textSize);
    const Usage plain = PlainReadUsage({plans});

    // The first read and its floor in turns, each in a fresh process, twice a
    // turn in alternation and summed: a loaded machine slows the read more than
    // its floor, and that by more or less from one moment to the next (the
    // ratio measured 0.85 at load 15 to 21, 1.35 and 1.89 at load 22 to 26,
    // single turns 1.04 to 2.38).
    Figures first;
    const UsagePair firstRead = AlternatedMean(
        5, 2,
        [&] {
            first = RunFresh({"first-read", plans.string()});
            return UsageOf(first);
        },
        [&] { return FreshReadAndTouchFloor(1, plans, first.at("held")); });
    const double held = first.at("held");
    // Under load this read takes two to four times its idle CPU time in wall
    // time, and the plain quotient let a wait of 300 ms pass at 1.55 (idle
    // 3.06): its wall bound is held without the run queue.
    const std::string firstName = "first read (a fresh process)";
    ReportUsage(firstName, firstRead.Figure,
                plainWhat + " and the first touch of " + Megabytes(held) +
                    ", the memory the read's result holds (a fresh process; each twice a turn, in alternation; the "
                    "mean)",
                firstRead.Baseline, 2.5);
    // Its instructions against a plain read and field scan of the same bytes
    // (CountedReadAndScan), which holds no memory: a read that holds less for
    // the same work does not move the baseline, as it moved the floor's touch.
    ReportCount(firstName, "instructions", InstructionsOf(RunCounted({"first-read", plans.string()}), "first-read"),
                "a plain read and field scan of the same bytes",
                InstructionsOf(CountedReadAndScan(plans), "scan"), kFirstReadScanBound);
    ReportCount(firstName, "bytes read", firstRead.Figure.Read, "the floor", firstRead.Baseline.Read, 1.4);
    std::printf("read %s flights\n", Count(static_cast<long long>(first.at("flights"))).c_str());
    ReportRatio("peak memory of the first read", Megabytes(first.at("peak")),
                "above the process's own; flight text " + Megabytes(textSize), first.at("peak") / textSize, 3.0);

    // Warm: the memory the result takes is mapped already, as after an earlier
    // read. The open erases the old plan before it reads; that is not part of
    // the read.
    gPlanPath = plans;
    gPlanSuffix = GetFlightplanSuffix(plans);
    const auto warmRead = [&] {
        ClearPlanSet();
        PremapHeap(held * 1.25);
        return Measure([] { modConfig::ReadFlightPlansTxt(); });
    };
    // Each 3 times a turn in alternation, a single plain read each time: the
    // plain read of 20 MB takes 3 to 9 ms from one moment to the next beside a
    // parallel build, and its best of three against a single read gave a
    // ratio of 13.8 where the same code measured 5 to 7.
    const auto plainRead = [&] { return PlainReadUsage({plans}, 1); };
    const std::string plainEach = " (each 3 times a turn, in alternation; the mean)";
    const UsagePair warm = AlternatedMean(5, 3, warmRead, plainRead);
    ReportUsage("warm read (memory already mapped)", warm.Figure, plainWhat + plainEach, warm.Baseline, 15.0);

    int32_t lines = 0;
    const Usage count = BestUsage(3, [] {}, [&] { lines = modConfig::CountFileLines(plans); });
    ReportUsage("count lines (block read and line split)", count, plainWhat, plain);

    // The write and the plain copy in turns: both write as many bytes, and meet
    // the same state of the system's write-back.
    const fs::path written = folder.Path() / "FlightPlans_Written.txt";
    const UsagePair write = MedianPair(
        5, [&] { return Measure([&] { modConfig::WriteFlightPlansTxt(written, gFlights); }); },
        [&] { return PlainCopyUsage(plans, folder.Path() / "copy.txt", 1); });
    ReportUsage("write flight plans", write.Figure, "a plain copy of the same " + Megabytes(textSize), write.Baseline,
                5.0);

    // Read back warm, against the same plain read as the warm read: the written
    // file has the same bytes, but a file written in large blocks can read
    // faster than one written line by line, which would move the baseline.
    const size_t flights = gFlights.size();
    gPlanPath = written;
    const UsagePair reread = AlternatedMean(5, 3, warmRead, plainRead);
    ReportUsage("read after write (warm)", reread.Figure, plainWhat + " (the plan as generated)" + plainEach,
                reread.Baseline, 13.0);
    std::printf("written file %s the original; %zu flights read back of %zu\n",
                fs::file_size(written) == fs::file_size(plans) ? "has the size of" : "differs in size from",
                gFlights.size(), flights);

    // Many small plan sets, as a folder of them is read one after another: the
    // reader's own cost per file is what shows here.
    std::vector<fs::path> small;
    for (int i = 0; i < kSmallSets; ++i) {
        const fs::path set = folder.Path() / "small" / std::to_string(i);
        fs::create_directories(set);
        small.push_back(GeneratePlanSet(set, PlanWorkload{kSmallFlights, 20, 10, 7000u + static_cast<unsigned>(i)}));
    }
    double smallBytes = 0;
    for (const fs::path& f : small) smallBytes += static_cast<double>(fs::file_size(f));
    size_t smallFlights = 0;
    const UsagePair smallRead = MedianPair(
        5,
        [&] {
            return Measure([&] {
                smallFlights = 0;
                for (const fs::path& f : small) {
                    gPlanPath = f;
                    modConfig::ReadFlightPlansTxt();
                    smallFlights += gFlights.size();
                }
            });
        },
        [&] { return PlainReadUsage(small, 1); });
    ReportUsage("read of " + Count(kSmallSets) + " small plan files (warm)", smallRead.Figure,
                "a plain read of the same " + Count(kSmallSets) + " files (" + Megabytes(smallBytes) + ")",
                smallRead.Baseline, 2.6);
    std::printf("read %s flights of %s\n", Count(static_cast<long long>(smallFlights)).c_str(),
                Count(static_cast<long long>(kSmallSets) * kSmallFlights).c_str());

    gPlanPath = plans;
    gPlanSuffix = GetFlightplanSuffix(plans);
    const Usage traffic = BestUsage(3, [] {}, [] {
        modConfig::ReadAircraftTxt();
        modConfig::ReadAirportsTxt();
    });
    ReportUsage("read aircraft and airports (" + Count(static_cast<long long>(gPlanAircraft.size())) + " aircraft, " +
                    Count(static_cast<long long>(gPlanAirports.size())) + " airports)",
                traffic, "a plain read of the same two files",
                PlainReadUsage({modConfig::AircraftTxtPath(), modConfig::AirportsTxtPath()}));
    return BoundsExitStatus();
}
