/*
 * Tests the airport scenery cache file: its exact byte layout, lossless round trips, refusal of
 * damaged or mismatched data, and the behaviour of saving and forgetting on disk. One test builds
 * the expected file by hand with the Bytes helper and compares it with what SaveAFDCache writes.
 * The others go through EncodeAFDCache and DecodeAFDCache in memory, or through a temporary
 * folder.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "ScopedState.h"
#include "ScriptedUserInterface.h"
#include "TempFolder.h"
#include "core/simulator/SceneryAirports.h"
#include "core/util/FileFaults.h"

namespace fs = std::filesystem;

namespace {

using namespace modAFDBGL;

// Builds an airport with one filled runway and one default runway, so the layout test covers both
// set and zero values for every runway field.
tSceneryAirport TwoRunwaysOneFrequency() {
    tSceneryAirport a;
    a.Name = "Boeing";
    a.Icao = "KBFI";
    a.Latitude = "N1*2.0003'";
    a.Longitude = "W4*5.0006'";
    a.Altitude = 5;
    a.Region = "NA";
    a.Country = "US";
    a.State = "WA";
    a.City = "";
    a.LongestRunway1 = 10000;
    a.LongestRunway2 = 3000;
    a.RunwaySurface1 = 1;
    a.RunwaySurface2 = 2;
    tSceneryRunway r;
    r.Elevation = 6;
    r.Heading = 1.5f;
    r.Variation = -2.0f;
    r.Length = 10000;
    r.Width = 200;
    r.Designator = 2;
    r.Number = 13;
    r.Surface = 3;
    r.PrimaryLanding = true;
    r.PrimaryTakeoff = false;
    r.PrimaryPattern = 1;
    r.SecondaryLanding = false;
    r.SecondaryTakeoff = true;
    r.SecondaryPattern = 2;
    r.ReservedValue = 7;
    r.PrimaryIlsFrequency = "110.90";
    r.PrimaryIlsHeading = 130.0f;
    r.PrimaryIlsIdent = "IBFI";
    a.Runways.push_back(r);
    a.Runways.push_back(tSceneryRunway{});
    a.Frequencies.push_back({"Tower", "120.60", 8});
    return a;
}

// Hand-laid bytes of the expected file, independent of the writer.
struct Bytes {
    // Accumulates the expected file, little-endian, one helper call per stored field.
    std::string s;
    Bytes& u8(std::initializer_list<int> bytes) {
        for (int b : bytes) s.push_back(static_cast<char>(b));
        return *this;
    }
    Bytes& i32(int32_t v) {
        // Takes the low byte first, so i32(2) appends 02 00 00 00.
        for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((static_cast<uint32_t>(v) >> (8 * i)) & 0xFF));
        return *this;
    }
    Bytes& f32(float f) {
        // Stores the float's bit pattern as a 32-bit integer, so the file holds the raw IEEE bits
        // rather than a rounded number.
        uint32_t v;
        std::memcpy(&v, &f, 4);
        return i32(static_cast<int32_t>(v));
    }
    Bytes& text(const std::string& t) {
        // A two-byte length followed by the bytes with no terminator, so "KBFI" becomes 04 00 then
        // four bytes; this helper only holds for texts shorter than 256 bytes.
        u8({static_cast<int>(t.size()), 0});
        s += t;
        return *this;
    }
};

TEST(SceneryCache, BytesFollowTheFileLayout) {
    tAFDCacheHeader header;
    header.Created = 46000.25;  // a date is a 64-bit float
    header.AirportCount = 99;   // the writer stores the real count
    TempFolder tmp;
    ASSERT_TRUE(SaveAFDCache(tmp / "AFDCache.dat", {TwoRunwaysOneFrequency()}, header));
    // The writer fills in the version itself.
    EXPECT_EQ(header.Version, "1.2");
    EXPECT_EQ(header.AirportCount, 1);

    Bytes e;
    // The version text "1.2", in the same length-then-bytes form as every other text.
    e.u8({0x03, 0x00, 0x31, 0x2E, 0x32});
    double created = 46000.25;
    // The raw eight bytes of the date follow the version.
    e.s.append(reinterpret_cast<const char*>(&created), 8);
    e.i32(1);
    e.text("Boeing").text("KBFI").text("N1*2.0003'").text("W4*5.0006'").i32(5);
    e.text("NA").text("US").text("WA").text("");
    e.i32(10000).i32(3000).i32(1).i32(2);
    e.u8({0x01, 0x00}).i32(2).i32(0);  // runway array: one dimension, two elements, lower bound 0
    e.text("").text("").i32(6).f32(1.5f).f32(-2.0f).i32(10000).i32(200).i32(2).i32(13).i32(3);
    // Each flag takes two bytes, with true as FF FF and false as 00 00, so the first runway's
    // true/false pair reads FF FF 00 00.
    e.u8({0xFF, 0xFF, 0x00, 0x00}).i32(1).u8({0x00, 0x00, 0xFF, 0xFF}).i32(2).i32(7);
    e.text("110.90").f32(130.0f).text("IBFI").f32(0).text("").text("");
    e.text("").text("").i32(0).f32(0).f32(0).i32(0).i32(0).i32(0).i32(0).i32(0);
    e.u8({0, 0, 0, 0}).i32(0).u8({0, 0, 0, 0}).i32(0).i32(0);
    e.text("").f32(0).text("").f32(0).text("").text("");
    // The runway count again after the runway elements; the broken-cache test expects it to agree
    // with the array's element count.
    e.i32(2);
    e.u8({0x00, 0x00}).i32(0);                       // no parking: 00 00, then the count
    e.u8({0x01, 0x00}).i32(1).i32(0);                // one frequency
    e.text("Tower").text("120.60").i32(8).i32(1);
    e.i32(0).i32(9999);
    EXPECT_EQ(tmp.Read("AFDCache.dat"), e.s);
}

TEST(SceneryCache, RoundTripsEveryField) {
    std::vector<tSceneryAirport> airports = {TwoRunwaysOneFrequency(), tSceneryAirport{}};
    // A name with an embedded NUL and a non-ASCII byte, length 12, shows that texts are stored by
    // length, not up to a terminator.
    airports[1].Name = std::string("Caf\xE9 \x00 field", 12);
    // 0xDEADBEEF is beyond the int32 range and the flags are negative, so both signedness
    // directions must survive.
    airports[1].Parkings.push_back({0xDEADBEEF, 0x01020304, 12.5f, 359.5f, 10, "Gate A 7", -5});
    airports[1].MaxParkingRadius = 13;
    airports[1].MinParkingRadius = 13;
    tAFDCacheHeader header;
    header.Created = 45000.5;
    header.Version = "1.2";
    const std::string bytes = EncodeAFDCache(airports, header);
    std::vector<tSceneryAirport> back;
    tAFDCacheHeader h2;
    ASSERT_TRUE(DecodeAFDCache(bytes, back, h2));
    EXPECT_EQ(h2.Created, 45000.5);
    ASSERT_EQ(back.size(), 2u);
    EXPECT_EQ(back[1].Name, airports[1].Name);
    EXPECT_EQ(back[1].Parkings[0].Value1, 0xDEADBEEFu);
    EXPECT_EQ(back[1].Parkings[0].Flags, -5);
    // Re-encoding what was decoded must give identical bytes, so no field is dropped or
    // normalised.
    EXPECT_EQ(EncodeAFDCache(back, h2), bytes);
}

TEST(SceneryCache, BrokenCachesAreRefusedWithoutTouchingTheTable) {
    std::vector<tSceneryAirport> airports = {TwoRunwaysOneFrequency(), TwoRunwaysOneFrequency()};
    airports[1].Parkings.push_back({1, 2, 3, 4, 5, "Parking 1", 6});
    tAFDCacheHeader header;
    header.Version = "1.2";
    header.AirportCount = 2;
    const std::string good = EncodeAFDCache(airports, header);
    // Prefilled with three entries, so the test can show that failed decodes leave the caller's
    // table untouched.
    std::vector<tSceneryAirport> table(3);
    tAFDCacheHeader h;
    // Every cut of the file, and the file with a byte too many.
    for (size_t n = 0; n < good.size(); ++n)
        ASSERT_FALSE(DecodeAFDCache(std::string_view(good).substr(0, n), table, h)) << n;
    // Trailing bytes are refused, not ignored.
    EXPECT_FALSE(DecodeAFDCache(good + "x", table, h));
    auto patched = [&](size_t at, int32_t value) {
        std::string b = good;
        for (int i = 0; i < 4; ++i) b[at + i] = static_cast<char>((static_cast<uint32_t>(value) >> (8 * i)) & 0xFF);
        return b;
    };
    // Counts that do not fit the size: the airport count, and a runway count.
    EXPECT_FALSE(DecodeAFDCache(patched(13, 0x7FFFFFFF), table, h));
    EXPECT_FALSE(DecodeAFDCache(patched(13, -1), table, h));
    // Zero is refused too, since the airport bytes that follow would be left over.
    EXPECT_FALSE(DecodeAFDCache(patched(13, 0), table, h));
    // The +2 skips the dimension count 01 00 and lands on the 32-bit element count.
    const size_t runwayCount = good.find(std::string("\x01\x00\x02\x00\x00\x00", 6)) + 2;
    EXPECT_FALSE(DecodeAFDCache(patched(runwayCount, 0x40000000), table, h));
    EXPECT_FALSE(DecodeAFDCache(patched(runwayCount, 1), table, h));  // disagrees with the count after it
    std::string otherVersion = good;
    // Index 4 is the last byte of the version text, so this turns "1.2" into "1.1".
    otherVersion[4] = '1';
    EXPECT_FALSE(DecodeAFDCache(otherVersion, table, h));
    EXPECT_EQ(table.size(), 3u);
    // Only a successful decode replaces the table, here with the file's two airports.
    EXPECT_TRUE(DecodeAFDCache(good, table, h));
    EXPECT_EQ(table.size(), 2u);
}

TEST(SceneryCache, AFailedWriteKeepsTheOldFile) {
    TempFolder tmp;
    tmp.Write("AFDCache.dat", "old");
    // Makes writes under the folder fail while this guard lives.
    const auto deny = FileFaults::DenyWritesUnder(tmp.Path());
    tAFDCacheHeader header;
    std::string error;
    EXPECT_FALSE(SaveAFDCache(tmp / "AFDCache.dat", {TwoRunwaysOneFrequency()}, header, &error));
    EXPECT_FALSE(error.empty());
    // The save must leave the previous file intact, not truncated or half written.
    EXPECT_EQ(tmp.Read("AFDCache.dat"), "old");
}

// A cache linked into the program folder is saved through its link; forgetting
// the scenery removes the file the link names and keeps the link, so the next
// save lands where the link points again.
TEST(SceneryCache, ForgettingALinkedCacheRemovesTheFileItNames) {
    TempFolder tmp;
    fs::create_directories(tmp / "program");
    fs::create_directories(tmp / "shared");
    ScopedAppPath program(tmp / "program");
    // A relative target, resolved from the program folder to the sibling shared folder.
    fs::create_symlink(fs::path("..") / "shared" / "AFDCache.dat", AFDCachePath());
    tAFDCacheHeader header;
    ASSERT_TRUE(SaveAFDCache(AFDCachePath(), {TwoRunwaysOneFrequency()}, header));
    ASSERT_TRUE(fs::is_regular_file(tmp / "shared" / "AFDCache.dat"));
    ForgetSceneryAirports();
    EXPECT_FALSE(fs::exists(tmp / "shared" / "AFDCache.dat"));
    // symlink_status checks the link itself; following it would fail now that its target is gone.
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(AFDCachePath())));
    ASSERT_TRUE(SaveAFDCache(AFDCachePath(), {TwoRunwaysOneFrequency()}, header));
    EXPECT_TRUE(fs::is_regular_file(tmp / "shared" / "AFDCache.dat"));
}

}  // namespace
