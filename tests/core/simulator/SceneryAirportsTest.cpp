/*
 * Tests the airport scenery reader. This covers its text formatters for coordinates, BCD
 * frequencies, parking names and surfaces; ReadAFDBytes on files built with the bgl builder,
 * including many malformed and randomly damaged copies that must end in SceneryFormatError; and
 * LoadAFDAirports, which scans the simulator's facility folder, writes AFDCache.dat in the program
 * folder and answers from that cache on later calls. The SceneryLoad fixture points the settings
 * store at a temporary simulator folder and empties gSceneryAirports and gSceneryAirportCount
 * before and after each test. It does this because loading, cache deletion and the index lookups
 * all share that global table. Message boxes are scripted with ScriptedUserInterface.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstring>
#include <functional>
#include <iterator>
#include <random>

#include "ScopedState.h"
#include "BglBuilder.h"
#include "ScriptedUserInterface.h"
#include "TempFolder.h"
#include "core/shell/AppState.h"
#include "core/shell/Services.h"
#include "core/shell/SettingsStore.h"
#include "core/simulator/SceneryAirports.h"

namespace {

using namespace modAFDBGL;

// Reads into a fresh table and checks that the count output equals the table size. Every test that
// uses it therefore also checks that the two outputs stay paired.
std::vector<tSceneryAirport> Read(const std::string& bytes) {
    std::vector<tSceneryAirport> airports;
    int32_t count = 0;
    ReadAFDBytes(bytes, "test.bgl", airports, count);
    EXPECT_EQ(count, static_cast<int32_t>(airports.size()));
    return airports;
}

// Minimal body: latitude 0, longitude -90 degrees, altitude 30 and an ident, with no runways or
// parking. It reads back as N0*0.0000' and W90*0.0000'.
bgl::Body SmallBody(const std::string& icao) {
    bgl::Body b;
    b.Position(0, bgl::CircleRaw(-90), 30).Ident(icao).End();
    return b;
}

// Writes whole degrees, a '*' and then minutes to four places. For example, 120.888 degrees gives
// 120 and 0.888 × 60 = 53.28 minutes. The INT32_MIN cases check that taking the magnitude for the
// hemisphere letter does not overflow.
TEST(SceneryTexts, CoordinatesMatchTheStoredForm) {
    EXPECT_EQ(LatitudeText(bgl::LatitudeRaw(47.4487)), "N47*26.9217'");
    EXPECT_EQ(LongitudeText(bgl::CircleRaw(-120.888)), "W120*53.2800'");
    EXPECT_EQ(LongitudeText(INT32_MIN), "W180*0.0000'");
    EXPECT_EQ(LatitudeText(INT32_MIN).substr(0, 1), "S");  // magnitude taken without overflow
    EXPECT_EQ(LatitudeText(0), "N0*0.0000'");
    EXPECT_EQ(LatitudeText(-bgl::LatitudeRaw(47.4487)), "S47*26.9217'");
    EXPECT_EQ(LongitudeText(bgl::CircleRaw(120.888)), "E120*53.2800'");
}

// The value's hex digits are written as decimal digits, with the point after the third digit, or
// at the end when there are fewer. So 0x11830 gives 118.30, 0x11 gives "11.", and digits past the
// fifth are dropped (0x123456 gives 123.45).
TEST(SceneryTexts, FrequenciesFromBcdIncludingShortValues) {
    const struct {
        uint32_t bcd;
        const char* text;
    } cases[] = {{0x11830, "118.30"}, {0x11030, "110.30"}, {0x12345, "123.45"}, {0x1183, "118.3"},
                 {0x118, "118."},     {0x11, "11."},       {0, "0."},          {0x123456, "123.45"}};
    for (const auto& c : cases) EXPECT_EQ(FrequencyText(c.bcd), c.text) << std::hex << c.bcd;
}

// The name comes from the name code and the number only; the type bits (9 here) never change it.
TEST(SceneryTexts, ParkingNamesAndTypesFromFlags) {
    const struct {
        int32_t code, number;
        const char* name;
    } cases[] = {{12, 7, "Gate A 7"},   {0, 3, "Gate 5 3"},    {37, 1, "Gate Z 1"},     {1, 4, "Parking 4"},
                 {2, 0, "Parking N 0"}, {9, 12, "Parking NW 12"}, {10, 5, "Gate 5"}, {11, 511, "Dock 511"},
                 {127, 2, "Gate \xB4 2"}};
    for (const auto& c : cases) EXPECT_EQ(ParkingName(bgl::ParkingFlags(c.code, c.number, 9)), c.name);
    EXPECT_EQ(ParkingTypeOf(bgl::ParkingFlags(12, 7, 10)), 10);
    EXPECT_EQ(ParkingTypeOf(bgl::ParkingFlags(1, 1, 2) | (1 << 24)), 2);  // only bits 20 to 23
}

// Codes beyond the named surfaces read as Unknown. SurfaceGroup folds codes 0 to 11 into groups 1
// to 4, and those groups are what the runway summaries report as RunwaySurface1 and
// RunwaySurface2.
TEST(SceneryTexts, SurfaceNamesAndGroups) {
    EXPECT_EQ(SurfaceName(3), "Asphalt");
    EXPECT_EQ(SurfaceName(10), "Water");
    EXPECT_EQ(SurfaceName(42), "Unknown");
    const int32_t groups[] = {1, 2, 1, 1, 2, 2, 2, 2, 4, 3, 3, 1};
    for (int32_t s = 0; s <= 11; ++s) EXPECT_EQ(SurfaceGroup(s), groups[s]) << s;
}

// The location records keep running names. A new region empties the country, a new country empties
// state and city, and a new state empties the city. Records with the other ids used here leave the
// names unchanged, and an airport read before any location record has all of them empty.
TEST(SceneryReader, LocationRecordsSetAndClearTheCurrentNames) {
    bgl::File f;
    f.Airport("Early", SmallBody("EARL"))
        .Region("Europe")
        .Country("Germany")
        .State("Bavaria")
        .City("Munich")
        .Airport("Munich Intl", SmallBody("EDDM"))
        .Named(0x50003, "ignored")
        .Named(0x50004, "ignored too")
        .Plain(0x70001)
        .Country("Austria")
        .Airport("Vienna", SmallBody("LOWW"))
        .State("Tirol")
        .City("Innsbruck")
        .State("Salzburg")
        .Airport("Salzburg", SmallBody("LOWS"))
        .Region("Asia")
        .Airport("Nowhere", SmallBody("XXXX"));
    const auto a = Read(f.Bytes());
    ASSERT_EQ(a.size(), 5u);
    EXPECT_EQ(a[0].Name, "Early");
    EXPECT_EQ(a[0].Region + a[0].Country + a[0].State + a[0].City, "");
    EXPECT_EQ(a[1].Region, "Europe");
    EXPECT_EQ(a[1].Country, "Germany");
    EXPECT_EQ(a[1].State, "Bavaria");
    EXPECT_EQ(a[1].City, "Munich");
    EXPECT_EQ(a[2].Region, "Europe");
    EXPECT_EQ(a[2].Country, "Austria");
    EXPECT_EQ(a[2].State, "");
    EXPECT_EQ(a[2].City, "");
    EXPECT_EQ(a[3].State, "Salzburg");
    EXPECT_EQ(a[3].City, "");
    EXPECT_EQ(a[4].Region, "Asia");
    EXPECT_EQ(a[4].Country, "");
    EXPECT_EQ(a[1].Icao, "EDDM");
    EXPECT_EQ(a[1].Latitude, "N0*0.0000'");
    EXPECT_EQ(a[1].Longitude, "W90*0.0000'");
    EXPECT_EQ(a[1].Altitude, 30);
}

// One body holds every sub-record the reader knows, in mixed order, plus an unknown one. Each ILS
// attaches to the runway read just before it: End 2 fills the primary ILS fields and End 4 the
// secondary ones. An ILS with kind 3 or End 3 is skipped.
TEST(SceneryReader, AirportBodyWithRunwaysIlsParkingAndFrequencies) {
    bgl::Runway r1;
    r1.Heading = bgl::CircleRaw(-20.0);  // negative headings come out as 340
    r1.Variation = bgl::CircleRaw(-10.0);
    r1.Length = 11900;
    r1.Width = 150;
    r1.Designator = 1;
    r1.Number = 16;
    r1.Surface = 2;
    r1.Flags = 1 | 16 | 32 | 64;  // primary closed for takeoff, patterns right / left
    r1.Reserved = 77;
    bgl::Runway r2;
    r2.Length = 9000;
    r2.Surface = 4;
    // Closed for landing at both ends and with the secondary pattern bit set. PrimaryTakeoff
    // therefore stays true and PrimaryPattern stays 0.
    r2.Flags = 2 | 8 | 128;
    bgl::Ils primary;
    primary.Heading = bgl::CircleRaw(160);
    primary.Frequency = bgl::Bcd(110.30);
    primary.End = 2;
    primary.Ident = "ISEA";
    bgl::Ils secondary = primary;
    secondary.End = 4;
    secondary.Frequency = bgl::Bcd(111.70);
    secondary.Ident = "ISNQ";
    bgl::Ils wrongKind = primary;
    wrongKind.Kind = 3;
    wrongKind.Ident = "NOPE";
    bgl::Ils wrongEnd = primary;
    wrongEnd.End = 3;
    wrongEnd.Ident = "NOPE";
    // The radii 10.4 then 10.6 drive the summaries under the running rule. The first raises the
    // maximum from 0 to 10 and lowers the minimum from 9999 to 10; the second raises the maximum
    // to 11.
    std::vector<bgl::Parking> parking = {
        {1, 2, 10.4f, bgl::CircleRaw(90), bgl::ParkingFlags(12, 7, 10)},
        {3, 4, 10.6f, bgl::CircleRaw(-90), bgl::ParkingFlags(0, 3, 2)},
    };
    bgl::Body body;
    body.Position(bgl::LatitudeRaw(47.4487), bgl::CircleRaw(-120.888), 132)
        .Ident("KSEA")
        .Unknown(0x55555, 12)
        .Frequency(bgl::Bcd(119.90), 7, "Seattle Tower")
        .AddRunway(r1)
        .AddIls(primary)
        .AddIls(wrongKind)
        .AddIls(wrongEnd)
        .AddRunway(r2)
        .AddIls(secondary)
        .Parkings(parking, 3, 4)
        .Frequency(bgl::Bcd(121.70), 5, "after the parking list")
        .End();
    bgl::File f;
    f.Region("North America").Airport("Seattle Tacoma", body);
    const auto a = Read(f.Bytes());
    ASSERT_EQ(a.size(), 1u);
    const auto& ap = a[0];
    EXPECT_EQ(ap.Icao, "KSEA");
    EXPECT_EQ(ap.Latitude, "N47*26.9217'");
    EXPECT_EQ(ap.Longitude, "W120*53.2800'");
    EXPECT_EQ(ap.Altitude, 132);
    ASSERT_EQ(ap.Runways.size(), 2u);
    const auto& x = ap.Runways[0];
    // Headings are stored as fractions of a full circle and come back in 0 to 360, so -20 degrees
    // reads as 340.
    EXPECT_NEAR(x.Heading, 340.0f, 1e-3);
    EXPECT_NEAR(x.Variation, 10.0f, 1e-3);
    EXPECT_EQ(x.Length, 11900);
    EXPECT_EQ(x.Width, 150);
    EXPECT_EQ(x.Designator, 1);
    EXPECT_EQ(x.Number, 16);
    EXPECT_EQ(x.Surface, 2);
    EXPECT_EQ(x.ReservedValue, 77);
    EXPECT_FALSE(x.PrimaryTakeoff);
    EXPECT_TRUE(x.PrimaryLanding);
    EXPECT_TRUE(x.SecondaryTakeoff);
    EXPECT_TRUE(x.SecondaryLanding);
    EXPECT_EQ(x.PrimaryPattern, 2);
    EXPECT_EQ(x.SecondaryPattern, 1);
    EXPECT_EQ(x.PrimaryIlsFrequency, "110.30");
    EXPECT_EQ(x.PrimaryIlsIdent, "ISEA");
    EXPECT_NEAR(x.PrimaryIlsHeading, 160.0f, 1e-3);
    EXPECT_EQ(x.SecondaryIlsIdent, "");
    const auto& y = ap.Runways[1];
    EXPECT_TRUE(y.PrimaryTakeoff);
    EXPECT_FALSE(y.PrimaryLanding);
    EXPECT_FALSE(y.SecondaryLanding);
    EXPECT_EQ(y.PrimaryPattern, 0);
    EXPECT_EQ(y.SecondaryPattern, 2);
    EXPECT_EQ(y.SecondaryIlsFrequency, "111.70");
    EXPECT_EQ(y.SecondaryIlsIdent, "ISNQ");
    EXPECT_EQ(y.PrimaryIlsIdent, "");
    ASSERT_EQ(ap.Parkings.size(), 2u);
    EXPECT_EQ(ap.Parkings[0].Name, "Gate A 7");
    EXPECT_EQ(ap.Parkings[0].ParkingType, 10);
    EXPECT_EQ(ap.Parkings[0].Value1, 1u);
    EXPECT_EQ(ap.Parkings[0].Value2, 2u);
    EXPECT_FLOAT_EQ(ap.Parkings[0].Radius, 10.4f);
    EXPECT_NEAR(ap.Parkings[0].Heading, 90.0f, 1e-3);
    EXPECT_NEAR(ap.Parkings[1].Heading, 270.0f, 1e-3);
    EXPECT_EQ(ap.Parkings[1].Name, "Gate 5 3");
    EXPECT_EQ(ap.Parkings[1].Flags, bgl::ParkingFlags(0, 3, 2));
    ASSERT_EQ(ap.Frequencies.size(), 1u);  // the one after the parking list is not read
    EXPECT_EQ(ap.Frequencies[0].Name, "Seattle Tower");
    EXPECT_EQ(ap.Frequencies[0].Frequency, "119.90");
    EXPECT_EQ(ap.Frequencies[0].Kind, 7);
    EXPECT_EQ(ap.MaxParkingRadius, 11);
    EXPECT_EQ(ap.MinParkingRadius, 10);
    EXPECT_EQ(ap.LongestRunway1, 11900);
    // Surface 2 falls in group 1.
    EXPECT_EQ(ap.RunwaySurface1, 1);
    EXPECT_EQ(ap.LongestRunway2, 11900);  // the secondary end is still open for takeoff
    EXPECT_EQ(ReadNameAt(f.Bytes().find("KSEA") - 60, f.Bytes()), "KSEA");
}

// The smallest negative headings round to exactly 360 as floats: north is 0.
TEST(SceneryReader, HeadingsJustBelowNorthAreZeroNot360) {
    // Raw values from -1 to -182 are so close to a full circle that converting them gives 360.0f.
    // The reader must fold those to 0, while -183 and the larger magnitudes stay below 360.
    for (const int32_t raw : {-1, -100, -182, -183, -11930465, INT32_MIN, 0, 11930465}) {
        bgl::Body b;
        bgl::Runway r;
        r.Heading = raw;
        bgl::Parking p;
        p.Heading = raw;
        b.Position(0, 0, 0).AddRunway(r).Parkings({p});
        std::vector<tSceneryAirport> airports;
        int32_t count = 0;
        ReadAFDBytes(bgl::File().Airport("A", b).Bytes(), "h.bgl", airports, count);
        ASSERT_EQ(airports.size(), 1u);
        const float heading = airports[0].Runways.at(0).Heading;
        EXPECT_GE(heading, 0.0f) << raw;
        EXPECT_LT(heading, 360.0f) << raw;
        // Runway and parking headings go through the same conversion, so they must agree for every
        // raw value.
        EXPECT_EQ(airports[0].Parkings.at(0).Heading, heading) << raw;
        if (raw > -183 && raw <= 0) {
            EXPECT_EQ(heading, 0.0f) << raw;
        }
    }
}

// LongestRunway1 takes the longest runway open for landing at an end, and LongestRunway2 the
// longest open for takeoff; helipads (designator 4) never count. Here, the 9000 water runway is
// closed only for takeoff, so it wins landing with group 3. The 5000 grass runway is closed only
// for landing, so it wins takeoff with group 2.
TEST(SceneryReader, RunwaySummariesSkipClosedEndsAndHelipads) {
    auto runway = [](int32_t length, int32_t surface, int32_t flags, int32_t designator = 0) {
        bgl::Runway r;
        r.Length = length;
        r.Surface = surface;
        r.Flags = flags;
        r.Designator = designator;
        return r;
    };
    bgl::Body body;
    body.Position(0, 0, 0)
        .AddRunway(runway(3000, 3, 0))
        .AddRunway(runway(9000, 10, 1 | 4))    // water, closed for takeoff at both ends
        .AddRunway(runway(20000, 2, 0, 4))     // helipad never counts
        .AddRunway(runway(5000, 4, 2 | 8))     // grass, closed for landing
        .End();
    bgl::Body none;
    none.Position(0, 0, 0).End();
    bgl::File f;
    f.Airport("A", body).Airport("B", none);
    const auto a = Read(f.Bytes());
    ASSERT_EQ(a.size(), 2u);
    EXPECT_EQ(a[0].LongestRunway1, 9000);
    EXPECT_EQ(a[0].RunwaySurface1, 3);
    EXPECT_EQ(a[0].LongestRunway2, 5000);
    EXPECT_EQ(a[0].RunwaySurface2, 2);
    // An airport with no runways keeps zeros, and with no parking the radius summaries keep their
    // starting values 0 and 9999.
    EXPECT_EQ(a[1].LongestRunway1 + a[1].LongestRunway2 + a[1].RunwaySurface1 + a[1].RunwaySurface2, 0);
    EXPECT_EQ(a[1].MaxParkingRadius, 0);
    EXPECT_EQ(a[1].MinParkingRadius, 9999);
}

// The parking summaries follow the running rule: the maximum starts at 0 and
// the minimum at 9999, and each radius that passes the current rounded value
// replaces it with its own value rounded half to even.
TEST(SceneryReader, ParkingRadiusSummariesFollowTheRunningRule) {
    // Builds an airport holding only parking places with the given radii and runs the summary on
    // it.
    const auto summarize = [](const std::vector<float>& radii) {
        tSceneryAirport a;
        for (float r : radii) a.Parkings.push_back({0, 0, r, 0, 0, "", 0});
        SummarizeAirportRunways(a);
        return std::pair(a.MaxParkingRadius, a.MinParkingRadius);
    };
    struct Case {
        std::vector<float> radii;
        int32_t max, min;
    };
    // Worked example {10.5, 11.5, 12.5}: the maximum goes 0 → 10 → 12 → stays 12 (12.5 rounds to
    // 12), and the minimum goes 9999 → 10. A NaN fails both comparisons and is skipped. 3e9
    // exceeds the int32 range and caps at INT32_MAX.
    const Case cases[] = {
        {{}, 0, 9999},
        {{10.4f, 10.6f}, 11, 10},
        {{10.6f, 10.8f}, 11, 11},
        {{10.5f, 11.5f, 12.5f}, 12, 10},
        {{0.3f, 0.2f}, 0, 0},
        {{-3.0f, -7.6f}, 0, -8},
        {{9999.4f, 10000.0f}, 10000, 9999},
        {{std::nanf(""), 5.0f}, 5, 5},
        {{3e9f, 20.0f}, INT32_MAX, 20},
    };
    for (const Case& c : cases) {
        const auto [max, min] = summarize(c.radii);
        EXPECT_EQ(max, c.max) << c.radii.size() << " radii";
        EXPECT_EQ(min, c.min) << c.radii.size() << " radii";
    }
    // Random lists, read as the running rule reads them one radius at a time.
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> radius(-2.0f, 60.0f);
    for (int round = 0; round < 2000; ++round) {
        std::vector<float> radii(rng() % 12);
        // One radius in four is a multiple of 0.5, so rounding ties occur often and half-to-even
        // rounding is actually tested.
        for (float& r : radii) r = rng() % 4 == 0 ? std::round(radius(rng) * 2) / 2 : radius(rng);
        int32_t max = 0, min = 9999;
        for (float r : radii) {
            // nearbyint rounds half to even under the default rounding mode. This reference needs
            // no NaN or overflow handling because the random range stays between -2 and 60.
            if (r > static_cast<float>(max)) max = static_cast<int32_t>(std::nearbyint(r));
            if (r < static_cast<float>(min)) min = static_cast<int32_t>(std::nearbyint(r));
        }
        EXPECT_EQ(summarize(radii), std::pair(max, min)) << "round " << round;
    }
}

TEST(SceneryReader, BodyWithoutMarkerKeepsNoDetails) {
    bgl::Body body = SmallBody("NOPE");
    // With marker value 2 the body's details are not read: the airport keeps its name from the
    // record but gets no ident.
    body.Marker(2);
    bgl::File f;
    f.Airport("Bare", body);
    const auto a = Read(f.Bytes());
    ASSERT_EQ(a.size(), 1u);
    EXPECT_EQ(a[0].Name, "Bare");
    EXPECT_EQ(a[0].Icao, "");
}

// A section with another magic value, or with the empty flag set to 1, adds no airports and raises
// no error.
TEST(SceneryReader, SectionsThatHoldNothingAddNothing) {
    bgl::File wrong;
    wrong.Magic(0x00030002).Airport("A", SmallBody("AAAA"));
    EXPECT_TRUE(Read(wrong.Bytes()).empty());
    bgl::File empty;
    empty.EmptyFlag(1).Airport("A", SmallBody("AAAA"));
    EXPECT_TRUE(Read(empty.Bytes()).empty());
}

TEST(SceneryReader, BodySizeEndsTheWalk) {
    bgl::Body body;
    body.Position(0, 0, 5).Ident("FIRST").Frequency(bgl::Bcd(118.1), 1, "beyond");
    body.Size(8 + 36);  // only the position sub-record lies inside
    bgl::File f;
    f.Airport("A", body);
    const auto a = Read(f.Bytes());
    ASSERT_EQ(a.size(), 1u);
    EXPECT_EQ(a[0].Altitude, 5);
    EXPECT_EQ(a[0].Icao, "FIRST");  // the sub-record that reaches past the size is still read
    // The frequency starts beyond the body size, so the walk stops before it.
    EXPECT_TRUE(a[0].Frequencies.empty());
}

// Every malformed file ends the walk with a format error, never a crash or a hang.
TEST(SceneryReader, MalformedFilesEndWithAFormatError) {
    struct Case {
        const char* what;
        std::function<std::string()> make;
    };
    // Each case builds one way a file can be broken. The reader must detect it with a bounds, size
    // or progress check and throw, rather than read out of range, loop forever or allocate from a
    // huge count.
    const std::vector<Case> cases = {
        {"file shorter than the section pointer", [] { return std::string(100, '\0'); }},
        {"section pointer past the end", [] { return bgl::File().SectionOffset(100000).Bytes(); }},
        {"negative section pointer", [] { return bgl::File().SectionOffset(-50).Bytes(); }},
        {"links that never end",
         [] { return bgl::File().Region("R").Country("C").EndlessLinks().Bytes(); }},
        {"body offset past the end", [] { return bgl::File().AirportAt("A", 0x7FFFFFF0).Bytes(); }},
        {"negative body offset", [] { return bgl::File().AirportAt("A", -4).Bytes(); }},
        {"ILS before any runway",
         [] {
             bgl::Body b;
             b.Position(0, 0, 0).AddIls(bgl::Ils{}).End();
             return bgl::File().Airport("A", b).Bytes();
         }},
        {"sub-record size -8 (no progress)",
         [] {
             bgl::Body b;
             b.Position(0, 0, 0).SubWithSize(0x55555, -8, "").End();
             return bgl::File().Airport("A", b).Bytes();
         }},
        {"sub-record size far below -8",
         [] {
             bgl::Body b;
             b.Position(0, 0, 0).SubWithSize(0x55555, -1000, "").End();
             b.Size(0x7FFFFFF0);
             return bgl::File().Airport("A", b).Bytes();
         }},
        {"huge sub-record size inside a huge body",
         [] {
             bgl::Body b;
             b.Position(0, 0, 0).SubWithSize(0x55555, 0x7FFFFF00, "").End();
             b.Size(0x7FFFFFFF);
             return bgl::File().Airport("A", b).Bytes();
         }},
        {"huge parking count",
         [] {
             bgl::Body b;
             b.Position(0, 0, 0).Parkings({bgl::Parking{}}, 0, 0, 0x7FFFFFFF);
             return bgl::File().Airport("A", b).Bytes();
         }},
        {"parking skip product past the end",
         [] {
             bgl::Body b;
             b.Position(0, 0, 0).SubWithSize(0x11001, 8, std::string("\xFF\xFF\xFF\x7F\xFF\xFF\xFF\x7F", 8)).End();
             return bgl::File().Airport("A", b).Bytes();
         }},
        {"walk past the end without a terminator",
         [] {
             bgl::Body b;
             b.Position(0, 0, 0).Unknown(0x55555, 4);
             b.Size(0x100000);
             std::string bytes = bgl::File().Airport("A", b).Bytes();
             bytes += std::string(6, '\x01');  // a sub-record head cut by the end of the file
             return bytes;
         }},
        {"text without an end",
         [] {
             std::string bytes = bgl::File().Region("R").Bytes();
             const auto at = bytes.find('R', 190);
             bytes.resize(at + 1);  // the region name runs into the end of the file
             return bytes;
         }},
        {"cut section header", [] { return bgl::File().Region("R").Bytes().substr(0, 175); }},
        // Sub-records must hold the fields read from them: a runway head of 8
        // bytes must not stand for a runway of 60.
        {"runway record smaller than its fields",
         [] {
             bgl::Body b;
             b.Position(0, 0, 0).SubWithSize(0x10002, 0, "").Unknown(0x55555, 80).End();
             return bgl::File().Airport("A", b).Bytes();
         }},
        {"position record smaller than its fields",
         [] {
             bgl::Body b;
             b.SubWithSize(0x10001, 8, std::string(8, '\0')).Unknown(0x55555, 40).End();
             return bgl::File().Airport("A", b).Bytes();
         }},
        {"ILS record without room for its identifier",
         [] {
             bgl::Body b;
             b.Position(0, 0, 0).AddRunway(bgl::Runway{}).SubWithSize(0x10004, 44, std::string(44, '\0'))
                 .Unknown(0x55555, 40).End();
             return bgl::File().Airport("A", b).Bytes();
         }},
        {"parking places beyond their list",
         [] {
             bgl::Body b;
             std::string head;
             for (int32_t v : {0, 0, 2, 0}) head.append(reinterpret_cast<const char*>(&v), 4);
             b.Position(0, 0, 0).SubWithSize(0x11001, 16, head).Unknown(0x55555, 60);
             return bgl::File().Airport("A", b).Bytes();
         }},
        {"two airport records naming one body",
         [] {
             bgl::Body b;
             b.Position(0, 0, 0).AddRunway(bgl::Runway{}).End();
             // The body's offset is the value of the first record (after its id).
             const std::string first = bgl::File().Airport("A", b).AirportAt("B", 0).Bytes();
             int32_t body = 0;
             std::memcpy(&body, first.data() + 196, 4);
             return bgl::File().Airport("A", b).AirportAt("B", body).Bytes();
         }},
        {"an airport record naming a body inside another",
         [] {
             bgl::Body b;
             b.Position(0, 0, 0).AddRunway(bgl::Runway{}).End();
             const std::string first = bgl::File().Airport("A", b).AirportAt("B", 0).Bytes();
             int32_t body = 0;
             std::memcpy(&body, first.data() + 196, 4);
             // A second body head inside the first one's position record (over
             // its longitude and an unread value), whose walk starts at the
             // first body's runway: 16 + 8 + 28 bytes after the first body.
             std::string bytes = bgl::File().Airport("A", b).AirportAt("B", body + 36).Bytes();
             const int32_t one = 1, size = 4096;
             std::memcpy(bytes.data() + body + 36, &one, 4);
             std::memcpy(bytes.data() + body + 40, &size, 4);
             return bytes;
         }},
    };
    for (const auto& c : cases) {
        std::vector<tSceneryAirport> airports(1);  // something already there stays
        int32_t count = 1;
        // On a throw, the table and count that were passed in keep their earlier contents; a bad
        // file adds nothing part way.
        EXPECT_THROW(ReadAFDBytes(c.make(), "bad.bgl", airports, count), SceneryFormatError) << c.what;
        EXPECT_EQ(airports.size(), 1u) << c.what;
        EXPECT_EQ(count, 1) << c.what;
    }
}

class SceneryLoad : public ::testing::Test {
protected:
    void SetUp() override {
        ResetAppState();
        program.emplace(tmp.Path() / "program");
        std::filesystem::create_directories(tmp.Path() / "program");
        // The program folder holds the cache. The simulator path is stored with a space on each
        // side, so the loader must trim it to find FS2002.
        store.SetMachine("SOFTWARE\\Microsoft\\Microsoft Games\\Flight Simulator\\8.0", "EXE Path",
                         " " + (tmp.Path() / "FS2002").string() + " ");
        SetSettingsStore(&store);
        gSceneryAirports.clear();
        gSceneryAirportCount = 0;
    }
    void TearDown() override {
        SetSettingsStore(nullptr);
        gSceneryAirports.clear();
        gSceneryAirportCount = 0;
        ResetAppState();
    }
    // The facility folder in mixed case, as copied from Windows.
    void WriteScenery(const std::string& name, const std::string& bytes) {
        tmp.Write("FS2002/SceneDB/afdfiles/Scenery/" + name, bytes);
    }
    // One region and one country, then an airport named "Airport <code>" for each code, in order.
    std::string Airports(std::initializer_list<const char*> codes) {
        bgl::File f;
        f.Region("Europe").Country("France");
        for (const char* c : codes) f.Airport(std::string("Airport ") + c, SmallBody(c));
        return f.Bytes();
    }
    std::filesystem::path Cache() const { return tmp.Path() / "program" / "AFDCache.dat"; }

    TempFolder tmp;
    std::optional<ScopedAppPath> program;
    MemorySettingsStore store;
};

// Only names ending in .bgl, in any case, are read, so "BGL" and c.txt add nothing. A.BGL is read
// before b.bgl, which puts LFLL at index 0 and LFPO at 2.
TEST_F(SceneryLoad, ScansEveryBglFileWritesTheCacheAndThenUsesIt) {
    WriteScenery("b.bgl", Airports({"LFPG", "LFPO"}));
    WriteScenery("A.BGL", Airports({"LFLL"}));
    WriteScenery("BGL", Airports({"NOPE"}));
    WriteScenery("c.txt", Airports({"NOPE"}));
    {
        ScriptedUserInterface ui;
        EXPECT_TRUE(LoadAFDAirports(gSceneryAirports, gSceneryAirportCount));
        EXPECT_EQ(ui.ProgressTexts().front(), "Getting Flight Simulator Scenery (File 'A.BGL') ...");
    }
    ASSERT_EQ(gSceneryAirportCount, 3);
    EXPECT_EQ(gSceneryAirports[0].Icao, "LFLL");
    EXPECT_EQ(gSceneryAirports[2].Icao, "LFPO");
    ASSERT_TRUE(std::filesystem::exists(Cache()));
    EXPECT_EQ(gAFDCacheHeader.AirportCount, 3);
    EXPECT_EQ(gAFDCacheHeader.Version, "1.2");
    // FindSceneryAirport compares codes with case; FindSceneryAirportNoCase ignores case.
    EXPECT_EQ(FindSceneryAirport("LFPO"), 2);
    EXPECT_EQ(FindSceneryAirport("lfpo"), -1);
    EXPECT_EQ(FindSceneryAirportNoCase("lfpo"), 2);

    // A second call reads nothing.
    std::filesystem::remove_all(tmp.Path() / "FS2002");
    EXPECT_TRUE(LoadAFDAirports(gSceneryAirports, gSceneryAirportCount));
    EXPECT_EQ(gSceneryAirportCount, 3);
    // With the table emptied the cache answers, not the (now missing) scenery.
    gSceneryAirports.clear();
    gSceneryAirportCount = 0;
    EXPECT_TRUE(LoadAFDAirports(gSceneryAirports, gSceneryAirportCount));
    EXPECT_EQ(gSceneryAirportCount, 3);
    EXPECT_EQ(FindSceneryAirport("LFLL"), 0);
}

// The ILS before any runway in b.bgl is a format error. The loader shows it with the file name,
// empties only the table it was given and writes no cache. The global table, which was not passed
// in, keeps its two entries.
TEST_F(SceneryLoad, AMalformedFileFailsTheLoadAndClearsOnlyTheGivenTable) {
    WriteScenery("a.bgl", Airports({"LFPG"}));
    bgl::Body b;
    b.Position(0, 0, 0).AddIls(bgl::Ils{}).End();
    WriteScenery("b.bgl", bgl::File().Airport("A", b).Bytes());
    gSceneryAirports.resize(2);
    gSceneryAirportCount = 2;
    std::vector<tSceneryAirport> own;
    int32_t ownCount = 0;
    ScriptedUserInterface ui;
    ui.ExpectMessageStyle("Error during getting Flight Simulator Scenery (b.bgl).\r\nThe ILS at offset *",
                          MsgStyle::vbCritical, MsgResult::vbOK);
    EXPECT_FALSE(LoadAFDAirports(own, ownCount));
    EXPECT_TRUE(own.empty());
    EXPECT_EQ(ownCount, 0);
    EXPECT_EQ(gSceneryAirportCount, 2);
    EXPECT_EQ(gSceneryAirports.size(), 2u);
    EXPECT_FALSE(std::filesystem::exists(Cache()));
}

// A folder where the cache file belongs makes the write fail. The loader warns, but still returns
// true with the scanned table.
TEST_F(SceneryLoad, ACacheThatCannotBeWrittenKeepsTheTable) {
    WriteScenery("a.bgl", Airports({"LFPG", "LFPO"}));
    std::filesystem::create_directories(Cache());  // a folder where the cache file should go
    ScriptedUserInterface ui;
    ui.ExpectMessageStyle("The scenery cache could not be saved.\r\n\r\nFile '*", MsgStyle::vbExclamation,
                          MsgResult::vbOK);
    EXPECT_TRUE(LoadAFDAirports(gSceneryAirports, gSceneryAirportCount));
    EXPECT_EQ(gSceneryAirportCount, 2);
    EXPECT_EQ(gSceneryAirports.size(), 2u);
}

// A scan that finds no airports succeeds but leaves no cache file.
TEST_F(SceneryLoad, AScanWithoutAirportsWritesNoCache) {
    WriteScenery("a.bgl", bgl::File().Region("Empty").Bytes());
    ScriptedUserInterface ui;
    EXPECT_TRUE(LoadAFDAirports(gSceneryAirports, gSceneryAirportCount));
    EXPECT_EQ(gSceneryAirportCount, 0);
    EXPECT_FALSE(std::filesystem::exists(Cache()));
}

// A cache with version 1.1 is not used: the loader rescans, and the file it writes starts with the
// version text 1.2 after two bytes.
TEST_F(SceneryLoad, ACacheOfAnotherVersionIsReplacedAfterAScan) {
    WriteScenery("a.bgl", Airports({"LFPG"}));
    tAFDCacheHeader h;
    std::vector<tSceneryAirport> old(1);
    old[0].Icao = "OLD";
    std::string bytes = EncodeAFDCache(old, h);
    h.Version = "1.1";
    h.AirportCount = 1;
    bytes = EncodeAFDCache(old, h);
    tmp.Write("program/AFDCache.dat", bytes);
    ScriptedUserInterface ui;
    EXPECT_TRUE(LoadAFDAirports(gSceneryAirports, gSceneryAirportCount));
    ASSERT_EQ(gSceneryAirportCount, 1);
    EXPECT_EQ(gSceneryAirports[0].Icao, "LFPG");
    EXPECT_EQ(tmp.Read("program/AFDCache.dat").substr(0, 5), std::string("\x03\x00" "1.2", 5));
}

// Three cases in turn. A path of only spaces fails. FS2004 mode without a cache shows a notice and
// succeeds with an empty table. A path whose folder does not exist fails, with an empty file name
// in the message.
TEST_F(SceneryLoad, MissingPathAndFs2004ModeAreReported) {
    {
        store.SetMachine("SOFTWARE\\Microsoft\\Microsoft Games\\Flight Simulator\\8.0", "EXE Path", "  ");
        ScriptedUserInterface ui;
        ui.ExpectMessageStyle("Couldn't find Flight Simulator Path.", MsgStyle::vbCritical, MsgResult::vbOK);
        EXPECT_FALSE(LoadAFDAirports(gSceneryAirports, gSceneryAirportCount));
    }
    {
        // gFSVersion is global, so the third block sets it back to 1 before testing the missing
        // folder.
        gFSVersion = 2;
        ScriptedUserInterface ui;
        ui.ExpectMessage("AFD caching is currently not supported for FS2004. Please use the FS2002 mode to generate "
                         "the AFD cache.");
        EXPECT_TRUE(LoadAFDAirports(gSceneryAirports, gSceneryAirportCount));
        EXPECT_EQ(gSceneryAirportCount, 0);
    }
    {
        gFSVersion = 1;
        store.SetMachine("SOFTWARE\\Microsoft\\Microsoft Games\\Flight Simulator\\8.0", "EXE Path",
                         (tmp.Path() / "nowhere").string());
        ScriptedUserInterface ui;
        ui.ExpectMessage("Error during getting Flight Simulator Scenery ().\r\nThe folder '*");
        EXPECT_FALSE(LoadAFDAirports(gSceneryAirports, gSceneryAirportCount));
    }
}

// FS2004 mode cannot scan, but it still loads a cache built earlier in FS2002 mode, and shows no
// message.
TEST_F(SceneryLoad, Fs2004ModeUsesACacheBuiltBefore) {
    WriteScenery("a.bgl", Airports({"LFPG", "LFPO"}));
    {
        ScriptedUserInterface ui;
        ASSERT_TRUE(LoadAFDAirports(gSceneryAirports, gSceneryAirportCount));
    }
    gSceneryAirports.clear();
    gSceneryAirportCount = 0;
    gFSVersion = 2;
    ScriptedUserInterface ui;  // no message: the cache answers
    EXPECT_TRUE(LoadAFDAirports(gSceneryAirports, gSceneryAirportCount));
    EXPECT_EQ(gSceneryAirportCount, 2);
    EXPECT_EQ(FindSceneryAirport("LFPG"), 0);
}

// DeleteAFDCache asks first. On No it keeps both the file and the table. On Yes it deletes the
// file and empties the global table, so lookups return -1.
TEST_F(SceneryLoad, DeleteCacheAsksFirst) {
    WriteScenery("a.bgl", Airports({"LFPG"}));
    {
        ScriptedUserInterface ui;
        ASSERT_TRUE(LoadAFDAirports(gSceneryAirports, gSceneryAirportCount));
    }
    {
        ScriptedUserInterface ui;
        ui.ExpectMessageStyle("Are your sure to delete all Cache files?", MsgStyle::vbYesNo | MsgStyle::vbQuestion,
                              MsgResult::vbNo);
        EXPECT_FALSE(DeleteAFDCache(nullptr));
        EXPECT_TRUE(std::filesystem::exists(Cache()));
        EXPECT_EQ(gSceneryAirportCount, 1);
    }
    {
        ScriptedUserInterface ui;
        ui.ExpectMessage("Are your sure to delete all Cache files?", MsgResult::vbYes);
        EXPECT_TRUE(DeleteAFDCache(nullptr));
        EXPECT_FALSE(std::filesystem::exists(Cache()));
        EXPECT_EQ(gSceneryAirportCount, 0);
        EXPECT_TRUE(gSceneryAirports.empty());
        EXPECT_EQ(FindSceneryAirport("LFPG"), -1);
    }
}

// With duplicate codes the lowest index wins: KSEA at 0 and 2 gives 0, and the lookup that ignores
// case also finds 0 before ksea at 1.
TEST(SceneryIndex, FirstAirportOfACodeKeepsIt) {
    gSceneryAirports.assign(3, tSceneryAirport{});
    gSceneryAirports[0].Icao = "KSEA";
    gSceneryAirports[1].Icao = "ksea";
    gSceneryAirports[2].Icao = "KSEA";
    gSceneryAirportCount = 3;
    EXPECT_EQ(FindSceneryAirport("KSEA"), 0);
    EXPECT_EQ(FindSceneryAirport("ksea"), 1);
    EXPECT_EQ(FindSceneryAirportNoCase("kSeA"), 0);
    EXPECT_EQ(FindSceneryAirport("KBFI"), -1);
    gSceneryAirports.erase(gSceneryAirports.begin());  // the index follows the changed table
    EXPECT_EQ(FindSceneryAirportNoCase("KSEA"), 0);
    EXPECT_EQ(FindSceneryAirport("KSEA"), 1);
    gSceneryAirports.clear();
    gSceneryAirportCount = 0;
}

}  // namespace

namespace {

// Thousands of damaged copies of a full file: each read either succeeds or
// ends with a format error; none crashes, hangs or allocates without bound.
TEST(SceneryReader, DamagedCopiesEndCleanly) {
    bgl::Runway r;
    bgl::Body body;
    body.Position(1, 2, 3)
        .Ident("KSEA")
        .AddRunway(r)
        .AddIls(bgl::Ils{})
        .Frequency(bgl::Bcd(118.3), 1, "Tower")
        .Parkings({bgl::Parking{}, bgl::Parking{}}, 1, 4)
        .End();
    bgl::File f;
    f.Region("R").Country("C").State("S").City("X").Airport("A", body).Airport("B", body);
    const std::string good = f.Bytes();
    std::mt19937 rng(11);
    // Values likely to reach edge cases: sizes around -8, zero, small counts, the int32 extremes,
    // and ids used by position and parking sub-records, so that a damaged word can look like a
    // valid head.
    const int32_t extremes[] = {0, -1, -8, -9, 1, 4, 0x7FFFFFFF, INT32_MIN, 0x10001, 0x11001, 0x50001};
    int failures = 0;
    for (int i = 0; i < 3000; ++i) {
        std::string bad = good;
        const int changes = 1 + static_cast<int>(rng() % 3);
        for (int c = 0; c < changes; ++c) {
            // One to three aligned words are overwritten per copy, and one copy in five is also
            // cut short.
            const size_t at = (rng() % (bad.size() / 4)) * 4;
            const int32_t v = rng() % 2 ? extremes[rng() % std::size(extremes)] : static_cast<int32_t>(rng());
            std::memcpy(bad.data() + at, &v, 4);
        }
        if (rng() % 5 == 0) bad.resize(rng() % bad.size());
        std::vector<tSceneryAirport> airports;
        int32_t count = 0;
        try {
            ReadAFDBytes(bad, "bad.bgl", airports, count);
        } catch (const SceneryFormatError&) {
            ++failures;
            // A throw leaves the fresh table empty.
            EXPECT_TRUE(airports.empty());
        }
        // After success or failure alike, the count must equal the table size.
        EXPECT_EQ(count, static_cast<int32_t>(airports.size()));
    }
    // At least one copy must be rejected, which shows the damage actually reaches the reader's
    // checks.
    EXPECT_GT(failures, 0);
}

}  // namespace
