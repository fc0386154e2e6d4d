// The Help's recipes and promises that change a file or a value, each followed
// once as the Help writes it, with its own examples: a row names the words of
// the Help it follows (found together in one paragraph or list item of
// Help/index.html) and checks the result those words promise. Three tables,
// one per fixture: a plan in the shuffle's small world, an aircraft install
// opened in the Aircraft Editor, an FS2002 scenery for the airport tools.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "AircraftEditFixtures.h"
#include "BglBuilder.h"
#include "HelpText.h"
#include "shuffle/ShuffleWorld.h"
#include "core/aircraftedit/FSAircraftEditSession.h"
#include "core/aircraftedit/PlanAircraftEditor.h"
#include "core/flightedit/FlightEditSession.h"
#include "core/model/NameLists.h"
#include "core/model/PlanFiles.h"
#include "core/model/TurnAround.h"
#include "core/project/ProjectMerge.h"
#include "core/search/BatchTools.h"
#include "core/search/FlightSearch.h"
#include "core/search/FoundFlights.h"
#include "core/search/FoundFlightsOutput.h"
#include "core/shell/SettingsStore.h"
#include "core/simulator/AirportFiles.h"
#include "core/simulator/PlanOpen.h"
#include "core/simulator/ResizeGates.h"
#include "core/simulator/SceneryAirports.h"
#include "core/timetable/Timetable.h"

namespace fs = std::filesystem;
using namespace ShuffleWorld;

namespace {

// Fixture of the plan recipes. Each Recipe holds a title (what), the Help words it relies on
// (words) and a body without arguments (follow); the helpers here reach the fixture's plan folder
// and shuffle world through this.
class HelpRecipes : public Fixture {
protected:
    using Recipe = HelpRow<>;

    // Runs the Shuffle command with the tab's options and expects its closing count message.
    void Shuffle(const modShuffle::ShuffleRequest& request, int32_t removed, int32_t remaining,
                 int32_t withoutRule = 0, const std::string& named = "") {
        // The scripted interface must show exactly the closing count message; VerifyAllMet fails
        // the recipe if the shuffle never showed it. Example: Shuffle(AllTicked(), 1, 1) expects
        // the text for one flight removed and one left, with no aircraft lacking a rule.
        ScriptedUserInterface ui;
        // The count of aircraft no rule names is followed by their names.
        std::string expected = modShuffle::ShuffleResultText(removed, remaining, 0, withoutRule);
        // The names follow the count after one blank, as the comma recipe shows with "It is 'Jet
        // One', airline 'Comma Air, Inc'."
        if (!named.empty()) expected += " " + named;
        ui.ExpectMessage(expected);
        modShuffle::RunShuffleCommand(request);
        ui.VerifyAllMet();
    }

    // Reads the plan set whose flight plans file this is, as the open does.
    bool ReadSet(const fs::path& flightPlans) {
        // Path and suffix are set first because the three readers take their file names from them;
        // as the recipes use it, FlightPlans_A.txt reads Aircraft_A.txt and Airports_A.txt. The &&
        // chain stops at the first reader that fails.
        gPlanPath = flightPlans;
        gPlanSuffix = GetFlightplanSuffix(flightPlans);
        return modConfig::ReadAirportsTxt() && modConfig::ReadAircraftTxt() && modConfig::ReadFlightPlansTxt();
    }

    std::vector<Recipe> Recipes();
};

// "N<i>", a registration per flight.
std::string Registration(size_t i) {
    // One registration per index, "N0", "N1" and so on, so the order recipe can tell whether the
    // flight at position i is still the one made for it.
    std::string text = "N";
    text += std::to_string(i);
    return text;
}

// Tools > Undo after a whole-plan tool or a run of single-flight edits: the
// flights are back as `before` holds them.
void UndoGivesBack(const std::vector<tFlight>& before) {
    // An ASSERT failing here leaves only this helper; the calling recipe goes on. Each flight is
    // compared by its Removed mark and its written line, so any field the line holds counts.
    ASSERT_TRUE(modUndo::RestoreUndoState());
    ASSERT_EQ(gFlights.size(), before.size());
    for (size_t i = 0; i < before.size(); ++i) {
        EXPECT_EQ(gFlights[i].Removed, before[i].Removed) << i;
        EXPECT_EQ(modConfig::FlightLine(gFlights[i]), modConfig::FlightLine(before[i]));
    }
}

// Plain ASCII range tests for the random tail-number checks, independent of the locale.
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsCapital(char c) { return c >= 'A' && c <= 'Z'; }

std::vector<HelpRecipes::Recipe> HelpRecipes::Recipes() {
    return {
        // --- Shuffle tab ----------------------------------------------------------
        {"Auto Value after a shuffle renumbered the plan's aircraft",
         {"Auto Value", "the number after the highest one of the plan's aircraft as they stand"},
         [this] {
             // The plan held AC#9 before; the shuffle numbers its two aircraft from gStartNumber
             // 1, AC#1 and AC#2, so Auto Value gives 2 + 1 = 3.
             AirlineConfig("[GLOBAL]\nExAir\n");
             gFSAircraft = {Aircraft("Jet One", "ExAir"), Aircraft("Jet Two", "ExAir")};
             gFlights = {RoundTrip("N1", "EDDF", "EDDH")};
             gStartNumber = 1;
             Shuffle(AllTicked(), 0, 1);
             ASSERT_EQ(gPlanAircraft.size(), 2u);
             EXPECT_EQ(gPlanAircraft[1].AircraftId, "AC#2");
             EXPECT_EQ(modShuffle::CalcStartNumber(), 3);  // not 10, after the AC#9 the file held
         }},
        {"the shuffle rebuilds the aircraft list and computes arrivals from the new cruise speed",
         {"The aircraft list of the plan is rebuilt from the ticked aircraft", "cruise speed",
          "every flight gets one of them", "arrival times are computed again",
          "Departure times stay as they were"},
         [this] {
             // 180 nm at 120 kn takes 90 minutes; with the 15 added, the 08:00 departure arrives
             // at 09:45, and both departures keep the 08:00:00 and 10:00:00 the round trip was
             // built with.
             AirlineConfig("[GLOBAL]\nExAir\n");
             gFSAircraft = {Aircraft("Slow Prop", "ExAir", 4, 120)};
             gFlights = {RoundTrip("N1", "EDDF", "EDDH")};
             Shuffle(AllTicked(), 0, 1);
             ASSERT_EQ(gPlanAircraft.size(), 1u);
             EXPECT_EQ(gPlanAircraft[0].Title, "Slow Prop");
             EXPECT_EQ(gPlanAircraft[0].CruiseSpeed, "120");
             EXPECT_EQ(gFlights[0].AircraftId.str(), "AC#1");
             EXPECT_EQ(gFlights[0].Legs[0].DepartureTime.str(), "08:00:00");
             EXPECT_EQ(gFlights[0].Legs[1].DepartureTime.str(), "10:00:00");
             // 180 nm at 120 kn, plus 15 minutes.
             EXPECT_EQ(gFlights[0].Legs[0].ArrivalTime.str(), "09:45:00");
         }},
        {"Aircraft numbers start with the first AC# number of the new aircraft list",
         {"Aircraft numbers start with: the first AC# number of the new aircraft list"},
         [this] {
             AirlineConfig("[GLOBAL]\nExAir\n");
             gFSAircraft = {Aircraft("Jet One", "ExAir"), Aircraft("Jet Two", "ExAir")};
             gFlights = {RoundTrip("N1", "EDDF", "EDDH")};
             // With gStartNumber 40 the two aircraft become AC#40 and AC#41; which one serves the
             // flight is left to the shuffle, so either is accepted.
             gStartNumber = 40;
             Shuffle(AllTicked(), 0, 1);
             ASSERT_EQ(gPlanAircraft.size(), 2u);
             EXPECT_EQ(gPlanAircraft[0].AircraftId, "AC#40");
             EXPECT_EQ(gPlanAircraft[1].AircraftId, "AC#41");
             EXPECT_TRUE(gFlights[0].AircraftId.str() == "AC#40" || gFlights[0].AircraftId.str() == "AC#41");
         }},
        {"with Debug on, the shuffle writes Shuffle.log and Shuffle Result.log beside the flight plans file",
         {"the shuffle writes Shuffle.log", "which rule and aircraft served each flight, or why it was removed",
          "Shuffle Result.log", "beside the flight plans file"},
         [this] {
             AirlineConfig("[GLOBAL]\nExAir\n");
             tFSAircraft shortHops = Aircraft("Short Hop", "ExAir");
             // A range of 100 nm covers EDDF-EDDM (60 nm) but not EDDF-EDDH (180 nm), so N2 is
             // removed and N1 flies; the log must name the aircraft and the removed N2, the result
             // log the airline.
             shortHops.MaxRange = 100;
             gFSAircraft = {shortHops};
             gFlights = {RoundTrip("N1", "EDDF", "EDDM"), RoundTrip("N2", "EDDF", "EDDH")};
             gDebugOn = true;
             Shuffle(AllTicked(), 1, 1);
             const std::string log = ShuffleLogText();
             EXPECT_NE(log.find("Short Hop"), std::string::npos) << log;
             EXPECT_NE(log.find("N2"), std::string::npos) << log;
             EXPECT_NE(ResultLogText().find("ExAir"), std::string::npos) << ResultLogText();
         }},
        {"Generate Tail number takes the patterns of the rule that served",
         {"Generate Tail number", "tail-number patterns of the rule that served it"},
         [this] {
             // The rule's pattern D-!!!! makes a six-character tail, D- and four random digits.
             AirlineConfig("[GLOBAL]\nExAir\n#D-!!!!\n");
             gFSAircraft = {Aircraft("Jet One", "ExAir")};
             gFlights = {RoundTrip("N1", "EDDF", "EDDH")};
             Shuffle(AllTicked(), 0, 1);
             const std::string tail = gFlights[0].Registration.str();
             ASSERT_EQ(tail.size(), 6u) << tail;
             EXPECT_EQ(tail.substr(0, 2), "D-");
             for (size_t i = 2; i < tail.size(); ++i) EXPECT_TRUE(IsDigit(tail[i])) << tail;
         }},
        {"Remove char '-' from the Tail number",
         {"Remove char '-' from the Tail number", "generated registrations lose their \"-\""},
         [this] {
             AirlineConfig("[GLOBAL]\nExAir\n#D-!!!!\n");
             gFSAircraft = {Aircraft("Jet One", "ExAir")};
             gFlights = {RoundTrip("N1", "EDDF", "EDDH")};
             modShuffle::ShuffleRequest request = AllTicked();
             // With the minus removed the same pattern gives five characters: D and four digits.
             request.RemoveMinus = true;
             Shuffle(request, 0, 1);
             const std::string tail = gFlights[0].Registration.str();
             ASSERT_EQ(tail.size(), 5u) << tail;
             EXPECT_EQ(tail[0], 'D');
             EXPECT_EQ(tail.find('-'), std::string::npos);
         }},
        {"VFR becomes IFR unless the class is Micro Prop or Mid Prop",
         {"Change flight type depending on aircraft type", "a VFR flight given an aircraft",
          "of any class but Micro Prop and Mid Prop becomes IFR"},
         [this] {
             AirlineConfig("[GLOBAL]\nExAir\n");
             // Class 7 turns the VFR flight IFR while class 3 keeps it VFR, the two sides of the
             // rule; each pass sets up the plan afresh.
             for (const auto& [classIndex, rules] : {std::pair<int32_t, const char*>{7, "IFR"}, {3, "VFR"}}) {
                 SCOPED_TRACE(classIndex);
                 gFSAircraft = {Aircraft("Jet One", "ExAir", classIndex)};
                 gFlights = {RoundTrip("N1", "EDDF", "EDDH", "VFR")};
                 Shuffle(AllTicked(), 0, 1);
                 EXPECT_EQ(gFlights[0].FlightRules.str(), rules);
             }
         }},
        {"Include visited Airports in search",
         {"Include visited Airports in search", "the rules of the flight's other airports are tried"},
         [this] {
             // The only section is France's and the flight's French airport is LFPG, so without
             // the option no rule serves and the flight is removed, with it the flight flies.
             AirlineConfig("[COUNTRY:Europe/France]\nExAir\n");
             gFSAircraft = {Aircraft("Jet One", "ExAir")};
             for (const bool visited : {false, true}) {
                 SCOPED_TRACE(visited);
                 gFlights = {RoundTrip("N1", "EDDF", "LFPG")};
                 modShuffle::ShuffleRequest request = AllTicked();
                 request.CheckVisitedAirports = visited;
                 Shuffle(request, visited ? 0 : 1, visited ? 1 : 0);
                 EXPECT_EQ(gFlights[0].Removed, !visited);
             }
         }},
        {"a flight within one country tries its other airports' sections before the country's",
         {"When every airport of the flight lies in one country",
          "sections of its other airports are tried too, in leg order, before that country's section"},
         [this] {
             // Both the Germany section and EDDM's airport section hold an airline with an
             // aircraft; EDDM's is tried first, so Munich Air's Jet M, the second aircraft and
             // AC#2, serves, and the airport counts the flight while the country does not.
             AirlineConfig("[COUNTRY:Europe/Germany]\nCountry Air\n[AIRPORT:EDDM]\nMunich Air\n");
             gFSAircraft = {Aircraft("Jet C", "Country Air"), Aircraft("Jet M", "Munich Air")};
             gFlights = {RoundTrip("N1", "EDDF", "EDDM")};
             Shuffle(AllTicked(), 0, 1);
             ASSERT_EQ(gAirlineAirports.size(), 1u);
             EXPECT_EQ(gAirlineAirports[0].TotalFlights, 1);
             EXPECT_EQ(gAirlineCountries.at(0).TotalFlights, 0);
             EXPECT_EQ(gFlights[0].AircraftId.str(), "AC#2");
         }},
        {"aircraft without atc_airline serve what no rule can",
         {"Ticked aircraft without atc_airline", "serve the flights that no rule can"},
         [this] {
             // An aircraft with an empty airline is named by no rule yet serves the flight that no
             // rule can, as the only plan aircraft AC#1.
             AirlineConfig("[GLOBAL]\nExAir\n");
             gFSAircraft = {Aircraft("Free Prop", "")};
             gFlights = {RoundTrip("N1", "EDDF", "EDDH")};
             Shuffle(AllTicked(), 0, 1);
             EXPECT_FALSE(gFlights[0].Removed);
             EXPECT_EQ(gFlights[0].AircraftId.str(), "AC#1");
         }},
        {"Unknown and Not Used aircraft never serve a flight",
         {"An aircraft of the class \"Unknown\" or \"Not Used\" never serves a flight"},
         [this] {
             // The loop covers the two class indices of this recipe; each aircraft gets -1 limits
             // and no runway types, and the flight is still removed rather than served.
             AirlineConfig("[GLOBAL]\nExAir\n");
             for (const int32_t classIndex : {0, 1}) {
                 SCOPED_TRACE(classIndex);
                 // As the installed-aircraft reader leaves an aircraft without an AI class.
                 tFSAircraft odd = Aircraft("Odd One", "ExAir", classIndex);
                 odd.MinFlightLevel = odd.MaxFlightLevel = odd.MinRange = odd.MaxRange = -1;
                 odd.RunwayLength = odd.MinParkingRadius = -1;
                 odd.RunwayTypes.clear();
                 gFSAircraft = {odd};
                 gFlights = {RoundTrip("N1", "EDDF", "EDDH")};
                 Shuffle(AllTicked(), 1, 0);
                 EXPECT_TRUE(gFlights[0].Removed);
             }
         }},
        {"a flight no ticked aircraft can fly is removed and goes to Removed Flights.txt on save",
         {"A flight that no ticked aircraft can fly", "is removed", "it goes to Removed Flights.txt on save"},
         [this] {
             AirlineConfig("[GLOBAL]\nExAir\n");
             // A range of 50 nm cannot cover the 180 nm trip, so the flight is removed; the save
             // then writes its line, with CR LF, to Removed Flights.txt and leaves the flight
             // plans file empty.
             tFSAircraft shortHops = Aircraft("Short Hop", "ExAir");
             shortHops.MaxRange = 50;
             gFSAircraft = {shortHops};
             gFlights = {RoundTrip("N1", "EDDF", "EDDH")};
             Shuffle(AllTicked(), 1, 0);
             ASSERT_TRUE(gFlights[0].Removed);
             ScriptedUserInterface ui;
             ASSERT_TRUE(modConfig::SavePlanFiles());
             EXPECT_EQ(plans.Read("Removed Flights.txt"), modConfig::FlightLine(gFlights[0]) + "\r\n");
             EXPECT_EQ(plans.Read("FlightPlans_T.txt"), "");
         }},

        {"Tools > Undo brings back the flights the shuffle removed, with their aircraft",
         {"A flight that no ticked aircraft can fly", "Tools > Undo brings it back"},
         [this] {
             AirlineConfig("[GLOBAL]\nExAir\n");
             tFSAircraft shortHops = Aircraft("Short Hop", "ExAir");
             shortHops.MaxRange = 100;
             gFSAircraft = {shortHops};
             // Undo is switched on before the shuffle so it can copy the plan; N2 falls to the 100
             // nm range. After the restore both flights are back, unremoved, with their old lines,
             // and the plan aircraft list holds Old Aircraft again.
             gUndoOn = true;
             gFlights = {RoundTrip("N1", "EDDF", "EDDM"), RoundTrip("N2", "EDDF", "EDDH")};
             const std::vector<tFlight> before = gFlights;
             const std::vector<tPlanAircraft> aircraftBefore = gPlanAircraft;
             Shuffle(AllTicked(), 1, 1);
             ASSERT_TRUE(gFlights[1].Removed);
             ASSERT_TRUE(modUndo::RestoreUndoState());
             ASSERT_EQ(gFlights.size(), before.size());
             for (size_t i = 0; i < before.size(); ++i) {
                 EXPECT_FALSE(gFlights[i].Removed);
                 EXPECT_EQ(modConfig::FlightLine(gFlights[i]), modConfig::FlightLine(before[i]));
             }
             ASSERT_EQ(gPlanAircraft.size(), aircraftBefore.size());
             EXPECT_EQ(gPlanAircraft[0].Title, "Old Aircraft");
         }},
        // --- Airline rules --------------------------------------------------------
        {"a rule names the aircraft whose airline holds a note in brackets",
         {"Only the part before a first ( or ; counts, in the rule and in the atc_airline alike",
          "Example Air (Cargo),100 serves the aircraft whose atc_airline is Example Air (Cargo)",
          "Example Air (Pax)"},
         [this] {
             // Only the part before the ( counts on both sides, so the rule names Example Air and
             // each of the three airlines matches it: every pass counts one flight for the rule.
             AirlineConfig("[GLOBAL]\nExample Air (Cargo),100\n");
             for (const char* airline : {"Example Air (Cargo)", "Example Air", "Example Air (Pax)"}) {
                 SCOPED_TRACE(airline);
                 gFSAircraft = {Aircraft("Jet One", airline)};
                 gFlights = {RoundTrip("N1", "EDDF", "EDDH")};
                 Shuffle(AllTicked(), 0, 1);
                 EXPECT_EQ(gAirlineGlobal.Airlines.at(0).FlightCount, 1);
             }
         }},
        {"the letter case of an airline name does not matter",
         {"must equal the atc_airline= text", "the letter case does not matter"},
         [this] {
             // AMERICAN in the rule matches the atc_airline American.
             AirlineConfig("[GLOBAL]\nAMERICAN,15\n");
             gFSAircraft = {Aircraft("Jet One", "American")};
             gFlights = {RoundTrip("N1", "EDDF", "EDDH")};
             Shuffle(AllTicked(), 0, 1);
             EXPECT_EQ(gAirlineGlobal.Airlines.at(0).FlightCount, 1);
         }},
        {"without a percent an airline shares what the others leave",
         {"AIRLINE,PERCENT", "without a percent the airline shares what the others leave"},
         [this] {
             // DELTA takes its 60 and Alaska Airlines, without a percent, the 40 left.
             AirlineConfig("[GLOBAL]\nDELTA,60\nAlaska Airlines\n");
             gFSAircraft = {Aircraft("Jet D", "DELTA"), Aircraft("Jet A", "Alaska Airlines")};
             gFlights = {RoundTrip("N1", "EDDF", "EDDH")};
             Shuffle(AllTicked(), 0, 1);
             EXPECT_EQ(gAirlineGlobal.Airlines.at(0).PlannedPercent, 60);
             EXPECT_EQ(gAirlineGlobal.Airlines.at(1).PlannedPercent, 40);
         }},
        {"a line whose airline has no ticked aircraft takes no share",
         {"a line whose airline has no ticked aircraft takes no share"},
         [this] {
             // American Airlines has no ticked aircraft, so its 15 goes to nobody and it plans 0;
             // 53 is AMERICAN's 15 plus 38, and 46 is KLM's 8 plus 38.
             AirlineConfig("[GLOBAL]\nAMERICAN,15\nAmerican Airlines,15\nKLM,8\n");
             gFSAircraft = {Aircraft("Jet One", "AMERICAN"), Aircraft("Jet K", "KLM")};
             gFlights = {RoundTrip("N1", "EDDF", "EDDH")};
             Shuffle(AllTicked(), 0, 1);
             // The 77 left by 15 and 8 go to the two lines with aircraft, 38 each.
             EXPECT_EQ(gAirlineGlobal.Airlines.at(0).PlannedPercent, 53);
             EXPECT_EQ(gAirlineGlobal.Airlines.at(1).PlannedPercent, 0);
             EXPECT_EQ(gAirlineGlobal.Airlines.at(2).PlannedPercent, 46);
         }},
        {"#PATTERN: ! a digit, . a letter, ? either",
         {"#PATTERN: a tail-number pattern; ! stands for a random digit, . for a random letter, ? for either"},
         [] {
             // Twenty draws give the random patterns more than one chance to break the rule:
             // N!!!.. must give N, three digits and two capitals, and ? one digit or capital.
             for (int i = 0; i < 20; ++i) {
                 const std::string tail = modTraffic::MakeRandomTailNumber("N!!!..");
                 ASSERT_EQ(tail.size(), 6u) << tail;
                 EXPECT_EQ(tail[0], 'N');
                 EXPECT_TRUE(IsDigit(tail[1]) && IsDigit(tail[2]) && IsDigit(tail[3])) << tail;
                 EXPECT_TRUE(IsCapital(tail[4]) && IsCapital(tail[5])) << tail;
                 const std::string either = modTraffic::MakeRandomTailNumber("?");
                 ASSERT_EQ(either.size(), 1u);
                 EXPECT_TRUE(IsDigit(either[0]) || IsCapital(either[0])) << either;
             }
         }},
        {"a line starting with ; is a comment, in the first column only",
         {"A line starting with ; is a comment", "must stand in the first column"},
         [this] {
             // ;KLM,8 stands in the first column and is skipped, so DELTA is the only rule.
             AirlineConfig("[GLOBAL]\n;KLM,8\nDELTA,25\n");
             ASSERT_EQ(gAirlineGlobal.Airlines.size(), 1u);
             EXPECT_EQ(gAirlineGlobal.Airlines[0].Airline, "DELTA");
         }},
        {"a name that begins with ;, # or [ is written after a blank",
         {"A line that begins with ; is a comment, one with # a tail-number pattern and one with [ a section",
          "write a name that begins with one of them after a blank", ";Example Air,20 names ;Example Air"},
         [this] {
             // The blank before each name keeps ;, # and [ from being read as comment, pattern or
             // section: no tail pattern is taken and three rules result, naming ;Example Air, #1
             // Air and [Bracket] Air.
             AirlineConfig("[GLOBAL]\n ;Example Air,20\n #1 Air,20\n [Bracket] Air,20\n");
             ASSERT_EQ(gAirlineGlobal.Airlines.size(), 3u);
             EXPECT_TRUE(gAirlineGlobal.RegistrationPatterns.empty());
             const char* const airlines[] = {";Example Air", "#1 Air", "[Bracket] Air"};
             // Each pass ticks an aircraft of one of the three airlines; only the matching rule
             // counts the flight.
             for (size_t k = 0; k < 3; ++k) {
                 SCOPED_TRACE(airlines[k]);
                 gFSAircraft = {Aircraft("Jet One", airlines[k])};
                 gFlights = {RoundTrip("N1", "EDDF", "EDDH")};
                 Shuffle(AllTicked(), 0, 1);
                 for (size_t j = 0; j < 3; ++j) EXPECT_EQ(gAirlineGlobal.Airlines.at(j).FlightCount, j == k ? 1 : 0);
             }
         }},
        {"an airline whose atc_airline holds a , is named by no rule; given one without it, it flies",
         {"A rule's name ends at its first ,", "rule can name an airline whose atc_airline holds a , before any ( or ;",
          "give its aircraft an atc_airline without one (Airline column of the Aircraft Editor) and name that"},
         [this] {
             // The rule's name ends at its first comma, Comma Air, while the atc_airline Comma
             // Air, Inc holds no ( or ;, so nothing matches: the flight is removed and the closing
             // message names the aircraft without a rule.
             AirlineConfig("[GLOBAL]\nComma Air, Inc,100\n");
             gFSAircraft = {Aircraft("Jet One", "Comma Air, Inc")};
             gFlights = {RoundTrip("N1", "EDDF", "EDDH")};
             Shuffle(AllTicked(), 1, 0, 1, "It is 'Jet One', airline 'Comma Air, Inc'.");
             EXPECT_EQ(gAirlineGlobal.Airlines.at(0).FlightCount, 0);
             // A "," after the note's "(" is no part of the name.
             AirlineConfig("[GLOBAL]\nComma Air Inc,100\n");
             // With the comma-free name both atc_airlines match: the second holds its comma only
             // after the (, where the compared name has already ended.
             for (const char* airline : {"Comma Air Inc", "Comma Air Inc (Comma, Inc)"}) {
                 SCOPED_TRACE(airline);
                 gFSAircraft = {Aircraft("Jet One", airline)};
                 gFlights = {RoundTrip("N1", "EDDF", "EDDH")};
                 Shuffle(AllTicked(), 0, 1);
                 EXPECT_EQ(gAirlineGlobal.Airlines.at(0).FlightCount, 1);
             }
         }},

        // --- Export/Search tab ----------------------------------------------------
        {"texts match any part of a code, ignoring case",
         {"Texts match any part, ignoring case (ED finds EDDF)"},
         [this] {
             gFSAircraft = {Aircraft("Old Aircraft", "ExAir")};
             gFlights = {RoundTrip("N1", "EDDF", "EDDH"), RoundTrip("N2", "LFPG", "EDDH")};
             modSearch::tSearchCriteria criteria;
             // Departure ed matches EDDF of N1 but not LFPG of N2, so one flight is found, at plan
             // index 0.
             criteria.Departure = "ed";
             ScriptedUserInterface ui;
             ASSERT_TRUE(modSearch::SearchFlights(modSearch::ModeCriteria, criteria));
             ASSERT_EQ(FoundFlightCount(), 1);
             EXPECT_EQ(gFoundFlightIndex[0], 0);
         }},
        {"with AND a flight whose aircraft is not installed passes Aircraft Class, never Airline",
         {"A flight whose aircraft is not installed has no class",
          "with AND it passes the Aircraft Class criterion", "with OR it does not pass by it",
          "it never passes Airline"},
         [this] {
             gFSAircraft.clear();  // AC#9 "Old Aircraft" is not installed
             gFlights = {RoundTrip("N1", "EDDF", "EDDH")};
             struct Case {
                 bool andSearch;
                 int32_t classIndex;
                 const char* airline;
                 int32_t found;
             };
             // AND with class 7 lets the flight through, OR with class 7 finds nothing, and the
             // airline text Ex finds nothing either way.
             for (const Case c : {Case{true, 7, "", 1}, Case{false, 7, "", 0}, Case{true, -1, "Ex", 0},
                                  Case{false, -1, "Ex", 0}}) {
                 SCOPED_TRACE(std::to_string(c.andSearch) + " " + std::to_string(c.classIndex) + " " + c.airline);
                 modSearch::tSearchCriteria criteria;
                 criteria.AndSearch = c.andSearch;
                 criteria.ClassIndex = c.classIndex;
                 criteria.Airline = c.airline;
                 ScriptedUserInterface ui;
                 ASSERT_TRUE(modSearch::SearchFlights(modSearch::ModeCriteria, criteria));
                 EXPECT_EQ(FoundFlightCount(), c.found);
             }
         }},
        {"the halves of an export open with aircraft and airports files under their suffix",
         {"Each writes a flight plans file only", "a half opens as a plan set only with an aircraft and an",
          "airports file beside it under the same suffix", "FlightPlans_A.txt", "Aircraft_A.txt",
          "the default names Export FlightPlans.txt and Remaining FlightPlans.txt both want Aircraft.txt and "
          "Airports.txt"},
         [this] {
             gFlights = {RoundTrip("N1", "EDDF", "EDDH"), RoundTrip("N2", "LFPG", "EDDH"),
                         RoundTrip("N3", "EDDM", "EDDH")};
             ScriptedUserInterface ui;
             // The plan's own set is saved first so its aircraft and airports files exist to be
             // copied below.
             ASSERT_TRUE(modConfig::SavePlanFiles());  // the plan's own set, FlightPlans_T.txt
             const std::vector<tFlight> plan = gFlights;
             modSearch::tSearchCriteria criteria;
             criteria.Departure = "EDD";
             // EDD matches EDDF and EDDM, the departures of N1 and N3, so two are found and N2 is
             // the one remaining.
             ASSERT_TRUE(modSearch::SearchFlights(modSearch::ModeCriteria, criteria));
             ASSERT_EQ(FoundFlightCount(), 2);
             ASSERT_EQ(modFoundOutput::ExportFoundFlights(plans / "FlightPlans_A.txt"), 2);
             ASSERT_EQ(modFoundOutput::ExportRemainingFlights(plans / "FlightPlans_B.txt"), 1);
             // The exports wrote flight plans files only; the copies below give each half the
             // aircraft and airports files it needs to open.
             for (const char* other : {"Aircraft_A.txt", "Airports_A.txt", "Aircraft_B.txt", "Airports_B.txt"})
                 EXPECT_FALSE(fs::exists(plans / other)) << other;
             for (const char* half : {"_A", "_B"}) {
                 plans.Write(std::string("Aircraft") + half + ".txt", plans.Read("Aircraft_T.txt"));
                 plans.Write(std::string("Airports") + half + ".txt", plans.Read("Airports_T.txt"));
             }
             ASSERT_TRUE(ReadSet(plans / "FlightPlans_A.txt"));
             ASSERT_EQ(gFlights.size(), 2u);
             // Half A holds N1 and N3 in plan order and only Old Aircraft; half B holds N2.
             EXPECT_EQ(modConfig::FlightLine(gFlights[0]), modConfig::FlightLine(plan[0]));
             EXPECT_EQ(modConfig::FlightLine(gFlights[1]), modConfig::FlightLine(plan[2]));
             ASSERT_EQ(gPlanAircraft.size(), 1u);
             EXPECT_EQ(gPlanAircraft[0].Title, "Old Aircraft");
             ASSERT_TRUE(ReadSet(plans / "FlightPlans_B.txt"));
             ASSERT_EQ(gFlights.size(), 1u);
             EXPECT_EQ(modConfig::FlightLine(gFlights[0]), modConfig::FlightLine(plan[1]));
             // A name without a suffix points at Aircraft.txt and Airports.txt, so both default
             // exports would share one pair of files.
             for (const char* name : {"Export FlightPlans.txt", "Remaining FlightPlans.txt"}) {
                 gPlanPath = plans / name;
                 gPlanSuffix = GetFlightplanSuffix(gPlanPath);
                 EXPECT_EQ(modConfig::AircraftTxtPath().filename(), "Aircraft.txt") << name;
                 EXPECT_EQ(modConfig::AirportsTxtPath().filename(), "Airports.txt") << name;
             }
         }},
        {"an export replaces the Removed Flights.txt of its folder",
         {"Both replace the Removed Flights.txt of the folder they write into", "without any the file is deleted"},
         [this] {
             gFlights = {RoundTrip("N1", "EDDF", "EDDH")};
             TempFolder elsewhere;
             // A Removed Flights.txt already in the target folder is deleted by the export, since
             // the plan removed no flight; the empty criteria find the one flight.
             elsewhere.Write("Removed Flights.txt", "AC#1,OLD,50%,24Hr,IFR\r\n");
             modSearch::tSearchCriteria criteria;
             ScriptedUserInterface ui;
             ASSERT_TRUE(modSearch::SearchFlights(modSearch::ModeCriteria, criteria));
             ASSERT_EQ(modFoundOutput::ExportFoundFlights(elsewhere / "Export FlightPlans.txt"), 1);
             EXPECT_FALSE(fs::exists(elsewhere / "Removed Flights.txt"));
         }},

        // --- Opening and saving ---------------------------------------------------
        {"Save Flightplan as gives the aircraft and airports files the new suffix",
         {"Save Flightplan as", "the aircraft and airports files take the suffix of the new flight plans file name"},
         [this] {
             gFlights = {RoundTrip("N1", "EDDF", "EDDH")};
             // Saving under FlightPlans_Summer.txt must write Aircraft_Summer.txt and
             // Airports_Summer.txt, which the read below then needs.
             gPlanPath = plans / "FlightPlans_Summer.txt";
             gPlanSuffix = GetFlightplanSuffix(gPlanPath);
             ScriptedUserInterface ui;
             ASSERT_TRUE(modConfig::SavePlanFiles());
             const std::vector<tPlanAircraft> aircraft = gPlanAircraft;
             const std::vector<tFlight> flights = gFlights;
             ASSERT_TRUE(ReadSet(plans / "FlightPlans_Summer.txt"));
             EXPECT_TRUE(fs::exists(plans / "Aircraft_Summer.txt"));
             EXPECT_TRUE(fs::exists(plans / "Airports_Summer.txt"));
             ASSERT_EQ(gPlanAircraft.size(), aircraft.size());
             EXPECT_EQ(gPlanAircraft[0].Title, aircraft[0].Title);
             ASSERT_EQ(gFlights.size(), 1u);
             EXPECT_EQ(modConfig::FlightLine(gFlights[0]), modConfig::FlightLine(flights[0]));
         }},
        {"a file rewritten for the first time leaves a .klod.bak copy",
         {"a copy <file>.klod.bak is kept beside it", "Backup Flightplan related files"},
         [this] {
             gFlights = {RoundTrip("N1", "EDDF", "EDDH")};
             // The file on disk differs from the plan, so the save rewrites it; the backup must
             // hold the old text and the file the new line.
             gBackupPlan = true;
             const std::string before = "AC#9,N0,50%,24Hr,IFR,08:00:00,09:00:00,200,F,11,EDDH,10:00:00,11:00:00,200,F,12,"
                                        "EDDF\r\n";
             plans.Write("FlightPlans_T.txt", before);
             ScriptedUserInterface ui;
             ASSERT_TRUE(modConfig::SavePlanFiles());
             EXPECT_EQ(plans.Read("FlightPlans_T.txt.klod.bak"), before);
             EXPECT_EQ(plans.Read("FlightPlans_T.txt"), modConfig::FlightLine(gFlights[0]) + "\r\n");
         }},

        // --- Files you edit by hand -----------------------------------------------
        {"comment lines stay at the top, at the end, and with the flight below them, also after a new order",
         {"lines starting with ; or // are comments, and a save keeps",
          "the comment lines above the first entry belong to the file and stay at its",
          "those after the last entry stay at its end",
          "every other comment line stays with the entry below it"},
         [this] {
             const std::string n1 = modConfig::FlightLine(RoundTrip("N1", "EDDF", "EDDH"));
             const std::string n2 = modConfig::FlightLine(RoundTrip("N2", "EDDF", "EDDM"));
             const std::string n3 = modConfig::FlightLine(RoundTrip("N3", "EDDF", "LFPG"));
             // The file has a top comment, one above N2 and one at its end; the aircraft and
             // airports files are written so the set opens.
             plans.Write("FlightPlans_T.txt", "; my plan\r\n" + n1 + "\r\n// about N2\r\n" + n2 + "\r\n" + n3 +
                                                  "\r\n; the end\r\n");
             plans.Write("Aircraft_T.txt", "AC#9,300,\"Old Aircraft\"\r\n");
             plans.Write("Airports_T.txt", "EDDF,N50*00.0000',W0*00.0000',300\r\n");
             ASSERT_TRUE(ReadSet(plans / "FlightPlans_T.txt"));
             ASSERT_EQ(gFlights.size(), 3u);
             // The order is shuffled until N2 leaves position 1, at most twenty tries, so that a
             // comment kept with N2 is seen to move.
             for (int tries = 0; tries < 20 && gFlights[1].Registration.str() == "N2"; ++tries)
                 modBatchTools::RandomizePlanOrder();
             ASSERT_NE(gFlights[1].Registration.str(), "N2");
             // The expected body puts // about N2 right above N2 wherever it landed; the top and
             // end comments keep their places.
             std::string body;
             for (const tFlight& f : gFlights) {
                 if (f.Registration.str() == "N2") body += "// about N2\r\n";
                 body += modConfig::FlightLine(f) + "\r\n";
             }
             ScriptedUserInterface ui;
             ASSERT_TRUE(modConfig::SavePlanFiles());
             EXPECT_EQ(plans.Read("FlightPlans_T.txt"), "; my plan\r\n" + body + "; the end\r\n");
         }},
        {"a comment after the fields stays on its entry's line, in the plan, an export and Removed Flights.txt",
         {"A comment after the fields of an entry",
          "stays on that entry's line as it was written, wherever the entry is written (an export and Removed "
          "Flights.txt too), and goes only with the entry."},
         [this] {
             const std::string n1 = modConfig::FlightLine(RoundTrip("N-1", "EDDF", "EDDH")) + " ; my note";
             const std::string n2 = modConfig::FlightLine(RoundTrip("N-2", "EDDF", "EDDM")) + "\t// second";
             plans.Write("FlightPlans_T.txt", n1 + "\r\n" + n2 + "\r\n");
             plans.Write("Aircraft_T.txt", "AC#9,300,\"Old Aircraft\" // jet note\r\n");
             const std::string airports = "EDDF,N50*00.0000',W0*00.0000',300 ; hub\r\n";
             plans.Write("Airports_T.txt", airports);
             ASSERT_TRUE(ReadSet(plans / "FlightPlans_T.txt"));
             ASSERT_EQ(gFlights.size(), 2u);
             // RemoveMinus renames both flights and N2 is marked removed, so its line, note
             // included, must go to Removed Flights.txt.
             modBatchTools::RemoveMinus();
             gFlights[1].Removed = true;
             // without turns the first ,N- and the character after it into a comma and the new
             // registration: ,N-1 becomes ,N1, as RemoveMinus does to the flight.
             const auto without = [](std::string line, const char* registration) {
                 return line.replace(line.find(",N-"), 4, std::string(",") + registration);
             };
             ScriptedUserInterface ui;
             ASSERT_TRUE(modConfig::SavePlanFiles());
             EXPECT_EQ(plans.Read("FlightPlans_T.txt"), without(n1, "N1") + "\r\n");
             EXPECT_EQ(plans.Read("Removed Flights.txt"), without(n2, "N2") + "\r\n");
             EXPECT_EQ(plans.Read("Aircraft_T.txt"), "AC#9,300,\"Old Aircraft\" // jet note\r\n");
             EXPECT_EQ(plans.Read("Airports_T.txt"), airports);
             // A flight plans file written elsewhere by WriteFlightPlansTxt keeps the note too.
             fs::create_directories(plans / "Export");
             ASSERT_TRUE(modConfig::WriteFlightPlansTxt(plans / "Export" / "FlightPlans_E.txt", {gFlights[0]}));
             EXPECT_EQ(plans.Read("Export/FlightPlans_E.txt"), without(n1, "N1") + "\r\n");
             // The aircraft the shuffle drops takes its comment along.
             gFSAircraft = {ShuffleWorld::Aircraft("New Aircraft", "Global Air", 7, 300)};
             // The rebuilt list holds only New Aircraft, so Old Aircraft leaves the aircraft file
             // together with its note.
             modShuffle::BuildShuffleAircraftList({0});
             ASSERT_TRUE(modConfig::SavePlanFiles());
             EXPECT_EQ(plans.Read("Aircraft_T.txt").find("jet note"), std::string::npos);
         }},
        {"the airports master file serves the plan set instead of its own airports file",
         {"with Use Airports Master File ticked, one airports",
          "file chosen with Select Airports Master File serves every plan set instead of the set's own",
          "There is no aircraft master file: each set always uses its own"},
         [this] {
             // The set's own airports file places EDDF elsewhere and lacks EDDH; read with the
             // master on, the plan gets the master's two airports, while the aircraft still come
             // from the set's own file.
             plans.Write("FlightPlans_T.txt", modConfig::FlightLine(RoundTrip("N1", "EDDF", "EDDH")) + "\r\n");
             plans.Write("Aircraft_T.txt", "AC#9,300,\"Old Aircraft\"\r\n");
             plans.Write("Airports_T.txt", "EDDF,N1*00.0000',W0*00.0000',1\r\n");
             TempFolder masters;
             const std::string master = "EDDF,N50*00.0000',W0*00.0000',300\r\nEDDH,N53*00.0000',W0*00.0000',50\r\n";
             gMasterAirportsFile = masters.Write("Master Airports.txt", master).string();
             gMasterAirportsOn = true;
             ASSERT_TRUE(ReadSet(plans / "FlightPlans_T.txt"));
             ASSERT_EQ(gPlanAirports.size(), 2u);
             EXPECT_EQ(gPlanAirports[0].Latitude, "N50*00.0000'");
             EXPECT_EQ(gPlanAirports[1].Icao, "EDDH");
             ASSERT_EQ(gPlanAircraft.size(), 1u);
             EXPECT_EQ(gPlanAircraft[0].Title, "Old Aircraft");
             ScriptedUserInterface ui;
             // The save leaves both airports files as they were.
             ASSERT_TRUE(modConfig::SavePlanFiles());
             EXPECT_EQ(masters.Read("Master Airports.txt"), master);
             EXPECT_EQ(plans.Read("Airports_T.txt"), "EDDF,N1*00.0000',W0*00.0000',1\r\n");
         }},
        {"100% reads as 99%, a level of four characters as a flight level, numbers keep four characters",
         {"A percentage of 100% is read as 99%", "(9500 as 095)", "a flight number its first four",
          "(123 4 is read as 123)"},
         [this] {
             // The line holds 100%, the four-character level 9500 and the flight numbers 12345 and
             // 123 4; read, they give 99%, 095, 1234 and 123.
             plans.Write("FlightPlans_R.txt",
                         "AC#9,N1,100%,24Hr,IFR,08:00:00,09:00:00,9500,F,12345,EDDH,10:00:00,11:00:00,210,F,123 4,"
                         "EDDF\r\n");
             gPlanPath = plans / "FlightPlans_R.txt";
             ScriptedUserInterface ui;
             ASSERT_TRUE(modConfig::ReadFlightPlansTxt());
             ASSERT_EQ(gFlights.size(), 1u);
             EXPECT_EQ(gFlights[0].Percent.str(), "99%");
             EXPECT_EQ(gFlights[0].Legs[0].FlightLevel.str(), "095");
             EXPECT_EQ(gFlights[0].Legs[0].FlightNumber.str(), "1234");
             EXPECT_EQ(gFlights[0].Legs[1].FlightNumber.str(), "123");
         }},

        // --- Other tools ----------------------------------------------------------
        {"Correct Flight Times: a daily flight with a short cycle becomes 4-hourly; the closing stand is what the "
         "period leaves",
         {"Correct Flight Times works on every flight of the plan",
          "sets the period of every flight that is not weekly to the shortest of 1, 2, 4, 6, 8, 12 and 24 hours",
          "The stand that closes each period", "is what the new period leaves",
          "a cycle of 2 hours 22 minutes in a 4-hourly period stands 1 hour 38 minutes, also with a maximum of 1 "
          "hour"},
         [] {
             // The second leg starts ten minutes after the first lands. The second limit, 1, is
             // the one-hour maximum the recipe's words give; the check gets the same limits.
             gFlights = {PlanFixtures::Flight("AC#9", "N1", "50%", "24Hr", "IFR",
                                              {PlanFixtures::Leg("08:00:00", "09:00:00", "200", "11", "EDDH"),
                                               PlanFixtures::Leg("09:10:00", "10:00:00", "200", "12", "EDDF")})};
             modTurnAround::CorrectAllFlightTimes(gFlights, {30, 1});
             // The new stand moves the second leg to 09:32 and keeps its 50 minutes, so the cycle
             // runs 08:00 to 10:22, 2 hours 22 minutes, and 4 hours is the shortest period that
             // holds it.
             EXPECT_EQ(gFlights[0].Legs[1].DepartureTime.str(), "09:32:00");
             EXPECT_EQ(gFlights[0].Legs[1].ArrivalTime.str(), "10:22:00");
             EXPECT_EQ(gFlights[0].Period.str(), "4Hr");
             // 10:22 to 12:00, the next period's 08:00 + 4 hours: 1 hour 38 minutes, above the maximum.
             EXPECT_NE(modTurnAround::CheckFlightTimes(gFlights[0], {30, 1}) & modTurnAround::ProblemMaxTurnAround,
                       0u);
         }},
        // --- Shuffle tab, more -----------------------------------------------------
        {"Correct Flight Levels: the band is no obstacle, every leg gets a level of KLOD_FL.CFG that fits",
         {"Correct Flight Levels: the aircraft's flight-level band is no obstacle",
          "every leg gets a new level from KLOD_FL.CFG that fits the new aircraft"},
         [this] {
             AirlineConfig("[GLOBAL]\nExAir\n");
             // The aircraft's band 100 to 140 excludes the flights' 200, so without the option the
             // flight is removed; with it each leg's new level must lie in the narrowed band.
             tFSAircraft low = Aircraft("Low Prop", "ExAir");
             low.MinFlightLevel = 100;
             low.MaxFlightLevel = 140;
             gFSAircraft = {low};
             for (const bool correct : {false, true}) {
                 SCOPED_TRACE(correct);
                 gFlights = {RoundTrip("N1", "EDDF", "EDDH")};  // FL 200 on both legs
                 modShuffle::ShuffleRequest request = AllTicked();
                 request.CheckFL = correct;
                 Shuffle(request, correct ? 0 : 1, correct ? 1 : 0);
                 ASSERT_EQ(gFlights[0].Removed, !correct);
                 if (!correct) continue;
                 for (const tLeg& leg : gFlights[0].Legs) {
                     const int level = std::stoi(leg.FlightLevel.str());
                     // KLOD_FL.CFG: 100 to 300 by 20, narrowed to the aircraft's 100 to 140.
                     EXPECT_TRUE(level == 100 || level == 120 || level == 140) << leg.FlightLevel.str();
                 }
             }
         }},

        // --- Opening and saving, more ---------------------------------------------
        {"a later save replaces Removed Flights.txt with the flights removed since, or deletes it",
         {"every save writes it afresh", "a later save of the plan, after it was opened again",
          "replaces Removed Flights.txt with the flights removed since", "deletes it when none were"},
         [this] {
             gFlights = {RoundTrip("N1", "EDDF", "EDDH"), RoundTrip("N2", "EDDF", "EDDM"),
                         RoundTrip("N3", "EDDF", "LFPG")};
             gFlights[0].Removed = true;
             ScriptedUserInterface ui;
             ASSERT_TRUE(modConfig::SavePlanFiles());
             // The first save writes only N1, the removed flight.
             const std::string first = modConfig::FlightLine(gFlights[0]) + "\r\n";
             ASSERT_EQ(plans.Read("Removed Flights.txt"), first);
             // Opened again, N3 removed: the file holds N3 alone.
             ASSERT_TRUE(ReadSet(plans / "FlightPlans_T.txt"));
             // Reading again drops N1, so the plan holds N2 and N3, and the second of them is N3.
             ASSERT_EQ(gFlights.size(), 2u);
             gFlights[1].Removed = true;
             ASSERT_TRUE(modConfig::SavePlanFiles());
             EXPECT_EQ(plans.Read("Removed Flights.txt"), modConfig::FlightLine(gFlights[1]) + "\r\n");
             // Opened again, nothing removed: the file is gone.
             ASSERT_TRUE(ReadSet(plans / "FlightPlans_T.txt"));
             ASSERT_EQ(gFlights.size(), 1u);
             ASSERT_TRUE(modConfig::SavePlanFiles());
             EXPECT_FALSE(fs::exists(plans / "Removed Flights.txt"));
             EXPECT_EQ(plans.Read("FlightPlans_T.txt"), modConfig::FlightLine(gFlights[0]) + "\r\n");
         }},

        // --- Edit Flight -----------------------------------------------------------
        {"OK refuses a value holding ; // or , naming the value and its leg",
         {"OK refuses a flight that the flight plans file would not read back as it is",
          "(a value holding a ;, // or ,, which would cut the line), naming the value and its leg"},
         [] {
             // Each value puts one of the three cutting marks into leg 2's flight number. The
             // session switches its range, level and time checks off so only the read-back check
             // speaks; OK must fail with the second row, index 1, selected, and the flight must
             // stay as it was.
             for (const char* number : {"1;2", "1//2", "1,2"}) {
                 SCOPED_TRACE(number);
                 gFlights = {RoundTrip("N1", "EDDF", "EDDH")};
                 gFlights[0].Legs[1].FlightNumber = number;
                 const tFlight before = gFlights[0];
                 ScriptedUserInterface ui;
                 ui.ExpectMessage("The flight cannot be saved: the flight plans file would not read back the flight "
                                  "number of leg 2 ('" + std::string(number) + "') as it is. Please correct it first.");
                 const auto result = modFlightEdit::EditFlight(0, false, 0, [](modFlightEdit::FlightEditSession& s) {
                     s.CheckRange = s.CheckLevels = s.CheckTimes = false;
                     EXPECT_FALSE(s.Ok());
                     EXPECT_EQ(s.SelectedRow(), 1);
                 });
                 ui.VerifyAllMet();
                 EXPECT_FALSE(result.Accepted);
                 EXPECT_EQ(modConfig::FlightLine(gFlights[0]), modConfig::FlightLine(before));
             }
         }},
        {"changing the Period puts every time on Sunday or takes its day away; /08:00:00 stays or loses its /",
         {"Changing the Period to WEEK puts every time on Sunday, and changing it from WEEK takes the day away",
          "(a weekly /08:00:00, whose day is missing, becomes 08:00:00)",
          "a time the program cannot read (a hand-edited /08:00:00 of an hourly flight, say) stays as it stands"},
         [] {
             gFlights = {RoundTrip("N1", "EDDF", "EDDH")};
             // Leg 2's departure carries a day mark without a day, a time the program cannot read.
             gFlights[0].Legs[1].DepartureTime = "/08:00:00";
             ScriptedUserInterface ui;
             auto result = modFlightEdit::EditFlight(0, false, 0, [](modFlightEdit::FlightEditSession& s) {
                 s.CheckRange = s.CheckLevels = s.CheckTimes = false;
                 s.ChoosePeriod("WEEK");
                 EXPECT_TRUE(s.Ok());
             });
             ASSERT_TRUE(result.Accepted);
             EXPECT_EQ(gFlights[0].Period.str(), "WEEK");
             // WEEK puts leg 1 on day 0, Sunday, while the unreadable /08:00:00 stays.
             EXPECT_EQ(gFlights[0].Legs[0].DepartureTime.str(), "0/08:00:00");
             EXPECT_TRUE(gFlights[0].Legs[0].ArrivalTime.str().starts_with("0/")) << gFlights[0].Legs[0].ArrivalTime.str();
             EXPECT_EQ(gFlights[0].Legs[1].DepartureTime.str(), "/08:00:00");
             // Leg 1 gets day 3 and the period becomes 12Hr: the editor asks before taking the
             // days away, answered Yes, and /08:00:00 loses its slash.
             gFlights[0].Legs[0].DepartureTime = "3/08:00:00";
             ui.ExpectMessage(modFlightEdit::RemoveWeeklyText, MsgResult::vbYes);
             result = modFlightEdit::EditFlight(0, false, 0, [](modFlightEdit::FlightEditSession& s) {
                 s.CheckRange = s.CheckLevels = s.CheckTimes = false;
                 s.ChoosePeriod("12Hr");
                 EXPECT_TRUE(s.Ok());
             });
             ASSERT_TRUE(result.Accepted);
             EXPECT_EQ(gFlights[0].Period.str(), "12Hr");
             EXPECT_EQ(gFlights[0].Legs[0].DepartureTime.str(), "08:00:00");
             EXPECT_EQ(gFlights[0].Legs[0].ArrivalTime.str().find('/'), std::string::npos);
             EXPECT_EQ(gFlights[0].Legs[1].DepartureTime.str(), "08:00:00");
         }},

        {"Edit Flight: the ETA is computed from distance and cruise speed plus 15 minutes; times stored in GMT",
         {"ETA (arrival, computed from distance and cruise speed plus 15 minutes",
          "Time Zone (times are stored in GMT and shown in this zone)"},
         [] {
             // EDDF -> EDDH 180 nm at the plan aircraft's 300 kn: 36 minutes, plus 15.
             gFlights = {RoundTrip("N1", "EDDF", "EDDH")};
             // 08:00 GMT shows as 09:00 in GMT +01:00; 07:30 entered there is 06:30 GMT, and 06:30
             // plus 36 and 15 minutes is 07:21.
             ScriptedUserInterface ui;
             const auto result = modFlightEdit::EditFlight(0, false, 0, [](modFlightEdit::FlightEditSession& s) {
                 s.CheckRange = s.CheckLevels = s.CheckTimes = false;
                 s.ChooseZone("GMT +01:00");
                 EXPECT_EQ(s.Frame().Time, "09:00:00");  // 08:00 GMT shown an hour later
                 s.SetTimeText("07:30:00");
                 ASSERT_TRUE(s.ValidateTime());
                 s.CommitTime();
                 EXPECT_TRUE(s.Ok());
             });
             ASSERT_TRUE(result.Accepted);
             EXPECT_EQ(gFlights[0].Legs[0].DepartureTime.str(), "06:30:00");
             EXPECT_EQ(gFlights[0].Legs[0].ArrivalTime.str(), "07:21:00");
         }},
        // --- Timetable tab -----------------------------------------------------------
        {"Save saves the timetable as text (Airport Timetable.txt)",
         {"Print and Save print the list or save it as text", "(Airport Timetable.txt)"},
         [this] {
             gFSAircraft = {Aircraft("Old Aircraft", "ExAir")};
             // N1 arrives at EDDH and leaves it again, giving two rows, while N2 never touches
             // EDDH; the window runs over the whole day.
             gFlights = {RoundTrip("N1", "EDDF", "EDDH"), RoundTrip("N2", "LFPG", "EDDM")};
             Timetable::tTimetableQuery query;
             query.Airports = "EDDH";
             query.Percent = "100";
             query.Start = "00:00:00";
             query.End = "23:59:59";
             query.Zone = "GMT";
             const Timetable::tTimetableBuild build = Timetable::BuildTimetable(query);
             ASSERT_EQ(build.Rows.size(), 2u);  // N1 arrives at 09:00 and leaves at 10:00
             ScriptedUserInterface ui;
             // The scripted save dialog answers with Airport Timetable.txt in the plan folder; the
             // check below also reads the file name the dialog was offered.
             ui.ExpectSave((plans / "Airport Timetable.txt").string()).ExpectMessage(Timetable::SavedMessage(2));
             ASSERT_TRUE(Timetable::SaveTimetable(build.Rows, "EDDH", "now", "GMT", nullptr));
             ASSERT_EQ(ui.FileRequests().size(), 1u);
             EXPECT_EQ(ui.FileRequests()[0].FileName, "Airport Timetable.txt");
             const std::string text = plans.Read("Airport Timetable.txt");
             // Every row's own line must appear in the saved text, with N1 named and N2 absent.
             for (const auto& row : build.Rows) EXPECT_NE(text.find(Timetable::RowLine(row)), std::string::npos);
             EXPECT_NE(text.find("N1"), std::string::npos);
             EXPECT_EQ(text.find("N2"), std::string::npos);
         }},

        // --- Project tab -------------------------------------------------------------
        {"Merge: each title once, colliding numbers renumbered, the flights follow",
         {"Merge writes the joined set", "each aircraft title appears once",
          "colliding AC# numbers are renumbered", "and the flights follow"},
         [this] {
             // Set one has AC#1 Jet One and AC#2 Prop Two; set two has Fokker 100 under the
             // colliding AC#1 and Prop Two again under AC#7.
             const fs::path ac1 = plans.Write("One/Aircraft_1.txt", "AC#1,450,\"Jet One\"\r\nAC#2,300,\"Prop Two\"\r\n");
             const fs::path fp1 = plans.Write("One/FlightPlans_1.txt",
                                              "AC#1,N1,50%,24Hr,IFR,08:00:00,09:00:00,200,F,11,EDDH,10:00:00,"
                                              "11:00:00,200,F,12,EDDF\r\n"
                                              "AC#2,N2,50%,24Hr,IFR,08:00:00,09:00:00,200,F,21,EDDM,10:00:00,"
                                              "11:00:00,200,F,22,EDDF\r\n");
             // AC#1 is taken by another title, AC#7 is another number of "Prop Two".
             const fs::path ac2 = plans.Write("Two/Aircraft_2.txt", "AC#1,420,\"Fokker 100\"\r\nAC#7,300,\"Prop Two\"\r\n");
             const fs::path fp2 = plans.Write("Two/FlightPlans_2.txt",
                                              "AC#1,N3,50%,24Hr,IFR,08:00:00,09:00:00,200,F,31,LFPG,10:00:00,"
                                              "11:00:00,200,F,32,EDDF\r\n"
                                              "AC#7,N4,50%,24Hr,IFR,08:00:00,09:00:00,200,F,41,EDDH,10:00:00,"
                                              "11:00:00,200,F,42,EDDM\r\n");
             // The title each registration's flight must keep after the merge.
             const std::map<std::string, std::string> titleOf = {
                 {"N1", "Jet One"}, {"N2", "Prop Two"}, {"N3", "Fokker 100"}, {"N4", "Prop Two"}};
             plans.Write("Project/Airports.txt", "EDDF,N50*00.0000',W0*00.0000',300\r\n");
             plans.Write("Project/p.aip", "");
             // The project state is reset before the compile and again after it, so the merged set
             // below is read from disk alone.
             modProject::ResetProject();
             gProjectHeader = {"1.1", 2};
             gProjectEntries = {{fp1.string(), ac1.string(), "one", 0}, {fp2.string(), ac2.string(), "two", 0}};
             gProjectPath = (plans / "Project" / "p.aip").string();
             gFSVersion = 1;
             ScriptedUserInterface ui;
             int window = 0;
             ASSERT_TRUE(modProject::CompileProject(true, false, &window));
             modProject::ResetProject();
             ASSERT_TRUE(ReadSet(plans / "Project" / "FlightPlans.txt"));
             std::set<std::string> titles;
             // insert fails for a title seen before, so a title written twice fails the check.
             for (const tPlanAircraft& a : gPlanAircraft) EXPECT_TRUE(titles.insert(a.Title).second) << a.Title;
             EXPECT_EQ(titles, (std::set<std::string>{"Jet One", "Prop Two", "Fokker 100"}));
             ASSERT_EQ(gFlights.size(), 4u);
             // Each flight's AC# must lead to the title its registration had, so renumbered
             // aircraft took their flights along.
             for (const tFlight& f : gFlights) {
                 const auto a = std::find_if(gPlanAircraft.begin(), gPlanAircraft.end(),
                                             [&](const tPlanAircraft& p) { return p.AircraftId == f.AircraftId.str(); });
                 ASSERT_NE(a, gPlanAircraft.end()) << f.AircraftId.str();
                 EXPECT_EQ(a->Title, titleOf.at(f.Registration.str())) << f.Registration.str();
             }
         }},

        // --- Flightplan Aircraft Editor ------------------------------------------------
        {"Number changes the entry and carries the new number into its flights",
         {"Number, Speed and Title change the selected entry", "(a new number is carried into its flights)"},
         [] {
             // The entry AC#9 serves N1; N2 is moved to AC#2, so it must keep its number.
             gPlanAircraft = {{"AC#9", "Old Aircraft", "300", 0}, {"AC#2", "Prop Two", "120", 0}};
             gFlights = {RoundTrip("N1", "EDDF", "EDDH"), RoundTrip("N2", "EDDF", "EDDM")};
             gFlights[1].AircraftId = "AC#2";
             ScriptedUserInterface ui;
             // The scripted input answers the new number 12, which the entry and N1 must both
             // carry as AC#12.
             ui.ExpectInput(std::string("12"));
             modPlanAircraftEdit::PlanAircraftSession s;
             s.Open();
             s.Renumber(0);
             s.Ok();
             EXPECT_EQ(gPlanAircraft[0].AircraftId, "AC#12");
             EXPECT_EQ(gPlanAircraft[0].Title, "Old Aircraft");
             EXPECT_EQ(gFlights[0].AircraftId.str(), "AC#12");
             EXPECT_EQ(gFlights[1].AircraftId.str(), "AC#2");
         }},
        {"Substitute moves all flights of the entry to the chosen plan aircraft",
         {"Substitute moves all flights of the selected entry to the plan aircraft chosen in the list beside it"},
         [] {
             // AC#9 serves N1 and N2, AC#2 serves N3; substituting entry 0 by choice 1 moves two
             // flights to AC#2, and the list keeps both entries.
             gPlanAircraft = {{"AC#9", "Old Aircraft", "300", 0}, {"AC#2", "Prop Two", "120", 0}};
             gFlights = {RoundTrip("N1", "EDDF", "EDDH"), RoundTrip("N2", "EDDF", "EDDM"),
                         RoundTrip("N3", "EDDF", "LFPG")};
             gFlights[2].AircraftId = "AC#2";
             ScriptedUserInterface ui;
             ui.ExpectMessage(modPlanAircraftEdit::kSubstituteQuestion, MsgResult::vbYes)
                 .ExpectMessage("2 flights modified.");
             modPlanAircraftEdit::PlanAircraftSession s;
             s.Open();
             s.SetSubstituteChoice(1);
             s.Substitute(0);
             s.Ok();
             for (const tFlight& f : gFlights) EXPECT_EQ(f.AircraftId.str(), "AC#2") << f.Registration.str();
             EXPECT_EQ(gPlanAircraft.size(), 2u);
         }},
        {"Delete deletes entries and takes their flights out of the plan",
         {"Delete deletes entries and takes their flights out of the plan"},
         [this] {
             // Deleting the entry AC#9 takes N1 and N3 out; the saved plan holds N2's line alone
             // and the aircraft file no longer names Old Aircraft.
             gPlanAircraft = {{"AC#9", "Old Aircraft", "300", 0}, {"AC#2", "Prop Two", "120", 0}};
             gFlights = {RoundTrip("N1", "EDDF", "EDDH"), RoundTrip("N2", "EDDF", "EDDM"),
                         RoundTrip("N3", "EDDF", "LFPG")};
             gFlights[1].AircraftId = "AC#2";
             ScriptedUserInterface ui;
             ui.ExpectMessage(modPlanAircraftEdit::kDeleteQuestion, MsgResult::vbYes)
                 .ExpectMessage("2 flights removed.");
             modPlanAircraftEdit::PlanAircraftSession s;
             s.Open();
             s.Delete({0});
             s.Ok();
             ASSERT_EQ(gPlanAircraft.size(), 1u);
             EXPECT_EQ(gPlanAircraft[0].AircraftId, "AC#2");
             ASSERT_TRUE(modConfig::SavePlanFiles());
             EXPECT_EQ(plans.Read("FlightPlans_T.txt"), modConfig::FlightLine(gFlights[1]) + "\r\n");
             EXPECT_EQ(plans.Read("Aircraft_T.txt").find("Old Aircraft"), std::string::npos);
         }},

        // --- Other tools, more ------------------------------------------------------------
        {"Create Airport file from Flightplan writes an airports file in the plan format",
         {"Create Airport file for all FS Airports and Create Airport file from Flightplan write",
          "airports files in the plan format"},
         [this] {
             gFlights = {RoundTrip("N1", "EDDF", "EDDH"), RoundTrip("N2", "LFPG", "EDDM")};
             // The airports held before are the reference: the file read back under the suffix
             // _New must give the same coordinates and altitude for each of the four airports the
             // flights use.
             const std::vector<tPlanAirport> before = gPlanAirports;
             ScriptedUserInterface ui;
             ui.ExpectSave((plans / "Airports_New.txt").string())
                 .ExpectMessage("Successfully generated Airport file for the current Flightplan.*");
             modAirportFiles::CreatePlanAirportsFile(nullptr);
             gPlanAirports.clear();
             gPlanPath = plans / "FlightPlans_New.txt";
             gPlanSuffix = "_New";
             ASSERT_TRUE(modConfig::ReadAirportsTxt());
             std::set<std::string> read;
             for (const tPlanAirport& a : gPlanAirports) {
                 read.insert(a.Icao);
                 const auto was = std::find_if(before.begin(), before.end(),
                                               [&](const tPlanAirport& b) { return b.Icao == a.Icao; });
                 ASSERT_NE(was, before.end()) << a.Icao;
                 EXPECT_EQ(a.Latitude, was->Latitude) << a.Icao;
                 EXPECT_EQ(a.Longitude, was->Longitude) << a.Icao;
                 EXPECT_EQ(a.Altitude, was->Altitude) << a.Icao;
             }
             EXPECT_EQ(read, (std::set<std::string>{"EDDF", "EDDH", "EDDM", "LFPG"}));
         }},
        {"Randomize Flight Numbers, and Tools > Undo takes it back",
         {"Randomize Flight Numbers", "Whole-plan tools", "Tools > Undo takes each back"},
         [] {
             gFlights = {RoundTrip("N1", "EDDF", "EDDH"), RoundTrip("N2", "EDDF", "EDDM")};
             const std::vector<tFlight> before = gFlights;
             ScriptedUserInterface ui;
             // The answers 100, 199 and Yes ask for odd and even numbers: each outbound number
             // must be even within the range and the return the next one up, both written with
             // four characters, so a three-digit number is padded.
             ui.ExpectInput(std::string("100")).ExpectInput(std::string("199"))
                 .ExpectMessage("Do you want to use odd and even Flight Numbers?", MsgResult::vbYes);
             const auto range = modBatchTools::AskFlightNumberRange(nullptr);
             ASSERT_TRUE(range);
             modBatchTools::RunWholePlanTool([&] { modBatchTools::RandomizeFlightNumbers(*range); });
             for (const tFlight& f : gFlights) {
                 const int out = std::stoi(f.Legs[0].FlightNumber.str());
                 const int back = std::stoi(f.Legs[1].FlightNumber.str());
                 EXPECT_TRUE(out >= 100 && out <= 199 && out % 2 == 0) << out;
                 EXPECT_EQ(back, out + 1);
                 EXPECT_EQ(f.Legs[0].FlightNumber.str().size(), 4u);
             }
             UndoGivesBack(before);
         }},
        {"Randomize AI percentage, and Tools > Undo takes it back",
         {"Randomize AI percentage", "Whole-plan tools", "Tools > Undo takes each back"},
         [] {
             gFlights.clear();
             // Thirty flights each draw a percent between 20 and 40; more than one distinct value
             // shows the draws differ.
             for (size_t i = 0; i < 30; ++i) gFlights.push_back(RoundTrip(Registration(i), "EDDF", "EDDH"));
             const std::vector<tFlight> before = gFlights;
             ScriptedUserInterface ui;
             ui.ExpectInput(std::string("20")).ExpectInput(std::string("40"));
             const auto range = modBatchTools::AskPercentRange(nullptr);
             ASSERT_TRUE(range);
             modBatchTools::RunWholePlanTool([&] { modBatchTools::RandomizePercent(*range); });
             std::set<std::string> seen;
             for (const tFlight& f : gFlights) {
                 const std::string percent = f.Percent.str();
                 seen.insert(percent);
                 ASSERT_EQ(percent.back(), '%');
                 const int value = std::stoi(percent);
                 EXPECT_TRUE(value >= 20 && value <= 40) << percent;
             }
             EXPECT_GT(seen.size(), 1u);
             UndoGivesBack(before);
         }},
        {"Randomize Flight Plan order, and Tools > Undo takes it back",
         {"Randomize Flight Plan order", "Whole-plan tools", "Tools > Undo takes each back"},
         [] {
             gFlights.clear();
             for (size_t i = 0; i < 20; ++i) gFlights.push_back(RoundTrip(Registration(i), "EDDF", "EDDH"));
             const std::vector<tFlight> original = gFlights;
             std::multiset<std::string> before;
             // The lines before and after must form the same multiset, so the tool only reorders;
             // moved is set once any position holds another flight than Registration(i).
             for (const tFlight& f : gFlights) before.insert(modConfig::FlightLine(f));
             modBatchTools::RunWholePlanTool(modBatchTools::RandomizePlanOrder);
             std::multiset<std::string> after;
             bool moved = false;
             for (size_t i = 0; i < gFlights.size(); ++i) {
                 after.insert(modConfig::FlightLine(gFlights[i]));
                 moved = moved || gFlights[i].Registration.str() != Registration(i);
             }
             EXPECT_EQ(after, before);
             EXPECT_TRUE(moved);
             UndoGivesBack(original);
         }},
        {"Correct Flight Levels: the first KLOD_FL.CFG row that holds a leg gives its band",
         {"KLOD_FL.CFG, the flight-level rules",
          "the first row that holds a leg's distance and course gives its level band"},
         [] {
             // 60 nm EDDF-EDDM: the first row; 180 nm EDDF-EDDH: the second.
             gFLRules = {{0, 100, 0, 359, 60, 80, 20}, {0, 99999, 0, 359, 300, 300, 20}};
             // The checks expect 60 or 80 on the short flight and 300 on the long one, one band
             // per row; an empty return means the tool had no message.
             gFSAircraft = {Aircraft("Old Aircraft", "ExAir")};
             gFlights = {RoundTrip("N1", "EDDF", "EDDM"), RoundTrip("N2", "EDDF", "EDDH")};
             const std::vector<tFlight> before = gFlights;
             EXPECT_EQ(modBatchTools::RunWholePlanTool(modBatchTools::CorrectFlightLevels), "");
             for (const tLeg& leg : gFlights[0].Legs) {
                 const int level = std::stoi(leg.FlightLevel.str());
                 EXPECT_TRUE(level == 60 || level == 80) << leg.FlightLevel.str();
             }
             for (const tLeg& leg : gFlights[1].Legs) EXPECT_EQ(leg.FlightLevel.str(), "300");
             // A whole-plan tool: Tools > Undo takes it back.
             UndoGivesBack(before);
         }},
        {"Correct Flight Times: stands kept to the limits, a long cycle gets 24 hours, weekly flights keep theirs",
         {"It moves departures (each leg's", "arrival moves with its departure) so that the stands keep the limits",
          "A cycle that 24 hours cannot hold even with its stands cut to the minimum gets 24 hours all the same",
          "Weekly flights keep their period, and the stand that ends their week is not changed",
          "The closing message says how many flights got a new period"},
         [] {
             using PlanFixtures::Flight;
             using PlanFixtures::Leg;
             // N1 stands five hours at EDDH, N2's legs nearly fill a day with a 12Hr period, and
             // N3 is weekly.
             const tFlight longStand = Flight("AC#9", "N1", "50%", "24Hr", "IFR",
                                              {Leg("08:00:00", "09:00:00", "200", "11", "EDDH"),
                                               Leg("14:00:00", "15:00:00", "200", "12", "EDDF")});
             const tFlight longCycle = Flight("AC#9", "N2", "50%", "12Hr", "IFR",
                                              {Leg("08:00:00", "20:00:00", "200", "21", "EDDH"),
                                               Leg("20:30:00", "07:50:00", "200", "22", "EDDF")});
             const tFlight weekly = Flight("AC#9", "N3", "50%", "WEEK", "IFR",
                                           {Leg("1/08:00:00", "1/09:00:00", "200", "31", "EDDH"),
                                            Leg("1/10:00:00", "1/11:00:00", "200", "32", "EDDF")});
             gFlights = {longStand, longCycle, weekly};
             const std::vector<tFlight> before = gFlights;
             const modTurnAround::tCorrectionCounts counts = modBatchTools::RunWholePlanTool(
                 [] { return modTurnAround::CorrectAllFlightTimes(gFlights, {30, 2}); });
             // A stand of five hours is cut to at most two; the leg keeps its hour.
             const tLeg& back = gFlights[0].Legs[1];
             // The second leg now departs between 09:30 and 11:00, at least half an hour and at
             // most two after the 09:00 arrival, and only the maximum may still be reported.
             EXPECT_GE(back.DepartureTime.str(), "09:30:00");
             EXPECT_LE(back.DepartureTime.str(), "11:00:00");
             EXPECT_EQ(modTurnAround::CheckFlightTimes(gFlights[0], {30, 2}) & ~modTurnAround::ProblemMaxTurnAround,
                       0u);
             // Minutes since midnight of both times; the leg must keep its 60 minutes.
             const int depart = std::stoi(back.DepartureTime.str().substr(0, 2)) * 60 +
                                std::stoi(back.DepartureTime.str().substr(3, 2));
             const int arrive = std::stoi(back.ArrivalTime.str().substr(0, 2)) * 60 +
                                std::stoi(back.ArrivalTime.str().substr(3, 2));
             EXPECT_EQ(arrive - depart, 60) << back.DepartureTime.str() << " " << back.ArrivalTime.str();
             // N2's cycle needs 24 hours; N3 keeps WEEK and all its times.
             EXPECT_EQ(gFlights[1].Period.str(), "24Hr");
             EXPECT_EQ(gFlights[2].Period.str(), "WEEK");
             for (size_t l = 0; l < 2; ++l) {
                 EXPECT_EQ(gFlights[2].Legs[l].DepartureTime.str(), weekly.Legs[l].DepartureTime.str());
                 EXPECT_EQ(gFlights[2].Legs[l].ArrivalTime.str(), weekly.Legs[l].ArrivalTime.str());
             }
             // N1 becomes 4-hourly at most, N2 24-hourly: two new periods, and the message says so.
             EXPECT_EQ(counts.PeriodsChanged, 2);
             // The closing message must carry the count 2.
             EXPECT_NE(modTurnAround::CorrectionMessage(counts).find('2'), std::string::npos)
                 << modTurnAround::CorrectionMessage(counts);
             // "or take it back with Tools > Undo"
             UndoGivesBack(before);
         }},
        {"Remove char '-' from all Tail numbers",
         {"Remove char '-' from all Tail numbers", "Tools > Undo takes each back"},
         [] {
             // Only the minus goes: D-ABCD becomes DABCD, while N123 stays.
             gFlights = {RoundTrip("D-ABCD", "EDDF", "EDDH"), RoundTrip("N123", "EDDF", "EDDM")};
             const std::vector<tFlight> before = gFlights;
             modBatchTools::RunWholePlanTool(modBatchTools::RemoveMinus);
             EXPECT_EQ(gFlights[0].Registration.str(), "DABCD");
             EXPECT_EQ(gFlights[1].Registration.str(), "N123");
             UndoGivesBack(before);
         }},
        {"Remove fixed ETA",
         {"Remove fixed ETA", "Whole-plan tools"},
         [] {
             tFlight fixed = RoundTrip("N1", "EDDF", "EDDH");
             // The tool clears the fixed mark and leaves the arrival at 09:00:00.
             fixed.Legs[0].FixedEta = true;
             gFlights = {fixed};
             const std::vector<tFlight> before = gFlights;
             EXPECT_EQ(modBatchTools::RunWholePlanTool(modBatchTools::RemoveFixedEta), "");
             EXPECT_FALSE(gFlights[0].Legs[0].FixedEta);
             EXPECT_EQ(gFlights[0].Legs[0].ArrivalTime.str(), "09:00:00");
             UndoGivesBack(before);
         }},
        {"Undo after single-flight edits that follow a whole-plan tool keeps the tool's change",
         {"puts the flights and the plan aircraft back as they were before the",
          "for single flights, before the first of several edits"},
         [] {
             // The tool runs first and its result is kept as tooled; the edit and the removal that
             // follow are covered by one undo copy.
             gFlights = {RoundTrip("D-ABCD", "EDDF", "EDDH"), RoundTrip("D-EFGH", "EDDF", "EDDM")};
             modBatchTools::RunWholePlanTool(modBatchTools::RemoveMinus);
             const std::vector<tFlight> tooled = gFlights;
             ScriptedUserInterface ui;
             // The flight editor's OK on a plan flight, then Delete of a found flight.
             const auto result = modFlightEdit::EditFlight(0, false, -1, [](modFlightEdit::FlightEditSession& s) {
                 s.CheckRange = s.CheckLevels = s.CheckTimes = false;
                 s.SetRegistrationText("N42");
                 s.CommitRegistration();
                 s.Ok();
             });
             ASSERT_TRUE(result.Accepted);
             ASSERT_EQ(gFlights[0].Registration.str(), "N42");
             // Plan flight 1 becomes found entry 0, so removing entry 0 marks plan flight 1
             // removed.
             ClearFoundFlights();
             AddFoundFlight(1);
             RemoveFoundFlights({0});
             ASSERT_TRUE(gFlights[1].Removed);
             // Undo gives back the plan as the tool left it, not as before the tool, and leaves no
             // undo copy behind.
             UndoGivesBack(tooled);
             EXPECT_FALSE(modUndo::HasUndoCopy());
         }},
    };
}

TEST_F(HelpRecipes, EachRecipeGivesWhatTheHelpPromises) {
    // More than fifty blocks shows the Help was found and split; with fewer, HelpSays would match
    // against little or nothing.
    const std::vector<std::string> blocks = HelpBlocks();
    ASSERT_GT(blocks.size(), 50u);
    const std::vector<Recipe> recipes = Recipes();
    for (const Recipe& r : recipes) {
        SCOPED_TRACE(r.what);
        // All recipes share one test, so the fixture is torn down and set up again by hand and the
        // plan folder emptied, giving each recipe the state a test of its own would start from.
        TearDown();
        SetUp();
        ClearFoundFlights();
        for (const fs::directory_entry& e : fs::directory_iterator(plans.Path())) fs::remove_all(e.path());
        // A missing word fails the row through EXPECT, and the recipe still runs.
        EXPECT_TRUE(HelpSays(blocks, r.words)) << "the Help no longer says it in these words";
        r.follow();
    }
    ClearFoundFlights();
}

// The Aircraft Editor's recipes, each on a fresh generated install opened in
// the editor (see AircraftEditFixtures.h): Jet One, Jet Two and ~Jet Hidden
// share Aircraft/Jet (airlines Alpha, Beta), Prop Alpha flies for Gamma.
using EditorRecipe = HelpRow<AircraftEditEnv&, AircraftEdit::FSAircraftEditSession&, ScriptedUserInterface&>;

// A title no record has fails the recipe and returns record 0, so the recipe goes on with the
// first aircraft.
int32_t RecordOf(const std::string& title) {
    for (size_t i = 0; i < gFSAircraft.size(); ++i)
        if (gFSAircraft[i].Title == title) return static_cast<int32_t>(i);
    ADD_FAILURE() << "no record " << title;
    return 0;
}
// The reference points into gFSAircraft, so it lapses when a rescan clears that list; recipes look
// the record up again after Rescan.
tFSAircraft& Record(const std::string& title) { return gFSAircraft[static_cast<size_t>(RecordOf(title))]; }

// Scans the install again, as the next opening of the editor or of a plan set does.
void Rescan(AircraftEdit::FSAircraftEditSession& session, ScriptedUserInterface& ui) {
    // The old records are dropped so the session reads every aircraft from the files; VerifyAllMet
    // then checks that every message scripted so far was shown.
    gFSAircraft.clear();
    ASSERT_TRUE(session.Open());
    ui.VerifyAllMet();
}

// The Broken Kite (atc_type KITE), Unknown or in Not Used, given Micro Prop in
// the editor and saved; the plan set opened again and shuffled with the kite
// alone ticked: the kite flies its one flight, with the class values.
void FlyTheKite(AircraftEditEnv& env, AircraftEdit::FSAircraftEditSession& session, ScriptedUserInterface& ui,
                bool notUsed) {
    // The Micro Prop header of the shipped KLOD_AC.CFG.
    tClassDefaults& micro = gClassDefaults.MicroProp;
    // These values are saved into the class file and later read back from the kite: speed 120,
    // range 500 and the three runway types.
    micro.CruiseSpeed = 120;
    micro.MinFL = 30;
    micro.MaxFL = 120;
    micro.MinRange = 1;
    micro.MaxRange = 500;
    micro.RunwayLength = 1800;
    micro.RunwayTypes = "HARD|SOFT|WATER";
    micro.MinParkingRadius = 8;
    micro.ParkingTypes = "RAMP";
    micro.IFRPercent = 20;
    ASSERT_TRUE(modConfig::SaveAircraftClassCfg());
    // A plan set of one flight 60 nm each way, flown by whatever is ticked.
    const fs::path plan = env.Work.Write(
        "Plan/FlightPlans_K.txt",
        "AC#1,N1,50%,24Hr,VFR,08:00:00,09:00:00,050,F,11,BBBB,10:00:00,11:00:00,050,F,12,AAAA\r\n");
    // The set's one flight goes between AAAA and BBBB and back at level 050; the two airports lie
    // one degree of latitude apart on one meridian, 60 nm.
    env.Work.Write("Plan/Aircraft_K.txt", "AC#1,100,\"Prop Alpha\"\r\n");
    env.Work.Write("Plan/Airports_K.txt", "AAAA,N10*00.0000',E10*00.0000',100\r\nBBBB,N11*00.0000',E10*00.0000',200\r\n");
    // The only airline rule names Nobody.
    env.Program.WriteConfig("KLOD_AL.CFG", "[GLOBAL]\nNobody\n");
    ASSERT_TRUE(modConfig::LoadAirlineCfg());
    gFLRules = {{0, 100000, 0, 359, 30, 90, 20}, {-1, -1, 0, 359, 30, 50, 20}};
    // Both airports get a scenery record, placed in Germany, so the shuffle finds them.
    for (const char* icao : {"AAAA", "BBBB"}) {
        tSceneryAirport a = ShuffleWorld::Scenery(icao, "Germany", "Hessen", "Frankfurt");
        gSceneryAirports.push_back(a);
    }
    gSceneryAirportCount = 2;
    // Each run opens the set again and ticks the kite alone; removed 1 expects the one flight
    // removed and none left, removed 0 the reverse.
    const auto shuffleKite = [&](int32_t removed) {
        ASSERT_EQ(modPlanOpen::ReadPlanSet(plan), modPlanOpen::OpenStop::None);
        gPlanLoaded = true;
        modShuffle::ShuffleRequest request;
        request.TickedAircraft = {RecordOf("Broken Kite")};
        ui.ExpectMessage(modShuffle::ShuffleResultText(removed, 1 - removed, 0, 0));
        modShuffle::RunShuffleCommand(request);
        ui.VerifyAllMet();
        ASSERT_EQ(gFlights.size(), 1u);
        EXPECT_EQ(gFlights[0].Removed, removed == 1);
    };
    // For the Not Used case the kite's id is added to the Not Used list and the class file saved
    // and read again, so the kite is found there.
    if (notUsed) {
        tClassEntry kite;
        kite.Id = "KITE";
        gClassTable.List(AircraftClass::NotUsed).push_back(kite);
        ASSERT_TRUE(modConfig::SaveAircraftClassCfg());
        ASSERT_TRUE(modConfig::LoadAircraftClassCfg());
    }
    // Unknown or Not Used: it never flies.
    shuffleKite(1);
    // After the first shuffle the kite's class is NotUsed when listed there, None otherwise.
    ASSERT_EQ(Record("Broken Kite").ClassIndex, notUsed ? AircraftClass::NotUsed : AircraftClass::None);
    ASSERT_TRUE(session.Open());
    // Only for the Unknown kite does the editor ask for the new entry's name, answered KITE.
    if (!notUsed) ui.ExpectInput(std::string("KITE"));
    ASSERT_TRUE(session.SetClass(RecordOf("Broken Kite"), AircraftClass::MicroProp));
    ASSERT_TRUE(session.Save());
    shuffleKite(0);
    // The kite's values now come from the Micro Prop class set above, and it is the plan's only
    // aircraft.
    const tFSAircraft& kite = Record("Broken Kite");
    EXPECT_EQ(kite.ClassIndex, AircraftClass::MicroProp);
    EXPECT_EQ(kite.CruiseSpeed, 120);
    EXPECT_EQ(kite.MaxRange, 500);
    EXPECT_EQ(kite.RunwayTypes, "HARD|SOFT|WATER");
    ASSERT_EQ(gPlanAircraft.size(), 1u);
    EXPECT_EQ(gPlanAircraft[0].Title, "Broken Kite");
         }

// Each editor recipe takes the generated install, the open session and the scripted interface.
std::vector<EditorRecipe> EditorRecipes() {
    using AircraftEdit::FSAircraftEditSession;
    using AircraftEdit::ParkingMode;
    return {
        {"Airline is atc_airline: Save writes it into aircraft.cfg, for that variation alone",
         {"Airline (this is atc_airline, the text the airline rules must name)"},
         [](AircraftEditEnv& env, FSAircraftEditSession& session, ScriptedUserInterface& ui) {
             // The expected file is the old text with its first atc_airline=Alpha line replaced,
             // Jet One's; any other change to the file fails the comparison.
             const std::string before = ReadFileText(env.Aircraft("Jet/aircraft.cfg"));
             ASSERT_TRUE(session.SetAirline(RecordOf("Jet One"), "Example Air (Cargo)"));
             ASSERT_TRUE(session.Save());
             const std::string after = ReadFileText(env.Aircraft("Jet/aircraft.cfg"));
             std::string expected = before;
             const std::string line = "atc_airline=Alpha\r\n";
             expected.replace(expected.find(line), line.size(), "atc_airline=Example Air (Cargo)\r\n");
             EXPECT_EQ(after, expected);
             Rescan(session, ui);
             // After a rescan Jet One reads the new airline and Jet Two still Beta, so only the
             // one variation changed.
             EXPECT_EQ(Record("Jet One").AtcAirline, "Example Air (Cargo)");
             EXPECT_EQ(Record("Jet Two").AtcAirline, "Beta");
         }},
        {"Cruise Speed and Radius are shared by the variations of the file; Save writes them, backing up once",
         {"red captions are values shared by all variations of the file", "Cruise Speed", "Radius (m)"},
         [](AircraftEditEnv& env, FSAircraftEditSession& session, ScriptedUserInterface& ui) {
             const std::string cfg = ReadFileText(env.Aircraft("Jet/aircraft.cfg"));
             ASSERT_TRUE(session.SetSpeed(RecordOf("Jet Two"), "480"));
             ASSERT_TRUE(session.SetRadius(RecordOf("Jet Two"), "26"));
             // Speed and radius set on Jet Two show at once on Jet One, before any save.
             EXPECT_EQ(Record("Jet One").CfgCruiseSpeed, 480);
             EXPECT_EQ(Record("Jet One").Radius, 26);
             ASSERT_TRUE(session.Save());
             Rescan(session, ui);
             // After the save all three variations of the file read 480 and 26, while Prop Alpha
             // in its own file keeps 270 and 11.
             for (const char* title : {"Jet One", "Jet Two", "~Jet Hidden"}) {
                 EXPECT_EQ(Record(title).CfgCruiseSpeed, 480) << title;
                 EXPECT_EQ(Record(title).Radius, 26) << title;
             }
             EXPECT_EQ(Record("Prop Alpha").CfgCruiseSpeed, 270);
             EXPECT_EQ(Record("Prop Alpha").Radius, 11);
             // The one-time backup holds the file as it was before the first save.
             EXPECT_EQ(ReadFileText(env.Aircraft("Jet/aircraft.cfg.klod.bak")), cfg);
             // A second save leaves the backup holding the text from before the first.
             ASSERT_TRUE(session.SetSpeed(RecordOf("Jet One"), "490"));
             ASSERT_TRUE(session.Save());
             EXPECT_EQ(ReadFileText(env.Aircraft("Jet/aircraft.cfg.klod.bak")), cfg);
         }},
        {"Save writes KLOD_AC.CFG with a one-time backup while Backup Aircraft related files is on",
         {"Save writes the changed", "KLOD_AC.CFG (with a one-time backup while",
          "Tools > Switches > Backup Aircraft related files is on)"},
         [](AircraftEditEnv& env, FSAircraftEditSession& session, ScriptedUserInterface&) {
             const fs::path classFile = env.Program.Path() / "KLOD_AC.CFG";
             const std::string before = ReadFileText(classFile);
             ASSERT_TRUE(session.SetClass(RecordOf("Prop Alpha"), AircraftClass::LargeProp));
             ASSERT_TRUE(session.Save());
             // The class change must alter the file; the backup holds the text from before the
             // first save, and a second save does not renew it.
             ASSERT_NE(ReadFileText(classFile), before);
             EXPECT_EQ(env.Program.Read("KLOD_AC.CFG.klod.bak"), before);
             ASSERT_TRUE(session.SetClass(RecordOf("Prop Alpha"), AircraftClass::SmallJet));
             ASSERT_TRUE(session.Save());
             EXPECT_EQ(env.Program.Read("KLOD_AC.CFG.klod.bak"), before);
         }},
        {"Undo drops the unsaved changes",
         {"Undo drops the unsaved", "changes"},
         [](AircraftEditEnv& env, FSAircraftEditSession& session, ScriptedUserInterface&) {
             const std::string cfg = ReadFileText(env.Aircraft("Jet/aircraft.cfg"));
             ASSERT_TRUE(session.SetSpeed(RecordOf("Jet One"), "480"));
             ASSERT_TRUE(session.SetAirline(RecordOf("Jet One"), "Delta"));
             session.Undo();
             // Undo restores the values read at opening, 450 and Alpha, clears the modified state
             // and touches no file.
             EXPECT_EQ(Record("Jet One").CfgCruiseSpeed, 450);
             EXPECT_EQ(Record("Jet One").AtcAirline, "Alpha");
             EXPECT_FALSE(session.Modified());
             EXPECT_EQ(ReadFileText(env.Aircraft("Jet/aircraft.cfg")), cfg);
         }},
        {"an Unknown aircraft given a class, saved, and the plan set opened again, flies with the class values",
         {"To let such an aircraft", "fly, select it and choose its class in Aircraft Class",
          "for an \"Unknown\" aircraft the editor asks", "for the name of the new class entry",
          "Press Save, then open the plan set again", "which reads the installed aircraft with their new class values"},
         [](AircraftEditEnv& env, FSAircraftEditSession& session, ScriptedUserInterface& ui) {
             // The Unknown kite.
             FlyTheKite(env, session, ui, false);
         }},
        {"a Not Used aircraft moved into Micro Prop, saved, flies with the Micro Prop values",
         {"A [Not Used] line holds only the id: an entry read from one",
          "takes the values of the class it is moved into (its header line)"},
         [](AircraftEditEnv& env, FSAircraftEditSession& session, ScriptedUserInterface& ui) {
             // The Not Used kite.
             FlyTheKite(env, session, ui, true);
         }},
        {"an entry's own values stay through Not Used when its class is chosen back before Save, and are lost "
         "when it is saved in Not Used",
         {"An entry with values of its own keeps", "them on every move while the editor is open, also through",
          "\"Not Used\"; but saved in \"Not Used\" it is", "written as its id alone and its own values are lost,",
          "so choose its class back before Save to keep", "them"},
         [](AircraftEditEnv& env, FSAircraftEditSession& session, ScriptedUserInterface& ui) {
             // The file holds a Mid Prop header and a DHC8 entry with values of its own, speed
             // 260, by which Prop Alpha is classed.
             env.Program.WriteRaw("KLOD_AC.CFG", "[Mid Prop,200,0,150,0,1100,0,,0,,0]\r\n"
                                                 "DHC8,260,100,270,10,1200,3500,HARD,12,RAMP,80\r\n");
             ASSERT_TRUE(modConfig::LoadAircraftClassCfg());
             Rescan(session, ui);
             const int32_t alpha = RecordOf("Prop Alpha");
             // Moving through Not Used and back before saving keeps the entry's 260.
             ASSERT_TRUE(session.SetClass(alpha, AircraftClass::NotUsed));
             ASSERT_TRUE(session.SetClass(alpha, AircraftClass::MidProp));
             ASSERT_TRUE(session.Save());
             ASSERT_TRUE(modConfig::LoadAircraftClassCfg());
             Rescan(session, ui);
             EXPECT_EQ(Record("Prop Alpha").CruiseSpeed, 260);
             // Saved in Not Used, the entry is written as its id alone; read again and moved back,
             // it takes the Mid Prop header's 200.
             ASSERT_TRUE(session.SetClass(alpha, AircraftClass::NotUsed));
             ASSERT_TRUE(session.Save());
             ASSERT_TRUE(modConfig::LoadAircraftClassCfg());
             Rescan(session, ui);
             ASSERT_TRUE(session.SetClass(alpha, AircraftClass::MidProp));
             EXPECT_EQ(Record("Prop Alpha").CruiseSpeed, 200);  // the class's own
         }},
        {"a class the aircraft would not take is said first; the class of the opening chosen again leaves "
         "KLOD_AC.CFG as it was",
         {"When the aircraft itself would not take the class chosen, because another entry found in its ATC",
          "model (or ATC type), of a class looked in first, would class it (an entry DHC in Huge Jet is",
          "found in DHC8 too, and \"Not Used\" is looked in last), the editor names that entry and the class",
          "the aircraft would take, and asks first; No changes nothing (where the aircraft would keep its",
          "class, or get back the one it had when the editor opened, the editor says so and moves nothing).",
          "Choosing again the class an aircraft had",
          "when the editor opened puts back every entry found in its ATC model (or ATC type) that a move took",
          "elsewhere, each at its own place with its own values, so classes chosen and taken back",
          "leave KLOD_AC.CFG as it was"},
         [](AircraftEditEnv& env, FSAircraftEditSession& session, ScriptedUserInterface& ui) {
             // A Huge Jet entry DHC is added, which the ATC model DHC8 also holds.
             env.Program.WriteRaw("KLOD_AC.CFG", "[Mid Prop,200,0,150,0,1100,0,,0,,0]\r\n"
                                                 "DHC8,260,100,270,10,1200,3500,HARD,12,RAMP,80\r\n"
                                                 "[Huge Jet,490,250,420,2000,7000,0,,0,,0]\r\nDHC\r\n");
             ASSERT_TRUE(modConfig::LoadAircraftClassCfg());
             Rescan(session, ui);
             const std::string file = env.Program.Read("KLOD_AC.CFG");
             const int32_t alpha = RecordOf("Prop Alpha");
             const std::string question = "The class entry 'DHC8' of Mid Prop, which gives 'Prop Alpha' its class, "
                                          "would not give it Not Used: its ATC model 'DHC8' also holds 'DHC', an "
                                          "entry of Huge Jet,*";
             // Asked to move to Not Used, the editor names DHC of Huge Jet; No leaves the aircraft
             // in Mid Prop, Yes gives it Huge Jet.
             ui.ExpectMessageStyle(question, MsgStyle::vbYesNo | MsgStyle::vbQuestion, MsgResult::vbNo);
             EXPECT_FALSE(session.SetClass(alpha, AircraftClass::NotUsed));
             EXPECT_EQ(Record("Prop Alpha").ClassIndex, AircraftClass::MidProp);
             ui.ExpectMessageStyle(question, MsgStyle::vbYesNo | MsgStyle::vbQuestion, MsgResult::vbYes);
             ASSERT_TRUE(session.SetClass(alpha, AircraftClass::NotUsed));
             EXPECT_EQ(Record("Prop Alpha").ClassIndex, AircraftClass::HugeJet);
             // Large Prop moves the DHC entry; Mid Prop, the class at opening, puts every moved
             // entry back with its own values, so speed 260 returns and the saved file equals the
             // one read.
             ASSERT_TRUE(session.SetClass(alpha, AircraftClass::LargeProp));  // moves DHC
             ASSERT_TRUE(session.SetClass(alpha, AircraftClass::MidProp));
             EXPECT_EQ(Record("Prop Alpha").CruiseSpeed, 260);
             ASSERT_TRUE(session.Save());
             EXPECT_EQ(env.Program.Read("KLOD_AC.CFG"), file);
         }},
        {"Assign Parking Codes: the first set of the airline, letter case aside; types from the class; no set, "
         "codes kept",
         {"The codes come from the first set of", "KLOD_PS.cfg whose airline equals the aircraft's atc_airline",
          "(letter case aside), the types from the aircraft's class",
          "an aircraft whose airline no set names keeps its codes"},
         [](AircraftEditEnv&, FSAircraftEditSession& session, ScriptedUserInterface& ui) {
             // Jet One flies for "Alpha": the sets "alpha" (AAA,BBB) and then "Alpha" (ZZZ).
             Record("Prop Alpha").AtcParkingCodes = "OLD";  // Gamma: no set
             // Some aircraft already hold codes, so the tool asks before replacing; after Yes
             // comes the closing message. The callback sets the mode and the check box and returns
             // true to go on.
             ui.ExpectMessage("Some aircraft already have ATC parking codes or types*", MsgResult::vbYes)
                 .ExpectMessage("Assigned ATC parking codes*");
             ASSERT_TRUE(session.AssignParkingToAll([](ParkingMode& mode, bool& onlyUnassigned) {
                 mode = ParkingMode::CodesAndTypes;
                 onlyUnassigned = false;
                 return true;
             }));
             ui.VerifyAllMet();
             // Jet One's airline Alpha matches the set alpha first, letter case aside, not the
             // later Alpha; Prop Alpha's airline Gamma has no set and keeps OLD.
             EXPECT_EQ(Record("Jet One").AtcParkingCodes, "AAA,BBB");
             EXPECT_EQ(Record("Jet Two").AtcParkingCodes, "BET");
             EXPECT_EQ(Record("Prop Alpha").AtcParkingCodes, "OLD");
             EXPECT_EQ(Record("Jet One").AtcParkingTypes, "GATE_HEAVY");          // Large Jet
             EXPECT_EQ(Record("Prop Alpha").AtcParkingTypes, "RAMP_GA_LARGE,GATE_SMALL");  // Mid Prop
         }},
        {"KLOD_PS.cfg: the airline must equal atc_airline whole, a ( being no note there",
         {"KLOD_PS.cfg, parking code sets", "the airline",
          "must equal the aircraft's atc_airline whole (letter case aside; unlike KLOD_AL.CFG,",
          "a ( or ; is no note here)"},
         [](AircraftEditEnv& env, FSAircraftEditSession& session, ScriptedUserInterface& ui) {
             // The one set names Example Air (Cargo) whole.
             env.Program.WriteConfig("KLOD_PS.cfg", "Cargo Set,0,0,0,Example Air (Cargo),CGO,CGX\n");
             ASSERT_TRUE(modConfig::LoadParkingCfg());
             // Jet One's airline equals it in lower case and gets its codes; Jet Two's Example Air
             // would match a KLOD_AL.CFG rule, but here keeps its OLD codes.
             ASSERT_TRUE(session.SetAirline(RecordOf("Jet One"), "example air (cargo)"));
             ASSERT_TRUE(session.SetAirline(RecordOf("Jet Two"), "Example Air"));
             Record("Jet Two").AtcParkingCodes = "OLD";
             ui.ExpectMessage("Some aircraft already have ATC parking codes or types*", MsgResult::vbYes)
                 .ExpectMessage("Assigned ATC parking codes*");
             ASSERT_TRUE(session.AssignParkingToAll([](ParkingMode& mode, bool& onlyUnassigned) {
                 mode = ParkingMode::CodesOnly;
                 onlyUnassigned = false;
                 return true;
             }));
             ui.VerifyAllMet();
             EXPECT_EQ(Record("Jet One").AtcParkingCodes, "CGO,CGX");
             EXPECT_EQ(Record("Jet Two").AtcParkingCodes, "OLD");
         }},
        {"Assign Parking Codes with the box ticked leaves aircraft alone that already have the value",
         {"while its check box is ticked, leaves", "aircraft alone that already have the value",
          "with the box unticked it asks before it replaces set values"},
         [](AircraftEditEnv&, FSAircraftEditSession& session, ScriptedUserInterface& ui) {
             // Jet One has AAA and GATE; Jet Two has neither.
             ui.ExpectMessage("Assigned ATC parking codes*");
             // With the box ticked the tool asks nothing: Jet One keeps AAA and GATE, and Jet Two,
             // holding none, gets BET.
             ASSERT_TRUE(session.AssignParkingToAll([](ParkingMode& mode, bool& onlyUnassigned) {
                 mode = ParkingMode::CodesAndTypes;
                 onlyUnassigned = true;
                 return true;
             }));
             ui.VerifyAllMet();
             EXPECT_EQ(Record("Jet One").AtcParkingCodes, "AAA");
             EXPECT_EQ(Record("Jet One").AtcParkingTypes, "GATE");
             EXPECT_EQ(Record("Jet Two").AtcParkingCodes, "BET");
             // Unticked, No to the question: nothing is replaced.
             const std::vector<tFSAircraft> before = gFSAircraft;
             // Unticked, with No, the tool returns false and every aircraft keeps its codes and
             // types.
             ui.ExpectMessage("Some aircraft already have ATC parking codes or types*", MsgResult::vbNo);
             EXPECT_FALSE(session.AssignParkingToAll([](ParkingMode& mode, bool& onlyUnassigned) {
                 mode = ParkingMode::CodesAndTypes;
                 onlyUnassigned = false;
                 return true;
             }));
             ui.VerifyAllMet();
             for (size_t i = 0; i < before.size(); ++i) {
                 EXPECT_EQ(gFSAircraft[i].AtcParkingCodes, before[i].AtcParkingCodes) << before[i].Title;
                 EXPECT_EQ(gFSAircraft[i].AtcParkingTypes, before[i].AtcParkingTypes) << before[i].Title;
             }
         }},
    };
}

TEST(HelpRecipesAircraftEditor, EachRecipeGivesWhatTheHelpPromises) {
    const std::vector<std::string> blocks = HelpBlocks();
    // Each recipe gets a fresh install, interface and session; VerifyAllMet after the opening and
    // after the recipe makes every scripted message belong to its own recipe.
    for (const EditorRecipe& r : EditorRecipes()) {
        SCOPED_TRACE(r.what);
        EXPECT_TRUE(HelpSays(blocks, r.words)) << "the Help no longer says it in these words";
        AircraftEditEnv env;
        ScriptedUserInterface ui;
        AircraftEdit::FSAircraftEditSession session;
        ASSERT_TRUE(session.Open());
        ui.VerifyAllMet();
        r.follow(env, session, ui);
        ui.VerifyAllMet();
    }
}

// The recipes of the scenery tools, each on a fresh FS2002 install whose
// facility files are generated here: KSEA (parking: heavy, ramp, heavy) in the
// United States, CYVR (two heavy) in Canada, both in North America.
class SceneryInstall {
public:
    // Parking type codes for the heavy and ramp places of the generated airports.
    static constexpr int32_t kHeavy = 10;
    static constexpr int32_t kRamp = 2;

    SceneryInstall() {
        ResetAppState();
        // The settings store points the simulator's install path at work/fs, where the two
        // facility files are written; the loaded scenery is cleared so no earlier airports remain.
        store.SetMachine("SOFTWARE\\Microsoft\\Microsoft Games\\Flight Simulator\\8.0", "EXE Path",
                         (work.Path() / "fs").string());
        SetSettingsStore(&store);
        bgl::File usa, canada;
        usa.Region("North America")
            .Country("United States")
            .State("Washington")
            .City("Seattle")
            .Airport("Seattle Tacoma Intl", Body("KSEA", 47.4487, -122.3089, 130, {kHeavy, kRamp, kHeavy}));
        canada.Region("North America").Country("Canada").Airport("Vancouver",
                                                                    Body("CYVR", 49.1939, -123.1844, 4, {kHeavy, kHeavy}));
        work.Write("fs/SCENEDB/AFDFILES/SCENERY/a.bgl", usa.Bytes());
        work.Write("fs/SCENEDB/AFDFILES/SCENERY/b.bgl", canada.Bytes());
        gSceneryAirports.clear();
        gSceneryAirportCount = 0;
    }
    ~SceneryInstall() {
        // The settings store is detached first, since the member store is destroyed after this
        // body runs.
        SetSettingsStore(nullptr);
        gSceneryAirports.clear();
        gSceneryAirportCount = 0;
        ResetPlanSet();
        ResetConfigTables();
        ResetAppState();
    }
    // Copies are refused: each copy's destructor would reset the shared state again.
    SceneryInstall(const SceneryInstall&) = delete;
    SceneryInstall& operator=(const SceneryInstall&) = delete;

    // The airports of the facility files as the program reads them.
    std::vector<tSceneryAirport> Read() const {
        // Both facility files are read in order; the reader reports the number of airports in
        // count, and the list is cut to that number.
        std::vector<tSceneryAirport> airports;
        int32_t count = 0;
        for (const char* name : {"a.bgl", "b.bgl"})
            modAFDBGL::ReadAFDFile(work / "fs" / "SCENEDB" / "AFDFILES" / "SCENERY" / name, airports, count);
        airports.resize(static_cast<size_t>(count));
        return airports;
    }

    ProgramFolder program;
    TempFolder work;
    MemorySettingsStore store;

private:
    static bgl::Body Body(const std::string& icao, double latitude, double longitude, int32_t metres,
                          const std::vector<int32_t>& types) {
        std::vector<bgl::Parking> list;
        // Places are numbered from 1 in list order, each with radius 20.
        int number = 1;
        for (const int32_t type : types)
            list.push_back({0xAAAAAAAA, 0xBBBBBBBB, 20.0f, 0, bgl::ParkingFlags(12, number++, type)});
        bgl::Body b;
        b.Position(bgl::LatitudeRaw(latitude), bgl::CircleRaw(longitude), metres)
            .Ident(icao)
            .Parkings(list, 2, 3)
            .End();
        return b;
    }
};

using SceneryRecipe = HelpRow<SceneryInstall&>;

std::vector<SceneryRecipe> SceneryRecipes() {
    return {
        {"Resize Gates gives all parking places of one type a new radius",
         {"Resize Gates gives all parking places of one type a new radius in the", "FS2002 scenery files"},
         [](SceneryInstall& install) {
             // KSEA and CYVR hold two heavy places each, so four are resized; the ramp place keeps
             // 20, and every place keeps its type and name.
             const std::vector<tSceneryAirport> before = install.Read();
             modResizeGates::tResizeRequest request;
             request.Size = 12.5f;
             request.ParkingType = SceneryInstall::kHeavy;
             ScriptedUserInterface ui;
             ui.ExpectMessage("Successfully resized 4 Gates matching the given type.");
             EXPECT_EQ(modResizeGates::RunResize(request, nullptr).Changed, 4);
             const std::vector<tSceneryAirport> after = install.Read();
             ASSERT_EQ(after.size(), before.size());
             for (size_t a = 0; a < after.size(); ++a) {
                 ASSERT_EQ(after[a].Parkings.size(), before[a].Parkings.size());
                 for (size_t p = 0; p < after[a].Parkings.size(); ++p) {
                     const tSceneryParking& was = before[a].Parkings[p];
                     const tSceneryParking& is = after[a].Parkings[p];
                     EXPECT_EQ(is.ParkingType, was.ParkingType);
                     EXPECT_EQ(is.Name, was.Name);
                     EXPECT_FLOAT_EQ(is.Radius, was.ParkingType == SceneryInstall::kHeavy ? 12.5f : 20.0f)
                         << after[a].Icao << " " << p;
                 }
             }
         }},
        {"FS2004: Airport Search once in FS2002 writes AFDCache.dat, which FS2004 mode then uses",
         {"open Tools > Airport Search once, which reads the scenery",
          "and writes AFDCache.dat, then switch back to FS2004"},
         [](SceneryInstall& install) {
             // The cache must not exist before the first load, which reads the facility files and
             // writes it; the second load, with gFSVersion 2, must give the same ICAO, country,
             // latitude and largest parking radius for both airports.
             const fs::path cache = install.program.Path() / "AFDCache.dat";
             ASSERT_FALSE(fs::exists(cache));
             ScriptedUserInterface ui;
             modAFDBGL::LoadSceneryForAirportTool();
             ASSERT_TRUE(fs::exists(cache));
             const std::vector<tSceneryAirport> fs2002 = gSceneryAirports;
             ASSERT_EQ(gSceneryAirportCount, 2);
             gSceneryAirports.clear();
             gSceneryAirportCount = 0;
             gFSVersion = 2;
             modAFDBGL::LoadSceneryForAirportTool();
             ASSERT_EQ(gSceneryAirportCount, 2);
             for (size_t i = 0; i < 2; ++i) {
                 EXPECT_EQ(gSceneryAirports[i].Icao, fs2002[i].Icao);
                 EXPECT_EQ(gSceneryAirports[i].Country, fs2002[i].Country);
                 EXPECT_EQ(gSceneryAirports[i].Latitude, fs2002[i].Latitude);
                 EXPECT_EQ(gSceneryAirports[i].MaxParkingRadius, fs2002[i].MaxParkingRadius);
             }
         }},
        {"Tools > Delete Cache deletes AFDCache.dat",
         {"Tools > Delete Cache deletes", "AFDCache.dat"},
         [](SceneryInstall& install) {
             ScriptedUserInterface ui;
             modAFDBGL::LoadSceneryForAirportTool();
             const fs::path cache = install.program.Path() / "AFDCache.dat";
             ASSERT_TRUE(fs::exists(cache));
             // Answered Yes, the cache file is deleted and the loaded airport count drops to 0.
             ui.ExpectMessage("Are your sure to delete all Cache files?", MsgResult::vbYes);
             EXPECT_TRUE(modAFDBGL::DeleteAFDCache(nullptr));
             EXPECT_FALSE(fs::exists(cache));
             EXPECT_EQ(gSceneryAirportCount, 0);
         }},
        {"Create 'New KLOD_AL.CFG': a section for every region and country, named as the scenery names them",
         {"Places must be written as the scenery names them",
          "Create 'New KLOD_AL.CFG' writes New KLOD_AL.CFG beside the program with a section for every region and "
          "country of the scenery"},
         [](SceneryInstall& install) {
             ScriptedUserInterface ui;
             ui.ExpectMessage("Successfully generated 'New KLOD_AL.CFG'.*");
             modAirportFiles::CreateAirlinesCfg(nullptr);
             // Used as the airline rules, with an airline under each section, as the Help goes on.
             std::string rules;
             // Each section header of the new file gets the airline ExAir under it before the text
             // is loaded as the airline rules; every region and every region/country pair of the
             // scenery must then appear, two countries in all.
             for (const std::string& line : Lines(install.program.Read("New KLOD_AL.CFG"))) {
                 rules += line + "\n";
                 if (line.starts_with("[")) rules += "ExAir\n";
             }
             install.program.WriteConfig("KLOD_AL.CFG", rules);
             ASSERT_TRUE(modConfig::LoadAirlineCfg());
             std::set<std::string> regions, countries;
             for (const tAirlineLocation& l : gAirlineRegions) regions.insert(l.Name);
             for (const tAirlineLocation& l : gAirlineCountries) countries.insert(l.Name);
             for (const tSceneryAirport& a : install.Read()) {
                 EXPECT_EQ(regions.count(a.Region), 1u) << a.Region;
                 EXPECT_EQ(countries.count(a.Region + "/" + a.Country), 1u) << a.Region + "/" + a.Country;
             }
             EXPECT_EQ(countries.size(), 2u);
         }},
        {"Create Airport file for all FS Airports writes an airports file in the plan format",
         {"Create Airport file for all FS Airports and Create Airport file from Flightplan write",
          "airports files in the plan format"},
         [](SceneryInstall& install) {
             ScriptedUserInterface ui;
             // The scripted save dialog gives Airports_All.txt; read back under the suffix _All,
             // each airport must match the scenery's, its altitude converted by FeetOf.
             ui.ExpectSave((install.work / "Airports_All.txt").string())
                 .ExpectMessage("Successfully generated new Airport file for all FS Airports.*");
             modAirportFiles::CreateAllAirportsFile(nullptr);
             gPlanPath = install.work / "FlightPlans_All.txt";
             gPlanSuffix = "_All";
             ASSERT_TRUE(modConfig::ReadAirportsTxt());
             const std::vector<tSceneryAirport> scenery = install.Read();
             ASSERT_EQ(gPlanAirports.size(), scenery.size());
             for (size_t i = 0; i < scenery.size(); ++i) {
                 EXPECT_EQ(gPlanAirports[i].Icao, scenery[i].Icao);
                 EXPECT_EQ(gPlanAirports[i].Latitude, scenery[i].Latitude);
                 EXPECT_EQ(gPlanAirports[i].Longitude, scenery[i].Longitude);
                 EXPECT_EQ(gPlanAirports[i].Altitude, std::to_string(modAirportFiles::FeetOf(scenery[i].Altitude)));
             }
         }},
    };
}

TEST(HelpRecipesScenery, EachRecipeGivesWhatTheHelpPromises) {
    const std::vector<std::string> blocks = HelpBlocks();
    for (const SceneryRecipe& r : SceneryRecipes()) {
        SCOPED_TRACE(r.what);
        EXPECT_TRUE(HelpSays(blocks, r.words)) << "the Help no longer says it in these words";
        // A fresh install per recipe; its destructor resets the shared state before the next one.
        SceneryInstall install;
        r.follow(install);
    }
}

}  // namespace
