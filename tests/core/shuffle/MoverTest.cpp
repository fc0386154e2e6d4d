/*
 * These tests check the Mover against the shared plan data in gFlights. MoveLegs takes node tags
 * of comma-wrapped aircraft ids, a source, a destination and an optional percentage, redirects
 * matching legs and returns counts that the message builders turn into text. ParsePercentAnswer
 * reads the typed percentage. ComposeActionFile and ParseActionFile write and read the INI-style
 * action text, and SaveMoverAction and LoadMoverAction do the same through files, reporting
 * failures through the scripted interface. Each test starts and ends with a reset plan set, so no
 * test sees another's flights.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "PlanFixtures.h"
#include "ScriptedUserInterface.h"
#include "TempFolder.h"
#include "core/model/PlanSet.h"
#include "core/shuffle/Mover.h"
#include "core/util/FileFaults.h"

using namespace modMover;
using PlanFixtures::Flight;
using PlanFixtures::Leg;

namespace {

// A flight of `id` with one leg per destination (times and numbers do not matter here).
tFlight Legs(const std::string& id, const std::vector<std::string>& destinations) {
    std::vector<tLeg> legs;
    for (const std::string& d : destinations) legs.push_back(Leg("10:00:00", "11:00:00", "100", "1", d));
    // Only destinations are compared, so every flight shares the same registration and other
    // fields.
    return Flight(id, "N1", "50%", "24Hr", "IFR", legs);
}

// Returns the destinations in leg order, which lets a whole flight be compared with one vector.
std::vector<std::string> DestinationsOf(const tFlight& f) {
    std::vector<std::string> out;
    for (const tLeg& l : f.Legs) out.push_back(l.Destination.str());
    return out;
}

class MoverTest : public ::testing::Test {
protected:
    // Resetting in both hooks keeps gFlights from leaking between tests, including after a failed
    // assertion.
    void SetUp() override { ResetPlanSet(); }
    void TearDown() override { ResetPlanSet(); }
};

TEST_F(MoverTest, TheWalkTakesTickedAircraftInNodeOrderAndMatchesIdsAndCodesExactly) {
    gFlights = {
        Legs("AC#1", {"KSFO", "KLAX"}),   // home airport KLAX
        Legs("AC#12", {"KLAX", "KSFO"}),  // AC#12 is not in a tag of ,AC#1,
        Legs("AC#5", {"klax", "KSEA"}),   // codes compare with case
        Legs("AC#1", {"KLAX", "KLAX"}),
        Legs("AC#9", {"KLAX", "KSEA"}),   // its aircraft is not ticked
    };
    // Node order: the node of AC#5 first, then the node of AC#1; a group node's empty tag.
    const MoveCount count = MoveLegs({",AC#5,", "", ",AC#1,"}, "KLAX", "EGLL", std::nullopt);
    // Seen and Moved count legs, not flights: flight 0 gives one leg and flight 3 gives two, so 3
    // in all. AC#12 is not matched by ",AC#1,", lowercase "klax" is not matched, and the empty tag
    // matches nothing.
    EXPECT_EQ(count.Seen, 3);
    EXPECT_EQ(count.Moved, 3);
    EXPECT_EQ(DestinationsOf(gFlights[0]), (std::vector<std::string>{"KSFO", "EGLL"}));
    EXPECT_EQ(DestinationsOf(gFlights[1]), (std::vector<std::string>{"KLAX", "KSFO"}));
    EXPECT_EQ(DestinationsOf(gFlights[2]), (std::vector<std::string>{"klax", "KSEA"}));
    EXPECT_EQ(DestinationsOf(gFlights[3]), (std::vector<std::string>{"EGLL", "EGLL"}));
    EXPECT_EQ(DestinationsOf(gFlights[4]), (std::vector<std::string>{"KLAX", "KSEA"}));
    // Redirecting the last leg moves the home airport: leg 0 now departs from there.
    EXPECT_EQ(DepartureOf(gFlights[0], 0), "EGLL");
    // The full message reports the leg count as flights.
    EXPECT_EQ(FullMoveMessage(count, "KLAX", "EGLL"), "Successfully moved 3 flights from KLAX to EGLL.");
}

TEST_F(MoverTest, ANodeStandingForSeveralIdsVisitsItsFlightsInPlanOrder) {
    gFlights = {Legs("AC#2", {"KLAX", "X"}), Legs("AC#1", {"KLAX", "X"}), Legs("AC#2", {"KLAX", "X"}),
                Legs("AC#1", {"KLAX", "X"})};
    // 50 %: the first and third legs of the walk move; the walk is flights 0, 1, 2, 3.
    const MoveCount count = MoveLegs({",AC#1,AC#2,"}, "KLAX", "EGLL", 50);
    EXPECT_EQ(count.Seen, 4);
    EXPECT_EQ(count.Moved, 2);
    EXPECT_EQ(gFlights[0].Legs[0].Destination, "EGLL");
    EXPECT_EQ(gFlights[1].Legs[0].Destination, "KLAX");
    EXPECT_EQ(gFlights[2].Legs[0].Destination, "EGLL");
    EXPECT_EQ(gFlights[3].Legs[0].Destination, "KLAX");
}

TEST_F(MoverTest, PercentageRuleChoosesTheSameLegsEveryTime) {
    struct Case {
        int32_t Percent;
        int Matching;
        std::string Moved;  // 'x' for each matching leg moved, '.' for one left
    };
    // The pattern is fixed: 30 % of 10 moves the 1st, 4th and 7th legs, and 1 % still moves the
    // first. A percentage of 100 or more moves every leg, zero or less moves none, and zero
    // matches give an empty pattern.
    const Case cases[] = {
        {50, 5, "x.x.x"},        {1, 10, "x........."},  {100, 10, "xxxxxxxxxx"}, {150, 10, "xxxxxxxxxx"},
        {0, 10, ".........."},   {-5, 10, ".........."}, {99, 4, "xxxx"},         {30, 10, "x..x..x..."},
        {1, 0, ""},
    };
    for (const Case& c : cases) {
        // Each case needs a fresh plan, because the fixture resets only once per test.
        ResetPlanSet();
        for (int i = 0; i < c.Matching; ++i) gFlights.push_back(Legs("AC#1", {"KLAX", "KSEA"}));
        const MoveCount count = MoveLegs({",AC#1,"}, "KLAX", "EGLL", c.Percent);
        std::string moved;
        // Only leg 0 ends at KLAX, so one character per flight records whether its matching leg
        // moved.
        for (const tFlight& f : gFlights) moved += f.Legs[0].Destination == "EGLL" ? 'x' : '.';
        EXPECT_EQ(moved, c.Moved) << c.Percent << " % of " << c.Matching;
        EXPECT_EQ(count.Seen, c.Matching);
        EXPECT_EQ(PercentMoveMessage(count, "KLAX", "EGLL"),
                  "Successfully moved " + std::to_string(std::count(moved.begin(), moved.end(), 'x')) + " of " +
                      std::to_string(c.Matching) + " flights from KLAX to EGLL.");
    }
}

TEST_F(MoverTest, PercentAnswers) {
    struct Case {
        const char* Answer;
        std::optional<int32_t> Expected;
    };
    // The answers show the rules: halves round to even (32.5 gives 32, 33.5 gives 34), and
    // surrounding spaces are ignored. -5 and 150 are accepted, while -1, empty, non-numeric and
    // out-of-range text give no value.
    const Case cases[] = {{"30", 30}, {" 32.5 ", 32}, {"33.5", 34}, {"0", 0}, {"-5", -5}, {"150", 150},
                          {"-1", std::nullopt}, {"", std::nullopt}, {"abc", std::nullopt},
                          {"99999999999", std::nullopt}};
    for (const Case& c : cases) EXPECT_EQ(ParsePercentAnswer(c.Answer), c.Expected) << c.Answer;
}

TEST_F(MoverTest, ActionFileTextAndItsRoundTrip) {
    const MoverAction action{25, "KLAX", "EGLL", {"Boeing 737-800 Paint1", "Dash 8 (Quell Air)"}};
    const auto text = ComposeActionFile(action);
    ASSERT_TRUE(text.has_value());
    // The text uses CRLF line ends, a blank line between sections, and one "title=1" line per
    // selected aircraft.
    EXPECT_EQ(*text,
              "[GENERAL]\r\nTYPE=1\r\n\r\n[SELECTION]\r\nBoeing 737-800 Paint1=1\r\nDash 8 (Quell Air)=1\r\n\r\n"
              "[OPTIONS]\r\nPERCENT=25\r\nSOURCE=KLAX\r\nDESTINATION=EGLL\r\n");
    MoverAction back;
    ASSERT_TRUE(ParseActionFile(*text, back));
    EXPECT_EQ(back.Percent, 25);
    EXPECT_EQ(back.Source, "KLAX");
    EXPECT_EQ(back.Destination, "EGLL");
    EXPECT_EQ(back.Titles, action.Titles);

    // No aircraft: no SELECTION section.
    const auto none = ComposeActionFile(MoverAction{-1, "A", "B", {}});
    ASSERT_TRUE(none.has_value());
    EXPECT_EQ(none->find("SELECTION"), std::string::npos);
}

TEST_F(MoverTest, TitlesThatWouldReadBackAsAnotherSelectionAreRefused) {
    // Each title could break the line format when read back: an '=' would split the key, '[' or
    // ';' would start a section or comment, edge spaces would be trimmed, and line breaks would
    // inject lines. The refused title is reported through the second argument.
    for (const char* title : {"Jet=Two", "[Jet", ";Jet", " Jet", "Jet ", "Jet\r\nTwo", "Jet\n[GENERAL]\nTYPE=2"}) {
        std::string refused;
        EXPECT_FALSE(ComposeActionFile(MoverAction{-1, "A", "B", {"Fine", title}}, &refused).has_value()) << title;
        EXPECT_EQ(refused, title);
    }
    // Titles that differ only in case share one line, which ticks both nodes again.
    EXPECT_TRUE(ComposeActionFile(MoverAction{-1, "A", "B", {"Jet", "JET"}}).has_value());
}

TEST_F(MoverTest, ReadingActionFiles) {
    struct Case {
        const char* Text;
        bool Valid;
        int32_t Percent;
        std::vector<std::string> Titles;
    };
    // Section and key names are matched without case and spaces around '=' are allowed. A TYPE of
    // 1.2 is accepted, but 2 or text is refused, and a file without GENERAL is invalid. A missing
    // or unreadable PERCENT reads as -1.
    const Case cases[] = {
        {"[general]\ntype = 1\n[Selection]\nJet=1\nProp=1\n[options]\npercent=40\nsource=KLAX\n", true, 40,
         {"Jet", "Prop"}},
        {"[GENERAL]\nTYPE=1.2\n[OPTIONS]\nPERCENT=-1\n", true, -1, {}},
        // What was moved replays: 0 % moved nothing, 150 % everything.
        {"[GENERAL]\nTYPE=1\n[OPTIONS]\nPERCENT=0\n", true, 0, {}},
        {"[GENERAL]\nTYPE=1\n[OPTIONS]\nPERCENT=150\n", true, 150, {}},
        {"[GENERAL]\nTYPE=1\n[OPTIONS]\nPERCENT=many\n", true, -1, {}},
        {"[GENERAL]\nTYPE=1\n", true, -1, {}},
        {"[GENERAL]\nTYPE=2\n", false, 0, {}},
        {"[GENERAL]\nTYPE=one\n", false, 0, {}},
        {"[OPTIONS]\nPERCENT=40\n", false, 0, {}},
        {"", false, 0, {}},
    };
    for (const Case& c : cases) {
        MoverAction action;
        ASSERT_EQ(ParseActionFile(c.Text, action), c.Valid) << c.Text;
        if (!c.Valid) continue;
        EXPECT_EQ(action.Percent, c.Percent) << c.Text;
        EXPECT_EQ(action.Titles, c.Titles) << c.Text;
    }
    // Long key lists and values are read whole.
    std::string text = "[GENERAL]\nTYPE=1\n[SELECTION]\n";
    // 3000 long keys check that nothing is truncated or capped.
    for (int i = 0; i < 3000; ++i) text += "A rather long aircraft title number " + std::to_string(i) + "=1\n";
    MoverAction action;
    ASSERT_TRUE(ParseActionFile(text, action));
    ASSERT_EQ(action.Titles.size(), 3000u);
    EXPECT_EQ(action.Titles.back(), "A rather long aircraft title number 2999");
}

TEST_F(MoverTest, SaveAndLoadReportTheirFailuresAndNeverLeaveAHalfFile) {
    TempFolder dir;
    const auto path = dir / "KLOD Action.kloda";
    const MoverAction action{-1, "KLAX", "EGLL", {"Jet"}};
    {
        ScriptedUserInterface ui;
        ui.ExpectMessage(kSaved);
        // Each scope has its own scripted interface, so every expected message must appear within
        // that scope.
        EXPECT_TRUE(SaveMoverAction(path, action, nullptr));
    }
    const std::string saved = ReadFileText(path);
    {
        ScriptedUserInterface ui;
        ui.ExpectMessage("The Mover action could not be saved.\r\n\r\nFile '" + path.string() + "' could not be written: *");
        // The write denial lasts while deny lives; the check below shows that the failed save left
        // the earlier file byte for byte.
        auto deny = FileFaults::DenyWritesUnder(dir.Path());
        EXPECT_FALSE(SaveMoverAction(path, MoverAction{30, "A", "B", {}}, nullptr));
    }
    EXPECT_EQ(ReadFileText(path), saved);
    {
        ScriptedUserInterface ui;
        ui.ExpectMessage("The aircraft title 'Jet=Two' cannot be stored*");
        // A refused title fails before anything is written, so the file is unchanged here too.
        EXPECT_FALSE(SaveMoverAction(path, MoverAction{30, "A", "B", {"Jet=Two"}}, nullptr));
    }
    EXPECT_EQ(ReadFileText(path), saved);
    {
        ScriptedUserInterface ui;
        MoverAction back;
        EXPECT_TRUE(LoadMoverAction(path, back, nullptr));
        EXPECT_EQ(back.Titles, action.Titles);
        ui.ExpectMessage("The Mover action file '" + path.string() + "' could not be read: *");
        // Reading succeeds first in the same scope, so the expected error belongs only to the
        // denied read.
        auto deny = FileFaults::DenyReadsOf(path);
        EXPECT_FALSE(LoadMoverAction(path, back, nullptr));
    }
    {
        ScriptedUserInterface ui;
        ui.ExpectMessage(kNotAnActionFile);
        MoverAction back;
        // A readable file with TYPE=2 fails with the not-an-action-file message rather than a read
        // error.
        EXPECT_FALSE(LoadMoverAction(dir.Write("other.kloda", "[GENERAL]\r\nTYPE=2\r\n"), back, nullptr));
    }
}

}  // namespace
