/*
 * Runs RunResize end to end against two scenery files built with the bgl builder in a temporary
 * simulator folder, and calls SelectRadiusOffsets directly on bytes held in memory. The fixture
 * writes both files, puts the temporary folder into the settings store as the simulator path, and
 * fills the global scenery table so that each run can be shown to clear it. Every run is judged by
 * comparing the file bytes before and after it: only the four-byte radius spans that the builder
 * reports may change. The expected message box for each run is scripted with
 * ScriptedUserInterface. The tests also cover backups, damaged and read-only files, a missing
 * path, the size label and the gate type table.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <random>

#include "ScopedState.h"
#include "BglBuilder.h"
#include "ScriptedUserInterface.h"
#include "TempFolder.h"
#include "core/shell/AppState.h"
#include "core/shell/Services.h"
#include "core/shell/SettingsStore.h"
#include "core/simulator/ResizeGates.h"
#include "core/simulator/SceneryAirports.h"
#include "core/util/FileFaults.h"

namespace {

using namespace modResizeGates;

// Parking type codes packed into ParkingFlags. Every request below targets kHeavy, so the
// kRampSmall place is the one that must keep its radius.
constexpr int32_t kHeavy = 10;
constexpr int32_t kRampSmall = 2;

// Builds an airport body with one parking place per entry of types, numbered 1, 2, 3… in order.
// Each place has name code 12 and radius 20.0f, so an unpatched place still reads 20.0. For
// example, {kHeavy, kRampSmall, kHeavy} gives three places, with the ramp in the middle.
bgl::Body WithParking(const std::string& icao, std::vector<int32_t> types) {
    std::vector<bgl::Parking> list;
    int n = 1;
    for (int32_t t : types) list.push_back({0xAAAAAAAA, 0xBBBBBBBB, 20.0f, 0, bgl::ParkingFlags(12, n++, t)});
    bgl::Body b;
    b.Position(0, 0, 0).Ident(icao).Frequency(bgl::Bcd(118.3), 1, "Tower").Parkings(list, 2, 3).End();
    return b;
}

// Reads four bytes at the given offset as a float in host byte order. memcpy avoids an unaligned
// read; the caller must keep the offset plus 4 inside the string.
float FloatAt(const std::string& bytes, int64_t at) {
    float f;
    std::memcpy(&f, bytes.data() + at, 4);
    return f;
}

class ResizeGatesRun : public ::testing::Test {
protected:
    // Writes a.bgl (lower-case extension, two US airports) and b.BGL (upper-case, one Canadian
    // airport) under tmp/fs. It also leaves four placeholder airports and a cache file, which a
    // successful run is expected to remove.
    void SetUp() override {
        ResetAppState();
        program.emplace(tmp.Path());
        store.SetMachine("SOFTWARE\\Microsoft\\Microsoft Games\\Flight Simulator\\8.0", "EXE Path",
                         (tmp.Path() / "fs").string());
        SetSettingsStore(&store);
        // First file: two airports in the USA; second: one in Canada.
        usa.Region("North America")
            .Country("United States")
            .State("Washington")
            .City("Seattle")
            .Airport("Seattle Tacoma Intl", WithParking("KSEA", {kHeavy, kRampSmall, kHeavy}))
            .City("Everett")
            .Airport("Snohomish Co", WithParking("KPAE", {kHeavy}));
        canada.Region("North America").Country("Canada").Airport("Vancouver", WithParking("CYVR", {kHeavy, kHeavy}));
        usaBytes = usa.Bytes();
        canadaBytes = canada.Bytes();
        tmp.Write("fs/SCENEDB/AFDFILES/SCENERY/a.bgl", usaBytes);
        tmp.Write("fs/SCENEDB/AFDFILES/SCENERY/b.BGL", canadaBytes);
        gSceneryAirports.resize(4);
        gSceneryAirportCount = 4;
        tmp.Write("AFDCache.dat", "cache");
    }
    // Unhooks the store before the fixture's MemorySettingsStore is destroyed, and empties the
    // global table so later tests start without airports.
    void TearDown() override {
        SetSettingsStore(nullptr);
        gSceneryAirports.clear();
        gSceneryAirportCount = 0;
    }
    // Default request: no filters, radius 12.5 m, heavy places only. ExpectOnlyRadii checks for
    // that 12.5.
    tResizeRequest Request(const std::string& icao, const std::string& search) const {
        tResizeRequest r;
        r.Icao = icao;
        r.Search = search;
        r.Size = 12.5f;
        r.ParkingType = kHeavy;
        return r;
    }
    // Every byte that differs must be one of the expected radius spans, which
    // must hold the new radius.
    void ExpectOnlyRadii(const std::string& before, const std::string& after, const std::vector<int64_t>& spans) {
        // Patching must never change the file length; if it did, the byte comparison below would
        // be meaningless.
        ASSERT_EQ(before.size(), after.size());
        std::vector<bool> allowed(before.size(), false);
        for (auto at : spans) {
            EXPECT_FLOAT_EQ(FloatAt(after, at), 12.5f) << at;
            // Each span allows exactly its four bytes to differ. A span outside the file would
            // index past allowed, so callers pass only offsets the builder reported.
            for (int i = 0; i < 4; ++i) allowed[static_cast<size_t>(at + i)] = true;
        }
        for (size_t i = 0; i < before.size(); ++i)
            if (!allowed[i]) {
                ASSERT_EQ(before[i], after[i]) << "byte " << i << " changed";
            }
    }
    std::string Scenery(const std::string& name) { return tmp.Read("fs/SCENEDB/AFDFILES/SCENERY/" + name); }

    TempFolder tmp;
    std::optional<ScopedAppPath> program;
    MemorySettingsStore store;
    bgl::File usa, canada;
    std::string usaBytes, canadaBytes;
};

// KSEA has two heavy places, KPAE one and CYVR two, so an unfiltered run patches 5.
TEST_F(ResizeGatesRun, EmptyFiltersPatchEveryEntryOfTheTypeAndNothingElse) {
    ScriptedUserInterface ui;
    ui.ExpectMessageStyle("Successfully resized 5 Gates matching the given type.", MsgStyle::vbInformation,
                          MsgResult::vbOK);
    const auto result = RunResize(Request("", ""), nullptr);
    EXPECT_EQ(result.Changed, 5);
    const auto& u = usa.RadiusOffsets();
    ExpectOnlyRadii(usaBytes, Scenery("a.bgl"), {u[0], u[2], u[3]});
    EXPECT_FLOAT_EQ(FloatAt(Scenery("a.bgl"), u[1]), 20.0f);  // the ramp keeps its radius
    ExpectOnlyRadii(canadaBytes, Scenery("b.BGL"), canada.RadiusOffsets());
    // A run that changed files deletes the airport cache and empties the loaded table, so the next
    // load rescans the patched scenery.
    EXPECT_FALSE(std::filesystem::exists(tmp / "AFDCache.dat"));
    EXPECT_EQ(gSceneryAirportCount, 0);
    EXPECT_TRUE(gSceneryAirports.empty());
}

TEST_F(ResizeGatesRun, FiltersSelectAirports) {
    const auto& u = usa.RadiusOffsets();
    const auto& c = canada.RadiusOffsets();
    // The ICAO filter and the search text both match regardless of case; a place is taken when
    // either filter matches, and an empty filter matches nothing on its own. ZZZZ/nowhere selects
    // nothing, so the message reports 0.
    const struct {
        const char* icao;
        const char* search;
        std::vector<int64_t> usaSpans, canadaSpans;
    } cases[] = {
        {"kse", "", {u[0], u[2]}, {}},
        {"", "everett", {u[3]}, {}},
        {"", "Snohomish", {u[3]}, {}},       // the airport record's own text
        {"", "WASHINGTON", {u[0], u[2], u[3]}, {}},
        {"KPAE", "Canada", {u[3]}, c},      // either test selects
        {"", "north america", {u[0], u[2], u[3]}, c},
        {"ZZZZ", "nowhere", {}, {}},
    };
    for (const auto& k : cases) {
        // Both files are restored from the original bytes before each case, so a case never sees
        // the previous case's patches.
        tmp.Write("fs/SCENEDB/AFDFILES/SCENERY/a.bgl", usaBytes);
        tmp.Write("fs/SCENEDB/AFDFILES/SCENERY/b.BGL", canadaBytes);
        ScriptedUserInterface ui;
        // The reported count is the number of spans patched across both files.
        ui.ExpectMessage("Successfully resized " + std::to_string(k.usaSpans.size() + k.canadaSpans.size()) +
                         " Gates matching the given type.");
        RunResize(Request(k.icao, k.search), nullptr);
        SCOPED_TRACE(std::string(k.icao) + "|" + k.search);
        ExpectOnlyRadii(usaBytes, Scenery("a.bgl"), k.usaSpans);
        ExpectOnlyRadii(canadaBytes, Scenery("b.BGL"), k.canadaSpans);
    }
}

// Backups are written beside each scenery file with the .klod.bak suffix. The second run uses a
// new size but must leave the first backups holding the unpatched bytes.
TEST_F(ResizeGatesRun, BackupsAreMadeOnceAndNeverOverwritten) {
    auto r = Request("", "");
    r.Backup = true;
    {
        ScriptedUserInterface ui;
        ui.ExpectMessage("Successfully resized 5 Gates matching the given type.");
        RunResize(r, nullptr);
    }
    EXPECT_EQ(Scenery("a.bgl.klod.bak"), usaBytes);
    EXPECT_EQ(Scenery("b.BGL.klod.bak"), canadaBytes);
    r.Size = 30.0f;
    {
        ScriptedUserInterface ui;
        ui.ExpectMessage("Successfully resized 5 Gates matching the given type.");
        RunResize(r, nullptr);
    }
    EXPECT_EQ(Scenery("a.bgl.klod.bak"), usaBytes);
    EXPECT_FLOAT_EQ(FloatAt(Scenery("a.bgl"), usa.RadiusOffsets()[0]), 30.0f);
}

// a.bgl is patched first, giving its three heavy places; then the shortened b.BGL fails. The
// result keeps the count reached so far and sets Failed.
TEST_F(ResizeGatesRun, ADamagedFileStopsTheRunWithThePartialCount) {
    std::string broken = canadaBytes;
    broken.resize(broken.size() - 30);  // the parking list runs past the end
    tmp.Write("fs/SCENEDB/AFDFILES/SCENERY/b.BGL", broken);
    ScriptedUserInterface ui;
    ui.ExpectMessageStyle("Resizing the gates stopped: The file '*", MsgStyle::vbCritical, MsgResult::vbOK);
    const auto result = RunResize(Request("", ""), nullptr);
    EXPECT_TRUE(result.Failed);
    EXPECT_EQ(result.Changed, 3);
    EXPECT_NE(ui.Messages().at(0).find("\r\n3 Gates matching the given type were resized before."), std::string::npos);
    EXPECT_NE(ui.Messages().at(0).find("b.BGL' is damaged"), std::string::npos);
    EXPECT_EQ(Scenery("b.BGL"), broken);  // a damaged file is left as it was
    // Even a run that stops part way leaves no cache file, because a.bgl was already changed.
    EXPECT_FALSE(std::filesystem::exists(tmp / "AFDCache.dat"));
}

// An empty simulator path fails before any file is touched, and the message still carries the zero
// count.
TEST_F(ResizeGatesRun, AMissingPathIsAFailureNotASuccess) {
    store.SetMachine("SOFTWARE\\Microsoft\\Microsoft Games\\Flight Simulator\\8.0", "EXE Path", "");
    ScriptedUserInterface ui;
    ui.ExpectMessage(
        "Resizing the gates stopped: Couldn't find Flight Simulator Path.\r\n0 Gates matching the given type were "
        "resized before.");
    EXPECT_TRUE(RunResize(Request("", ""), nullptr).Failed);
    EXPECT_FALSE(std::filesystem::exists(tmp / "AFDCache.dat"));
}

TEST_F(ResizeGatesRun, AReadOnlyFileIsReported) {
    const auto file = tmp / "fs/SCENEDB/AFDFILES/SCENERY/b.BGL";
    // b.BGL cannot be written while deny lives, so the run stops there after patching a.bgl's
    // three places.
    const auto deny = FileFaults::DenyWritesOf(file);
    ScriptedUserInterface ui;
    ui.ExpectMessage("Resizing the gates stopped: The file '*");
    const auto result = RunResize(Request("", ""), nullptr);
    EXPECT_EQ(result.Changed, 3);
    EXPECT_NE(ui.Messages().at(0).find("cannot be opened for writing"), std::string::npos);
}

// SizeLabel appends a feet value with two decimals to a numeric size, and gives only the bare
// label for text that is not a number or is empty. The gate type table has ten entries, starting
// with "Dock GA". GateTypeCode matches names with case.
TEST(ResizeGatesTexts, SizeLabelAndTypeCodes) {
    EXPECT_EQ(SizeLabel("12.5"), "New &Size (m) - 39.37 ft");
    EXPECT_EQ(SizeLabel("13.5"), "New &Size (m) - 45.93 ft");
    EXPECT_EQ(SizeLabel("0"), "New &Size (m) - 0.00 ft");
    EXPECT_EQ(SizeLabel("abc"), "New &Size (m)");
    EXPECT_EQ(SizeLabel(""), "New &Size (m)");
    EXPECT_EQ(GateTypes().size(), 10u);
    EXPECT_STREQ(GateTypes().front().Name, "Dock GA");
    EXPECT_EQ(GateTypeCode("Gate Heavy", 0), 10);
    EXPECT_EQ(GateTypeCode("Ramp Mil Combat", 0), 7);
    EXPECT_EQ(GateTypeCode("gate heavy", 4), 4);  // no match keeps the previous code
}

}  // namespace

namespace {

// The rewrite's walk over damaged copies: a selection or a format error, never
// a crash or a hang, and every selected span lies inside the file.
TEST(ResizeGatesScan, DamagedCopiesEndCleanly) {
    bgl::File f;
    f.Region("R").Country("C").Airport("A", WithParking("KSEA", {kHeavy, kHeavy})).Airport("B", WithParking("KSEB", {kHeavy}));
    const std::string good = f.Bytes();
    tResizeRequest request;
    request.ParkingType = kHeavy;
    request.Icao = "SE";
    // A fixed seed makes the 3000 damaged copies the same on every run.
    std::mt19937 rng(5);
    for (int i = 0; i < 3000; ++i) {
        std::string bad = good;
        // Overwrites one aligned four-byte word with either a small negative value (-8 to -10) or
        // a random one; one copy in four is also cut short.
        const size_t at = (rng() % (bad.size() / 4)) * 4;
        const int32_t v = rng() % 2 ? -8 - static_cast<int32_t>(rng() % 3) : static_cast<int32_t>(rng());
        std::memcpy(bad.data() + at, &v, 4);
        if (rng() % 4 == 0) bad.resize(rng() % bad.size());
        try {
            for (const auto off : SelectRadiusOffsets(bad, request))
                EXPECT_TRUE(off >= 0 && off + 4 <= static_cast<int64_t>(bad.size()));
        } catch (const SceneryFormatError&) {
        }
    }
    // The intact file yields three spans: KSEA's two heavy places and KSEB's one, since the filter
    // "SE" occurs in both codes.
    EXPECT_EQ(SelectRadiusOffsets(good, request).size(), 3u);
}

// A body that several airport records name is patched once: each radius is
// written once, in file order.
TEST(ResizeGatesScan, ABodyNamedByManyRecordsIsPatchedOnce) {
    // Builds one real airport and then 50 more records that all point at the given body offset.
    // Building once with 0 shows where the real body lands, and rebuilding with that offset makes
    // all 51 records name the same body.
    const auto make = [](int32_t body) {
        bgl::File f;
        f.Region("R").Airport("A", WithParking("KSEA", {kHeavy, 9, kHeavy}));
        for (int i = 0; i < 50; ++i) f.AirportAt(std::to_string(i), body);
        return f;
    };
    bgl::File probe = make(0);
    const std::string first = probe.Bytes();
    int32_t body = 0;
    // The airport record follows the region record "R" (8-byte head, 4-byte text, two links).
    std::memcpy(&body, first.data() + 192 + 8 + 4 + 8 + 4, 4);
    bgl::File f = make(body);
    const std::string bytes = f.Bytes();
    tResizeRequest request;
    request.ParkingType = kHeavy;
    const auto offsets = SelectRadiusOffsets(bytes, request);
    // Only the two heavy places of the shared body are returned, in file order. The type 9 place
    // in the middle is skipped, and no span repeats even though 51 records name the body.
    const std::vector<int64_t> expected = {f.RadiusOffsets()[0], f.RadiusOffsets()[2]};
    EXPECT_EQ(offsets, expected);
}

}  // namespace
