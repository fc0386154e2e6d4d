// Every seed of the fuzzers and every input a fuzzer once found, read through
// its parser in the normal suite: each must end with a clean result or the
// parser's own clean error.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <set>

#include "FuzzTargets.h"
#include "TempFolder.h"
#include "core/simulator/ResizeGates.h"
#include "core/util/FileRead.h"
#include "core/util/Numbers.h"

namespace fs = std::filesystem;

namespace {

// The seeds are under corpus/<target name> and the reproducers under repro.
const fs::path kFuzzFolder = fs::path(QUELLMAR_SOURCE_DIR) / "tests" / "fuzz";

// Errors go to ec, so a missing folder yields an empty list instead of throwing, and the callers
// fail on that empty list. Sorting fixes the order in which files run. .md notes are skipped.
std::vector<fs::path> FilesIn(const fs::path& folder) {
    std::vector<fs::path> files;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(folder, ec))
        if (e.is_regular_file() && e.path().extension() != ".md") files.push_back(e.path());
    std::sort(files.begin(), files.end());
    return files;
}

// A failed read is only a non-fatal expectation, so the loop over files goes on with whatever
// bytes holds.
std::string Bytes(const fs::path& file) {
    std::string bytes;
    EXPECT_TRUE(ReadWholeFile(file, bytes)) << file;
    return bytes;
}

// The target a reproducer was found with: the start of its file name.
const FuzzTargets::Target* TargetOfReproducer(const fs::path& file) {
    const std::string name = file.filename().string();
    // rfind(prefix, 0) == 0 tests that the name starts with the prefix. A name that matches none
    // returns null, which the reproducer test turns into a fatal assertion.
    const std::pair<const char*, const char*> prefixes[] = {
        {"airports-", "airports"}, {"int64-", "numbers"},         {"scenery-", "scenery"},
        {"resize-", "resize"},     {"flightplans-", "flightplans"}, {"aircraftcfg-", "aircraftcfg"},
        {"aircraft-", "aircraft"}};
    for (const auto& [prefix, target] : prefixes)
        if (name.rfind(prefix, 0) == 0) return FuzzTargets::Find(target);
    return nullptr;
}

// Any std::exception, including the logic_error a target throws when the program's reader and the
// independent reading disagree, becomes a non-fatal failure naming the target and the file. A
// default Outcome is returned after it.
FuzzTargets::Outcome RunClean(const FuzzTargets::Target& target, const fs::path& file) {
    try {
        return target.Run(Bytes(file));
    } catch (const std::exception& e) {
        ADD_FAILURE() << target.Name << " " << file << ": " << e.what();
    }
    return {};
}

class SeedCorpus : public ::testing::TestWithParam<const char*> {};

TEST_P(SeedCorpus, EverySeedReadsCleanly) {
    const FuzzTargets::Target* target = FuzzTargets::Find(GetParam());
    ASSERT_NE(target, nullptr);
    const auto files = FilesIn(kFuzzFolder / "corpus" / GetParam());
    ASSERT_FALSE(files.empty()) << "no seeds for " << GetParam();
    size_t accepted = 0;
    // !Error adds 1 for each file the target reads as a result and 0 for each file it rejects with
    // its own error.
    for (const auto& file : files) accepted += !RunClean(*target, file).Error;
    // The seeds are valid inputs: at least one of them is read as a result.
    EXPECT_GT(accepted, 0u) << GetParam();
}

// These names must match the targets registered in FuzzTargets::All(). A target left out here
// still has its corpus checked for being non-empty below, but its seeds are not run.
INSTANTIATE_TEST_SUITE_P(Targets, SeedCorpus,
                         ::testing::Values("numbers", "airports", "aircraft", "flightplans", "classtable",
                                           "aircraftcfg", "modelfiles", "scenery", "resize", "cache"));

TEST(FuzzTargets, EveryTargetHasASeedCorpus) {
    for (const auto& t : FuzzTargets::All()) EXPECT_FALSE(FilesIn(kFuzzFolder / "corpus" / t.Name).empty()) << t.Name;
}

TEST(Reproducers, EveryReproducerEndsCleanly) {
    const auto files = FilesIn(kFuzzFolder / "repro");
    // The count is pinned, so adding or removing a reproducer file means changing this number.
    ASSERT_EQ(files.size(), 12u);
    for (const auto& file : files) {
        const FuzzTargets::Target* target = TargetOfReproducer(file);
        ASSERT_NE(target, nullptr) << file;
        // Only an exception counts as a failure here; a reproducer that ends in the parser's own
        // error passes.
        RunClean(*target, file);
    }
}

TEST(Reproducers, PlusMinusIsNoNumber) {
    EXPECT_FALSE(TryParseInt64(Bytes(kFuzzFolder / "repro" / "int64-plus-minus.txt")).has_value());
}

TEST(Reproducers, AirportsAtTheLowest32BitValueAreNoPositions) {
    for (const char* name : {"airports-coordinate-1.txt", "airports-coordinate-2.txt"}) {
        const auto outcome = RunClean(*FuzzTargets::Find("airports"), kFuzzFolder / "repro" / name);
        EXPECT_FALSE(outcome.Error) << name;
    }
}

// Airport records that all name one body of empty runway records are a
// broken file, reported as such.
TEST(Reproducers, SharedBodiesAreAFormatError) {
    const auto outcome = RunClean(*FuzzTargets::Find("scenery"), kFuzzFolder / "repro" / "scenery-shared-bodies.bgl");
    EXPECT_TRUE(outcome.Error) << outcome.Detail;
}

TEST(Reproducers, HeadingsStayBelow360) {
    const auto outcome = RunClean(*FuzzTargets::Find("scenery"), kFuzzFolder / "repro" / "scenery-heading.bgl");
    EXPECT_FALSE(outcome.Error) << outcome.Detail;
}

// The rewrite patches each radius once, in file order, and changes no other byte.
TEST(Reproducers, SharedBodiesArePatchedOnce) {
    TempFolder tmp;
    const std::string before = Bytes(kFuzzFolder / "repro" / "resize-shared-bodies.bgl");
    const fs::path file = tmp.Write("resize.bgl", before);
    modResizeGates::tResizeRequest request;
    request.ParkingType = 10;
    // 42.5 is exact in a float, so the EXPECT_EQ on each patched radius below compares exactly.
    request.Size = 42.5f;
    const auto offsets = modResizeGates::SelectRadiusOffsets(before, request);
    ASSERT_FALSE(offsets.empty());
    EXPECT_TRUE(std::is_sorted(offsets.begin(), offsets.end()));
    // The set is as large as the vector, so no offset repeats and no radius is patched twice.
    EXPECT_EQ(std::set<int64_t>(offsets.begin(), offsets.end()).size(), offsets.size());
    modResizeGates::tResizeResult result;
    ASSERT_TRUE(modResizeGates::ScanAFDFile(file, request, result)) << result.Error;
    EXPECT_EQ(result.Changed, static_cast<int32_t>(offsets.size()));
    const std::string after = Bytes(file);
    ASSERT_EQ(after.size(), before.size());
    std::set<int64_t> patched(offsets.begin(), offsets.end());
    // A byte lies inside a radius when one of the offsets at-3 to at is patched, since each radius
    // is a 4-byte float starting at its offset. The first changed byte outside every radius fails
    // the test once and stops the scan.
    for (size_t i = 0; i < after.size(); ++i) {
        const int64_t at = static_cast<int64_t>(i);
        bool inRadius = false;
        for (int64_t back = 0; back < 4; ++back) inRadius = inRadius || patched.contains(at - back);
        if (!inRadius && after[i] != before[i]) {
            ADD_FAILURE() << "byte " << i << " changed outside a radius";
            break;
        }
    }
    for (const int64_t at : offsets) {
        float radius = 0;
        // memcpy reads the 4 bytes without an unaligned float access.
        std::memcpy(&radius, after.data() + at, 4);
        EXPECT_EQ(radius, 42.5f);
    }
}

}  // namespace
