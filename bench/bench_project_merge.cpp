// Merging a project of 20 flight-plan sets of 10,000 flights each, whose
// aircraft files share titles (the same title under one id in every set) and
// collide in ids (half the ids stand for a title of their own set), beside a
// plain copy of the same bytes into one file, with wall time, CPU time and page
// faults. One merge and one copy take 40 to 90 ms, short enough for a slow
// slice of a loaded machine to move their ratio a lot: in each of 7 turns the
// two are taken 4 times in alternation and summed, and the turn with the median
// ratio of CPU times is printed. That ratio measured 1.36 to 1.77 (median 1.46)
// in 17 runs on an 8-core machine at load 22 to 28; the bound of 2.5 leaves
// room for that spread and guards the merge's own work per flight and per
// title: a look-up of a flight's id that walks the set's 300 aircraft
// measured 2.6 to 3.0. The wall quotient without the run queue (the
// harness's) of the same turns guards against waiting in it (a flush per line,
// say).
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "BenchUtil.h"
#include "PlanWorkload.h"
#include "core/project/ProjectMerge.h"
#include "core/shell/AppState.h"
#include "core/util/FileRead.h"
#include "core/util/Text.h"

namespace fs = std::filesystem;

namespace {

constexpr int kSets = 20;
constexpr int kFlights = 10000;

constexpr int kTurns = 7;
constexpr int kRounds = 4;
constexpr double kBound = 2.5;

void PlainCopy(const std::vector<fs::path>& inputs, const fs::path& to) {
    std::FILE* out = std::fopen(to.c_str(), "wb");
    std::vector<char> buf(1 << 16);
    for (const auto& from : inputs) {
        std::FILE* in = std::fopen(from.c_str(), "rb");
        size_t n;
        while ((n = std::fread(buf.data(), 1, buf.size(), in)) > 0) std::fwrite(buf.data(), 1, n, out);
        std::fclose(in);
    }
    std::fclose(out);
}

}  // namespace

int main() {
    ResetAppState();
    BenchFolder folder("projectmerge");
    std::vector<tProjectEntry> entries;
    std::vector<fs::path> inputs;
    for (int k = 0; k < kSets; ++k) {
        const fs::path set = folder.Path() / ("Set" + std::to_string(k));
        fs::create_directories(set);
        const fs::path plans = GeneratePlanSet(set, PlanWorkload{kFlights, 500, 300, 20021u + static_cast<unsigned>(k)});
        const fs::path aircraft = set / "Aircraft_Bench.txt";
        MakeAircraftIdsCollide(aircraft, k);
        entries.push_back({plans.string(), aircraft.string(), "", 0});
        inputs.push_back(plans);
        inputs.push_back(aircraft);
    }
    double bytes = 0;
    for (const auto& f : inputs) bytes += static_cast<double>(fs::file_size(f));
    std::printf("project: %d sets of %d flights, %.1f MB of flight-plan and aircraft files\n", kSets, kFlights,
                bytes / 1e6);

    const fs::path out = folder.Path() / "Merged";
    fs::create_directories(out);
    modProject::MergeResult result;
    const UsagePair merge = MedianPair(
        kTurns, kRounds, [&] { result = modProject::MergeEntries(entries, out, "_Bench"); },
        [&] { PlainCopy(inputs, out / "copy.txt"); });
    if (result.Result != modProject::MergeResult::Status::Ok)
        FailBenchmark("the merge failed: " + result.File + " " + result.Error);
    std::string merged;
    ReadWholeFile(out / "Aircraft_Bench.txt", merged);
    std::printf("merged aircraft lines: %zu\n", CountLines(merged));
    ReportUsage("merge project", merge.Figure,
                "a plain copy of the same " + Megabytes(bytes) + " into one file (each " + std::to_string(kRounds) +
                    " times a turn, in alternation)",
                merge.Baseline, kBound);
    return BoundsExitStatus();
}
