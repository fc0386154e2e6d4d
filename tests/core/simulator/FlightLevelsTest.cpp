/*
 * Tests how a flight level is chosen for a leg. GetFlightLevelBand takes the band from the first
 * rule row that matches the flight rules, distance and course, then narrows it by an aircraft's
 * limits. GetFlightLevel draws a random level from that band or gives text describing it,
 * FormatFlightLevel pads a level, and CheckFlightLevel accepts or refuses a level and returns a
 * suggestion. Rows live in the global gFLRules and aircraft limits in gFSAircraft; the fixture
 * empties both before and after each test so no table carries over. The expected strings are
 * worked out from the rows by hand, and the last test checks that tFLRuleIndex gives the same
 * answers as walking the rows one by one over many edge legs.
 */
#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <random>
#include <set>

#include "ConfigFixture.h"
#include "core/simulator/FlightLevels.h"
#include "core/shell/Services.h"
#include "core/simulator/FSAircraft.h"

using namespace modFlightSim;

namespace {

// Builds an aircraft record that carries only a level floor and ceiling; the tests pass -1 for
// both to mean an aircraft with no limits.
tFSAircraft Limits(int32_t minLevel, int32_t maxLevel) {
    tFSAircraft a;
    a.MinFlightLevel = minLevel;
    a.MaxFlightLevel = maxLevel;
    return a;
}

class FlightLevels : public ::testing::Test {
protected:
    // Seeds Random with a fixed value so the draws in the frequency tests repeat from run to run,
    // and empties both global tables so each test starts with no rows and no aircraft.
    void SetUp() override {
        Random::Seed(42);
        gFLRules.clear();
        gFSAircraft.clear();
    }
    // Empties the globals again so a table installed here does not carry over into later tests.
    void TearDown() override {
        gFLRules.clear();
        gFSAircraft.clear();
    }
    // The stored levels drawn for a leg, over many draws.
    std::map<std::string, int> Draws(std::string_view rules, int32_t distance, int32_t course,
                                     const tFSAircraft& aircraft, int32_t index, int count) {
        std::map<std::string, int> seen;
        // Passing false asks for the stored form, three digits without the FL prefix, and that
        // form is the key counted here.
        for (int i = 0; i < count; ++i) ++seen[GetFlightLevel(rules, distance, course, aircraft, index, false)];
        return seen;
    }
    static std::string Check(int32_t level, int32_t index, int32_t distance = 150, int32_t course = 90,
                             std::string_view rules = "IFR") {
        // The suggestion starts as a marker, so each expected string shows that CheckFlightLevel
        // overwrites it on both outcomes: empty when it accepts, the band text when it refuses.
        std::string suggestion = "untouched";
        const bool ok = CheckFlightLevel(rules, distance, course, index, level, suggestion);
        return (ok ? "ok:" : "no:") + suggestion;
    }
};

// Levels are zero-padded to three digits after any minus sign (-5 gives -005), wider values keep
// all their digits, and true adds the FL prefix.
TEST_F(FlightLevels, FormatWritesAtLeastThreeDigits) {
    EXPECT_EQ(FormatFlightLevel(95, false), "095");
    EXPECT_EQ(FormatFlightLevel(350, true), "FL350");
    EXPECT_EQ(FormatFlightLevel(0, true), "FL000");
    EXPECT_EQ(FormatFlightLevel(1000, false), "1000");
    EXPECT_EQ(FormatFlightLevel(-5, false), "-005");
}

TEST_F(FlightLevels, AircraftWithoutLimitsGetsTheWholeBandOfTheRow) {
    // The row fields are, in order, the distance range, the course range, the level range and the
    // step: here 0-200, 0-359, 100-250, step 20.
    gFLRules = {{0, 200, 0, 359, 100, 250, 20}};
    const tFSAircraft none = Limits(-1, -1);
    const auto seen = Draws("IFR", 150, 90, none, -1, 70000);
    std::set<std::string> levels;
    for (const auto& [level, count] : seen) levels.insert(level);
    // The grid runs from 100 in steps of 20 and stops at 240, since 260 would pass the row's top
    // of 250.
    EXPECT_EQ(levels, (std::set<std::string>{"100", "120", "140", "160", "180", "200", "220", "240"}));
    // k = u * 7 rounded half to even: both ends are half as likely as the levels between.
    EXPECT_LT(seen.at("100"), seen.at("160") * 3 / 4);
    EXPECT_LT(seen.at("240"), seen.at("160") * 3 / 4);
    // With 70000 draws each middle level gets about 10000 and each end about 5000, so the bounds
    // of three quarters and one quarter of the middle count leave wide room either way.
    EXPECT_GT(seen.at("100"), seen.at("160") / 4);
    // The text form shows the lowest and highest grid levels and the step, not the row's own top
    // of 250.
    EXPECT_EQ(GetFlightLevel("IFR", 150, 90, none, -1, true), "FL100-240 +020");

    // A table entry without limits makes Check's index 0 resolve to the same unlimited band.
    gFSAircraft = {Limits(-1, -1)};
    EXPECT_EQ(Check(140, 0), "ok:");
    EXPECT_EQ(Check(100, 0), "ok:");
    EXPECT_EQ(Check(240, 0), "ok:");
    // 150 lies inside the band but off the grid, so it is refused and the band text is suggested.
    EXPECT_EQ(Check(150, 0), "no:FL100-240 +020");
    EXPECT_EQ(Check(250, 0), "no:FL100-240 +020");  // the row's top, but off the grid
    EXPECT_EQ(Check(260, 0), "no:FL100-240 +020");
    EXPECT_EQ(Check(80, 0), "no:FL100-240 +020");
}

TEST_F(FlightLevels, AircraftLimitsNarrowTheBand) {
    gFLRules = {{0, 200, 0, 359, 100, 250, 20}};
    // With a floor of 130 the lowest grid level is 140, the first of 100, 120, 140 not below it;
    // the ceiling 200 is itself on the grid.
    gFSAircraft = {Limits(130, 200)};
    const auto seen = Draws("IFR", 150, 90, gFSAircraft[0], 0, 2000);
    std::set<std::string> levels;
    for (const auto& [level, count] : seen) levels.insert(level);
    EXPECT_EQ(levels, (std::set<std::string>{"140", "160", "180", "200"}));
    // With index 0 the limits come from gFSAircraft[0], and the empty record passed in plays no
    // part.
    EXPECT_EQ(GetFlightLevel("IFR", 150, 90, tFSAircraft{}, 0, true), "FL140-200 +020");
    // The record is used only with index -1.
    EXPECT_EQ(GetFlightLevel("IFR", 150, 90, Limits(130, 200), -1, true), "FL140-200 +020");
    EXPECT_EQ(Check(140, 0), "ok:");
    EXPECT_EQ(Check(120, 0), "no:FL140-200 +020");
    EXPECT_EQ(Check(220, 0), "no:FL140-200 +020");
}

TEST_F(FlightLevels, RowMatchingIsInclusiveAndFirstWins) {
    // Rows 0 and 1 split short legs by course, 0-179 and 180-359; rows 2 and 3 overlap for
    // distances 101-300 and courses 0-90, and row 2 comes first there.
    gFLRules = {{0, 100, 0, 179, 50, 90, 10},
                {0, 100, 180, 359, 60, 100, 20},
                {101, 500, 0, 359, 200, 300, 0},
                {101, 300, 0, 90, 310, 330, 0}};  // narrower but later: never reached before row 2
    const tFSAircraft none = Limits(-1, -1);
    struct Case {
        int32_t Distance, Course;
        const char* Level;
    } cases[] = {{100, 179, "FL050-090 +010"}, {0, 0, "FL050-090 +010"},   {100, 180, "FL060-100 +020"},
                 {100, 359, "FL060-100 +020"}, {101, 0, "FL200"},          {250, 45, "FL200"},
                 {500, 359, "FL200"},          {501, 10, "FL100"},         {50, 360, "FL100"},
                 {-5, 10, "FL100"}};
    // Both ends of each range match; distance 501, course 360 and distance -5 fall outside every
    // row and get the default FL100.
    for (const auto& c : cases)
        EXPECT_EQ(GetFlightLevel("IFR", c.Distance, c.Course, none, -1, true), c.Level) << c.Distance << "/" << c.Course;
    EXPECT_EQ(GetFlightLevel("IFR", 501, 10, none, -1, false), "100");
}

TEST_F(FlightLevels, VfrInCapitalsUsesTheRowsForDistanceMinusOne) {
    // The first row carries distance -1 and is matched only through VFR in capitals, whatever the
    // leg's distance.
    gFLRules = {{-1, -1, 0, 359, 35, 75, 10}, {0, 9999, 0, 359, 200, 300, 10}};
    const tFSAircraft none = Limits(-1, -1);
    EXPECT_EQ(GetFlightLevel("VFR", 400, 90, none, -1, true), "FL035-075 +010");
    // Lower-case vfr is not taken as VFR: the distance 400 finds the second row, just as IFR does.
    EXPECT_EQ(GetFlightLevel("vfr", 400, 90, none, -1, true), "FL200-300 +010");
    EXPECT_EQ(GetFlightLevel("IFR", 400, 90, none, -1, true), "FL200-300 +010");
}

TEST_F(FlightLevels, NoRowsGiveTheDefaultLevel) {
    const tFSAircraft none = Limits(-1, -1);
    EXPECT_EQ(GetFlightLevel("IFR", 150, 90, none, -1, true), "FL100");
    EXPECT_EQ(GetFlightLevel("IFR", 150, 90, none, -1, false), "100");
    gFSAircraft = {none};
    // Without rows the default FL100 is given but never accepted: Check refuses even 100 and
    // suggests the default.
    EXPECT_EQ(Check(100, 0), "no:FL100");
}

// One direct call of GetFlightLevelBand: the rows, the aircraft floor and ceiling, and the band
// expected back.
struct BandCase {
    const char* Name;
    std::vector<tFLRule> Rules;
    int32_t AcMin, AcMax;
    bool Found;
    int32_t Lo, Hi, Step;
};

TEST_F(FlightLevels, BandFollowsTheRowsAndTheAircraft) {
    // In the third case the matching row starts at 300, above the 280 ceiling. Among rows whose
    // course covers 90, whatever their distance, 100-250 and 150-350 can be entered; 150-350 is
    // taken and its top is cut to 280. In the fifth case the floor 101 moves the start along the
    // grid to 120, while the top 250 stays as the row gives it, off the grid. In the seventh case
    // Lo 100 lies above Hi 90.
    const BandCase cases[] = {
        {"row inside the limits", {{0, 999, 0, 359, 100, 250, 10}}, 50, 300, true, 100, 250, 10},
        {"row above the ceiling, floor inside", {{0, 999, 0, 359, 100, 400, 20}}, 80, 300, true, 100, 300, 20},
        {"row starts above the ceiling: the highest reachable row",
         {{0, 500, 0, 359, 300, 450, 10}, {0, 9999, 0, 359, 100, 250, 10}, {600, 9999, 0, 359, 150, 350, 10}},
         100, 280, true, 150, 280, 10},
        {"reachable rows must share the course",
         {{0, 500, 0, 359, 300, 450, 10}, {0, 9999, 0, 359, 100, 250, 10}, {600, 9999, 180, 359, 150, 350, 10}},
         100, 280, true, 100, 250, 10},
        {"grid climbs to the floor", {{0, 999, 0, 359, 100, 250, 20}}, 101, 400, true, 120, 250, 20},
        {"stepless row below the floor falls back to a row above it",
         {{0, 500, 0, 359, 50, 90, 0}, {1000, 2000, 0, 359, 120, 300, 20}}, 100, 400, true, 120, 300, 20},
        {"no row above the floor: the floor itself", {{0, 500, 0, 359, 50, 90, 0}}, 100, 400, true, 100, 90, 0},
        {"no matching row", {{0, 10, 0, 359, 50, 90, 0}}, -1, -1, false, 0, 0, 0},
    };
    for (const auto& c : cases) {
        // The rows are passed as an argument, so the global table plays no part here.
        const tFLBand b = GetFlightLevelBand(c.Rules, "IFR", 150, 90, c.AcMin, c.AcMax);
        EXPECT_EQ(b.Found, c.Found) << c.Name;
        EXPECT_EQ(b.Lo, c.Lo) << c.Name;
        EXPECT_EQ(b.Hi, c.Hi) << c.Name;
        EXPECT_EQ(b.Step, c.Step) << c.Name;
    }
}

// Bands that hold a single level: the level drawn (through the record with
// index -1 and through the installed table), the text shown, and the check
// that takes that level and refuses the next one on.
TEST_F(FlightLevels, BandsOfOneLevelGiveAndAcceptOnlyThatLevel) {
    // Stored is the single level expected, in three-digit form; Refused is a nearby level the
    // check must turn down.
    struct Case {
        const char* Name;
        std::vector<tFLRule> Rules;
        int32_t AcMin, AcMax;
        const char* Stored;
        int32_t Refused;
    };
    // A step of 20 over 100-110 leaves no second grid level, so 110 is refused even though it lies
    // inside the row.
    const Case cases[] = {
        {"a band without steps allows only its lower bound", {{0, 9999, 0, 359, 80, 200, 0}}, -1, -1, "080", 100},
        {"a step wider than the band gives its lower bound", {{0, 9999, 0, 359, 100, 110, 20}}, -1, -1, "100", 110},
        // Row 0 (stepless, below the floor) sends the band to row 1, whose
        // ceiling is out of reach and whose best replacement is row 0 again.
        {"a rule set that would cycle ends at the aircraft floor",
         {{0, 500, 0, 359, 50, 300, 0}, {900, 999, 0, 359, 250, 260, 10}}, 100, 200, "100", 120},
        {"a negative step counts as no step", {{0, 500, 0, 359, 100, 300, -20}}, -1, -1, "100", 120},
        // With a floor above the row's lower bound the climb would never end.
        {"a negative step below the aircraft floor gives the floor", {{0, 500, 0, 359, 100, 300, -20}}, 150, 250,
         "150", 170},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Name);
        gFLRules = c.Rules;
        gFSAircraft = {Limits(c.AcMin, c.AcMax)};
        const std::string shown = std::string("FL") + c.Stored;
        // The level is asked for through the record with index -1 and then through table entry 0
        // with an empty record, and both must give the same result.
        EXPECT_EQ(GetFlightLevel("IFR", 150, 90, Limits(c.AcMin, c.AcMax), -1, false), c.Stored);
        EXPECT_EQ(GetFlightLevel("IFR", 150, 90, tFSAircraft{}, 0, false), c.Stored);
        // A band of one level is shown as that level alone, with no range or step.
        EXPECT_EQ(GetFlightLevel("IFR", 150, 90, tFSAircraft{}, 0, true), shown);
        const tFLBand b = GetFlightLevelBand(gFLRules, "IFR", 150, 90, c.AcMin, c.AcMax);
        EXPECT_TRUE(b.Found);
        EXPECT_EQ(b.Lo, std::stoi(c.Stored));
        EXPECT_EQ(Check(std::stoi(c.Stored), 0), "ok:");
        // The refused level gets the single level as its suggestion, not a range.
        EXPECT_EQ(Check(c.Refused, 0), "no:" + shown);
    }
}

TEST_F(FlightLevels, EveryRuleSetEndsWithTheFloorRespected) {
    // A fixed seed keeps the 3000 generated rule sets the same on every run.
    std::mt19937 rng(7);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    for (int set = 0; set < 3000; ++set) {
        std::vector<tFLRule> rules(static_cast<size_t>(pick(1, 6)));
        for (auto& r : rules) {
            r.MinDistance = pick(-1, 300);
            // Distance ranges may come out inverted by up to 50 and level ranges by up to 100, so
            // rows that hold nothing are generated too.
            r.MaxDistance = r.MinDistance + pick(-50, 600);
            r.MinCourse = pick(0, 200);
            r.MaxCourse = r.MinCourse + pick(-20, 200);
            r.MinLevel = pick(0, 300);
            r.MaxLevel = r.MinLevel + pick(-100, 250);
            // Integer division truncates toward zero, giving steps from -30 to 40 in tens: -25
            // gives -20 and -9 gives 0.
            r.LevelStep = pick(-30, 40) / 10 * 10;
        }
        // About one aircraft in four has no limits (-1, -1); in every other case the ceiling is at
        // or above the floor.
        const int32_t acMin = pick(0, 3) == 0 ? -1 : pick(0, 350);
        const int32_t acMax = acMin < 0 ? -1 : acMin + pick(0, 200);
        const tFLBand b = GetFlightLevelBand(rules, "IFR", pick(0, 700), pick(0, 359), acMin, acMax);
        // Whatever rows are generated, a found band never starts below the floor and never has a
        // negative step; if the band search did not end for some set, this test would not finish.
        if (b.Found) {
            EXPECT_GE(b.Lo, acMin) << set;
            EXPECT_GE(b.Step, 0) << set;
        }
    }
}

TEST_F(FlightLevels, AnAircraftIndexOutsideTheTableMeansNoLimits) {
    gFLRules = {{0, 200, 0, 359, 100, 250, 20}};
    gFSAircraft = {Limits(130, 200)};
    const tFSAircraft ignored = Limits(130, 200);
    // The table has one entry, so each of these indices lies outside it, and neither that entry's
    // 130-200 nor the record passed in narrows the band.
    for (int32_t index : {1, 5, -2, 1000000}) {
        EXPECT_EQ(GetFlightLevel("IFR", 150, 90, ignored, index, true), "FL100-240 +020") << index;
        EXPECT_EQ(Check(100, index), "ok:") << index;
        EXPECT_EQ(Check(150, index), "no:FL100-240 +020") << index;
    }
    // Once the table is emptied, 0 is outside it too, and -1 in the check likewise means no
    // limits.
    gFSAircraft.clear();
    EXPECT_EQ(Check(100, 0), "ok:");
    EXPECT_EQ(Check(100, -1), "ok:");
}

TEST_F(FlightLevels, ShippedRulesGiveOddLevelsEastAndEvenLevelsWest) {
    // The shipped configuration is copied into place so the bands below come from the rules as
    // shipped.
    ProgramFolder folder;
    folder.CopyShipped();
    ASSERT_TRUE(modConfig::LoadFlightLevelCfg());
    struct Case {
        const char* Rules;
        int32_t Distance, Course, AcMin, AcMax;
        const char* Band;
    } cases[] = {
        {"IFR", 80, 90, -1, -1, "FL050-110 +020"},
        {"IFR", 80, 270, -1, -1, "FL060-120 +020"},
        {"IFR", 300, 90, -1, -1, "FL190-350 +020"},
        {"IFR", 300, 270, -1, -1, "FL200-360 +020"},
        {"VFR", 300, 90, -1, -1, "FL035-115 +020"},
        {"VFR", 300, 200, -1, -1, "FL045-105 +020"},
        {"IFR", 600, 90, 250, 410, "FL290-410 +020"},
        {"IFR", 600, 270, 250, 390, "FL300-380 +020"},  // the grid stays on even levels
        // A small aircraft on a long leg: the highest band it can enter on that course.
        {"IFR", 600, 90, 30, 100, "FL035-095 +020"},
    };
    // In the last case the row for distance 600 and course 90 starts at 290, out of reach of the
    // ceiling 100. The band used starts at 35 and its top is cut to 100, so the grid 35, 55, 75,
    // 95 is shown as FL035-095.
    for (const auto& c : cases)
        EXPECT_EQ(GetFlightLevel(c.Rules, c.Distance, c.Course, Limits(c.AcMin, c.AcMax), -1, true), c.Band)
            << c.Rules << " " << c.Distance << "/" << c.Course;
}

// The index asked for legs on, beside and between the bounds of every row, for
// aircraft of several limits in turn (and back), gives the band and the
// decision the rows give when walked one by one; so does a table of so many
// rows that the index asks them one by one itself.
TEST_F(FlightLevels, TheRuleIndexGivesWhatTheRowsGive) {
    // A fixed seed keeps the random sets and legs the same on every run.
    std::mt19937 rng(4402);
    const auto pick = [&](int32_t lo, int32_t hi) { return std::uniform_int_distribution<int32_t>(lo, hi)(rng); };
    std::vector<std::vector<tFLRule>> sets = {
        // As shipped.
        {{-1, -1, 0, 179, 35, 115, 20},
         {-1, -1, 180, 359, 45, 105, 20},
         {0, 100, 0, 179, 50, 110, 20},
         {0, 100, 180, 359, 60, 120, 20},
         {101, 250, 0, 179, 110, 230, 20},
         {101, 250, 180, 359, 100, 240, 20},
         {251, 500, 0, 179, 190, 350, 20},
         {251, 500, 180, 359, 200, 360, 20},
         {501, 99999, 0, 179, 290, 410, 20},
         {501, 99999, 180, 359, 300, 400, 20}},
        // Bounds at the ends of the number range, a row that holds nothing, a
        // negative step, a stepless row.
        {{INT32_MIN, INT32_MAX, INT32_MIN, 90, 10, 50, 10},
         {200, 100, 0, 359, 100, 300, 20},
         {0, INT32_MAX, 91, INT32_MAX, 200, 400, -10},
         {-1, -1, 0, 359, 20, 20, 0}},
        {},
    };
    for (int set = 0; set < 40; ++set) {
        std::vector<tFLRule> rules(static_cast<size_t>(pick(1, 8)));
        for (auto& r : rules) {
            r.MinDistance = pick(-1, 300);
            r.MaxDistance = r.MinDistance + pick(-50, 600);
            r.MinCourse = pick(-10, 200);
            r.MaxCourse = r.MinCourse + pick(-20, 200);
            r.MinLevel = pick(0, 300);
            r.MaxLevel = r.MinLevel + pick(-100, 250);
            r.LevelStep = pick(-30, 40) / 10 * 10;
        }
        sets.push_back(rules);
    }
    // Too many distinct bounds for the index's tables.
    std::vector<tFLRule> many;
    // Row k covers distances 3k to 3k+1 and courses k to k+180, with the step cycling through 0,
    // 10 and 20.
    for (int32_t k = 0; k < 400; ++k) many.push_back({k * 3, k * 3 + 1, k, k + 180, 100 + k % 50, 300, 10 * (k % 3)});
    sets.push_back(many);

    // {300, 200} has its floor above its ceiling and {0, 0} allows a single level; {100, 250}
    // appears again at the end, so the index is asked once more for limits it held before.
    const std::vector<tFLLimits> limits = {{-1, -1}, {-1, 150}, {100, 250}, {100, 180},
                                           {0, 0},   {300, 200}, {100, 250}};
    gFSAircraft.clear();
    // Entry x of the aircraft table holds limits[x], so CheckFlightLevel with index x sees the
    // same limits as the index does.
    for (const tFLLimits& l : limits) gFSAircraft.push_back(Limits(l.Min, l.Max));
    size_t compared = 0;
    for (size_t set = 0; set < sets.size(); ++set) {
        gFLRules = sets[set];
        std::vector<int32_t> distances = {-1, 0, 1, INT32_MIN, INT32_MAX, 99999};
        std::vector<int32_t> courses = {-1, 0, 179, 180, 359, 360, INT32_MIN, INT32_MAX};
        // The neighbours of a bound are formed in 64 bits and dropped when they fall outside
        // int32, so bounds at INT32_MIN and INT32_MAX cannot overflow.
        const auto around = [](std::vector<int32_t>& v, int32_t x) {
            for (const int64_t y : {int64_t{x} - 1, int64_t{x}, int64_t{x} + 1})
                if (y >= INT32_MIN && y <= INT32_MAX) v.push_back(static_cast<int32_t>(y));
        };
        // A large table: the bounds of some rows only.
        for (size_t r = 0; r < gFLRules.size(); r += gFLRules.size() > 50 ? 37 : 1) {
            around(distances, gFLRules[r].MinDistance);
            around(distances, gFLRules[r].MaxDistance);
            around(courses, gFLRules[r].MinCourse);
            around(courses, gFLRules[r].MaxCourse);
        }
        for (int k = 0; k < 5; ++k) {
            distances.push_back(pick(0, 1000));
            courses.push_back(pick(0, 359));
        }
        // The index is built once per rule set; only its limits change in the loop below.
        tFLRuleIndex index(gFLRules);
        for (size_t x = 0; x < limits.size(); ++x) {
            index.SetLimits(limits[x]);
            // Setting the same limits twice must leave every answer unchanged.
            index.SetLimits(limits[x]);
            // The three spellings cover the VFR-only rows, which only capitals reach, and the
            // lower-case form, which does not reach them.
            for (const char* flightRules : {"IFR", "VFR", "vfr"})
                for (const int32_t d : distances)
                    for (const int32_t c : courses) {
                        const tFLBand want =
                            GetFlightLevelBand(gFLRules, flightRules, d, c, limits[x].Min, limits[x].Max);
                        const tFLBand got = index.Band(flightRules, d, c);
                        ASSERT_EQ(got.Found, want.Found) << set << " " << flightRules << " " << d << "/" << c;
                        ASSERT_EQ(got.Lo, want.Lo) << set << " " << flightRules << " " << d << "/" << c;
                        ASSERT_EQ(got.Hi, want.Hi) << set << " " << flightRules << " " << d << "/" << c;
                        ASSERT_EQ(got.Step, want.Step) << set << " " << flightRules << " " << d << "/" << c;
                        ++compared;
                        // Only every fifth band comparison also checks levels, which keeps the
                        // number of checks down while the bands are still compared on every leg.
                        if (compared % 5 != 0) continue;
                        // The levels tried sit around the expected band: its start, one step up,
                        // its top, just below, above, and zero. The sums are formed in 64 bits and
                        // skipped when they fall outside int32.
                        for (const int64_t level : {int64_t{want.Lo}, int64_t{want.Lo} + want.Step, int64_t{want.Hi},
                                                    int64_t{want.Lo} - 1, int64_t{want.Hi} + 10, int64_t{0}}) {
                            if (level < INT32_MIN || level > INT32_MAX) continue;
                            const int32_t l = static_cast<int32_t>(level);
                            std::string suggestion;
                            // Allows must agree with CheckFlightLevel given table entry x; the
                            // suggestion is not compared.
                            ASSERT_EQ(index.Allows(flightRules, d, c, l),
                                      CheckFlightLevel(flightRules, d, c, static_cast<int32_t>(x), l, suggestion))
                                << set << " " << flightRules << " " << d << "/" << c << " level " << l;
                        }
                    }
        }
    }
    // Confirms that the nested loops really compared a large number of legs.
    EXPECT_GT(compared, 100000u);
}

}  // namespace
