#include <gtest/gtest.h>

#include <cstdio>
#include <algorithm>
#include <functional>
#include <random>
#include <set>

#include "PlanFixtures.h"
#include "ScriptedUserInterface.h"
#include "core/model/FlightLevelRules.h"
#include "core/search/FlightSearch.h"
#include "core/search/FoundFlights.h"
#include "core/search/FoundFlightsOutput.h"
#include "core/shell/AppState.h"
#include "core/shell/Services.h"
#include "core/model/GeoMath.h"
#include "core/simulator/AirportDistance.h"
#include "core/simulator/FSAircraft.h"
#include "core/simulator/FlightLevels.h"
#include "core/simulator/SceneryAirports.h"
#include "core/util/Numbers.h"

using namespace modSearch;
using PlanFixtures::Flight;

namespace {

// Leg k of a flight: departs at 08:00 + 2k hours, one hour in the air.
std::vector<tLeg> Legs(std::vector<std::string> destinations, std::vector<std::string> levels = {},
                       const std::string& day = "") {
    std::vector<tLeg> legs;
    for (size_t k = 0; k < destinations.size(); ++k) {
        char dep[8], arr[8];
        std::snprintf(dep, sizeof dep, "%02zu", 8 + 2 * k);
        std::snprintf(arr, sizeof arr, "%02zu", 9 + 2 * k);
        const std::string level = k < levels.size() ? levels[k] : "300";
        legs.push_back(PlanFixtures::Leg(day + dep + ":00:00", day + arr + ":00:00", level, std::to_string(100 + k),
                                         destinations[k]));
    }
    return legs;
}

tSceneryAirport Scenery(const std::string& icao, const std::string& region, const std::string& country) {
    tSceneryAirport a;
    a.Icao = icao;
    a.Region = region;
    a.Country = country;
    return a;
}

tFSAircraft Installed(const std::string& title, const std::string& airline, int32_t classIndex) {
    tFSAircraft a;
    a.Title = title;
    a.AtcAirline = airline;
    a.ClassIndex = classIndex;
    a.MinFlightLevel = 0;
    a.MaxFlightLevel = 450;
    return a;
}

class FlightSearch : public ::testing::Test {
protected:
    void SetUp() override {
        ResetPlanSet();
        ResetAppState();
        gPlanAirports = PlanFixtures::SmallAirports();
        gPlanAirports.push_back({"EDDF", "N50* 2.00'", "E8* 34.00'", "364"});
        gPlanAirports.push_back({"LEDB", "N39* 30.00'", "W6* 0.00'", "600"});
        RebuildPlanAirportIndex();
        gPlanAircraft = PlanFixtures::SmallAircraft();  // AC#1, AC#2, AC#7 (not installed)
        gFSAircraft = {Installed("boeing 737-800 paint1", "Quell Air", 7), Installed("Airbus A320 Paint2", "", 6),
                       Installed("Boeing 737-800 Paint1", "Other Air", 2)};
        gSceneryAirports = {Scenery("EDDF", "Europe", "Germany"), Scenery("LEDB", "Europe", "Spain"),
                            Scenery("KLAX", "North America", "United States"),
                            Scenery("KSFO", "North America", "United States")};
        gSceneryAirportCount = static_cast<int32_t>(gSceneryAirports.size());
        gFLRules = {{0, 99999, 0, 359, 100, 400, 20}, {-1, -1, 0, 359, 30, 90, 10}};
        gPlanLoaded = true;

        auto f = [](const char* ac, const char* rules, const char* period, std::vector<tLeg> legs) {
            return Flight(ac, "N100QA", "50%", period, rules, std::move(legs));
        };
        gFlights = {
            /* 0 */ f("AC#1", "IFR", "WEEK", Legs({"KLAX", "EDDF"}, {}, "1/")),
            /* 1 */ f("AC#2", "VFR", "2Hr", Legs({"KSFO", "LEDB"}, {"050", "050"})),
            /* 2 */ f("AC#1", "IFR", "24Hr", Legs({"EDDF", "KLAX"}, {"300", "310"})),
            /* 3 */ f("AC#7", "IFR", "24Hr", Legs({"KLAX", "KSFO"}, {"300", "555"})),
            /* 4 */ f("AC#5", "VFR", "24Hr", Legs({"KSFO", "KSEA"})),
            /* 5 */ f("AC#1", "IFR", "WEEK", Legs({"KLAX", "EDDF"}, {}, "1/")),
            /* 6 */ f("AC#2", "IFR", "12Hr", Legs({"KSFO", "KSEA"})),
            /* 7 */ f("AC#2", "IFR", "12Hr", Legs({"KSFO", "KSEA"})),
            /* 8 */ f("AC#2", "IFR", "12Hr", Legs({"KSFO", "KSEA"})),
            /* 9 */ f("AC#2", "IFR", "12Hr", Legs({"KLAX", "KSEA"})),
            /* 10 */ f("AC#2", "IFR", "12Hr", Legs({"KLAX", "KSEA"})),
            /* 11 */ f("AC#2", "IFR", "12Hr", Legs({"KLAX", "KSEA"})),
            /* 12 */ f("AC#1", "IFR", "24Hr", Legs({"EDDF"})),
            /* 13 */ f("AC#2", "IFR", "12Hr", Legs({"KSFO", "KSEA"}, {"290", "300"})),
            /* 14 */ f("AC#1", "IFR", "24Hr", Legs({"XXXX", "ZZZZ", "XXXX", "KLAX"}, {"999"})),
            /* 15 */ f("AC#2", "IFR", "24Hr", Legs({"KSFO", "klax"}, {"300", "99999999999"})),
            /* 16 */ f("AC#1", "IFR", "WEEK", Legs({"KLAX", "KSEA"}, {}, "2/")),
        };
        gFlights[5].Removed = true;  // a removed copy of flight 0
        gFlights[8].Registration = "n100qa";  // case and marks do not make a flight different
        gFlights[8].Legs[0].FixedEta = true;
        gFlights[9].Removed = true;  // the first of three equal flights
        gFlights[16].Legs[1].DepartureTime = "2/08:30:00";  // before leg 0 arrives
        gFlights[16].Legs[1].ArrivalTime = "2/12:00:00";
        ClearFoundFlights();
    }
    void TearDown() override {
        ResetPlanSet();
        ResetAppState();
        gFSAircraft.clear();
        gSceneryAirports.clear();
        gSceneryAirportCount = 0;
        gFLRules.clear();
        ClearFoundFlights();
    }

    static std::vector<int32_t> Found() { return gFoundFlightIndex; }
    static std::vector<std::string> Notes() {
        std::vector<std::string> notes;
        for (size_t i = 0; i < gFoundFlights.size(); ++i) notes.emplace_back(gFoundFlightNotes[i]);
        return notes;
    }

    // Each entry reads its listed plan flight whole.
    static void ExpectCopies() {
        ASSERT_EQ(gFoundFlights.size(), gFoundFlightIndex.size());
        for (size_t i = 0; i < gFoundFlights.size(); ++i)
            EXPECT_TRUE(PlanFixtures::SameFlight(gFoundFlights[i],
                                                 gFlights[static_cast<size_t>(gFoundFlightIndex[i])]));
    }
};

using V = std::vector<int32_t>;

}  // namespace

TEST_F(FlightSearch, CriteriaSelectTheirFlights) {
    const V everyone = {0, 1, 2, 3, 4, 6, 7, 8, 10, 11, 12, 13, 14, 15, 16};
    struct Case {
        const char* what;
        tSearchCriteria c;
        V expected;
    };
    auto crit = [](auto&& fill) {
        tSearchCriteria c;
        fill(c);
        return c;
    };
    const Case cases[] = {
        {"AND without criteria lists every flight not removed", {}, everyone},
        {"OR without criteria lists none", crit([](auto& c) { c.AndSearch = false; }), {}},
        {"departure contains the text anywhere, case ignored", crit([](auto& c) { c.Departure = "ed"; }), {0, 1, 12}},
        {"two codes in one text match nothing", crit([](auto& c) { c.Departure = "EDDF LEDB"; }), {}},
        {"leg: any destination but the home airport", crit([](auto& c) { c.Leg = "eddf"; }), {2}},
        {"continent of the home airport", crit([](auto& c) { c.Continent = "europe"; }), {0, 1, 12}},
        {"continent: a home airport the scenery does not know fails",
         crit([](auto& c) { c.Continent = "north"; }), {2, 3, 14, 15}},
        {"country", crit([](auto& c) { c.Country = "GERM"; }), {0, 12}},
        {"airline of the first installed aircraft of the title", crit([](auto& c) { c.Airline = "quell"; }),
         {0, 2, 12, 14, 16}},
        {"IFR", crit([](auto& c) { c.IFR = true; }), {0, 2, 3, 6, 7, 8, 10, 11, 12, 13, 14, 15, 16}},
        {"VFR", crit([](auto& c) { c.VFR = true; }), {1, 4}},
        {"IFR and VFR with AND", crit([](auto& c) { c.IFR = c.VFR = true; }), {}},
        {"IFR or VFR", crit([](auto& c) { c.IFR = c.VFR = true; c.AndSearch = false; }), everyone},
        {"aircraft", crit([](auto& c) { c.AircraftId = "AC#2"; }), {1, 6, 7, 8, 10, 11, 13, 15}},
        {"class with AND: flights without an installed aircraft pass",
         crit([](auto& c) { c.ClassIndex = 7; }), {0, 2, 3, 4, 12, 14, 16}},
        {"class with OR: they do not", crit([](auto& c) { c.ClassIndex = 7; c.AndSearch = false; }),
         {0, 2, 12, 14, 16}},
        {"departure and IFR", crit([](auto& c) { c.Departure = "ed"; c.IFR = true; }), {0, 12}},
        {"departure or leg", crit([](auto& c) { c.Departure = "LEDB"; c.Leg = "eddf"; c.AndSearch = false; }),
         {1, 2}},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(SearchFlights(ModeCriteria, c.c)) << c.what;
        EXPECT_EQ(Found(), c.expected) << c.what;
        ExpectCopies();
        for (const auto& note : Notes()) EXPECT_EQ(note, "") << c.what;
    }
}

TEST_F(FlightSearch, ProblemModesListTheirFlights) {
    struct Case {
        int32_t mode;
        V expected;
        std::vector<std::string> notes;
    };
    const Case cases[] = {
        {ModeAircraftNotFound, {3, 4}, {"", ""}},
        // Levels that break the rules (310, 290) or are no 32-bit number; unknown
        // airports and aircraft that are not installed are passed over.
        {ModeWrongFlightLevel, {2, 13, 15}, {"", "", ""}},
        {ModeWrongFlightTime, {1, 16}, {"Total flight time", "Depart earlier than arrival"}},
        // The first flight of a key is not listed, a removed one never is.
        {ModeDuplicates, {7, 8, 10, 11}, {"", "", "", ""}},
        {ModeUnknownAirports, {14}, {"XXXX | ZZZZ | XXXX"}},
    };
    // The check runs with both turn-around rules off.
    gTATime = gMaxTATime = 999999;
    for (const auto& c : cases) {
        ASSERT_TRUE(SearchFlights(c.mode, {})) << c.mode;
        EXPECT_EQ(Found(), c.expected) << c.mode;
        EXPECT_EQ(Notes(), c.notes) << c.mode;
        ExpectCopies();
    }
}

TEST_F(FlightSearch, WrongFlightLevelChecksLegZeroFromTheHomeAirport) {
    gFlights = {Flight("AC#1", "N1", "50%", "24Hr", "IFR", Legs({"KSFO", "KLAX"}, {"310", "300"}))};
    ASSERT_TRUE(SearchFlights(ModeWrongFlightLevel, {}));
    EXPECT_EQ(Found(), V{0});
    gFlights[0].Legs[0].FlightLevel = "300";
    ASSERT_TRUE(SearchFlights(ModeWrongFlightLevel, {}));
    EXPECT_EQ(Found(), V{});
}

// A hand-edited aircraft file may hold "AC#1" and "ac#1" for two aircraft: each
// flight is judged by the aircraft of its own id, in either order of the file.
TEST_F(FlightSearch, IdsThatDifferOnlyInCaseKeepTheirOwnAircraft) {
    gFLRules = {{0, 99999, 0, 360, 80, 80, 0}, {0, 99999, 0, 360, 120, 120, 0}};
    tFSAircraft jet = Installed("Jet", "Jet Air", 7), prop = Installed("Prop", "Prop Air", 2);
    jet.MinFlightLevel = 100;
    jet.MaxFlightLevel = 400;
    prop.MinFlightLevel = 50;
    prop.MaxFlightLevel = 90;
    gFSAircraft = {jet, prop};
    for (const bool jetFirst : {true, false}) {
        SCOPED_TRACE(jetFirst ? "AC#1 first" : "ac#1 first");
        gPlanAircraft = {{"AC#1", "Jet", "450", 0}, {"ac#1", "Prop", "200", 0}};
        if (!jetFirst) std::swap(gPlanAircraft[0], gPlanAircraft[1]);
        gFlights = {Flight("AC#1", "N1", "50%", "24Hr", "IFR", Legs({"KSFO", "KLAX"}, {"120", "120"})),
                    Flight("ac#1", "N2", "50%", "24Hr", "IFR", Legs({"KSFO", "KLAX"}, {"080", "080"}))};
        ASSERT_TRUE(SearchFlights(ModeWrongFlightLevel, {}));
        EXPECT_EQ(Found(), V{});
        tSearchCriteria prop;
        prop.Airline = "Prop";
        ASSERT_TRUE(SearchFlights(ModeCriteria, prop));
        EXPECT_EQ(Found(), V{1});
    }
}

namespace {

// The report's decision for one flight, worked out leg by leg from the airport
// codes as every other caller measures a single leg.
bool WrongLevelLegByLeg(const tFlight& f, int32_t fsIndex) {
    const auto wrong = [&](const ShortText& from, const tLeg& leg) {
        const int32_t distance = modMath::GetAirportDistance(from, leg.Destination);
        const int32_t course = modMath::GetAirportCourse(from, leg.Destination);
        if (distance == -1 || course == -1) return false;
        const std::optional<int32_t> level = TryParseInt32(leg.FlightLevel);
        if (!level) return true;
        std::string suggestion;
        return !modFlightSim::CheckFlightLevel(f.FlightRules, distance, course, fsIndex, *level, suggestion);
    };
    for (size_t j = 1; j < f.Legs.size(); ++j)
        if (wrong(f.Legs[j - 1].Destination, f.Legs[j])) return true;
    return !f.Legs.empty() && wrong(f.Legs.back().Destination, f.Legs[0]);
}

std::string Coordinate(char positive, char negative, int32_t minutes) {
    const int32_t m = minutes < 0 ? -minutes : minutes;
    return std::string(1, minutes < 0 ? negative : positive) + std::to_string(m / 60) + "* " +
           std::to_string(m % 60) + ".50'";
}

}  // namespace

// The report measures each leg from airports placed once per search; it must
// take the decision the leg-by-leg measure takes on every flight: airports
// around the world, codes written in another case or missing from the plan
// airports, an airport whose position cannot be read, legs between codes
// spelled alike, and rules whose distance and course bounds fall exactly on
// legs of the plan. Without a plan set the distance comes from the scenery
// (where the case of a code counts) and the course from the plan airports.
TEST_F(FlightSearch, WrongLevelReportDecidesAsTheLegByLegMeasure) {
    std::mt19937 rng(4401);
    const auto draw = [&](int32_t lo, int32_t hi) { return std::uniform_int_distribution<int32_t>(lo, hi)(rng); };
    gPlanAirports.clear();
    gSceneryAirports.clear();
    std::vector<std::string> codes;
    for (int i = 0; i < 40; ++i) {
        const std::string code = "Q" + std::string(1, static_cast<char>('A' + i / 26)) +
                                 std::string(1, static_cast<char>('A' + i % 26)) + "X";
        codes.push_back(code);
        const int32_t lat = draw(-70 * 60, 70 * 60), lon = draw(-179 * 60, 179 * 60);
        gPlanAirports.push_back({code, Coordinate('N', 'S', lat), Coordinate('W', 'E', lon), "100"});
        // The scenery knows most of them, a little apart from the plan's place.
        if (i % 5 != 4) {
            tSceneryAirport a = Scenery(code, "Region", "Country");
            a.Latitude = Coordinate('N', 'S', lat + 7);
            a.Longitude = Coordinate('W', 'E', lon);
            gSceneryAirports.push_back(a);
        }
    }
    // Two at one place, one due north of another, one whose position cannot be read.
    gPlanAirports.push_back({"QTWN", gPlanAirports[0].Latitude, gPlanAirports[0].Longitude, "1"});
    gPlanAirports.push_back({"QNTH", "N75* 10.00'", gPlanAirports[1].Longitude, "1"});
    gPlanAirports.push_back({"QBAD", "N47 26", "W122* 18.47'", "1"});
    // Codes too long to be told apart by their packed bytes: looked up by text.
    gPlanAirports.push_back({"QLONGFIELD-NORTH", "N12* 30.00'", "W020* 15.00'", "1"});
    gPlanAirports.push_back({"QLONGFIELD-SOUTH", "S12* 30.00'", "W020* 15.00'", "1"});
    // Codes alike in their first eight bytes.
    gPlanAirports.push_back({"QEIGHTBY-1", "N40* 00.00'", "W100* 00.00'", "1"});
    gPlanAirports.push_back({"QEIGHTBY-22", "S40* 00.00'", "E100* 00.00'", "1"});
    codes.insert(codes.end(), {"QTWN", "QNTH", "QBAD", "QZZZ", "qaax", "Qabx", "QAAX", "QLONGFIELD-NORTH",
                               "qlongfield-north", "QLONGFIELD-SOUTH", "QLONGFIELD-EAST", "QEIGHTBY-1",
                               "QEIGHTBY-22", "QEIGHTBY-2", "qeightby-22"});
    RebuildPlanAirportIndex();
    gSceneryAirportCount = static_cast<int32_t>(gSceneryAirports.size());
    modAFDBGL::BuildSceneryAirportIndex();

    tFSAircraft free = Installed("Free Paint", "Air", 7), narrow = Installed("Narrow Paint", "Air", 5);
    free.MinFlightLevel = free.MaxFlightLevel = -1;
    narrow.MinFlightLevel = 130;
    narrow.MaxFlightLevel = 250;
    gFSAircraft = {free, narrow};
    gPlanAircraft = {{"AC#1", "Free Paint", "450", 0}, {"AC#2", "Narrow Paint", "300", 0}};

    // The flights: 2 to 5 legs through the codes, now and then the same code twice.
    const char* const kRules[] = {"IFR", "VFR", "vfr"};
    gFlights.clear();
    for (int i = 0; i < 400; ++i) {
        std::vector<std::string> stops;
        const int n = draw(2, 5);
        for (int k = 0; k < n; ++k) {
            const std::string& next = codes[static_cast<size_t>(draw(0, static_cast<int32_t>(codes.size()) - 1))];
            stops.push_back(k > 0 && draw(0, 9) == 0 ? stops.back() : next);
        }
        // Every eighth flight flies its stops over and over, as a plan flown day
        // after day does: its legs repeat.
        if (i % 8 == 0)
            for (int round = 0; round < 3; ++round) stops.insert(stops.end(), stops.begin(), stops.begin() + n);
        gFlights.push_back(Flight(i % 2 ? "AC#2" : "ac#1", std::to_string(10000 + i), "50%", "24Hr",
                                  kRules[draw(0, 2)], Legs(stops)));
    }
    // A flight through more airports than a flight's legs are remembered for,
    // and one to and fro between two spellings of one code.
    gFlights.push_back(Flight("ac#1", "N1", "50%", "24Hr", "IFR",
                              Legs(std::vector<std::string>(codes.begin(), codes.begin() + 30))));
    gFlights.push_back(Flight("AC#2", "N2", "50%", "24Hr", "IFR", Legs({"QAAX", "qaax", "QAAX", "qaax", "QBAX"})));
    // Rules whose distance and course bounds are those of legs of the plan, as
    // measured in the case at hand, so that legs lie exactly on every bound;
    // then levels: mostly one the rules allow for the leg, else one step off,
    // one foot off, or no number at all.
    const auto measure = [](const tFlight& f, size_t j, int32_t& d, int32_t& c) {
        d = modMath::GetAirportDistance(DepartureOf(f, j), f.Legs[j].Destination);
        c = modMath::GetAirportCourse(DepartureOf(f, j), f.Legs[j].Destination);
    };
    const auto prepare = [&] {
        std::vector<int32_t> distances, courses;
        for (const tFlight& f : gFlights)
            for (size_t j = 0; j < f.Legs.size(); ++j) {
                int32_t d, c;
                measure(f, j, d, c);
                if (d > 0 && c >= 0) {
                    distances.push_back(d);
                    courses.push_back(c);
                }
            }
        ASSERT_GT(distances.size(), 100u);
        std::sort(distances.begin(), distances.end());
        std::sort(courses.begin(), courses.end());
        const auto at = [](const std::vector<int32_t>& v, int k, int of) { return v[v.size() * k / of]; };
        const int32_t c1 = at(courses, 1, 2);
        gFLRules = {{-1, -1, 0, 359, 30, 90, 10}};
        int32_t from = 0;
        for (int k = 1; k <= 7; ++k) {
            const int32_t to = k == 7 ? 99999 : at(distances, k, 7);
            if (to < from) continue;
            const int32_t lo = 80 + 30 * k, step = k % 3 == 0 ? 0 : 10 * (1 + k % 2);
            gFLRules.push_back({from, to, 0, c1, lo, lo + 120, step});
            gFLRules.push_back({from, to, c1 + 1, 359, lo + 10, lo + 130, step});
            from = to + 1;
        }
        Random::Seed(44);
        for (tFlight& f : gFlights) {
            const int32_t x = f.AircraftId == "AC#2" ? 1 : 0;
            for (size_t j = 0; j < f.Legs.size(); ++j) {
                int32_t d, c;
                measure(f, j, d, c);
                const int32_t level =
                    TryParseInt32(modFlightSim::GetFlightLevel(f.FlightRules, d, c, gFSAircraft[size_t(x)], x, false))
                        .value_or(100);
                const int32_t kind = draw(0, 39);
                f.Legs[j].FlightLevel = kind == 0   ? std::to_string(level + 20)
                                        : kind == 1 ? std::to_string(level + 1)
                                        : kind == 2 ? std::string("FL")
                                                    : modFlightSim::FormatFlightLevel(level, false);
            }
        }
    };

    struct Case {
        const char* name;
        bool planLoaded;
    };
    for (const Case& c : {Case{"plan set loaded", true}, Case{"no plan set: distances from the scenery", false}}) {
        SCOPED_TRACE(c.name);
        gPlanLoaded = c.planLoaded;
        prepare();
        std::vector<int32_t> expected;
        for (size_t i = 0; i < gFlights.size(); ++i)
            if (WrongLevelLegByLeg(gFlights[i], gFlights[i].AircraftId == "AC#2" ? 1 : 0))
                expected.push_back(static_cast<int32_t>(i));
        // The comparison means something: both decisions occur often.
        EXPECT_GT(expected.size(), 40u);
        EXPECT_LT(expected.size(), gFlights.size() - 40);
        ASSERT_TRUE(SearchFlights(ModeWrongFlightLevel, {}));
        EXPECT_EQ(Found(), expected);

        // The print of the listed flights gives each leg the distance of the
        // leg-by-leg measure too.
        std::vector<int32_t> distances, printed;
        for (const tFlight& f : gFlights)
            for (size_t j = 0; j < f.Legs.size(); ++j)
                distances.push_back(modMath::GetAirportDistance(DepartureOf(f, j), f.Legs[j].Destination));
        ASSERT_TRUE(SearchFlights(ModeCriteria, {}));
        std::vector<int32_t> all(gFlights.size());
        for (size_t i = 0; i < all.size(); ++i) all[i] = static_cast<int32_t>(i);
        const std::string text = modFoundOutput::ComposeFoundFlightsPrint(all);
        for (size_t at = text.find("nm "); at != std::string::npos; at = text.find("nm ", at + 1)) {
            const size_t start = text.rfind(' ', at) + 1;
            printed.push_back(TryParseInt32(std::string_view(text).substr(start, at - start)).value_or(-2));
        }
        EXPECT_EQ(printed, distances);
    }
}

TEST_F(FlightSearch, DuplicateKeysLeaveOutMarksAndCase) {
    tFlight a = gFlights[6];
    tFlight b = a;
    b.Registration = "n100qa";
    b.Legs[0].FixedEta = true;
    b.Legs[1].TouchAndGo = true;
    b.Removed = true;
    EXPECT_EQ(DuplicateKey(a), DuplicateKey(b));
    EXPECT_EQ(DuplicateKey(a),
              "ac#2,n100qa,50%,12hr,ifr,08:00:00,09:00:00,300,f,100,ksfo,10:00:00,11:00:00,300,f,101,ksea");
    for (auto change : std::vector<std::function<void(tFlight&)>>{
             [](tFlight& f) { f.Legs[1].FlightLevel = "320"; }, [](tFlight& f) { f.Legs[0].NumberMode = "R"; },
             [](tFlight& f) { f.Legs[1].FlightNumber = "9"; }, [](tFlight& f) { f.Percent = "40%"; },
             [](tFlight& f) { f.Legs.pop_back(); }}) {
        tFlight c = a;
        change(c);
        EXPECT_NE(DuplicateKey(a), DuplicateKey(c));
    }
}

TEST_F(FlightSearch, EverySearchStartsFromAnEmptyResultAndNeverChangesThePlan) {
    const std::vector<tFlight> before = gFlights;
    ASSERT_TRUE(SearchFlights(ModeCriteria, {}));
    EXPECT_EQ(gFoundFlights.size(), 15u);
    ASSERT_TRUE(SearchFlights(ModeUnknownAirports, {}));
    EXPECT_EQ(gFoundFlights.size(), 1u);
    for (size_t i = 0; i < before.size(); ++i) EXPECT_TRUE(PlanFixtures::SameFlight(gFlights[i], before[i])) << i;
}

TEST_F(FlightSearch, ProgressStepsOfEachPreparation) {
    ScriptedUserInterface ui;
    tSearchCriteria c;
    c.Continent = "europe";
    c.Airline = "quell";
    ASSERT_TRUE(SearchFlights(ModeCriteria, c));
    ASSERT_TRUE(SearchFlights(ModeWrongFlightLevel, {}));
    ASSERT_TRUE(SearchFlights(ModeDuplicates, {}));
    EXPECT_EQ(ui.ProgressTexts(),
              (std::vector<std::string>{"Getting Flight Simulator Scenery ...", "Matching Aircraft ...",
                                        "Searching in Flights ...", "Matching Aircraft ...", "Searching in Flights ...",
                                        "Preparing Flights...", "Searching in Flights ..."}));
}

TEST_F(FlightSearch, WithoutSceneryACountryOrContinentSearchEndsWithAnEmptyResult) {
    ScriptedUserInterface ui;
    ASSERT_TRUE(SearchFlights(ModeCriteria, {}));
    ASSERT_FALSE(gFoundFlights.empty());
    gSceneryAirports.clear();
    gSceneryAirportCount = 0;
    gFSVersion = 2;  // no scenery cache in this mode: the loader says so and loads nothing
    ui.ExpectMessage("AFD caching is currently not supported for FS2004. Please use the FS2002 mode to generate the "
                     "AFD cache.");
    tSearchCriteria c;
    c.Country = "germ";
    EXPECT_FALSE(SearchFlights(ModeCriteria, c));
    EXPECT_TRUE(gFoundFlights.empty());
    EXPECT_TRUE(gFoundFlightIndex.empty());
    EXPECT_EQ(gFoundFlightNotes[0], "");
}
