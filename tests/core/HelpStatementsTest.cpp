// The Help's plain statements of what the program does where a user might
// expect otherwise (a save's line ends, arrivals computed again, what a tool
// moves or lists): each row names the words of the Help it checks (found
// together in one paragraph or list item of Help/index.html) and checks the
// result those words promise, on the shuffle tests' small world.

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "AircraftEditFixtures.h"
#include "HelpText.h"
#include "shuffle/ShuffleWorld.h"
#include "core/aircraftedit/FSAircraftEditSession.h"
#include "core/flightedit/FlightEditSession.h"
#include "core/model/PlanFiles.h"
#include "core/model/TimeZones.h"
#include "core/model/TurnAround.h"
#include "core/search/FlightSearch.h"
#include "core/search/FoundFlights.h"
#include "core/shuffle/AircraftTree.h"
#include "core/simulator/AirportFiles.h"

using namespace ShuffleWorld;

namespace {

class HelpStatements : public Fixture {
protected:
    using Statement = HelpRow<>;

    std::vector<Statement> Statements();
};

// The text with every LF that ends a line written as CR LF.
std::string WithCrLf(const std::string& text) {
    // Each character is copied in order, and a CR is put in front of every LF it meets, so
    // "a\nb\n" becomes "a\r\nb\r\n".
    std::string out;
    for (const char c : text) {
        if (c == '\n') out += '\r';
        out += c;
    }
    return out;
}

// The sections of an airline-rules text, in file order.
std::vector<std::string> Sections(const std::string& text) {
    std::vector<std::string> sections;
    // A line counts as a section only when it begins with "[", and it is kept whole with its
    // brackets, so the caller can compare full headers such as "[Region:Europe]".
    for (const std::string& line : Lines(text))
        if (line.starts_with("[")) sections.push_back(line);
    return sections;
}

std::vector<HelpStatements::Statement> HelpStatements::Statements() {
    // The UTF-8 byte-order mark, put in front of each plan file so the reads must skip it and the
    // save must leave it out.
    const std::string bom = "\xEF\xBB\xBF";
    return {
        // --- Opening and saving ------------------------------------------------------
        {"a save writes the plan files without a byte-order mark and with CR LF line ends",
         {"A save writes the plan files without a byte-order mark and with CR LF line ends",
          "whatever the files had when they were opened", "the entries and comment lines stay as they were"},
         [this, bom] {
             // Two flights follow a "; my plan" comment line, all ending in a bare LF, so the
             // save's CR LF ends and the kept comment can both be seen in the saved text.
             const std::string flights = "; my plan\n" + modConfig::FlightLine(RoundTrip("N1", "EDDF", "EDDH")) +
                                         "\n" + modConfig::FlightLine(RoundTrip("N2", "EDDF", "EDDM")) + "\n";
             const std::string aircraft = "AC#9,300,\"Old Aircraft\"\n";
             // The "// south" line is a comment amid three entries, which is why the count below
             // is 3 from four lines.
             const std::string airports =
                 "EDDF,N50*00.0000',W0*00.0000',300\n// south\nEDDM,N49*00.0000',W0*00.0000',1400\n"
                 "EDDH,N53*00.0000',W0*00.0000',50\n";
             // Each file is written with the mark in front and LF ends, the opposite of what the
             // save is said to write.
             plans.Write("FlightPlans_T.txt", bom + flights);
             plans.Write("Aircraft_T.txt", bom + aircraft);
             plans.Write("Airports_T.txt", bom + airports);
             ScriptedUserInterface ui;
             // The plan files as the open reads them.
             ASSERT_EQ(gPlanPath, plans / "FlightPlans_T.txt");
             ASSERT_TRUE(modConfig::ReadAirportsTxt());
             ASSERT_TRUE(modConfig::ReadAircraftTxt());
             ASSERT_TRUE(modConfig::ReadFlightPlansTxt());
             ASSERT_EQ(gFlights.size(), 2u);
             ASSERT_EQ(gPlanAircraft.size(), 1u);
             EXPECT_EQ(gPlanAircraft[0].AircraftId, "AC#9");  // the mark is no part of the first entry
             ASSERT_EQ(gPlanAirports.size(), 3u);
             // The first airport's ICAO also reads without the mark, so the mark was dropped in
             // every file, not only the aircraft file.
             EXPECT_EQ(gPlanAirports[0].Icao, "EDDF");
             ASSERT_TRUE(modConfig::SavePlanFiles());
             // The saved text must be the written text less the mark, with every LF turned into CR
             // LF, and both comment lines still in place.
             EXPECT_EQ(plans.Read("FlightPlans_T.txt"), WithCrLf(flights));
             EXPECT_EQ(plans.Read("Aircraft_T.txt"), WithCrLf(aircraft));
             EXPECT_EQ(plans.Read("Airports_T.txt"), WithCrLf(airports));
         }},
        {"Removed Flights.txt keeps the AC# ids of the plan it was taken from; the new aircraft file may give them "
         "to other aircraft",
         {"Its flights keep the AC# ids of the plan they were taken from",
          "the new aircraft file may give those numbers to other aircraft", "Removed Flights.txt"},
         [this] {
             // Only ExAir is named by a rule, so Jet One can take flights and the plan's AC#1 is
             // given out again.
             AirlineConfig("[GLOBAL]\nExAir\n");
             gFSAircraft = {Aircraft("Jet One", "ExAir")};
             gPlanAircraft = {{"AC#1", "Old Aircraft", "300", 0}};
             tFlight kept = RoundTrip("N1", "EDDF", "EDDH");
             tFlight lost = RoundTrip("N2", "EDDF", "ZZZZ");  // ZZZZ: no scenery airport, so removed
             kept.AircraftId = lost.AircraftId = "AC#1";
             gFlights = {kept, lost};
             // Numbering starts at 1, so the new aircraft file gives AC#1 to Jet One, the same id
             // the removed flight still carries.
             gStartNumber = 1;
             gDebugOn = false;
             ScriptedUserInterface ui;
             ui.ExpectMessage("1 flight removed from Flightplan. 1 flight remaining.*");
             modShuffle::RunShuffleCommand(AllTicked());
             ASSERT_TRUE(modConfig::SavePlanFiles());
             ui.VerifyAllMet();
             // The removed flight is written as it was, still with AC#1 and ending in CR LF.
             EXPECT_EQ(plans.Read("Removed Flights.txt"), modConfig::FlightLine(lost) + "\r\n");
             // AC#1 now stands for Jet One, not for "Old Aircraft", so Removed Flights.txt and the
             // new aircraft file disagree on what AC#1 is.
             EXPECT_EQ(plans.Read("Aircraft_T.txt"), "AC#1,240,\"Jet One\"\r\n");
         }},

        // --- Shuffle tab -------------------------------------------------------------
        {"Change flight type also sets each leg's F/R field",
         {"Change flight type depending on aircraft type (VFR --> IFR)", "It also sets each leg's F/R field",
          "F (ATC calls the leg by its flight number) when it becomes IFR",
          "R (by its registration) when it stays VFR with a Micro Prop or Mid Prop", "IFR flights keep theirs"},
         [this] {
             struct Case {
                 const char* what;
                 int32_t classIndex;
                 const char* rules;
                 const char* rulesAfter;
                 const char* modeAfter;  // of every leg; "" = as before (R, then F)
             };
             // Each case's class index is the one its text names: a Large Jet turns the flight IFR
             // with F on every leg, a Micro or Mid Prop keeps it VFR with R, and an IFR flight
             // keeps its legs' values.
             const Case cases[] = {
                 {"a VFR flight given a Large Jet", 7, "VFR", "IFR", "F"},
                 {"a VFR flight given a Mid Prop", 3, "VFR", "VFR", "R"},
                 {"a VFR flight given a Micro Prop", 2, "VFR", "VFR", "R"},
                 {"an IFR flight given a Mid Prop", 3, "IFR", "IFR", ""},
             };
             AirlineConfig("[GLOBAL]\nExAir\n");
             for (const Case& c : cases) {
                 SCOPED_TRACE(c.what);
                 gFSAircraft = {Aircraft("Plane", "ExAir", c.classIndex)};
                 tFlight flight = RoundTrip("N1", "EDDF", "EDDM", c.rules);
                 // The legs start as R and F, which differ, so a case that keeps them can be told
                 // apart from one that sets both legs to the same letter.
                 flight.Legs[0].NumberMode = "R";
                 flight.Legs[1].NumberMode = "F";
                 gFlights = {flight};
                 ScriptedUserInterface ui;
                 ui.ExpectMessage("0 flights removed from Flightplan. 1 flight remaining.*");
                 modShuffle::ShuffleRequest request = AllTicked();
                 // Of the shuffle options, only the flight type change is added to the all-ticked
                 // request.
                 request.ChangeIFRVFR = true;
                 modShuffle::RunShuffleCommand(request);
                 ui.VerifyAllMet();
                 EXPECT_EQ(gFlights[0].FlightRules.str(), c.rulesAfter);
                 // An empty modeAfter means each leg must still hold the letter it started with, R
                 // on the first and F on the second.
                 const std::string first = *c.modeAfter ? c.modeAfter : "R";
                 const std::string second = *c.modeAfter ? c.modeAfter : "F";
                 EXPECT_EQ(gFlights[0].Legs[0].NumberMode.str(), first);
                 EXPECT_EQ(gFlights[0].Legs[1].NumberMode.str(), second);
             }
         }},
        {"the shuffle's message names the ticked aircraft no airline rule names",
         {"It also says how many ticked aircraft served no flight because no airline rule names",
          "and names them", "(the first five, each title with its atc_airline)"},
         [this] {
             AirlineConfig("[GLOBAL]\nExAir\n");
             // Stray flies for "Nobody Air", which no rule names, so it serves no flight and the
             // message must name it with its airline.
             gFSAircraft = {Aircraft("Jet One", "ExAir"), Aircraft("Stray", "Nobody Air")};
             gFlights = {RoundTrip("N1", "EDDF", "EDDH")};
             ScriptedUserInterface ui;
             ui.ExpectMessage("0 flights removed from Flightplan. 1 flight remaining. 1 ticked aircraft served no "
                              "flight because no airline rule names its airline. It is 'Stray', airline "
                              "'Nobody Air'.");
             modShuffle::RunShuffleCommand(AllTicked());
             ui.VerifyAllMet();
         }},

        // --- Airline rules -------------------------------------------------------------
        {"Create 'New KLOD_AL.CFG' writes [Global], a region section per region, a country section per country",
         {"Tools > Create 'New KLOD_AL.CFG' writes",
          "its sections: [Global], then [Region:<region>] for every region and [Country:<region>/<country>] for "
          "every country",
          "each empty, below a comment header; no state, city or airport sections"},
         [] {
             // The world's scenery: Germany three times, then France, all in Europe.
             const std::string text = modAirportFiles::AirlinesSkeletonText(gSceneryAirports);
             // Germany appears three times in the scenery but yields one section, and the
             // countries come in the order they are first met, Germany before France.
             EXPECT_EQ(Sections(text), (std::vector<std::string>{"[Global]", "[Region:Europe]",
                                                                 "[Country:Europe/Germany]",
                                                                 "[Country:Europe/France]"}));
             // Below its header every line is a section, a comment or blank: no airline in any section.
             bool inSections = false;
             for (const std::string& line : Lines(text)) {
                 // The flag latches at the first section line, so the header above it is not held
                 // to the rule below.
                 inSections = inSections || line.starts_with("[");
                 if (inSections) {
                     EXPECT_TRUE(line.empty() || line[0] == '[' || line[0] == ';') << line;
                 }
             }
             // The header must begin with a ";" comment line.
             EXPECT_TRUE(text.starts_with(";")) << text;
         }},

        // --- Export/Search tab -----------------------------------------------------------
        {"Unknown Airports lists the flights with an airport not in the plan's airports file",
         {"Unknown Airports lists the flights with an airport that is not in the plan's airports file",
          "naming those airports", "the scenery is not asked"},
         [] {
             // The airports file lacks EDDM, which the scenery knows, and XXXX; it
             // holds ZZZZ, which the scenery does not know.
             std::erase_if(gPlanAirports, [](const tPlanAirport& a) { return a.Icao == "EDDM"; });
             // The index is rebuilt after the erase so the search sees the airports file without
             // EDDM.
             RebuildPlanAirportIndex();
             tFlight twice = RoundTrip("N4", "EDDF", "XXXX");
             twice.Legs[1].Destination = "EDDM";  // home EDDM: the flight starts and ends there
             // Flights 0 to 3: N1 uses only airports on file; N2 lands at EDDM, which is not on
             // file; N3's ZZZZ is on file though no scenery has it; the last flight uses XXXX and
             // EDDM.
             gFlights = {RoundTrip("N1", "EDDF", "EDDH"), RoundTrip("N2", "EDDF", "EDDM"),
                         RoundTrip("N3", "EDDF", "ZZZZ"), twice};
             ScriptedUserInterface ui;
             ASSERT_TRUE(modSearch::SearchFlights(modSearch::ModeUnknownAirports, {}));
             // Only the flights at 1 and 3 are found, so ZZZZ counts as known because the airports
             // file holds it, and the scenery is not asked.
             ASSERT_EQ(gFoundFlightIndex, (std::vector<int32_t>{1, 3}));
             EXPECT_EQ(gFoundFlightNotes[0], "EDDM");
             // A flight with two unknown airports gets both in its note, in leg order, joined by "
             // | ".
             EXPECT_EQ(gFoundFlightNotes[1], "XXXX | EDDM");
         }},

        // --- Edit Flight -------------------------------------------------------------------
        {"opening Edit Flight computes every arrival without a fixed ETA again, and OK keeps them",
         {"Opening Edit Flight computes every arrival without a fixed ETA again",
          "(a touch and go too, unless Fixed ETA is ticked)", "OK keeps them",
          "stays only when it is fixed (@ in the file, Fixed ETA here)"},
         [] {
             // The plan aircraft flies 300 kn; the airports lie on one meridian, a
             // degree of latitude 60 nm apart. Every arrival in the file is typed.
             gFlights = {PlanFixtures::Flight(
                 "AC#9", "N1", "50%", "24Hr", "IFR",
                 {PlanFixtures::Leg("08:00:00", "09:40:00", "200", "11", "EDDH"),
                  PlanFixtures::Leg("10:00:00", "10:05:00", "200", "12", "EDDM", "F", false, true),
                  PlanFixtures::Leg("12:00:00", "13:30:00", "200", "13", "EDDF", "F", true, false)})};
             // Both typed arrivals without a fixed ETA, 09:40:00 and 10:05:00, must be replaced,
             // while the fixed 13:30:00 stays; the Leg arguments after "F" are the fixed-ETA flag,
             // then the touch-and-go flag.
             ScriptedUserInterface ui;
             const auto result = modFlightEdit::EditFlight(0, false, 0, [](modFlightEdit::FlightEditSession& s) {
                 // The range, level and time checks are turned off so Ok can accept the edit
                 // without asking anything.
                 s.CheckRange = s.CheckLevels = s.CheckTimes = false;
                 EXPECT_TRUE(s.Ok());
             });
             ASSERT_TRUE(result.Accepted);
             const tFlight& f = gFlights[0];
             // EDDF at 50 degrees north to EDDH at 53 is 3 degrees, or 180 nm; at 300 kn that
             // takes 36 minutes, so the 08:00 departure plus 36 and 15 gives 08:51.
             EXPECT_EQ(f.Legs[0].ArrivalTime.str(), "08:51:00");  // 180 nm: 36 minutes, plus 15
             // EDDH at 53 to EDDM at 49 is 4 degrees, or 240 nm, 48 minutes, so the 10:00
             // departure plus 48 and 15 gives 11:03.
             EXPECT_EQ(f.Legs[1].ArrivalTime.str(), "11:03:00");  // touch and go, 240 nm: 48 minutes, plus 15
             EXPECT_TRUE(f.Legs[1].TouchAndGo);
             EXPECT_EQ(f.Legs[2].ArrivalTime.str(), "13:30:00");  // fixed: as typed
             EXPECT_TRUE(f.Legs[2].FixedEta);
         }},
        {"Delete is unavailable on the first and last leg",
         {"Add and Delete add and remove legs", "Delete is unavailable on the first and the last leg"},
         [] {
             gFlights = {PlanFixtures::Flight("AC#9", "N1", "50%", "24Hr", "IFR",
                                              {PlanFixtures::Leg("08:00:00", "09:00:00", "200", "11", "EDDH"),
                                               PlanFixtures::Leg("10:00:00", "11:00:00", "200", "12", "EDDM"),
                                               PlanFixtures::Leg("12:00:00", "13:00:00", "200", "13", "EDDF")})};
             ScriptedUserInterface ui;  // no question: Delete asks nothing where it is unavailable
             modFlightEdit::EditFlight(0, false, 0, [](modFlightEdit::FlightEditSession& s) {
                 // Delete is tried on the first and last rows, where it must be disabled and do
                 // nothing; the middle row only checks that Delete is enabled and never calls it.
                 for (const int32_t row : {0, 1, 2}) {
                     s.SelectRow(row);
                     EXPECT_EQ(s.DeleteEnabled(), row == 1) << "leg " << row + 1;
                     if (row != 1) s.Delete();
                 }
                 EXPECT_EQ(s.Rows().size(), 3u);
                 // Cancel leaves the plan as it was, so the leg count below shows nothing was
                 // deleted.
                 s.Cancel();
             });
             ui.VerifyAllMet();
             EXPECT_EQ(gFlights[0].Legs.size(), 3u);
         }},

        // --- Other tools -------------------------------------------------------------------
        {"Correct Flight Times moves a stand at a limit two minutes inside it, and fixed arrivals with their "
         "departures",
         {"Correct Flight Times works on every flight of the plan",
          "fixed arrivals (@) move with their departures", "A stand at a limit is moved two minutes inside it",
          "one at the minimum or less than a minute above it becomes the minimum plus two minutes",
          "one at the maximum, longer, or less than a minute below it becomes the maximum less two minutes",
          "a stand of exactly 30 minutes becomes 32"},
         [] {
             struct Case {
                 const char* what;
                 const char* departure;  // of leg 2, after leg 1 lands at 09:00:00
                 const char* corrected;
             };
             // Leg 1 lands at 09:00, so the 30-minute minimum is 09:30 and, judging by these rows,
             // the maximum stand is 11:00; for example, 09:30:59 is less than a minute above the
             // minimum and becomes 09:32, while 10:59:01 is less than a minute below the maximum
             // and becomes 10:58.
             const Case cases[] = {
                 {"at the minimum", "09:30:00", "09:32:00"},
                 {"less than a minute above the minimum", "09:30:59", "09:32:00"},
                 {"a minute above the minimum", "09:31:00", "09:31:00"},
                 {"a minute below the maximum", "10:59:00", "10:59:00"},
                 {"less than a minute below the maximum", "10:59:01", "10:58:00"},
                 {"at the maximum", "11:00:00", "10:58:00"},
                 {"longer", "12:00:00", "10:58:00"},
             };
             for (const Case& c : cases) {
                 for (const bool fixed : {false, true}) {
                     SCOPED_TRACE(std::string(c.what) + (fixed ? ", fixed arrival" : ""));
                     tFlight flight = PlanFixtures::Flight(
                         "AC#9", "N1", "50%", "24Hr", "IFR",
                         {PlanFixtures::Leg("08:00:00", "09:00:00", "200", "11", "EDDH"),
                          PlanFixtures::Leg(c.departure, "", "200", "12", "EDDF", "F", fixed, false)});
                     // Leg 2 flies 50 minutes and 30 seconds.
                     flight.Legs[1].ArrivalTime =
                         modFlightSim::FormatTime(*modTurnAround::ReadDayTime(c.departure) + 50 * 60 + 30);
                     std::vector<tFlight> flights = {flight};
                     modTurnAround::CorrectAllFlightTimes(flights, {30, 2});
                     const tLeg& leg = flights[0].Legs[1];
                     EXPECT_EQ(leg.DepartureTime.str(), c.corrected);
                     const auto flown = *modTurnAround::ReadDayTime(leg.ArrivalTime) -
                                        *modTurnAround::ReadDayTime(leg.DepartureTime);
                     EXPECT_EQ(flown, 50 * 60 + 30);
                     EXPECT_EQ(leg.FixedEta, fixed);
                     // Leg 1 has no stand before it and must keep both of its times.
                     EXPECT_EQ(flights[0].Legs[0].DepartureTime.str(), "08:00:00");
                     EXPECT_EQ(flights[0].Legs[0].ArrivalTime.str(), "09:00:00");
                 }
             }
         }},
    };
}

TEST_F(HelpStatements, EachStatementIsWhatTheProgramDoes) {
    const std::vector<std::string> blocks = HelpBlocks();
    // The rows are checked in order: first that the Help holds the row's words, then what the
    // program does.
    for (const Statement& s : Statements()) {
        SCOPED_TRACE(s.what);
        // HelpSays looks for all the words together in one of the Help's blocks.
        EXPECT_TRUE(HelpSays(blocks, s.words)) << "the Help does not say it in these words";
        // A fresh fixture for each row keeps one row's globals, such as the plan, the airline
        // rules and the flights, from reaching the next.
        TearDown();
        SetUp();
        s.follow();
    }
}

// The installed-aircraft editor and the aircraft trees list every variation
// but the hidden ones, which stay installed (and scanned).
TEST(HelpStatementsAircraftEditor, TheEditorDoesNotListHiddenVariations) {
    EXPECT_TRUE(HelpSays(HelpBlocks(), {"Tools > Aircraft Editor (F6) opens",
                                        "the Aircraft Editor does not list a variation whose title begins with ~",
                                        "(nor do the shuffle and move trees"}));
    AircraftEditEnv env;
    ScriptedUserInterface ui;
    AircraftEdit::FSAircraftEditSession session;
    ASSERT_TRUE(session.Open());
    std::set<std::string> listed, installed;
    // Listed gives indices into gFSAircraft, which are turned into titles so they can be compared
    // with the installed set.
    for (const int32_t i : session.Listed()) listed.insert(gFSAircraft[static_cast<size_t>(i)].Title);
    for (const tFSAircraft& a : gFSAircraft) installed.insert(a.Title);
    // The hidden variation must stay installed and scanned even though the editor does not list
    // it.
    EXPECT_TRUE(installed.contains("~Jet Hidden"));
    EXPECT_FALSE(listed.contains("~Jet Hidden"));
    std::set<std::string> shown = installed;
    shown.erase("~Jet Hidden");
    // The listed titles must equal the installed ones less "~Jet Hidden", so no other variation is
    // dropped.
    EXPECT_EQ(listed, shown);
    ui.VerifyAllMet();
    // Nor do the shuffle and move trees, in any view.
    using modAircraftTrees::TreeKind;
    using modAircraftTrees::TreeView;
    for (const TreeKind kind : {TreeKind::Shuffle, TreeKind::Move}) {
        for (const TreeView view : {TreeView::Classes, TreeView::Airlines, TreeView::Manufacturer}) {
            // A new tree is filled for each of the six kind and view pairs, so no result carries
            // over from the one before.
            modAircraftTrees::AircraftTree tree(kind);
            tree.Fill(view, gFSAircraft);
            // Find gives a negative value for the hidden variation and a non-negative one for Jet
            // One, which shows that the tree was filled at all.
            EXPECT_LT(tree.Find(modAircraftTrees::AircraftKey("~Jet Hidden")), 0);
            EXPECT_GE(tree.Find(modAircraftTrees::AircraftKey("Jet One")), 0);
        }
    }
}

}  // namespace
