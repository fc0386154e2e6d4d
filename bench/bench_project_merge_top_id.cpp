// Merging a project whose aircraft files collide in about 15,000 ids, once as
// generated and once with one aircraft id at the 32-bit top (AC#2147483647)
// in the first set, so that every renumbered aircraft gets a number from below
// the top. Baseline: the same merge without the top id (a search from 1 for
// every new number took minutes here). The two merges are taken in turns, with
// wall time, CPU time and page faults, each 3 times a turn in alternation (one
// takes about 80 ms, and a single turn's ratio spread from 0.70 to 1.88 under
// load), and the turn with the median ratio of CPU times is printed; the bound
// is about half again the median ratio measured on a loaded 8-core machine
// (1.08 to 1.21), and guards the search for a free number; the wall
// quotient without the run queue (the harness's) of the same turns guards
// against waiting in it.
#include <cstdio>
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
constexpr int kFlights = 2000;
constexpr int kAircraft = 1600;

// A project of kSets sets; every odd id of a set after the first names an
// aircraft of its own, so its id collides with the same id of the sets before.
std::vector<tProjectEntry> MakeProject(const fs::path& root, bool topId) {
    std::vector<tProjectEntry> entries;
    for (int k = 0; k < kSets; ++k) {
        const fs::path set = root / ("Set" + std::to_string(k));
        fs::create_directories(set);
        const fs::path plans =
            GeneratePlanSet(set, PlanWorkload{kFlights, 300, kAircraft, 38012u + static_cast<unsigned>(k)});
        const fs::path aircraft = set / "Aircraft_Bench.txt";
        MakeAircraftIdsCollide(aircraft, k,
                               topId && k == 0 ? "AC#2147483647,300,\"Bench Aircraft At The Top\"\r\n" : "");
        entries.push_back({plans.string(), aircraft.string(), "", 0});
    }
    return entries;
}

constexpr int kTurns = 5;
constexpr int kRounds = 3;
constexpr double kBound = 1.5;

Usage MergeUsage(const std::vector<tProjectEntry>& entries, const fs::path& out, size_t& lines) {
    fs::create_directories(out);
    modProject::MergeResult result;
    const Usage usage = Measure([&] { result = modProject::MergeEntries(entries, out, "_Bench"); });
    if (result.Result != modProject::MergeResult::Status::Ok)
        FailBenchmark("the merge failed: " + result.File + " " + result.Error);
    std::string merged;
    ReadWholeFile(out / "Aircraft_Bench.txt", merged);
    lines = CountLines(merged);
    return usage;
}

}  // namespace

int main() {
    ResetAppState();
    BenchFolder folder("projectmergetop");
    const std::vector<tProjectEntry> plain = MakeProject(folder.Path() / "Plain", false);
    const std::vector<tProjectEntry> top = MakeProject(folder.Path() / "Top", true);
    const int renumbered = (kSets - 1) * kAircraft / 2;
    std::printf("project: %d sets of %d flights and %d aircraft, about %s ids renumbered\n", kSets, kFlights,
                kAircraft, Count(renumbered).c_str());

    size_t plainLines = 0, topLines = 0;
    const UsagePair merge = AlternatedMean(
        kTurns, kRounds, [&] { return MergeUsage(top, folder.Path() / "MergedTop", topLines); },
        [&] { return MergeUsage(plain, folder.Path() / "MergedPlain", plainLines); });
    std::printf("merged aircraft lines: %zu without, %zu with the top id\n", plainLines, topLines);
    ReportUsage("merge project with an id at 2147483647", merge.Figure,
                "the same merge without an id at the top (each " + std::to_string(kRounds) +
                    " times a turn, in alternation; the mean)",
                merge.Baseline, kBound);
    return BoundsExitStatus();
}
