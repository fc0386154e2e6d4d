/*
 * Tests the shuffle command, which picks an airline location rule for each flight, assigns an
 * aircraft and a new tail number, plans airline shares and writes logs. Each test sets the shared
 * globals (the airline config through AirlineConfig, gFSAircraft, gFlights and option flags) on a
 * Fixture. It then runs either modShuffle::RunShuffleCommand or a single modTraffic step, and
 * reads back the global location tables, the flights, Shuffle.log or the result log. A
 * ScriptedUserInterface is created before each command run so the command's closing message is
 * matched against the expected text.
 */
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string_view>

#include "ShuffleWorld.h"

using namespace ShuffleWorld;

namespace {

// The location field of the first flight line of Shuffle.log.
std::string ServingLocation(const std::string& log) {
    const std::vector<std::string> lines = Lines(log);
    if (lines.size() < 15) return "<no flight line>";
    const std::string& line = lines[14];
    // Fields 1 to 9 carry no "/"; the location may.
    size_t pos = 0;
    // Each find starts one past the last '/', so after nine hits pos sits on the ninth '/'; e.g.
    // "a/b/c/d/e/f/g/h/i/Europe/Germany/Frankfurt" yields "Europe/Germany/Frankfurt", keeping the
    // slashes inside the location.
    for (int i = 0; i < 9 && pos != std::string::npos; ++i) pos = line.find('/', pos + 1);
    return pos == std::string::npos ? "<none>" : line.substr(pos + 1);
}

// Adds the global count to every entry of the five level tables, so a flight counted at exactly
// one location makes the total 1.
int32_t TotalOfAllLocations() {
    int32_t total = gAirlineGlobal.TotalFlights;
    for (const auto* table : {&gAirlineRegions, &gAirlineCountries, &gAirlineStates, &gAirlineCities, &gAirlineAirports})
        for (const tAirlineLocation& l : *table) total += l.TotalFlights;
    return total;
}

// The global location is in none of the level tables, so it is matched by name first; the tables
// are then searched from regions down to airports with a case-sensitive compare, and the first hit
// wins.
const tAirlineLocation* LocationNamed(const std::string& name) {
    if (name == "Global") return &gAirlineGlobal;
    for (const auto* table : {&gAirlineRegions, &gAirlineCountries, &gAirlineStates, &gAirlineCities, &gAirlineAirports})
        for (const tAirlineLocation& l : *table)
            if (l.Name == name) return &l;
    // nullptr lets the caller's ASSERT_NE stop the test before dereferencing.
    return nullptr;
}

// --- The rule cascade ---------------------------------------------------------

struct CascadeCase {
    // Used as the generated test name.
    const char* name;
    // Airline config text in the bracketed-section format that AirlineConfig loads.
    const char* config;
    const char* away;  // the flight flies EDDF -> away -> EDDF
    // Copied into ShuffleRequest::CheckVisitedAirports.
    bool visited;
    const char* airline;  // of the one installed aircraft
    // Expected location field of the flight line, or "No Airline" when no rule should count the
    // flight.
    const char* servedBy;
};

class RuleCascade : public Fixture, public ::testing::WithParamInterface<CascadeCase> {};

TEST_P(RuleCascade, TheFirstRuleThatFitsServesTheFlight) {
    const CascadeCase& c = GetParam();
    // Each case loads its own config, aircraft and flight, so no rule or count carries over from
    // an earlier case.
    AirlineConfig(c.config);
    gFSAircraft = {Aircraft("Jet One", c.airline)};
    gFlights = {RoundTrip("N1", "EDDF", c.away)};
    ScriptedUserInterface ui;
    ui.ExpectMessage("0 flights removed from Flightplan. 1 flight remaining.");
    modShuffle::ShuffleRequest request = AllTicked();
    request.CheckVisitedAirports = c.visited;
    modShuffle::RunShuffleCommand(request);

    EXPECT_EQ(ServingLocation(ShuffleLogText()), c.servedBy);
    // Even the "No Airline" case, whose aircraft has an empty airline, keeps the flight and gives
    // it AC#1.
    EXPECT_EQ(gFlights[0].AircraftId, "AC#1");
    if (std::string(c.servedBy) == "No Airline") {
        // With no serving rule no location counts the flight.
        EXPECT_EQ(TotalOfAllLocations(), 0);
        return;
    }
    const tAirlineLocation* location = LocationNamed(c.servedBy);
    ASSERT_NE(location, nullptr);
    // The serving location, its first airline and the grand total must each count the one flight,
    // so no other location counted it too.
    EXPECT_EQ(location->TotalFlights, 1);
    EXPECT_EQ(location->Airlines.at(0).FlightCount, 1);
    EXPECT_EQ(TotalOfAllLocations(), 1);
}

// --- A rule's airline name against the aircraft's atc_airline ------------------

// The rule's name and the aircraft's airline are both read up to a first "("
// or ";" (a note), so a rule can name an aircraft whose airline holds one, and
// the rules of today keep naming whom they named.
class AirlineNames : public Fixture {};

TEST_F(AirlineNames, ARuleNamesTheAircraftWhoseAirlineReadsAsItsName) {
    struct Case {
        const char* rule;
        const char* airline;
        bool served;
    };
    // The name before the "," is the rule's airline. "(Cargo) Express" and "Express" differ
    // because one is read as the text before its "(" and the other is not, and "Example Air" does
    // not serve "Example Airways": a shared prefix is not enough.
    const Case cases[] = {
        {"Example Air (Cargo),100", "Example Air (Cargo)", true},
        {"Example Air (Cargo),100", "example air (cargo)", true},
        {"Example Air (Cargo),100", "Example Air", true},
        {"Example Air,100", "Example Air (Cargo)", true},
        {"Example Air (Cargo),100", "Example Air (Pax)", true},
        {"Example Air ; home carrier,100", "Example Air", true},
        {"Example Air,100", "Example Air", true},
        {"Air;Line,100", "Air;Line", true},
        {"Air,100", "Air;Line", true},
        {"Air;Line,100", "Air", true},
        {"(Cargo) Express,100", "(Cargo) Express", true},
        {"(Cargo) Express,100", "Express", false},
        {"Example Air,100", "Example Airways", false},
        {"Example Air (Cargo),100", "Example", false},
        {"Other Air,100", "Example Air (Cargo)", false},
        {"Other Air,100", "Air;Line", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.rule) + " / " + c.airline);
        // Each case gets a one-rule global config, so the rule is always entry 0 of
        // gAirlineGlobal.Airlines.
        AirlineConfig(std::string("[GLOBAL]\n") + c.rule + "\n");
        gFSAircraft = {Aircraft("Jet One", c.airline)};
        gFlights = {RoundTrip("N1", "EDDF", "EDDH")};
        ScriptedUserInterface ui;
        // An unserved aircraft removes its only flight, and the message names the aircraft and its
        // airline as written.
        ui.ExpectMessage(c.served ? "0 flights removed from Flightplan. 1 flight remaining."
                                  : "1 flight removed from Flightplan. 0 flights remaining. 1 ticked aircraft served "
                                    "no flight because no airline rule names its airline. It is 'Jet One', "
                                    "airline '" + std::string(c.airline) + "'.");
        const modShuffle::ShuffleResult result = modShuffle::RunShuffleCommand(AllTicked());
        // Checked inside the loop so a missing message is reported against the case named by
        // SCOPED_TRACE.
        ui.VerifyAllMet();
        EXPECT_EQ(result.AircraftWithoutRule.size(), c.served ? 0u : 1u);
        // An unserved flight stays in gFlights but is marked Removed.
        EXPECT_EQ(gFlights[0].Removed, !c.served);
        EXPECT_EQ(gAirlineGlobal.Airlines.at(0).FlightCount, c.served ? 1 : 0);
    }
}

// Names ExAir at every level from global down to EDDF; the Airport case shows that the departure
// airport's own rule wins over all wider ones.
const char* const kEveryLevel =
    "[GLOBAL]\nExAir\n[REGION:Europe]\nExAir\n[COUNTRY:Europe/Germany]\nExAir\n"
    "[STATE:Europe/Germany/Hessen]\nExAir\n[CITY:Europe/Germany/Frankfurt]\nExAir\n[AIRPORT:EDDF]\nExAir\n";

// The cases trace the order: home airport, city, state, other airports in the home country,
// country, the visited airport when CheckVisitedAirports is set, region, global. Country beats the
// visited LFPG, LFPG beats the region only when visiting is on, and the reported name keeps the
// config's spelling ("europe").
INSTANTIATE_TEST_SUITE_P(
    Rules, RuleCascade,
    ::testing::Values(
        CascadeCase{"Airport", kEveryLevel, "EDDM", true, "ExAir", "EDDF"},
        CascadeCase{"City", "[GLOBAL]\nExAir\n[CITY:Europe/Germany/Frankfurt]\nExAir\n", "EDDM", true, "ExAir",
                    "Europe/Germany/Frankfurt"},
        CascadeCase{"CityAnyCase", "[city:EUROPE/germany/FRANKFURT]\nexair\n", "EDDM", true, "ExAir",
                    "EUROPE/germany/FRANKFURT"},
        CascadeCase{"State", "[STATE:Europe/Germany/Hessen]\nExAir\n[COUNTRY:Europe/Germany]\nExAir\n", "EDDM", true,
                    "ExAir", "Europe/Germany/Hessen"},
        // Every airport in Germany: the next airport's own rules come before the country's.
        CascadeCase{"SameCountryRetry", "[COUNTRY:Europe/Germany]\nExAir\n[AIRPORT:EDDM]\nExAir\n", "EDDM", false,
                    "ExAir", "EDDM"},
        CascadeCase{"Country", "[COUNTRY:Europe/Germany]\nExAir\n[AIRPORT:LFPG]\nExAir\n", "LFPG", true, "ExAir",
                    "Europe/Germany"},
        CascadeCase{"VisitedAirport", "[REGION:Europe]\nExAir\n[AIRPORT:LFPG]\nExAir\n", "LFPG", true, "ExAir",
                    "LFPG"},
        CascadeCase{"RegionWithoutVisited", "[REGION:europe]\nExAir\n[AIRPORT:LFPG]\nExAir\n", "LFPG", false,
                    "ExAir", "europe"},
        CascadeCase{"Global", "[GLOBAL]\nExAir\n[AIRPORT:LFPG]\nOther\n", "LFPG", true, "ExAir", "Global"},
        CascadeCase{"NoAirline", "[GLOBAL]\nExAir\n", "EDDM", true, "", "No Airline"},
        // Names are compared trimmed and without regard to case.
        CascadeCase{"TrimmedAirlineNames", "[GLOBAL]\nExample Air (EXA),100\n", "EDDM", true, "  example AIR ",
                    "Global"}),
    [](const ::testing::TestParamInfo<CascadeCase>& info) { return std::string(info.param.name); });

// --- Tail numbers ---------------------------------------------------------------

struct TailCase {
    const char* name;
    const char* config;
    const char* airline;
    bool removeMinus;
    // The expected pattern: '#' matches one digit, '@' one capital letter, any other character
    // only itself.
    const char* shape;  // of the new tail number: "#" a digit, "@" a capital letter, else itself
};

// Compares position by position, so "D-1234" fits "D-####" while "D-12A4" and "D-123" do not.
bool HasShape(std::string_view text, std::string_view shape) {
    if (text.size() != shape.size()) return false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const bool fits = shape[i] == '#'   ? c >= '0' && c <= '9'
                          : shape[i] == '@' ? c >= 'A' && c <= 'Z'
                                            : c == shape[i];
        if (!fits) return false;
    }
    return true;
}

class TailSource : public Fixture, public ::testing::WithParamInterface<TailCase> {};

TEST_P(TailSource, TheServingRuleDecidesThePatterns) {
    const TailCase& c = GetParam();
    AirlineConfig(c.config);
    gFSAircraft = {Aircraft("Jet One", c.airline)};
    // OLD1 is the registration a run must keep when no pattern applies.
    gFlights = {RoundTrip("OLD1", "EDDF", "LFPG")};
    ScriptedUserInterface ui;
    ui.ExpectMessage("0 flights removed from Flightplan. 1 flight remaining.");
    modShuffle::ShuffleRequest request = AllTicked();
    request.RemoveMinus = c.removeMinus;
    modShuffle::RunShuffleCommand(request);
    // The registration is read back after the run so a kept old tail can be told apart from a new
    // one.
    const std::string tail = gFlights[0].Registration.str();
    EXPECT_TRUE(HasShape(tail, c.shape)) << tail << " is not of the shape " << c.shape;
}

// Lines starting with "#" hold patterns. The serving rule's patterns are used even when wider ones
// exist, and a pattern letter such as 'd' comes out as 'D'. If the serving rule has none, the old
// tail stays. With no airline, patterns come from a location rule naming nobody, with global as
// the last fallback.
INSTANTIATE_TEST_SUITE_P(
    Tails, TailSource,
    ::testing::Values(TailCase{"OwnPatterns", "[GLOBAL]\n#G-....\n[AIRPORT:EDDF]\n#d-!!!!\nExAir\n", "ExAir", false,
                               "D-####"},
                      TailCase{"RemoveMinus", "[AIRPORT:EDDF]\n#D-!!-.\nExAir\n", "ExAir", true, "D##@"},
                      TailCase{"NoPatternsKeepsTheOld", "[GLOBAL]\n#G-....\n[AIRPORT:EDDF]\nExAir\n", "ExAir", false,
                               "OLD1"},
                      // No airline: the city's patterns replace the airport's.
                      TailCase{"NoAirlineTakesTheCityPatterns",
                               "[GLOBAL]\n#GL-!!\n[AIRPORT:EDDF]\n#AP-!!\nNobody\n[CITY:Europe/Germany/Frankfurt]\n"
                               "#CT-!!\nNobody\n",
                               "", false, "CT-##"},
                      TailCase{"NoAirlineTakesTheAirportPatternsBeforeTheRegion",
                               "[GLOBAL]\n#GL-!!\n[AIRPORT:EDDF]\n#AP-!!\nNobody\n[REGION:Europe]\n#RG-!!\nNobody\n",
                               "", false, "AP-##"},
                      TailCase{"NoAirlineFallsBackToGlobal", "[GLOBAL]\n#GL-!!\n", "", false, "GL-##"},
                      TailCase{"NoAirlineWithoutAnyPatternsKeepsTheOld", "[GLOBAL]\nExAir\n", "", false, "OLD1"}),
    [](const ::testing::TestParamInfo<TailCase>& info) { return std::string(info.param.name); });

class TailNumber : public Fixture {};

TEST_F(TailNumber, PatternCharactersBecomeDigitsAndLetters) {
    // Empty stays empty, and a pattern with no placeholder characters is copied as it is.
    EXPECT_EQ(modTraffic::MakeRandomTailNumber(""), "");
    EXPECT_EQ(modTraffic::MakeRandomTailNumber("AB-12"), "AB-12");
    // gRemoveMinus is global, so it is set back to false before the random part.
    gRemoveMinus = true;
    EXPECT_EQ(modTraffic::MakeRandomTailNumber("AB-12"), "AB12");
    gRemoveMinus = false;
    std::set<char> digits, letters, either;
    // 2000 draws make it very likely that every digit, letter or digit-or-letter shows up, and the
    // set bounds then show the exact ranges that '!', '.' and '?' produce.
    for (int i = 0; i < 2000; ++i) {
        const std::string t = modTraffic::MakeRandomTailNumber("!.?");
        ASSERT_EQ(t.size(), 3u);
        digits.insert(t[0]);
        letters.insert(t[1]);
        either.insert(t[2]);
    }
    EXPECT_EQ(digits.size(), 10u);
    EXPECT_EQ(*digits.begin(), '0');
    EXPECT_EQ(*digits.rbegin(), '9');
    EXPECT_EQ(letters.size(), 26u);
    EXPECT_EQ(*letters.begin(), 'A');
    EXPECT_EQ(*letters.rbegin(), 'Z');
    EXPECT_EQ(either.size(), 36u);
}

// Reseeding before the reference draw and before each call makes the function's single draw equal
// r. Commas separate patterns, and with two of them r <= 0.5 picks the first.
TEST_F(TailNumber, OneDrawChoosesThePattern) {
    for (uint64_t seed = 1; seed <= 40; ++seed) {
        Random::Seed(seed);
        const double r = Random::Rnd();
        Random::Seed(seed);
        EXPECT_EQ(modTraffic::MakeRandomTailNumber("FIRST,SECOND"), r <= 0.5 ? "FIRST" : "SECOND");
        Random::Seed(seed);
        // An empty pattern between commas gives an empty tail number.
        EXPECT_EQ(modTraffic::MakeRandomTailNumber(",ONLY"), r <= 0.5 ? "" : "ONLY");
        Random::Seed(seed);
        // With one pattern the result does not depend on the draw.
        EXPECT_EQ(modTraffic::MakeRandomTailNumber("ONE"), "ONE");
    }
}

// --- Planned shares ---------------------------------------------------------------

struct ShareCase {
    const char* name;
    // -1 marks an airline without a configured percent.
    std::vector<int32_t> configured;
    // Whether the airline's pool gets one aircraft entry.
    std::vector<bool> hasAircraft;
    std::vector<int32_t> planned;
    // ConfiguredPercent after PlanShares, which may reopen a share to -1.
    std::vector<int32_t> configuredAfter;
};

// PlanShares works only on the location passed in, so no Fixture globals are needed.
class PlannedShares : public ::testing::TestWithParam<ShareCase> {};

TEST_P(PlannedShares, FollowTheConfiguredPercentAndThePools) {
    const ShareCase& c = GetParam();
    modTraffic::tShuffleLocation location;
    for (size_t i = 0; i < c.configured.size(); ++i) {
        modTraffic::tShuffleAirline a;
        a.ConfiguredPercent = c.configured[i];
        // A stale value shows whether PlanShares overwrites the plan or leaves it.
        a.PlannedPercent = 7;  // from an earlier run
        if (c.hasAircraft[i]) a.Aircraft.push_back({0, 0, 0, {}});
        location.Airlines.push_back(a);
    }
    modTraffic::PlanShares(location);
    std::vector<int32_t> planned, configured;
    for (const auto& a : location.Airlines) {
        planned.push_back(a.PlannedPercent);
        configured.push_back(a.ConfiguredPercent);
    }
    EXPECT_EQ(planned, c.planned);
    EXPECT_EQ(configured, c.configuredAfter);
}

// Worked cases: {50,30} leaves 20, split 10 each, giving 60/40. In {70,50,-1} the 50 overruns 100,
// so it is reopened and the two open airlines split the remaining 30 into 15/15. An airline
// without aircraft plans 0 and is reopened, and the other takes all 100. Three open shares get
// 100/3 = 33 each, losing 1. An explicit 0 stays 0 while the open one gets 50. With no aircraft
// anywhere the old plan of 7 stays.
INSTANTIATE_TEST_SUITE_P(
    Shares, PlannedShares,
    ::testing::Values(ShareCase{"TwoFixedShareTheRest", {50, 30}, {true, true}, {60, 40}, {50, 30}},
                      ShareCase{"OverHundredIsOpened", {70, 50, -1}, {true, true, true}, {70, 15, 15}, {70, -1, -1}},
                      ShareCase{"WithoutAircraftPlansNothing", {40, 40}, {true, false}, {100, 0}, {40, -1}},
                      ShareCase{"ThreeOpenLoseTheRest", {-1, -1, -1}, {true, true, true}, {33, 33, 33}, {-1, -1, -1}},
                      ShareCase{"ExplicitZeroIsOpenButPlansZero", {0, -1}, {true, true}, {0, 50}, {0, -1}},
                      ShareCase{"NoAircraftKeepsThePlan", {30, -1}, {false, false}, {7, 7}, {-1, -1}}),
    [](const ::testing::TestParamInfo<ShareCase>& info) { return std::string(info.param.name); });

class SharesAcrossRuns : public Fixture {};

// Two runs show that the second plans from the configured 50 again, not from the 15 planned in the
// first run.
TEST_F(SharesAcrossRuns, TheConfiguredPercentIsNeverOverwritten) {
    AirlineConfig("[GLOBAL]\nA,70\nB,50\nC\n");
    gFSAircraft = {Aircraft("Jet A", "A"), Aircraft("Jet B", "B"), Aircraft("Jet C", "C")};
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        gFlights = {RoundTrip("N1", "EDDF", "EDDM")};
        ScriptedUserInterface ui;
        ui.ExpectMessage("0 flights removed from Flightplan. 1 flight remaining.");
        modShuffle::RunShuffleCommand(AllTicked());
        EXPECT_EQ(gAirlineGlobal.Airlines[0].PlannedPercent, 70);
        EXPECT_EQ(gAirlineGlobal.Airlines[1].PlannedPercent, 15);
        EXPECT_EQ(gAirlineGlobal.Airlines[2].PlannedPercent, 15);
        // Percent holds the configured value in the global table, while the planned value sits
        // beside it.
        EXPECT_EQ(gAirlineGlobal.Airlines[1].Percent, 50);
    }
}

// --- The aircraft choice -----------------------------------------------------------

class AircraftChoice : public Fixture {
protected:
    void SetUp() override {
        Fixture::SetUp();
        gFSAircraft = {Aircraft("X", "ExAir")};
        // One plan aircraft, AC#1, flying type X with a use count of 0.
        run.PlanAircraft = {{"AC#1", "X", "240", 0}};
        // One open airline planned at 100 with no flights yet; its single pool entry points at
        // plan aircraft 0.
        entries = {modTraffic::tShuffleAirline{"ExAir", -1, 100, 0, {{0, 0, 0, {}}}}};
        flight = RoundTrip("N1", "EDDF", "EDDM");
        limits = {250, 500, 200, 100};  // highest level, longest leg, lowest level, shortest leg
        // Runway length, parking radius and surface word the airports ask for.
        needs = {6000, 30, "HARD"};
    }
    bool Choose() {
        // Works on the fixture's members, so a test changes one member and then calls this.
        return modTraffic::AssignAircraftToFlight(run, flight, entries, 0, limits, needs, nullptr, false);
    }
    modTraffic::tShuffleRun run;
    std::vector<modTraffic::tShuffleAirline> entries;
    tFlight flight;
    modTraffic::tFlightLimits limits;
    modTraffic::tAirportNeeds needs;
};

// Each case changes one aircraft limit from the wide defaults. An aircraft passes when its lowest
// and highest levels fit 200..250, its range covers the 100 and 500 NM legs, and its runway and
// parking needs are at most 6000 and 30. Its surface list must contain HARD in any letter case.
// With gCheckFL set, levels are not compared.
TEST_F(AircraftChoice, TheClassLimitsPassAtTheirBoundaries) {
    struct Case {
        const char* name;
        std::function<void(tFSAircraft&)> set;
        bool checkFL;
        bool fits;
    };
    const std::vector<Case> cases = {
        {"wide limits", [](tFSAircraft&) {}, false, true},
        {"lowest level equal", [](tFSAircraft& x) { x.MinFlightLevel = 200; }, false, true},
        {"lowest level below", [](tFSAircraft& x) { x.MinFlightLevel = 201; }, false, false},
        {"levels ignored when corrected", [](tFSAircraft& x) { x.MinFlightLevel = 201; }, true, true},
        {"highest level equal", [](tFSAircraft& x) { x.MaxFlightLevel = 250; }, false, true},
        {"highest level above", [](tFSAircraft& x) { x.MaxFlightLevel = 249; }, false, false},
        {"shortest leg equal", [](tFSAircraft& x) { x.MinRange = 100; }, true, true},
        {"shortest leg too short", [](tFSAircraft& x) { x.MinRange = 101; }, true, false},
        {"longest leg equal", [](tFSAircraft& x) { x.MaxRange = 500; }, true, true},
        {"longest leg too long", [](tFSAircraft& x) { x.MaxRange = 499; }, true, false},
        {"runway equal", [](tFSAircraft& x) { x.RunwayLength = 6000; }, true, true},
        {"runway too short", [](tFSAircraft& x) { x.RunwayLength = 6001; }, true, false},
        {"parking equal", [](tFSAircraft& x) { x.MinParkingRadius = 30; }, true, true},
        {"parking too small", [](tFSAircraft& x) { x.MinParkingRadius = 31; }, true, false},
        {"surface in any case", [](tFSAircraft& x) { x.RunwayTypes = "soft,hard"; }, true, true},
        {"surface not accepted", [](tFSAircraft& x) { x.RunwayTypes = "SOFT,WATER"; }, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Aircraft, flight and airline count are rebuilt per case so one case's assignment cannot
        // affect the next.
        gFSAircraft = {Aircraft("X", "ExAir")};
        c.set(gFSAircraft[0]);
        gCheckFL = c.checkFL;
        flight = RoundTrip("N1", "EDDF", "EDDM");
        entries[0].FlightCount = 0;
        EXPECT_EQ(Choose(), c.fits);
        // A failed choice leaves the AircraftId that RoundTrip gave the flight.
        EXPECT_EQ(flight.AircraftId, c.fits ? "AC#1" : "AC#9");
        EXPECT_EQ(entries[0].FlightCount, c.fits ? 1 : 0);
    }
}

TEST_F(AircraftChoice, APoolAircraftThatIsNoPlanAircraftServesNothing) {
    // Index 5 is past the single plan aircraft, so the pool entry points at nothing, and the
    // flight, the airline count and the use count all stay as they were.
    entries[0].Aircraft[0].PlanAircraft = 5;
    const tFlight before = flight;
    EXPECT_FALSE(Choose());
    EXPECT_TRUE(PlanFixtures::SameFlight(flight, before));
    EXPECT_EQ(entries[0].FlightCount, 0);
    EXPECT_EQ(run.PlanAircraft[0].UseCount, 0);
}

// A, planned 0 with one flight, is over its plan, so across 20 seeds only B (AC#2) is chosen. Once
// B is also planned 0, both are over plan and one draw picks between them, with r <= 0.5 choosing
// A.
TEST_F(AircraftChoice, AnAirlineOverItsPlanGivesWayToOneBelow) {
    gFSAircraft = {Aircraft("X", "A"), Aircraft("Y", "B")};
    run.PlanAircraft = {{"AC#1", "X", "240", 0}, {"AC#2", "Y", "240", 0}};
    std::set<std::string> chosen;
    for (uint64_t seed = 1; seed <= 20; ++seed) {
        Random::Seed(seed);
        // A planned 0 with one flight of one: over plan; B at plan.
        entries = {modTraffic::tShuffleAirline{"A", -1, 0, 1, {{0, 0, 0, {}}}},
                   modTraffic::tShuffleAirline{"B", -1, 100, 0, {{1, 1, 0, {}}}}};
        flight = RoundTrip("N1", "EDDF", "EDDM");
        ASSERT_TRUE(modTraffic::AssignAircraftToFlight(run, flight, entries, 1, limits, needs, nullptr, false));
        chosen.insert(flight.AircraftId.str());
        // Both over plan: the draw runs over both.
        entries[1].PlannedPercent = 0;
        flight = RoundTrip("N1", "EDDF", "EDDM");
        Random::Seed(seed);
        const double r = Random::Rnd();
        Random::Seed(seed);
        ASSERT_TRUE(modTraffic::AssignAircraftToFlight(run, flight, entries, 1, limits, needs, nullptr, false));
        EXPECT_EQ(flight.AircraftId, r <= 0.5 ? "AC#1" : "AC#2");
    }
    EXPECT_EQ(chosen, std::set<std::string>{"AC#2"});
}

// Only with gChangeIFRVFR on does class 7 turn VFR into IFR with number mode F. Classes 2 and 3
// keep VFR, in any case, with mode R, while an IFR flight or the option off leaves mode X.
TEST_F(AircraftChoice, FlightRulesFollowTheClass) {
    struct Case {
        int32_t classIndex;
        const char* rules;
        bool option;
        const char* rulesAfter;
        const char* mode;
    };
    for (const Case& c : {Case{7, "VFR", true, "IFR", "F"}, Case{3, "VFR", true, "VFR", "R"},
                          Case{2, "vfr", true, "vfr", "R"}, Case{3, "IFR", true, "IFR", "X"},
                          Case{7, "VFR", false, "VFR", "X"}}) {
        SCOPED_TRACE(std::to_string(c.classIndex) + c.rules);
        gChangeIFRVFR = c.option;
        tFlight f = RoundTrip("N1", "EDDF", "EDDM", c.rules);
        // Every leg starts at mode X so a changed mode shows that SetFlightRules wrote it.
        for (tLeg& leg : f.Legs) leg.NumberMode = "X";
        tFSAircraft a = Aircraft("A", "", c.classIndex);
        modTraffic::SetFlightRules(a, f);
        EXPECT_EQ(f.FlightRules, c.rulesAfter);
        for (const tLeg& leg : f.Legs) EXPECT_EQ(leg.NumberMode, c.mode);
    }
}

TEST_F(AircraftChoice, ArrivalsFollowTheCruiseSpeedAndLevelsTheRules) {
    gCheckFL = false;
    flight.Legs[0].FlightLevel = "777";
    // With gCheckFL off the level is left alone, even one as high as 777.
    modTraffic::AdjustFlightLevel(flight, gFSAircraft[0]);
    EXPECT_EQ(flight.Legs[0].FlightLevel, "777");
    modTraffic::AdjustFlightTime(flight, 0);  // no speed: arrival = departure
    EXPECT_EQ(flight.Legs[0].ArrivalTime, "08:00:00");
    EXPECT_EQ(flight.Legs[1].ArrivalTime, "10:00:00");
    // The first leg is 60 NM, so at 60 kt it takes 1 h, plus 15 min, and the 08:00 departure
    // arrives at 09:15.
    modTraffic::AdjustFlightTime(flight, 60);  // 60 NM at 60 kt + 15 min
    EXPECT_EQ(flight.Legs[0].ArrivalTime, "09:15:00");
    gCheckFL = true;
    gFSAircraft[0].MaxFlightLevel = 140;
    // Levels are chosen at random, so 20 rounds check that each result is 100, 120 or 140 under
    // the 140 ceiling.
    for (int i = 0; i < 20; ++i) {
        modTraffic::AdjustFlightLevel(flight, gFSAircraft[0]);
        for (const tLeg& leg : flight.Legs) EXPECT_TRUE(leg.FlightLevel == "100" || leg.FlightLevel == "120" ||
                                                        leg.FlightLevel == "140")
                                                << leg.FlightLevel;
    }
}

// Leg distances run from each airport to the next and from the last back to the first, so EDDF,
// EDDH, EDDF, LFPG yields four legs, the longest being LFPG to EDDH at 300.
TEST_F(AircraftChoice, TheFlightMeasureWalksTheCircleOfLegs) {
    tFlight f = RoundTrip("N1", "EDDF", "EDDH");
    f.Legs.push_back(Leg("12:00:00", "13:00:00", "090", "13", "LFPG"));  // EDDF -> EDDH -> EDDF -> LFPG
    const modTraffic::tFlightLimits l = modTraffic::GetFlightLimits(f);
    EXPECT_EQ(l.LowestLevel, 90);
    EXPECT_EQ(l.HighestLevel, 200);
    EXPECT_EQ(l.ShortestLeg, 120);
    EXPECT_EQ(l.LongestLeg, 300);  // LFPG -> EDDH closes the circle
    // A single leg has no pair of airports, so both leg bounds are 0.
    tFlight one = Flight("AC#1", "N", "50%", "24Hr", "IFR", {Leg("08:00:00", "09:00:00", "150", "1", "EDDF")});
    const modTraffic::tFlightLimits o = modTraffic::GetFlightLimits(one);
    EXPECT_EQ(o.ShortestLeg, 0);
    EXPECT_EQ(o.LongestLeg, 0);
}

// The needs take the smallest longest runway and the smallest parking radius among the listed
// airports, and -1 entries are skipped; a list of only -1 yields zero runway and parking.
TEST_F(AircraftChoice, TheAirportNeedsComeFromTheKnownAirports) {
    gSceneryAirports[0].LongestRunway2 = 5000;
    gSceneryAirports[1].RunwaySurface1 = 2;
    gSceneryAirports[1].MaxParkingRadius = 25;
    const modTraffic::tAirportNeeds n = modTraffic::GetAirportNeeds({0, 1, -1});
    EXPECT_EQ(n.Runway, 5000);
    EXPECT_EQ(n.Parking, 25);
    EXPECT_EQ(n.SurfaceWord, "SOFT");
    const modTraffic::tAirportNeeds none = modTraffic::GetAirportNeeds({-1});
    EXPECT_EQ(none.Runway, 0);
    EXPECT_EQ(none.Parking, 0);
    EXPECT_EQ(none.SurfaceWord, "1");
}

}  // namespace

namespace {

class ResultLog : public Fixture {};

// Achieved percent is an airline's flights over the location total, with two decimals: 1/3 gives
// 33.33 and 2/3 gives 66.67.
TEST_F(ResultLog, AchievedSharesHaveTwoDecimalsAndANewRunReplacesTheFile) {
    gFSAircraft = {Aircraft("Jet A", "A")};
    modTraffic::tShuffleRun run;
    run.Global.Name = "Global";
    run.Global.TotalFlights = 3;
    run.Global.Airlines = {modTraffic::tShuffleAirline{"A", -1, 50, 1, {{0, 0, 1, {}}}},
                           modTraffic::tShuffleAirline{"B", -1, 50, 2, {}}};
    ASSERT_TRUE(modTraffic::WriteShuffleResultLog(gPlanPath, run));
    const std::vector<std::string> first = Lines(ResultLogText());
    // 7 lines of the empty no-airline pool, 7 of the location, 10 and 9 of its airlines.
    ASSERT_EQ(first.size(), 33u);
    EXPECT_EQ(first[18], "\tAchieved Percent: 33.33");
    EXPECT_EQ(first[20], "\t\tJet A: 1 flights");
    EXPECT_EQ(first[28], "\tAchieved Percent: 66.67");
    EXPECT_EQ(first[29], "\tAircraft (0):");
    // A 66-character dashed line separates the entries.
    EXPECT_EQ(first[30], "\t" + std::string(66, '-'));

    // Dropping B and zeroing the total must shrink the file from 33 to 24 lines, showing the file
    // is replaced, not appended to, and that a zero total prints 0.
    run.Global.Airlines.pop_back();
    run.Global.TotalFlights = 0;
    ASSERT_TRUE(modTraffic::WriteShuffleResultLog(gPlanPath, run));
    const std::vector<std::string> second = Lines(ResultLogText());
    ASSERT_EQ(second.size(), 24u);
    EXPECT_EQ(second[18], "\tAchieved Percent: 0");
}

}  // namespace
