#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>

#include "AircraftFixtures.h"
#include "FileAttributes.h"
#include "ShuffleWorld.h"
#include "core/model/ClassTable.h"
#include "core/model/PlanFiles.h"
#include "core/simulator/AirportDistance.h"
#include "core/util/FileFaults.h"
#include "core/util/FileStatus.h"
#include "core/util/PathText.h"

using namespace ShuffleWorld;
namespace fs = std::filesystem;

namespace {

const std::string D(66, '-');
const std::string kRule = ";" + std::string(81, '-');

// Airline rules at the global level, for Germany, and at Hamburg.
const char* const kGoldenConfig =
    "[GLOBAL]\n"
    "#GL-AAA\n"
    "Global Air,100\n"
    "[COUNTRY:Europe/Germany]\n"
    "Example Air (EXA),60\n"
    "Other Air,30\n"
    "[AIRPORT:EDDH]\n"
    "#D-HAM\n"
    "Example Air\n";

class ShuffleCommand : public Fixture {
protected:
    // Three installed aircraft: a jet of Example Air that needs FL100 or more, a
    // prop without airline whose title holds "(", a global jet that needs a
    // longer runway than any airport has.
    void GoldenWorld() {
        AirlineConfig(kGoldenConfig);
        gFSAircraft = {Aircraft("Jet One", "Example Air", 7, 360), Aircraft("Prop (Float)", "", 3, 120),
                       Aircraft("Global Jet", "Global Air", 8, 480)};
        gFSAircraft[0].MinFlightLevel = 100;
        gFSAircraft[1].MaxRange = 100;
        gFSAircraft[1].RunwayTypes = "WATER,HARD";
        gFSAircraft[2].RunwayLength = 9000;
        tFlight removedBefore = RoundTrip("F6REG", "EDDF", "EDDM");
        removedBefore.Removed = true;
        tFlight low = RoundTrip("F4REG", "EDDF", "EDDM", "VFR");
        low.Legs[0].FlightLevel = "050";
        low.Legs[1].FlightLevel = "060";
        tFlight tooFar = RoundTrip("F5REG", "EDDF", "EDDH");
        tooFar.Legs[0].FlightLevel = "050";
        tooFar.Legs[1].FlightLevel = "050";
        gFlights = {RoundTrip("F1REG", "EDDF", "EDDH"), RoundTrip("F2REG", "EDDF", "LFPG", "VFR"),
                    RoundTrip("F3REG", "ZZZZ", "EDDF"), low, tooFar, removedBefore};
    }
    modShuffle::ShuffleRequest GoldenRequest() const {
        modShuffle::ShuffleRequest request = AllTicked();
        request.CheckFL = false;
        return request;
    }
};

TEST_F(ShuffleCommand, GoldenRunWritesBothLogsAndChangesThePlan) {
    GoldenWorld();
    ScriptedUserInterface ui;
    ui.ExpectMessageStyle("2 flights removed from Flightplan. 3 flights remaining.", 32, MsgResult::vbOK);
    int refreshed = 0;
    modShuffle::ShuffleRequest request = GoldenRequest();
    request.RefreshViews = [&] { ++refreshed; };
    const modShuffle::ShuffleResult result = modShuffle::RunShuffleCommand(request);

    EXPECT_EQ(result.Status, modShuffle::ShuffleStatus::Ok);
    EXPECT_EQ(result.Removed, 2);
    EXPECT_EQ(result.Remaining, 3);
    EXPECT_TRUE(result.PlanChanged);
    EXPECT_TRUE(result.UndoTaken);
    EXPECT_EQ(refreshed, 1);
    EXPECT_TRUE(gPlanModified);
    EXPECT_EQ(ui.ProgressTexts(),
              (std::vector<std::string>{"Creating Aircraft list ...", "Rearranging AI Traffic ...",
                                        "Getting Flight Simulator Scenery ...", "Matching Aircraft ...",
                                        "Preparing Cache ...", "Rearranging Flightplan ...", "Cleaning Cache ...",
                                        "Refreshing ..."}));
    EXPECT_FALSE(ui.ProgressOpen());
    EXPECT_TRUE(ui.DisabledWindows().empty());

    std::vector<std::string> expected = {kRule,
                                         ";------------------------------- K L O D  L O G ----------------------------------",
                                         kRule,
                                         ";Format:",
                                         ";  Airline / Aircraft Title / Aircraft Class / UI Manufacture / UI Type",
                                         ";  Runway: Min. Runway Length / Min. Parking Radius / Min. Runway Surface",
                                         ";      (only added if no aircraft could be found)",
                                         ";  Aircraft Number / Tail Number / IFR-VFR / Departure ICAO / Destination ICAO /",
                                         ";      Min. Flight Level / Max. Flight Level / Min. Distance / Max. Distance /",
                                         ";      Location (Region, Country, State, City, Airport)",
                                         ";",
                                         kRule,
                                         "",
                                         // All airports in Germany: Hamburg's airport rule (its patterns) after Frankfurt's none.
                                         "Example Air/Jet One/Large Jet/Maker/Type Jet One",
                                         "AC#1/D-HAM/IFR/EDDF/EDDH/200/200/180/180/EDDH",
                                         "",
                                         // Paris is abroad: Germany's country rule; VFR becomes IFR for a jet.
                                         "Example Air/Jet One/Large Jet/Maker/Type Jet One",
                                         "AC#1/F2REG/IFR/EDDF/LFPG/200/200/120/120/Europe/Germany",
                                         "",
                                         "ICAO ZZZZ unknown. Please check your Airport configuration.",
                                         "NO AIRCRAFT/F3REG/IFR/ZZZZ/EDDF/200/200/180/180",
                                         "",
                                         // Too low for the jet, runway too short for the global jet: no airline, GLOBAL patterns.
                                         "No Airline/Prop (Float)/Mid Prop/Maker/Type Prop (Float)",
                                         "AC#2/GL-AAA/VFR/EDDF/EDDM/50/60/60/60/No Airline",
                                         "",
                                         "Runway: 8000/40/HARD",
                                         "NO AIRCRAFT/F5REG/IFR/EDDF/EDDH/50/50/180/180",
                                         ""};
    EXPECT_EQ(Lines(ShuffleLogText()), expected);
    std::string joined;
    for (const std::string& line : expected) joined += line + "\r\n";
    EXPECT_EQ(ShuffleLogText(), joined);

    const std::vector<std::string> result_log = {
        D, "No Airline: ", "Total flights: 1", "\tAircraft (1):", "\t\tProp (Float): 1 flights", "\t" + D, "", "",
        D, "Region: Global", "Airlines: 1", "Total flights: 0", D, "", "",
        "\t" + D, "\tAirline: Global Air", "\tTotal flights: 0", "\tPlaned Percent: 100", "\tAchieved Percent: 0",
        "\tAircraft (1):", "\t\tGlobal Jet: 0 flights", "\t" + D, "", "",
        D, "Country: Europe/Germany", "Airlines: 2", "Total flights: 1", D, "", "",
        "\t" + D, "\tAirline: Example Air ", "\tTotal flights: 1", "\tPlaned Percent: 100",
        "\tAchieved Percent: 100.00", "\tAircraft (1):", "\t\tJet One: 1 flights", "\t" + D, "", "",
        "\t" + D, "\tAirline: Other Air", "\tTotal flights: 0", "\tPlaned Percent: 0", "\tAchieved Percent: 0.00",
        "\tAircraft (0):", "\t" + D, "", "",
        D, "Airport: EDDH", "Airlines: 1", "Total flights: 1", D, "", "",
        "\t" + D, "\tAirline: Example Air", "\tTotal flights: 1", "\tPlaned Percent: 100",
        "\tAchieved Percent: 100.00", "\tAircraft (1):", "\t\tJet One: 1 flights", "\t" + D, "", ""};
    EXPECT_EQ(Lines(ResultLogText()), result_log);

    // The plan: new ids, tails, rules, modes and arrivals; levels kept (option off).
    ASSERT_EQ(gPlanAircraft.size(), 3u);
    EXPECT_EQ(gPlanAircraft[0].AircraftId, "AC#1");
    EXPECT_EQ(gPlanAircraft[0].Title, "Jet One");
    EXPECT_EQ(gPlanAircraft[0].CruiseSpeed, "360");
    EXPECT_EQ(gPlanAircraft[0].UseCount, 2);
    EXPECT_EQ(gPlanAircraft[1].Title, "Prop (Float)");
    EXPECT_EQ(gPlanAircraft[1].UseCount, 1);
    EXPECT_EQ(gPlanAircraft[2].AircraftId, "AC#3");
    EXPECT_EQ(gPlanAircraft[2].UseCount, 0);

    const tFlight& f1 = gFlights[0];
    EXPECT_EQ(f1.AircraftId, "AC#1");
    EXPECT_EQ(f1.Registration, "D-HAM");
    EXPECT_EQ(f1.Legs[0].ArrivalTime, "08:45:00");  // 180 NM at 360 kt + 15 min
    EXPECT_EQ(f1.Legs[1].ArrivalTime, "10:45:00");
    EXPECT_EQ(f1.Legs[0].FlightLevel, "200");
    const tFlight& f2 = gFlights[1];
    EXPECT_EQ(f2.FlightRules, "IFR");
    EXPECT_EQ(f2.Registration, "F2REG");  // the country has no patterns
    EXPECT_EQ(f2.Legs[0].NumberMode, "F");
    EXPECT_EQ(f2.Legs[1].ArrivalTime, "10:35:00");
    EXPECT_TRUE(gFlights[2].Removed);
    EXPECT_EQ(gFlights[2].AircraftId, "AC#9");
    const tFlight& f4 = gFlights[3];
    EXPECT_EQ(f4.AircraftId, "AC#2");
    EXPECT_EQ(f4.FlightRules, "VFR");
    EXPECT_EQ(f4.Legs[0].NumberMode, "R");
    EXPECT_EQ(f4.Legs[1].NumberMode, "R");
    EXPECT_EQ(f4.Legs[0].ArrivalTime, "08:45:00");  // 60 NM at 120 kt + 15 min
    EXPECT_TRUE(gFlights[4].Removed);
    EXPECT_TRUE(PlanFixtures::SameFlight(gFlights[5], modUndo::UndoFlights()[5]));

    // Counters stay in the airline tables; the configured shares stay as read.
    EXPECT_EQ(gAirlineAirports[0].TotalFlights, 1);
    EXPECT_EQ(gAirlineCountries[0].TotalFlights, 1);
    EXPECT_EQ(gAirlineCountries[0].Airlines[0].FlightCount, 1);
    EXPECT_EQ(gAirlineCountries[0].Airlines[0].PlannedPercent, 100);
    EXPECT_EQ(gAirlineCountries[0].Airlines[1].Percent, 30);
    // The undo copy is the plan before the run.
    EXPECT_EQ(modUndo::UndoAircraft().size(), 1u);
    EXPECT_EQ(modUndo::UndoFlights()[0].AircraftId, "AC#9");
}

TEST_F(ShuffleCommand, WithDebugOffNoLogIsWritten) {
    GoldenWorld();
    gDebugOn = false;
    ScriptedUserInterface ui;
    ui.ExpectMessage("2 flights removed from Flightplan. 3 flights remaining.");
    modShuffle::RunShuffleCommand(GoldenRequest());
    EXPECT_FALSE(FileExists(plans / "Shuffle.log"));
    EXPECT_FALSE(FileExists(plans / "Shuffle Result.log"));
}

// The logs beside a plan marked read-only take its read bits but stay
// writable by their owner: the next shuffle with Debug on writes them again.
TEST_F(ShuffleCommand, LogsBesideAReadOnlyPlanAreWrittenAgainByTheNextShuffle) {
    const fs::path planFile = plans.Write("FlightPlans_T.txt", "");
    const fs::perms readOnly = fs::perms::owner_read | fs::perms::group_read;
    FileAttributes::SetBits(planFile, readOnly);
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        GoldenWorld();
        gDebugOn = true;
        ScriptedUserInterface ui;
        ui.ExpectMessage("2 flights removed from Flightplan. 3 flights remaining.");
        modShuffle::RunShuffleCommand(GoldenRequest());
        ui.VerifyAllMet();
        for (const char* log : {"Shuffle.log", "Shuffle Result.log"}) {
            SCOPED_TRACE(log);
            EXPECT_NE(plans.Read(log), "");
            EXPECT_EQ(FileAttributes::BitsOf(plans / log), readOnly | fs::perms::owner_write);
        }
    }
}

// Logs left in another case (a set copied from Windows) are the ones
// rewritten: no second file beside them.
TEST_F(ShuffleCommand, LogsInAnotherCaseAreRewrittenInTheirOwnSpelling) {
    GoldenWorld();
    plans.Write("shuffle.LOG", "old");
    plans.Write("shuffle result.log", "old");
    ScriptedUserInterface ui;
    ui.ExpectMessage("2 flights removed from Flightplan. 3 flights remaining.");
    modShuffle::RunShuffleCommand(GoldenRequest());
    std::vector<std::string> logs;
    for (const auto& e : std::filesystem::directory_iterator(plans.Path()))
        if (e.path().extension() == ".log" || e.path().extension() == ".LOG") logs.push_back(e.path().filename().string());
    std::sort(logs.begin(), logs.end());
    EXPECT_EQ(logs, (std::vector<std::string>{"shuffle result.log", "shuffle.LOG"}));
    EXPECT_NE(plans.Read("shuffle.LOG"), "old");
    EXPECT_NE(plans.Read("shuffle result.log"), "old");
}

TEST_F(ShuffleCommand, AllRemovedBeforeWritesOnlyTheHeader) {
    GoldenWorld();
    for (tFlight& f : gFlights) f.Removed = true;
    ScriptedUserInterface ui;
    ui.ExpectMessage("0 flights removed from Flightplan. 0 flights remaining.");
    modShuffle::RunShuffleCommand(GoldenRequest());
    EXPECT_EQ(Lines(ShuffleLogText()).size(), 13u);
}

TEST_F(ShuffleCommand, NothingTickedRemovesEveryFlightNotYetRemoved) {
    GoldenWorld();
    ScriptedUserInterface ui;
    ui.ExpectMessage("5 flights removed from Flightplan. 0 flights remaining.");
    modShuffle::ShuffleRequest request = GoldenRequest();
    request.TickedAircraft.clear();
    const modShuffle::ShuffleResult result = modShuffle::RunShuffleCommand(request);
    EXPECT_EQ(result.Removed, 5);
    EXPECT_TRUE(gPlanAircraft.empty());
    for (const tFlight& f : gFlights) EXPECT_TRUE(f.Removed);
}

// The message adds how many flights now depart before they arrive (the new
// arrival times follow the aircraft's speed, the departures stay) and how many
// ticked aircraft no airline rule names; a count of 0 adds nothing. The flights
// leave 08:00 and 10:00 for 180 nm (EDDH) or 60 nm (EDDM): at 100 kt the first
// leg to EDDH lands 10:03, at 30 kt the one to EDDM lands 10:15.
TEST_F(ShuffleCommand, TheMessageCountsFlightsDepartingBeforeTheyArriveAndAircraftNoRuleNames) {
    struct Case {
        const char* what;
        std::vector<tFSAircraft> aircraft;
        int32_t departBeforeArriving;
        int32_t withoutRule;
        std::string message;
    };
    const std::string base = "0 flights removed from Flightplan. 2 flights remaining.";
    const Case cases[] = {
        {"fast enough, every airline named", {Aircraft("Jet", "Global Air", 7, 240), Aircraft("Free", "", 3, 240)}, 0, 0,
         base},
        {"one leg lands after the next departure", {Aircraft("Slow", "Global Air", 3, 100)}, 1, 0,
         base + " 1 flight now departs before it arrives (see Tools > Analyze > Incorrect Flight Times)."},
        {"both flights", {Aircraft("Slower", "global air ", 2, 30)}, 2, 0,
         base + " 2 flights now depart before they arrive (see Tools > Analyze > Incorrect Flight Times)."},
        {"one airline no rule names", {Aircraft("Jet", "Global Air", 7, 240), Aircraft("Stray", "Nobody Air", 7, 240)},
         0, 1,
         base + " 1 ticked aircraft served no flight because no airline rule names its airline. It is 'Stray', "
                "airline 'Nobody Air'."},
        {"both counts",
         {Aircraft("Slower", "Global Air", 2, 30), Aircraft("Stray", "Nobody Air"), Aircraft("Lost", "Lost Air"),
          Aircraft("Free", "")},
         2, 2,
         base + " 2 flights now depart before they arrive (see Tools > Analyze > Incorrect Flight Times). 2 ticked "
                "aircraft served no flight because no airline rule names their airline. They are 'Stray', airline "
                "'Nobody Air'; 'Lost', airline 'Lost Air'."},
    };
    AirlineConfig("[GLOBAL]\nGlobal Air,100\n");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        gFSAircraft = c.aircraft;
        // A flight removed before the run keeps its impossible times and is not counted.
        tFlight removedBefore = RoundTrip("R1", "EDDF", "EDDH");
        removedBefore.Legs[1].DepartureTime = "08:30:00";
        removedBefore.Removed = true;
        gFlights = {RoundTrip("F1", "EDDF", "EDDH"), RoundTrip("F2", "EDDF", "EDDM"), removedBefore};
        ScriptedUserInterface ui;
        ui.ExpectMessageStyle(c.message, MsgStyle::vbOKOnly | MsgStyle::vbQuestion, MsgResult::vbOK);
        const modShuffle::ShuffleResult result = modShuffle::RunShuffleCommand(AllTicked());
        ui.VerifyAllMet();
        EXPECT_EQ(result.DepartBeforeArriving, c.departBeforeArriving);
        EXPECT_EQ(result.AircraftWithoutRule.size(), static_cast<size_t>(c.withoutRule));
        // The shuffle keeps departures: the computed times are kept as they are.
        EXPECT_EQ(gFlights[0].Legs[0].DepartureTime, "08:00:00");
        EXPECT_EQ(gFlights[0].Legs[1].DepartureTime, "10:00:00");
    }
}

// The ticked aircraft that no airline rule names are named after their count,
// each title with its airline as the aircraft writes it, in tick order: the
// first five, then how many more. Aircraft without an airline serve the flights
// no rule can and are not among them.
TEST_F(ShuffleCommand, TheMessageNamesTheTickedAircraftNoAirlineRuleNames) {
    struct Case {
        const char* what;
        std::vector<tFSAircraft> stray;  // ticked after "Jet" of "Global Air"
        std::vector<std::string> titles;
        std::string named;
    };
    const Case cases[] = {
        {"none: every airline named or none written", {Aircraft("Free", "")}, {}, ""},
        {"one", {Aircraft("Stray", "Nobody Air")}, {"Stray"},
         " 1 ticked aircraft served no flight because no airline rule names its airline. It is 'Stray', airline "
         "'Nobody Air'."},
        {"several, an airline with blanks at its ends, one without airline",
         {Aircraft("Stray", "Nobody Air"), Aircraft("Free", ""), Aircraft("Lost (Winglets)", " Lost Air ")},
         {"Stray", "Lost (Winglets)"},
         " 2 ticked aircraft served no flight because no airline rule names their airline. They are 'Stray', airline "
         "'Nobody Air'; 'Lost (Winglets)', airline 'Lost Air'."},
        {"more than five",
         {Aircraft("S1", "A1"), Aircraft("S2", "A2"), Aircraft("S3", "A3"), Aircraft("S4", "A4"),
          Aircraft("S5", "A5"), Aircraft("S6", "A6"), Aircraft("S7", "A7")},
         {"S1", "S2", "S3", "S4", "S5", "S6", "S7"},
         " 7 ticked aircraft served no flight because no airline rule names their airline. They are 'S1', airline "
         "'A1'; 'S2', airline 'A2'; 'S3', airline 'A3'; 'S4', airline 'A4'; 'S5', airline 'A5'; and 2 more."},
    };
    AirlineConfig("[GLOBAL]\nGlobal Air,100\n");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        gFSAircraft = {Aircraft("Jet", "Global Air")};
        gFSAircraft.insert(gFSAircraft.end(), c.stray.begin(), c.stray.end());
        gFlights = {RoundTrip("F1", "EDDF", "EDDH")};
        ScriptedUserInterface ui;
        ui.ExpectMessage("0 flights removed from Flightplan. 1 flight remaining." + c.named);
        const modShuffle::ShuffleResult result = modShuffle::RunShuffleCommand(AllTicked());
        ui.VerifyAllMet();
        std::vector<std::string> titles;
        for (const modTraffic::tAircraftWithoutRule& a : result.AircraftWithoutRule) titles.push_back(a.Title);
        EXPECT_EQ(titles, c.titles);
        // Jet, the only aircraft a rule names, flew the flight.
        ASSERT_FALSE(gPlanAircraft.empty());
        EXPECT_EQ(gFlights[0].AircraftId.str(), gPlanAircraft[0].AircraftId);
        EXPECT_EQ(gPlanAircraft[0].Title, "Jet");
    }
}

TEST_F(ShuffleCommand, AnUnknownVisitedAirportRemovesTheFlightOnlyWithTheOption) {
    AirlineConfig("[GLOBAL]\nExample Air\n");
    gFSAircraft = {Aircraft("Jet One", "Example Air")};
    gFSAircraft[0].MinRange = -1;  // the unknown airport's legs measure -1
    for (const bool visited : {true, false}) {
        SCOPED_TRACE(visited);
        // QQQQ is neither a scenery nor a plan airport.
        gFlights = {RoundTrip("N1", "EDDF", "QQQQ")};
        ScriptedUserInterface ui;
        ui.ExpectMessage(visited ? "1 flight removed from Flightplan. 0 flights remaining."
                                 : "0 flights removed from Flightplan. 1 flight remaining.");
        modShuffle::ShuffleRequest request = AllTicked();
        request.CheckVisitedAirports = visited;
        modShuffle::RunShuffleCommand(request);
        EXPECT_EQ(gFlights[0].Removed, visited);
        const std::vector<std::string> lines = Lines(ShuffleLogText());
        ASSERT_GE(lines.size(), 15u);
        EXPECT_EQ(lines[13], visited ? "ICAO QQQQ unknown. Please check your Airport configuration."
                                     : "Example Air/Jet One/Large Jet/Maker/Type Jet One");
        // The unknown airport's leg measures -1.
        EXPECT_EQ(lines[14], visited ? "NO AIRCRAFT/N1/IFR/EDDF/QQQQ/200/200/-1/-1"
                                     : "AC#1/N1/IFR/EDDF/QQQQ/200/200/-1/-1/Global");
    }
}

TEST_F(ShuffleCommand, AFlightWithoutLegsIsRemovedAsUnknown) {
    AirlineConfig("[GLOBAL]\nExample Air\n");
    gFSAircraft = {Aircraft("Jet One", "Example Air")};
    gFlights = {RoundTrip("N1", "EDDF", "EDDM"), Flight("AC#9", "N2", "50%", "24Hr", "IFR", {})};
    ScriptedUserInterface ui;
    ui.ExpectMessage("1 flight removed from Flightplan. 1 flight remaining.");
    modShuffle::RunShuffleCommand(AllTicked());
    EXPECT_FALSE(gFlights[0].Removed);
    EXPECT_TRUE(gFlights[1].Removed);
    const std::vector<std::string> lines = Lines(ShuffleLogText());
    ASSERT_EQ(lines.size(), 19u);
    EXPECT_EQ(lines[16], "ICAO  unknown. Please check your Airport configuration.");
    EXPECT_EQ(lines[17], "NO AIRCRAFT/N2/IFR///999999/-1/999999/-1");
}

// The number after the highest of the plan's aircraft as they stand, not as
// the aircraft file was read: a shuffle renumbers them from the start number.
TEST_F(ShuffleCommand, AutoValueTakesTheNumberAfterTheHighestOfThePlanAsItStands) {
    struct Case {
        const char* what;
        int32_t highestRead;
        std::vector<tPlanAircraft> aircraft;
        int32_t start;
    };
    const Case cases[] = {
        {"as read", 41, {{"AC#7", "A", "300", 0}, {"AC#41", "B", "300", 0}}, 42},
        {"renumbered by a shuffle from 1", 41, {{"AC#1", "A", "300", 0}, {"AC#2", "B", "300", 0}}, 3},
        {"a number added above the one read", 9, {{"AC#9", "A", "300", 0}, {"AC#120", "B", "300", 0}}, 121},
        {"no number among the ids", 9, {{"AC#x", "A", "300", 0}}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        gMaxAircraftNumber = c.highestRead;
        gPlanAircraft = c.aircraft;
        gStartNumber = 5;
        EXPECT_EQ(modShuffle::CalcStartNumber(), c.start);
        EXPECT_EQ(gStartNumber, c.start);
    }
    gPlanAircraft.clear();
    gStartNumber = 5;
    EXPECT_EQ(modShuffle::CalcStartNumber(), std::nullopt);
    EXPECT_EQ(gStartNumber, 5);
}

TEST_F(ShuffleCommand, TheAircraftListNumbersTickedAircraftInNodeOrderFromTheStartNumber) {
    gFSAircraft = {Aircraft("A", "X", 7, 300), Aircraft("B (Float)", ""), Aircraft("C", "Y", 7, 450)};
    gStartNumber = 7;
    modShuffle::BuildShuffleAircraftList({2, 0, 9, -1, 1});
    ASSERT_EQ(gPlanAircraft.size(), 3u);
    EXPECT_EQ(gPlanAircraft[0].AircraftId, "AC#7");
    EXPECT_EQ(gPlanAircraft[0].Title, "C");
    EXPECT_EQ(gPlanAircraft[0].CruiseSpeed, "450");
    EXPECT_EQ(gPlanAircraft[1].AircraftId, "AC#8");
    EXPECT_EQ(gPlanAircraft[2].AircraftId, "AC#9");
    // The installed aircraft's own title, "(" and all.
    EXPECT_EQ(gPlanAircraft[2].Title, "B (Float)");
}

// The aircraft file cannot hold a title with a comma, a double quote, a line
// break, ";" or "//": such ticked aircraft are left out of the plan's aircraft,
// named in one message, and the plan saved and opened again keeps every flight's
// aircraft.
TEST_F(ShuffleCommand, TitlesTheAircraftFileCannotHoldAreLeftOutWithOneMessage) {
    GoldenWorld();
    gFSAircraft.push_back(Aircraft("Boeing 737-800, Delta", "Example Air", 7, 360));
    gFSAircraft.push_back(Aircraft("Jet \"Q\"", "Example Air", 7, 360));
    gFSAircraft.push_back(Aircraft("Jet; leased", "Example Air", 7, 360));
    gFSAircraft.push_back(Aircraft("Jet // old", "Example Air", 7, 360));
    ScriptedUserInterface ui;
    ui.ExpectMessageStyle(modConfig::PlanTitlesLeftOutText(
                              {"Boeing 737-800, Delta", "Jet \"Q\"", "Jet; leased", "Jet // old"}),
                          MsgStyle::vbExclamation, MsgResult::vbOK);
    ui.ExpectMessage("2 flights removed from Flightplan. 3 flights remaining.");
    modShuffle::ShuffleRequest request = GoldenRequest();
    request.TickedAircraft = {0, 1, 2, 3, 4, 5, 6};
    ASSERT_EQ(modShuffle::RunShuffleCommand(request).Status, modShuffle::ShuffleStatus::Ok);
    ui.VerifyAllMet();
    for (const tPlanAircraft& a : gPlanAircraft) EXPECT_TRUE(modConfig::PlanTitleFitsTheFile(a.Title)) << a.Title;
    // Saved and opened again, every plan aircraft comes back.
    const std::vector<tPlanAircraft> before = gPlanAircraft;
    ASSERT_TRUE(modConfig::WriteAircraftTxt());
    ASSERT_TRUE(modConfig::ReadAircraftTxt());
    ASSERT_EQ(gPlanAircraft.size(), before.size());
    for (size_t i = 0; i < before.size(); ++i) EXPECT_EQ(gPlanAircraft[i].Title, before[i].Title);
}

TEST_F(ShuffleCommand, TickedAircraftThatAreAllLeftOutStopTheShuffle) {
    GoldenWorld();
    gFSAircraft = {Aircraft("Boeing 737-800, Delta", "Example Air", 7, 360)};
    const std::vector<tFlight> flights = gFlights;
    ScriptedUserInterface ui;
    ui.ExpectMessage(modConfig::PlanTitlesLeftOutText({"Boeing 737-800, Delta"}));
    modShuffle::ShuffleRequest request = GoldenRequest();
    request.TickedAircraft = {0};
    EXPECT_EQ(modShuffle::RunShuffleCommand(request).Status, modShuffle::ShuffleStatus::Cancelled);
    ui.VerifyAllMet();
    ASSERT_EQ(gFlights.size(), flights.size());
    for (size_t i = 0; i < flights.size(); ++i) EXPECT_TRUE(PlanFixtures::SameFlight(gFlights[i], flights[i]));
    EXPECT_FALSE(gPlanModified);
}

// A ticked node whose position no longer holds the aircraft it was made for
// (the table was scanned again under the tree) stops the shuffle with one
// message naming it, instead of shuffling aircraft nobody ticked.
TEST_F(ShuffleCommand, TicksThatNoLongerNameTheirAircraftStopTheShuffle) {
    struct Case {
        const char* Name;
        std::vector<int32_t> Positions;
        std::vector<std::string> Keys;
        std::vector<std::string> Named;
    };
    const Case cases[] = {
        {"another aircraft at the position", {0, 2}, {"##JET ONE", "##BOEING 737-800 PAINT1"}, {"BOEING 737-800 PAINT1"}},
        {"position beyond the table", {0, 7}, {"##JET ONE", "##GONE JET"}, {"GONE JET"}},
        {"negative position", {-1}, {"##JET ONE"}, {"JET ONE"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        GoldenWorld();
        const std::vector<tFlight> flights = gFlights;
        gPlanModified = false;
        ScriptedUserInterface ui;
        std::string text = modShuffle::kStaleTicksText;
        for (const std::string& n : c.Named) text += "\r\n" + n;
        ui.ExpectMessageStyle(text, MsgStyle::vbExclamation, MsgResult::vbOK);
        modShuffle::ShuffleRequest request = GoldenRequest();
        request.TickedAircraft = c.Positions;
        request.TickedKeys = c.Keys;
        EXPECT_EQ(modShuffle::RunShuffleCommand(request).Status, modShuffle::ShuffleStatus::Cancelled);
        ui.VerifyAllMet();
        ASSERT_EQ(gFlights.size(), flights.size());
        for (size_t i = 0; i < flights.size(); ++i) EXPECT_TRUE(PlanFixtures::SameFlight(gFlights[i], flights[i]));
        EXPECT_FALSE(gPlanModified);
    }
    // Keys that match their positions shuffle as before.
    GoldenWorld();
    ScriptedUserInterface ui;
    ui.ExpectMessage("2 flights removed from Flightplan. 3 flights remaining.");
    modShuffle::ShuffleRequest request = GoldenRequest();
    request.TickedKeys = {"##JET ONE", "##PROP (FLOAT)", "##GLOBAL JET"};
    EXPECT_EQ(modShuffle::RunShuffleCommand(request).Status, modShuffle::ShuffleStatus::Ok);
}

// The list is new: past the 32-bit top its numbering goes on from 1.
TEST_F(ShuffleCommand, TheAircraftListNeverNumbersPastTheTop) {
    gFSAircraft = {Aircraft("A", "X", 7, 300), Aircraft("B", "X", 7, 300), Aircraft("C", "X", 7, 300)};
    gStartNumber = 2147483646;
    modShuffle::BuildShuffleAircraftList({0, 1, 2});
    ASSERT_EQ(gPlanAircraft.size(), 3u);
    EXPECT_EQ(gPlanAircraft[0].AircraftId, "AC#2147483646");
    EXPECT_EQ(gPlanAircraft[1].AircraftId, "AC#2147483647");
    EXPECT_EQ(gPlanAircraft[2].AircraftId, "AC#1");
}

// --- A run that stops changes nothing --------------------------------------

class ShuffleStops : public ShuffleCommand {
protected:
    void ExpectUnchanged(const std::vector<tFlight>& flights, const std::vector<tPlanAircraft>& aircraft) {
        ASSERT_EQ(gFlights.size(), flights.size());
        for (size_t i = 0; i < flights.size(); ++i) EXPECT_TRUE(PlanFixtures::SameFlight(gFlights[i], flights[i]));
        ASSERT_EQ(gPlanAircraft.size(), aircraft.size());
        EXPECT_EQ(gPlanAircraft[0].AircraftId, aircraft[0].AircraftId);
        EXPECT_EQ(gPlanAircraft[0].Title, aircraft[0].Title);
        EXPECT_FALSE(gPlanModified);
        EXPECT_EQ(gAirlineCountries[0].TotalFlights, 0);
        EXPECT_EQ(gAirlineCountries[0].Airlines[0].FlightCount, 0);
        // An older undo copy is kept.
        EXPECT_TRUE(modUndo::HasUndoCopy());
        EXPECT_EQ(modUndo::UndoFlights().size(), 1u);
    }
    void SetUp() override {
        ShuffleCommand::SetUp();
        GoldenWorld();
        const std::vector<tFlight> flights = gFlights;
        gFlights.resize(1);
        modUndo::SaveUndoState();
        gFlights = flights;
    }
};

TEST_F(ShuffleStops, ALevelThatIsNoNumberStopsTheRunWithItsFlight) {
    gFlights[1].Legs[1].FlightLevel = "ABC";
    const std::vector<tFlight> flights = gFlights;
    const std::vector<tPlanAircraft> aircraft = gPlanAircraft;
    ScriptedUserInterface ui;
    ui.ExpectMessageStyle("Error (Flight 2):\r\nThe flight level 'ABC' of leg 2 is not a number.", 16,
                          MsgResult::vbOK);
    int refreshed = 0;
    modShuffle::ShuffleRequest request = GoldenRequest();
    request.RefreshViews = [&] { ++refreshed; };
    const modShuffle::ShuffleResult result = modShuffle::RunShuffleCommand(request);
    EXPECT_EQ(result.Status, modShuffle::ShuffleStatus::Error);
    EXPECT_FALSE(result.PlanChanged);
    EXPECT_FALSE(result.UndoTaken);
    EXPECT_EQ(refreshed, 0);
    ExpectUnchanged(flights, aircraft);
    EXPECT_FALSE(ui.ProgressOpen());
    EXPECT_TRUE(ui.DisabledWindows().empty());
    // The log of the flights before the error is kept, without the summary.
    EXPECT_EQ(Lines(ShuffleLogText()).size(), 16u);
    EXPECT_FALSE(FileExists(plans / "Shuffle Result.log"));
}

TEST_F(ShuffleStops, ALogThatCannotBeCreatedStopsTheRun) {
    const std::vector<tFlight> flights = gFlights;
    const std::vector<tPlanAircraft> aircraft = gPlanAircraft;
    const FileFaults::Guard denied = FileFaults::DenyWritesUnder(plans.Path());
    ScriptedUserInterface ui;
    ui.ExpectMessageStyle("Error:\r\nFile '" + TextFromPath(plans / "Shuffle.log") + "' could not be written: *",
                          16, MsgResult::vbOK);
    EXPECT_EQ(modShuffle::RunShuffleCommand(GoldenRequest()).Status, modShuffle::ShuffleStatus::Error);
    ExpectUnchanged(flights, aircraft);
}

TEST_F(ShuffleStops, AResultLogThatCannotBeWrittenKeepsTheShuffleAndSaysSo) {
    // A folder in the place of the file: the save refuses to replace it.
    std::filesystem::create_directories(plans / "Shuffle Result.log" / "in the way");
    ScriptedUserInterface ui;
    const std::string log = MessagePath(plans / "Shuffle Result.log");
    ui.ExpectMessageStyle("2 flights removed from Flightplan. 3 flights remaining.\r\n\r\n"
                          "The shuffle summary was not written. File '" + log +
                              "' could not be written: it is not a regular file.",
                          MsgStyle::vbOKOnly | MsgStyle::vbQuestion, MsgResult::vbOK);
    const modShuffle::ShuffleResult result = modShuffle::RunShuffleCommand(GoldenRequest());
    EXPECT_EQ(result.Status, modShuffle::ShuffleStatus::Ok);
    EXPECT_TRUE(result.PlanChanged);
    EXPECT_NE(result.SummaryError.find("Shuffle Result.log"), std::string::npos);
    EXPECT_TRUE(gPlanModified);
    // The plan holds the shuffled set (the golden run's new aircraft).
    ASSERT_EQ(gPlanAircraft.size(), 3u);
    EXPECT_EQ(gPlanAircraft[0].Title, "Jet One");
    EXPECT_EQ(gFlights[0].AircraftId, "AC#1");
    EXPECT_TRUE(gFlights[2].Removed);
    EXPECT_GT(result.Remaining, 0);
    // The run's own log is there; the folder in the way is untouched.
    EXPECT_FALSE(ShuffleLogText().empty());
    EXPECT_TRUE(std::filesystem::is_directory(plans / "Shuffle Result.log" / "in the way"));
    EXPECT_FALSE(ui.ProgressOpen());
    EXPECT_TRUE(ui.DisabledWindows().empty());
}

TEST_F(ShuffleStops, AnEmptySceneryStopsBeforeAnything) {
    gSceneryAirports.clear();
    gSceneryAirportCount = 0;
    gFSVersion = 2;  // no scenery data to read
    const std::vector<tFlight> flights = gFlights;
    const std::vector<tPlanAircraft> aircraft = gPlanAircraft;
    ScriptedUserInterface ui;
    ui.ExpectMessage("AFD caching is currently not supported for FS2004.*");
    ui.ExpectMessageStyle(
        "No airports of the Flight Simulator scenery are known, so no flight could be matched. Nothing was changed.",
        48, MsgResult::vbOK);
    const modShuffle::ShuffleResult result = modShuffle::RunShuffleCommand(GoldenRequest());
    EXPECT_EQ(result.Status, modShuffle::ShuffleStatus::Cancelled);
    ExpectUnchanged(flights, aircraft);
    EXPECT_FALSE(FileExists(plans / "Shuffle.log"));
}

// --- Determinism and the saved plan ------------------------------------------

class ShuffleSaved : public ShuffleCommand {
protected:
    // Opens the set last written (`written`) as the plan set, as the program does.
    void ReadWrittenSet() {
        ResetPlanSet();
        PlanFixtures::UsePlanPath(written);
        modConfig::ReadAirportsTxt();
        modConfig::ReadAircraftTxt();
        modConfig::ReadFlightPlansTxt();
        gPlanLoaded = true;
    }
    // Reads the written set, shuffles it with a seed, saves it; returns the
    // bytes of the flight plans, aircraft, removed flights and both logs.
    std::string ShuffleAndSave(uint64_t seed) {
        // The save of the last call wrote over the set: start from the same files.
        written = PlanFixtures::WritePlanFiles(plans.Path(), "_T", flights, aircraft, airports);
        ReadWrittenSet();
        Random::Seed(seed);
        ScriptedUserInterface ui;
        ui.ExpectMessage("0 flights removed from Flightplan. 24 flights remaining.");
        modShuffle::ShuffleRequest request = AllTicked();  // levels and tails drawn at random
        EXPECT_EQ(modShuffle::RunShuffleCommand(request).Status, modShuffle::ShuffleStatus::Ok);
        EXPECT_TRUE(modConfig::SavePlanFiles());
        return plans.Read("FlightPlans_T.txt") + "|" + plans.Read("Aircraft_T.txt") + "|" +
               plans.Read("Removed Flights.txt") + "|" + ShuffleLogText() + "|" + ResultLogText();
    }
    // Reads the set just written as a plan set and runs the golden world's
    // shuffle on it (no random draws), which removes two of its five flights.
    void ReadAndShuffleGolden() {
        ReadWrittenSet();
        ScriptedUserInterface ui;
        ui.ExpectMessage("2 flights removed from Flightplan. 3 flights remaining.");
        modShuffle::ShuffleRequest request = GoldenRequest();
        request.GenerateTailNumber = false;
        modShuffle::RunShuffleCommand(request);
    }
    void WriteWorld() {
        AirlineConfig(
            "[GLOBAL]\n#G-....\nExample Air,50\nOther Air\n[COUNTRY:Europe/Germany]\n#D-!!??\nExample Air\nOther "
            "Air\n");
        gFSAircraft = {Aircraft("Jet One", "Example Air", 7, 360), Aircraft("Jet Two", "Example Air", 6, 300),
                       Aircraft("Jet Three", "Other Air", 8, 450), Aircraft("Prop", "", 3, 120)};
        aircraft = gPlanAircraft;
        airports = gPlanAirports;
        const char* homes[] = {"EDDF", "EDDM", "EDDH", "LFPG"};
        for (int i = 0; i < 24; ++i) {
            std::string registration = "R";
            registration += std::to_string(i);
            flights.push_back(RoundTrip(registration, homes[i % 4], homes[(i + 1 + i / 4) % 4], i % 3 ? "IFR" : "VFR"));
        }
    }
    std::vector<tFlight> flights;
    std::vector<tPlanAircraft> aircraft;
    std::vector<tPlanAirport> airports;
    std::filesystem::path written;
};

// A helicopter ("Not Used" in the shipped table) and an aircraft no entry
// classes, both ticked: each is written to the aircraft file with the cruise
// speed of its own aircraft.cfg, and the legs it flies take their time from it.
TEST_F(ShuffleSaved, NotUsedAndUnclassedAircraftKeepTheirOwnCruiseSpeed) {
    program.CopyShipped();
    ASSERT_TRUE(modConfig::LoadAircraftClassCfg());
    AirlineConfig("[GLOBAL]\nNo Airline Air\n");
    TempFolder install;
    AircraftFixtures::WriteFile(install.Path() / "Bell" / "aircraft.cfg",
                                "[General]\r\natc_type=BELL\r\natc_model=B06\r\n[Reference Speeds]\r\n"
                                "cruise_speed=110.0\r\n[fltsim.0]\r\ntitle=Bell 206B JetRanger III\r\n");
    AircraftFixtures::WriteFile(install.Path() / "Odd" / "aircraft.cfg",
                                "[General]\r\natc_model=ZQX9\r\n[Reference Speeds]\r\ncruise_speed=95\r\n"
                                "[fltsim.0]\r\ntitle=Homebuilt Odd\r\n");
    gFSAircraft.clear();
    modFlightSim::ReadAircraftCfg(install.Path() / "Bell", false);
    modFlightSim::ReadAircraftCfg(install.Path() / "Odd", false);
    ASSERT_EQ(gFSAircraft.size(), 2u);
    EXPECT_EQ(gFSAircraft[0].ClassIndex, AircraftClass::NotUsed);
    EXPECT_EQ(gFSAircraft[0].CruiseSpeed, 110);
    EXPECT_EQ(gFSAircraft[1].ClassIndex, AircraftClass::None);
    EXPECT_EQ(gFSAircraft[1].CruiseSpeed, 95);

    // Neither has limits a flight could be checked against: the shuffle gives
    // them no flight, but both stand in the aircraft file.
    gFlights = {RoundTrip("R1", "EDDF", "EDDM")};
    ScriptedUserInterface ui;
    ui.ExpectMessage("1 flight removed from Flightplan. 0 flights remaining.");
    modShuffle::ShuffleRequest request = AllTicked();
    request.CheckFL = false;
    ASSERT_EQ(modShuffle::RunShuffleCommand(request).Status, modShuffle::ShuffleStatus::Ok);
    ASSERT_TRUE(modConfig::SavePlanFiles());
    EXPECT_EQ(plans.Read("Aircraft_T.txt"),
              "AC#1,110,\"Bell 206B JetRanger III\"\r\nAC#2,95,\"Homebuilt Odd\"\r\n");
    // A leg given to either in the flight editor takes its time from that speed:
    // EDDF to EDDM is 60 nm, 33 minutes at 110 kt and 38 at 95 kt, each with the
    // quarter hour every leg gets on top (a speed of 0 gives that quarter alone).
    ASSERT_EQ(gPlanAircraft.size(), 2u);
    EXPECT_EQ(modFlightSim::CalcArrivalTime("EDDF", "EDDM", "08:00:00", "24Hr", 0, 0), "08:48:00");
    EXPECT_EQ(modFlightSim::CalcArrivalTime("EDDF", "EDDM", "08:00:00", "24Hr", 1, 0), "08:53:00");
}

// The shuffle numbers the aircraft list anew: the comment lines of the aircraft
// file stay at its top and end and with the aircraft of their titles; those of
// an aircraft the new list has not go with the next old one it has, or to the
// end. The undo brings the file back as it was.
TEST_F(ShuffleSaved, TheAircraftFileKeepsItsCommentLinesThroughShuffleAndUndo) {
    WriteWorld();
    written = PlanFixtures::WritePlanFiles(plans.Path(), "_T", flights, aircraft, airports);
    const std::string before =
        "; fleet of the example world\r\nAC#10,360,\"Jet One\"\r\n; retired soon\r\nAC#9,300,\"Old Aircraft\"\r\n"
        "// props\r\n  \r\nAC#11,120,\"Prop\"\r\n; the last one\r\nAC#12,100,\"Glider\"\r\n; end\r\n";
    plans.Write("Aircraft_T.txt", before);
    ReadWrittenSet();
    gBackupPlan = false;
    ScriptedUserInterface ui;
    ui.ExpectMessage("0 flights removed from Flightplan. 24 flights remaining.");
    ASSERT_EQ(modShuffle::RunShuffleCommand(AllTicked()).Status, modShuffle::ShuffleStatus::Ok);
    ASSERT_TRUE(modConfig::SavePlanFiles());
    EXPECT_EQ(plans.Read("Aircraft_T.txt"),
              "; fleet of the example world\r\nAC#1,360,\"Jet One\"\r\nAC#2,300,\"Jet Two\"\r\nAC#3,450,\"Jet Three\"\r\n"
              "; retired soon\r\n// props\r\n  \r\nAC#4,120,\"Prop\"\r\n; the last one\r\n; end\r\n");
    ASSERT_TRUE(modUndo::RestoreUndoState());
    ASSERT_TRUE(modConfig::SavePlanFiles());
    EXPECT_EQ(plans.Read("Aircraft_T.txt"), before);
}

TEST_F(ShuffleSaved, TheSameSeedSavesTheSameBytes) {
    WriteWorld();
    const std::string first = ShuffleAndSave(7);
    const std::string second = ShuffleAndSave(7);
    EXPECT_EQ(first, second);
    EXPECT_NE(first, ShuffleAndSave(8));
    EXPECT_NE(first.find("AC#1,360,\"Jet One\""), std::string::npos);
}

TEST_F(ShuffleSaved, ReadShuffleWriteGivesTheExpectedFiles) {
    // One flight of each outcome, no random draws: options that draw are off.
    GoldenWorld();
    flights = gFlights;
    flights.pop_back();  // the flight removed before is not in the file
    written = PlanFixtures::WritePlanFiles(plans.Path(), "_T", flights, gPlanAircraft, gPlanAirports);
    ReadAndShuffleGolden();
    ASSERT_TRUE(modConfig::SavePlanFiles());

    flights[0].AircraftId = "AC#1";
    flights[0].Legs[0].ArrivalTime = "08:45:00";
    flights[0].Legs[1].ArrivalTime = "10:45:00";
    flights[1].AircraftId = "AC#1";
    flights[1].FlightRules = "IFR";
    for (tLeg& leg : flights[1].Legs) leg.NumberMode = "F";
    flights[1].Legs[0].ArrivalTime = "08:35:00";
    flights[1].Legs[1].ArrivalTime = "10:35:00";
    flights[3].AircraftId = "AC#2";
    for (tLeg& leg : flights[3].Legs) leg.NumberMode = "R";
    flights[3].Legs[0].ArrivalTime = "08:45:00";
    flights[3].Legs[1].ArrivalTime = "10:45:00";
    std::string kept, removed;
    for (const size_t i : {0, 1, 3}) kept += modConfig::FlightLine(flights[i]) + "\r\n";
    for (const size_t i : {2, 4}) removed += modConfig::FlightLine(flights[i]) + "\r\n";
    EXPECT_EQ(plans.Read("FlightPlans_T.txt"), kept);
    EXPECT_EQ(plans.Read("Removed Flights.txt"), removed);
    EXPECT_EQ(plans.Read("Aircraft_T.txt"),
              "AC#1,360,\"Jet One\"\r\nAC#2,120,\"Prop (Float)\"\r\nAC#3,480,\"Global Jet\"\r\n");
}

// A private plan of a shared group: after a shuffle and a save, every file the
// program wrote beside it (the set, its backups, the removed flights, both
// logs) is as private as the plan and of the plan's group.
TEST_F(ShuffleSaved, APrivatePlanLeavesOnlyFilesAsPrivateAndOfItsGroup) {
    GoldenWorld();
    flights = gFlights;
    flights.pop_back();
    written = PlanFixtures::WritePlanFiles(plans.Path(), "_T", flights, gPlanAircraft, gPlanAirports);
    const fs::perms ownerOnly = fs::perms::owner_read | fs::perms::owner_write;
#ifndef _WIN32
    const std::optional<unsigned> group = FileAttributes::OtherGroup();  // none: the bits alone are checked
#endif
    for (const auto& e : fs::directory_iterator(plans.Path())) {
        FileAttributes::SetBits(e.path(), ownerOnly);
#ifndef _WIN32
        if (group) {
            ASSERT_TRUE(FileAttributes::SetGroup(e.path(), *group));
        }
#endif
    }
    gBackupPlan = true;
    ReadAndShuffleGolden();
    ASSERT_TRUE(modConfig::SavePlanFiles());
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(plans.Path())) {
        SCOPED_TRACE(e.path().filename().string());
        names.insert(e.path().filename().string());
        EXPECT_EQ(FileAttributes::BitsOf(e.path()), ownerOnly);
#ifndef _WIN32
        if (group) {
            EXPECT_EQ(FileAttributes::GroupOf(e.path()), *group);
        }
#endif
    }
    EXPECT_EQ(names, (std::set<std::string>{"FlightPlans_T.txt", "Aircraft_T.txt", "Airports_T.txt",
                                            "FlightPlans_T.txt.klod.bak", "Aircraft_T.txt.klod.bak",
                                            "Airports_T.txt.klod.bak", "Removed Flights.txt", "Shuffle.log",
                                            "Shuffle Result.log"}));
}

}  // namespace
