// The Help's recipes and promises that change a file or a value, each followed
// once as the Help writes it, with its own examples: a row names the words of
// the Help it follows (found together in one paragraph or list item of
// Help/index.html) and checks the result those words promise.

#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "shuffle/ShuffleWorld.h"
#include "core/model/PlanFiles.h"
#include "core/model/TurnAround.h"
#include "core/search/BatchTools.h"
#include "core/search/FlightSearch.h"
#include "core/search/FoundFlights.h"
#include "core/search/FoundFlightsOutput.h"
#include "core/util/FileRead.h"
#include "core/util/FileStatus.h"

namespace fs = std::filesystem;
using namespace ShuffleWorld;

namespace {

// The paragraphs and list items of the Help, markup left out, blanks joined.
std::vector<std::string> HelpBlocks() {
    std::ifstream in(fs::path(QUELLMAR_SOURCE_DIR) / "Help" / "index.html", std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    const std::string help = buffer.str();
    std::vector<std::string> blocks;
    const std::regex block("<(p|li)[^>]*>([\\s\\S]*?)</\\1>");
    const std::regex markup("<[^>]*>");
    for (auto it = std::sregex_iterator(help.begin(), help.end(), block); it != std::sregex_iterator(); ++it) {
        std::string text = std::regex_replace((*it)[2].str(), markup, "");
        for (const auto& [entity, character] : {std::pair<std::string, std::string>{"&gt;", ">"}, {"&lt;", "<"},
                                                {"&amp;", "&"}}) {
            for (size_t at = text.find(entity); at != std::string::npos; at = text.find(entity, at))
                text.replace(at, entity.size(), character);
        }
        std::string joined;
        for (const char ch : text) {
            const bool blank = std::isspace(static_cast<unsigned char>(ch)) != 0;
            if (blank && (joined.empty() || joined.back() == ' ')) continue;
            joined += blank ? ' ' : ch;
        }
        blocks.push_back(joined);
    }
    return blocks;
}

bool HelpSays(const std::vector<std::string>& blocks, const std::vector<std::string>& words) {
    for (const std::string& b : blocks) {
        bool all = true;
        for (const std::string& w : words) all = all && b.find(w) != std::string::npos;
        if (all) return true;
    }
    return false;
}

class HelpRecipes : public Fixture {
protected:
    struct Recipe {
        const char* what;
        std::vector<std::string> words;  // of the Help, in one block
        std::function<void()> follow;    // the recipe, with its checks
    };

    // Runs the Shuffle command with the tab's options and expects its closing count message.
    void Shuffle(const modShuffle::ShuffleRequest& request, int32_t removed, int32_t remaining,
                 int32_t withoutRule = 0) {
        ScriptedUserInterface ui;
        ui.ExpectMessage(modShuffle::ShuffleResultText(removed, remaining, 0, withoutRule));
        modShuffle::RunShuffleCommand(request);
        ui.VerifyAllMet();
    }

    // Reads the plan set whose flight plans file this is, as the open does.
    bool ReadSet(const fs::path& flightPlans) {
        gPlanPath = flightPlans;
        gPlanSuffix = GetFlightplanSuffix(flightPlans);
        return modConfig::ReadAirportsTxt() && modConfig::ReadAircraftTxt() && modConfig::ReadFlightPlansTxt();
    }

    std::vector<Recipe> Recipes();
};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsCapital(char c) { return c >= 'A' && c <= 'Z'; }

std::vector<HelpRecipes::Recipe> HelpRecipes::Recipes() {
    return {
        // --- Shuffle tab ----------------------------------------------------------
        {"Auto Value after a shuffle renumbered the plan's aircraft",
         {"Auto Value", "the number after the highest one of the plan's aircraft as they stand"},
         [this] {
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
        {"Generate Tail number takes the patterns of the rule that served",
         {"Generate Tail number", "tail-number patterns of the rule that served it"},
         [this] {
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

        // --- Airline rules --------------------------------------------------------
        {"a rule names the aircraft whose airline holds a note in brackets",
         {"Only the part before a first ( or ; counts, in the rule and in the atc_airline alike",
          "Example Air (Cargo),100 serves the aircraft whose atc_airline is Example Air (Cargo)",
          "Example Air (Pax)"},
         [this] {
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
             AirlineConfig("[GLOBAL]\nAMERICAN,15\n");
             gFSAircraft = {Aircraft("Jet One", "American")};
             gFlights = {RoundTrip("N1", "EDDF", "EDDH")};
             Shuffle(AllTicked(), 0, 1);
             EXPECT_EQ(gAirlineGlobal.Airlines.at(0).FlightCount, 1);
         }},
        {"without a percent an airline shares what the others leave",
         {"AIRLINE,PERCENT", "without a percent the airline shares what the others leave"},
         [this] {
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
             AirlineConfig("[GLOBAL]\n;KLM,8\nDELTA,25\n");
             ASSERT_EQ(gAirlineGlobal.Airlines.size(), 1u);
             EXPECT_EQ(gAirlineGlobal.Airlines[0].Airline, "DELTA");
         }},

        // --- Export/Search tab ----------------------------------------------------
        {"texts match any part of a code, ignoring case",
         {"Texts match any part, ignoring case (ED finds EDDF)"},
         [this] {
             gFSAircraft = {Aircraft("Old Aircraft", "ExAir")};
             gFlights = {RoundTrip("N1", "EDDF", "EDDH"), RoundTrip("N2", "LFPG", "EDDH")};
             modSearch::tSearchCriteria criteria;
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
             ASSERT_TRUE(modConfig::SavePlanFiles());  // the plan's own set, FlightPlans_T.txt
             const std::vector<tFlight> plan = gFlights;
             modSearch::tSearchCriteria criteria;
             criteria.Departure = "EDD";
             ASSERT_TRUE(modSearch::SearchFlights(modSearch::ModeCriteria, criteria));
             ASSERT_EQ(FoundFlightCount(), 2);
             ASSERT_EQ(modFoundOutput::ExportFoundFlights(plans / "FlightPlans_A.txt"), 2);
             ASSERT_EQ(modFoundOutput::ExportRemainingFlights(plans / "FlightPlans_B.txt"), 1);
             for (const char* other : {"Aircraft_A.txt", "Airports_A.txt", "Aircraft_B.txt", "Airports_B.txt"})
                 EXPECT_FALSE(fs::exists(plans / other)) << other;
             for (const char* half : {"_A", "_B"}) {
                 plans.Write(std::string("Aircraft") + half + ".txt", plans.Read("Aircraft_T.txt"));
                 plans.Write(std::string("Airports") + half + ".txt", plans.Read("Airports_T.txt"));
             }
             ASSERT_TRUE(ReadSet(plans / "FlightPlans_A.txt"));
             ASSERT_EQ(gFlights.size(), 2u);
             EXPECT_EQ(modConfig::FlightLine(gFlights[0]), modConfig::FlightLine(plan[0]));
             EXPECT_EQ(modConfig::FlightLine(gFlights[1]), modConfig::FlightLine(plan[2]));
             ASSERT_EQ(gPlanAircraft.size(), 1u);
             EXPECT_EQ(gPlanAircraft[0].Title, "Old Aircraft");
             ASSERT_TRUE(ReadSet(plans / "FlightPlans_B.txt"));
             ASSERT_EQ(gFlights.size(), 1u);
             EXPECT_EQ(modConfig::FlightLine(gFlights[0]), modConfig::FlightLine(plan[1]));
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
        {"100% reads as 99%, a level of four characters as a flight level, numbers keep four characters",
         {"A percentage of 100% is read as 99%", "(9500 as 095)", "a flight number its first four",
          "(123 4 is read as 123)"},
         [this] {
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
             gFlights = {PlanFixtures::Flight("AC#9", "N1", "50%", "24Hr", "IFR",
                                              {PlanFixtures::Leg("08:00:00", "09:00:00", "200", "11", "EDDH"),
                                               PlanFixtures::Leg("09:10:00", "10:00:00", "200", "12", "EDDF")})};
             modTurnAround::CorrectAllFlightTimes(gFlights, {30, 1});
             EXPECT_EQ(gFlights[0].Legs[1].DepartureTime.str(), "09:32:00");
             EXPECT_EQ(gFlights[0].Legs[1].ArrivalTime.str(), "10:22:00");
             EXPECT_EQ(gFlights[0].Period.str(), "4Hr");
             // 10:22 to 12:00, the next period's 08:00 + 4 hours: 1 hour 38 minutes, above the maximum.
             EXPECT_NE(modTurnAround::CheckFlightTimes(gFlights[0], {30, 1}) & modTurnAround::ProblemMaxTurnAround,
                       0u);
         }},
        {"Remove char '-' from all Tail numbers",
         {"Remove char '-' from all Tail numbers", "Tools > Undo takes each back"},
         [] {
             gFlights = {RoundTrip("D-ABCD", "EDDF", "EDDH"), RoundTrip("N123", "EDDF", "EDDM")};
             modBatchTools::RemoveMinus();
             EXPECT_EQ(gFlights[0].Registration.str(), "DABCD");
             EXPECT_EQ(gFlights[1].Registration.str(), "N123");
         }},
        {"Remove fixed ETA",
         {"Remove fixed ETA", "Whole-plan tools"},
         [] {
             tFlight fixed = RoundTrip("N1", "EDDF", "EDDH");
             fixed.Legs[0].FixedEta = true;
             gFlights = {fixed};
             EXPECT_EQ(modBatchTools::RemoveFixedEta(), "");
             EXPECT_FALSE(gFlights[0].Legs[0].FixedEta);
             EXPECT_EQ(gFlights[0].Legs[0].ArrivalTime.str(), "09:00:00");
         }},
    };
}

TEST_F(HelpRecipes, EachRecipeGivesWhatTheHelpPromises) {
    const std::vector<std::string> blocks = HelpBlocks();
    ASSERT_GT(blocks.size(), 50u);
    const std::vector<Recipe> recipes = Recipes();
    for (const Recipe& r : recipes) {
        SCOPED_TRACE(r.what);
        TearDown();
        SetUp();
        ClearFoundFlights();
        for (const fs::directory_entry& e : fs::directory_iterator(plans.Path())) fs::remove_all(e.path());
        EXPECT_TRUE(HelpSays(blocks, r.words)) << "the Help no longer says it in these words";
        r.follow();
    }
    ClearFoundFlights();
}

}  // namespace
