/*
 * Exercises the plan aircraft editor session against the global tables gPlanAircraft, gFlights and
 * gFSAircraft. Each test fills these tables directly before calling Open, and the fixture empties
 * them before and after every test. Each test scripts on a ScriptedUserInterface the inputs and
 * messages it expects the session to raise. It then calls the session's commands and checks the
 * tables, the shown rows and marks, and the pending and saved flags. The last test runs random
 * command sequences against a small model of the plan. After every step it requires the session to
 * show what a fresh fill shows and the tables to hold the model's plan.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <unordered_set>
#include <vector>

#include "ScriptedUserInterface.h"
#include "TempFolder.h"
#include "core/aircraftedit/PlanAircraftEditor.h"
#include "core/model/PlanFiles.h"
#include "core/model/PlanSet.h"
#include "core/simulator/FSAircraft.h"
#include "core/util/Numbers.h"
#include "core/util/Text.h"

using namespace modPlanAircraftEdit;

namespace {

// Builds an installed aircraft with only a title and a cruise speed. A speed of 0 makes Add fall
// back to CfgCruiseSpeed or ask for one, as AddOfAnAircraftWithoutSpeedTakesItsOwnOrAsks checks.
tFSAircraft Installed(std::string title, int32_t speed = 250) {
    tFSAircraft a;
    a.Title = std::move(title);
    a.CruiseSpeed = speed;
    return a;
}

// Makes a flight of the given aircraft id with a fixed registration and two legs; the tests tell
// flights apart only by AircraftId and Removed.
tFlight FlightOf(const std::string& id) {
    tFlight f;
    f.AircraftId = id;
    f.Registration = "N1";
    f.Legs.resize(2);
    return f;
}

// A plan of AC#1 .. AC#n (titles "Plane i"), the flights given per aircraft id,
// and the installed aircraft given by title.
class PlanAircraftEditorTest : public ::testing::Test {
protected:
    // SetUp and TearDown both empty the shared global tables, so no test starts with aircraft or
    // flights another test left behind.
    void SetUp() override { Clear(); }
    void TearDown() override { Clear(); }
    // Also called at the start of each case in the table-driven tests, whose cases all run inside
    // one fixture instance.
    static void Clear() {
        gFlights.clear();
        gPlanAircraft.clear();
        gFSAircraft.clear();
    }
    // Appends entries in the given order, each with cruise speed text "300"; SpeedAnswers and the
    // renumber tests treat 300 as the untouched speed.
    static void Plan(const std::vector<std::pair<std::string, std::string>>& aircraft) {
        for (const auto& [id, title] : aircraft) gPlanAircraft.push_back({id, title, "300", 0});
    }
    // Appends count flights of the id at the end of gFlights, so the flights of successive calls
    // keep their call order.
    static void Flights(const std::string& id, int count) {
        for (int i = 0; i < count; ++i) gFlights.push_back(FlightOf(id));
    }
    // Lists plan ids in table order, so tests can check both which ids exist and that Add appends
    // new ones at the end.
    static std::vector<std::string> Ids() {
        std::vector<std::string> ids;
        for (const auto& a : gPlanAircraft) ids.push_back(a.AircraftId);
        return ids;
    }
    // Maps a title (exact case) to the shown installed row, or -1 if none. Hidden "~" aircraft are
    // not shown, so a row number can differ from the gFSAircraft index it refers to.
    static int RowOfInstalled(const PlanAircraftSession& s, const std::string& title) {
        for (size_t r = 0; r < s.InstalledRows().size(); ++r)
            if (gFSAircraft[static_cast<size_t>(s.InstalledRows()[r].Index)].Title == title) return static_cast<int>(r);
        return -1;
    }
    // Maps a plan id (exact case) to the shown plan row through the row's Index into
    // gPlanAircraft, or -1 if no row has it.
    static int RowOfPlan(const PlanAircraftSession& s, const std::string& id) {
        for (size_t r = 0; r < s.PlanRows().size(); ++r)
            if (gPlanAircraft[static_cast<size_t>(s.PlanRows()[r].Index)].AircraftId == id) return static_cast<int>(r);
        return -1;
    }
    // Every row, mark and substitute entry the session shows is what a fresh
    // fill from the same tables shows.
    static void ExpectShownAsAFreshFill(const PlanAircraftSession& s) {
        // A second session filled straight from the current tables; any difference from it shows a
        // row, mark or list the first session left stale after a command.
        PlanAircraftSession fresh;
        fresh.FillLists();
        ASSERT_EQ(s.PlanRows().size(), fresh.PlanRows().size());
        for (size_t r = 0; r < s.PlanRows().size(); ++r) {
            EXPECT_EQ(s.PlanRows()[r].Index, fresh.PlanRows()[r].Index) << "plan row " << r;
            EXPECT_EQ(s.PlanRows()[r].NotInstalled, fresh.PlanRows()[r].NotInstalled) << "plan row " << r;
        }
        ASSERT_EQ(s.InstalledRows().size(), fresh.InstalledRows().size());
        for (size_t r = 0; r < s.InstalledRows().size(); ++r) {
            EXPECT_EQ(s.InstalledRows()[r].Index, fresh.InstalledRows()[r].Index) << "installed row " << r;
            EXPECT_EQ(s.InstalledRows()[r].Used, fresh.InstalledRows()[r].Used)
                << "installed row " << r << " "
                << gFSAircraft[static_cast<size_t>(s.InstalledRows()[r].Index)].Title;
        }
        // The substitute list and both command button states must also match, since a command
        // could leave any of them out of date.
        EXPECT_EQ(s.SubstituteEntries(), fresh.SubstituteEntries());
        EXPECT_EQ(s.Buttons().PlanCommands, fresh.Buttons().PlanCommands);
        EXPECT_EQ(s.Buttons().AddCommands, fresh.Buttons().AddCommands);
    }
};

// Titles match installed titles without regard to case, so "jet b" finds "Jet B" while "Not Here"
// is marked not installed. An installed title starting with "~" is not listed at all.
TEST_F(PlanAircraftEditorTest, FillMarksMissingAndUsedAircraftAndFindsTheHighestNumber) {
    Plan({{"AC#3", "Jet A"}, {"AC#12", "jet b"}, {"AC#7", "Not Here"}, {"AC#x", "Jet A"}});
    gFSAircraft = {Installed("JET A"), Installed("Jet B"), Installed("Jet C"), Installed("~Hidden")};
    ScriptedUserInterface ui;
    PlanAircraftSession s;
    s.Open();

    // 12 comes from AC#12; AC#x carries no number and does not count.
    EXPECT_EQ(s.HighestNumber(), 12);
    ASSERT_EQ(s.PlanRows().size(), 4u);
    EXPECT_FALSE(s.PlanRows()[0].NotInstalled);
    EXPECT_FALSE(s.PlanRows()[1].NotInstalled);  // case does not matter
    EXPECT_TRUE(s.PlanRows()[2].NotInstalled);
    ASSERT_EQ(s.InstalledRows().size(), 3u);     // the "~" aircraft is not listed
    // JET A and Jet B are named by AC#3/AC#x and AC#12, so they are marked used; Jet C is the only
    // installed aircraft no entry names.
    EXPECT_TRUE(s.InstalledRows()[0].Used);
    EXPECT_TRUE(s.InstalledRows()[1].Used);
    EXPECT_FALSE(s.InstalledRows()[2].Used);
    // Substitute entries read "id - title", and the first entry starts chosen.
    EXPECT_EQ(s.SubstituteEntries().front(), "AC#3 - Jet A");
    EXPECT_EQ(s.SubstituteChoice(), 0);
    EXPECT_TRUE(s.Buttons().PlanCommands);
    EXPECT_TRUE(s.Buttons().AddCommands);
    // Opening alone changes nothing, so nothing is pending.
    EXPECT_FALSE(s.ChangesPending());
}

// With AC#1 to AC#9 in the plan, each added aircraft takes the next number above the highest.
TEST_F(PlanAircraftEditorTest, AddTakesTheNextNumbersAndAsksForAircraftAlreadyUsed) {
    for (int i = 1; i <= 9; ++i) Plan({{"AC#" + std::to_string(i), "Plane " + std::to_string(i)}});
    gFSAircraft = {Installed("New 1", 310), Installed("Plane 2"), Installed("New 2"), Installed("New 3")};
    ScriptedUserInterface ui;
    PlanAircraftSession s;
    s.Open();

    // New 1 becomes AC#10 and keeps its own cruise speed, stored as the text "310".
    const auto added = s.Add({RowOfInstalled(s, "New 1")});
    ASSERT_EQ(added.size(), 1u);
    EXPECT_EQ(gPlanAircraft.back().AircraftId, "AC#10");
    EXPECT_EQ(gPlanAircraft.back().Title, "New 1");
    EXPECT_EQ(gPlanAircraft.back().CruiseSpeed, "310");
    EXPECT_TRUE(s.ChangesPending());

    // The four rows are all installed aircraft. New 1 and Plane 2 are already in the plan, so
    // AddMissing skips them without asking and adds only New 2 and New 3, as AC#11 and AC#12.
    s.AddMissing({0, 1, 2, 3});
    EXPECT_EQ(Ids(), (std::vector<std::string>{"AC#1", "AC#2", "AC#3", "AC#4", "AC#5", "AC#6", "AC#7", "AC#8",
                                                "AC#9", "AC#10", "AC#11", "AC#12"}));
    EXPECT_EQ(gPlanAircraft[10].Title, "New 2");
    EXPECT_EQ(gPlanAircraft[11].Title, "New 3");

    // Already used: No adds nothing and ends the operation; Yes adds a second one.
    const std::string question = "Aircraft 'Plane 2' already in your 'Aircraft.txt'. Would you like to add it anyway?";
    // The question defaults to No. Answering No for Plane 2 ends the whole Add, so New 1, selected
    // after it, is never reached and the result is empty.
    ui.ExpectMessageStyle(question, MsgStyle::vbYesNo | MsgStyle::vbQuestion | MsgStyle::vbDefaultButton2,
                          MsgResult::vbNo);
    EXPECT_TRUE(s.Add({RowOfInstalled(s, "Plane 2"), RowOfInstalled(s, "New 1")}).empty());
    EXPECT_EQ(gPlanAircraft.size(), 12u);
    // Yes makes a second entry of Plane 2 under the next number, AC#13.
    ui.ExpectMessage(question, MsgResult::vbYes);
    s.Add({RowOfInstalled(s, "Plane 2")});
    EXPECT_EQ(gPlanAircraft.back().AircraftId, "AC#13");
    EXPECT_EQ(gPlanAircraft.back().Title, "Plane 2");
}

// An installed aircraft with cruise speed 0 takes its CfgCruiseSpeed when one is set; otherwise
// Add asks for a speed.
TEST_F(PlanAircraftEditorTest, AddOfAnAircraftWithoutSpeedTakesItsOwnOrAsks) {
    Plan({{"AC#1", "Plane 1"}});
    tFSAircraft own = Installed("Own Speed", 0);
    own.CfgCruiseSpeed = 180;
    gFSAircraft = {own, Installed("No Speed", 0)};
    ScriptedUserInterface ui;
    PlanAircraftSession s;
    s.Open();
    s.Add({0});
    EXPECT_EQ(gPlanAircraft.back().CruiseSpeed, "180");

    // An answer of 0 is refused with kSpeedRefused and a cancelled input adds nothing; only a
    // positive answer such as 140 adds the aircraft with that speed.
    ui.ExpectInput("0").ExpectMessage(kSpeedRefused);
    EXPECT_TRUE(s.Add({1}).empty());
    ui.ExpectInput(std::nullopt);
    EXPECT_TRUE(s.Add({1}).empty());
    ui.ExpectInput("140");
    s.Add({1});
    EXPECT_EQ(gPlanAircraft.back().Title, "No Speed");
    EXPECT_EQ(gPlanAircraft.back().CruiseSpeed, "140");
}

// Delete asks kDeleteQuestion first; answering No leaves the plan and the flights alone, and
// nothing is pending.
TEST_F(PlanAircraftEditorTest, DeleteMarksTheFlightsRemovedAndLowersTheHighestNumber) {
    Plan({{"AC#1", "A"}, {"AC#4", "B"}, {"AC#9", "C"}});
    Flights("AC#1", 2);
    Flights("AC#4", 3);
    gFlights.push_back(FlightOf("AC#9"));
    gFlights.back().Removed = true;  // an already removed flight counts again
    gFSAircraft = {Installed("A"), Installed("New")};
    ScriptedUserInterface ui;
    PlanAircraftSession s;
    s.Open();

    ui.ExpectMessage(kDeleteQuestion, MsgResult::vbNo);
    s.Delete({RowOfPlan(s, "AC#4")});
    EXPECT_EQ(gPlanAircraft.size(), 3u);
    EXPECT_FALSE(s.ChangesPending());

    // Yes removes AC#4 and AC#9 and marks their flights removed. The three of AC#4 plus the
    // already removed one of AC#9 make the 4 in the message.
    ui.ExpectMessage(kDeleteQuestion, MsgResult::vbYes).ExpectMessage("4 flights removed.");
    s.Delete({RowOfPlan(s, "AC#4"), RowOfPlan(s, "AC#9")});
    EXPECT_EQ(Ids(), (std::vector<std::string>{"AC#1"}));
    for (const tFlight& f : gFlights) EXPECT_EQ(f.Removed, f.AircraftId != "AC#1") << f.AircraftId.str();
    EXPECT_EQ(s.SubstituteEntries(), (std::vector<std::string>{"AC#1 - A"}));
    // With only AC#1 left, the highest number falls to 1, so the next Add gives AC#2 rather than
    // AC#10.
    EXPECT_EQ(s.HighestNumber(), 1);
    // Delete must leave no window disabled once it returns.
    EXPECT_TRUE(ui.DisabledWindows().empty());
    s.Add({RowOfInstalled(s, "New")});
    EXPECT_EQ(gPlanAircraft.back().AircraftId, "AC#2");
}

// New numbers never step past the 32-bit top: above the highest number while
// there is room, then the lowest number no aircraft has.
TEST_F(PlanAircraftEditorTest, NewNumbersNeverStepPastTheTop) {
    // renumberFirstTo, when set, is the answer given to Renumber of the first plan row before the
    // adds. added lists, in order, the ids the adds must get.
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, std::string>> plan;
        std::optional<std::string> renumberFirstTo;
        int adds;
        std::vector<std::string> added;
    };
    // With 2147483647 taken, no number fits above it, so adds take the lowest numbers no entry
    // has. That gives 1 and 2 after AC#4 is renumbered to the top, and 2 and 4 when 2147483647, 1
    // and 3 are in the file in any letters. From 2147483646 the first add still gets 2147483647.
    // An id such as ac#5 counts toward the highest, so the add gets AC#6.
    const Case cases[] = {
        {"renumbered to the top", {{"AC#4", "A"}, {"AC#7", "B"}}, "2147483647", 2, {"AC#1", "AC#2"}},
        {"renumbered below the top", {{"AC#4", "A"}}, "2147483646", 2, {"AC#2147483647", "AC#1"}},
        {"the top in the file", {{"AC#2147483647", "A"}, {"AC#1", "B"}, {"AC#3", "C"}}, std::nullopt, 2,
         {"AC#2", "AC#4"}},
        // An id in other letters is taken all the same.
        {"ids in lower case", {{"ac#2147483647", "A"}, {"ac#1", "B"}, {"Ac#3", "C"}}, std::nullopt, 2,
         {"AC#2", "AC#4"}},
        {"an id in lower case above the highest", {{"AC#4", "A"}, {"ac#5", "B"}}, std::nullopt, 1, {"AC#6"}},
    };
    // Each case starts from empty tables and two installed aircraft with speed 300, so no speed
    // question comes; AddMissing of rows 0 to adds-1 adds them in row order.
    for (const Case& c : cases) {
        Clear();
        Plan(c.plan);
        gFSAircraft = {Installed("New 1", 300), Installed("New 2", 300)};
        ScriptedUserInterface ui;
        // The renumber answer must be scripted before Renumber asks for it.
        if (c.renumberFirstTo) ui.ExpectInput(*c.renumberFirstTo);
        PlanAircraftSession s;
        s.Open();
        if (c.renumberFirstTo) s.Renumber(0);
        std::vector<int32_t> rows;
        for (int i = 0; i < c.adds; ++i) rows.push_back(i);
        s.AddMissing(rows);
        std::vector<std::string> added;
        // The ids added are those past the plan's original size.
        for (size_t i = c.plan.size(); i < gPlanAircraft.size(); ++i) added.push_back(gPlanAircraft[i].AircraftId);
        EXPECT_EQ(added, c.added) << c.name;
    }
}

// Each case scripts the inputs Renumber asks for in turn, with the message expected after the
// input at the same position. The renumbered aircraft is AC#4 with three flights; AC#7 holds one.
TEST_F(PlanAircraftEditorTest, RenumberAnswers) {
    struct Case {
        std::vector<std::optional<std::string>> Answers;
        std::vector<std::string> Messages;  // expected after the answer of the same position
        std::string Expected;               // the id of the renumbered aircraft afterwards
        bool Pending;
    };
    // The current number 4, its equal 4.0, a non-number or a cancel leave AC#4 with nothing
    // pending. The taken 7 raises kNumberAssigned and asks again. Blanks around " 20 " do not stop
    // it from being read.
    const Case cases[] = {
        {{"4"}, {}, "AC#4", false},
        {{"4.0"}, {}, "AC#4", false},
        {{"abc"}, {}, "AC#4", false},
        {{std::nullopt}, {}, "AC#4", false},
        {{"7", std::nullopt}, {kNumberAssigned}, "AC#4", false},
        {{"7", "8"}, {kNumberAssigned}, "AC#8", true},
        {{" 20 "}, {}, "AC#20", true},
    };
    for (const Case& c : cases) {
        Clear();
        Plan({{"AC#4", "A"}, {"AC#7", "B"}});
        Flights("AC#4", 3);
        Flights("AC#7", 1);
        ScriptedUserInterface ui;
        for (size_t i = 0; i < c.Answers.size(); ++i) {
            ui.ExpectInput(c.Answers[i]);
            if (i < c.Messages.size()) ui.ExpectMessage(c.Messages[i]);
        }
        PlanAircraftSession s;
        s.Open();
        s.Renumber(0);
        // The failure text names the case by its first answer, "(cancel)" when that is none.
        EXPECT_EQ(gPlanAircraft[0].AircraftId, c.Expected) << c.Answers.front().value_or("(cancel)");
        EXPECT_EQ(s.ChangesPending(), c.Pending);
        int carried = 0;
        // Whatever the outcome, all three flights of the renumbered aircraft carry its final id.
        for (const tFlight& f : gFlights) carried += f.AircraftId == c.Expected;
        EXPECT_EQ(carried, 3) << "the flights follow the aircraft";
        // The substitute list shows the entry under its final id.
        EXPECT_EQ(s.SubstituteEntries().front(), c.Expected + " - A");
    }
}

// A number whose id another aircraft has in other letters is assigned.
TEST_F(PlanAircraftEditorTest, RenumberRefusesANumberTakenInOtherLetters) {
    // ac#7 and Ac#9 count as taken by the numbers 7 and 9 although their letters differ. After
    // both are refused, the cancel ends the command with every id unchanged.
    Plan({{"AC#4", "A"}, {"ac#7", "B"}, {"Ac#9", "C"}});
    ScriptedUserInterface ui;
    ui.ExpectInput("7").ExpectMessage(kNumberAssigned).ExpectInput("9").ExpectMessage(kNumberAssigned).ExpectInput(
        std::nullopt);
    PlanAircraftSession s;
    s.Open();
    s.Renumber(0);
    EXPECT_EQ(Ids(), (std::vector<std::string>{"AC#4", "ac#7", "Ac#9"}));
    EXPECT_FALSE(s.ChangesPending());
}

// AC#5 has no plan entry but still has two flights. Renumbering AC#1 to 5 asks before merging, and
// the message is checked by its opening words. No keeps the id and the flights; Yes gives the
// entry AC#5 and all three flights then share it.
TEST_F(PlanAircraftEditorTest, RenumberOntoFlightsOfAnotherIdAsksBeforeMergingThem) {
    Plan({{"AC#1", "A"}});
    Flights("AC#1", 1);
    Flights("AC#5", 2);  // flights of an aircraft the list no longer has
    ScriptedUserInterface ui;
    PlanAircraftSession s;
    s.Open();
    ui.ExpectInput("5").ExpectMessage("2 flights already use the id AC#5*", MsgResult::vbNo);
    s.Renumber(0);
    EXPECT_EQ(gPlanAircraft[0].AircraftId, "AC#1");
    EXPECT_EQ(gFlights[0].AircraftId, "AC#1");
    ui.ExpectInput("5").ExpectMessage("2 flights already use the id AC#5*", MsgResult::vbYes);
    s.Renumber(0);
    EXPECT_EQ(gPlanAircraft[0].AircraftId, "AC#5");
    for (const tFlight& f : gFlights) EXPECT_EQ(f.AircraftId, "AC#5");
}

// AC#x carries no number and "fast" is no number, so Renumber and Speed return without asking. Any
// dialog would be one the scripted interface does not expect.
TEST_F(PlanAircraftEditorTest, IdsWithoutNumberOrSpeedsThatAreNoNumberCannotBeChanged) {
    Plan({{"AC#x", "A"}});
    gPlanAircraft[0].CruiseSpeed = "fast";
    ScriptedUserInterface ui;  // nothing may be asked
    PlanAircraftSession s;
    s.Open();
    s.Renumber(0);
    s.Speed(0);
    EXPECT_EQ(gPlanAircraft[0].AircraftId, "AC#x");
    EXPECT_EQ(gPlanAircraft[0].CruiseSpeed, "fast");
    EXPECT_FALSE(s.ChangesPending());
}

// Answers that are no number, empty, cancelled, equal to 300 or beyond the 32-bit range leave 300
// with nothing pending, and 0 and negatives are refused with a message. Decimals round half to
// even: 251.5 and 252.5 both give 252.
TEST_F(PlanAircraftEditorTest, SpeedAnswers) {
    struct Case {
        std::optional<std::string> Answer;
        bool Refused;
        std::string Expected;
    };
    const Case cases[] = {
        {"abc", false, "300"}, {"", false, "300"},  {std::nullopt, false, "300"}, {"300", false, "300"},
        {"251.5", false, "252"}, {"252.5", false, "252"}, {"0", true, "300"},  {"-20", true, "300"},
        {"99999999999", false, "300"},
    };
    for (const Case& c : cases) {
        Clear();
        Plan({{"AC#1", "A"}});
        ScriptedUserInterface ui;
        ui.ExpectInput(c.Answer);
        if (c.Refused) ui.ExpectMessage(kSpeedRefused);
        PlanAircraftSession s;
        s.Open();
        s.Speed(0);
        EXPECT_EQ(gPlanAircraft[0].CruiseSpeed, c.Expected) << c.Answer.value_or("(cancel)");
        // Pending is expected exactly when the stored speed text changed.
        EXPECT_EQ(s.ChangesPending(), c.Expected != "300");
    }
}

// A blank or cancelled answer keeps the title. A change of case alone is taken, and blanks at the
// edges are kept. Commas, double quotes, line breaks, semicolons and "//" are refused with
// kTitleRefused; a single "/" is allowed.
TEST_F(PlanAircraftEditorTest, TitleAnswers) {
    struct Case {
        std::optional<std::string> Answer;
        bool Refused;
        std::string Expected;
    };
    const Case cases[] = {
        {"   ", false, "Jet"},        {"Jet", false, "Jet"},        {std::nullopt, false, "Jet"},
        {"JET", false, "JET"},        {" New Jet ", false, " New Jet "},
        {"Jet, red", true, "Jet"},    {"Jet \"red\"", true, "Jet"}, {"Jet\r\nred", true, "Jet"},
        {"Jet ; red", true, "Jet"},   {"Jet // red", true, "Jet"},  {"Jet / red", false, "Jet / red"},
    };
    for (const Case& c : cases) {
        Clear();
        Plan({{"AC#1", "Jet"}});
        Flights("AC#1", 1);
        ScriptedUserInterface ui;
        ui.ExpectInput(c.Answer);
        if (c.Refused) ui.ExpectMessage(kTitleRefused);
        PlanAircraftSession s;
        s.Open();
        s.Title(0);
        EXPECT_EQ(gPlanAircraft[0].Title, c.Expected) << c.Answer.value_or("(cancel)");
        // The substitute entry follows the new title, and the flight keeps AC#1 because only the
        // title changed.
        EXPECT_EQ(s.SubstituteEntries()[0], "AC#1 - " + c.Expected);
        EXPECT_EQ(gFlights[0].AircraftId, "AC#1");
    }
}

// Add and Add missing make plan aircraft from installed titles: a title the
// aircraft file cannot hold is left out (one message naming every such
// aircraft), so the saved file reads back with every plan aircraft.
TEST_F(PlanAircraftEditorTest, AddAndAddMissingLeaveOutTitlesTheFileCannotHold) {
    // Each title holds one of the characters or sequences Title refuses: a comma, a double quote,
    // a semicolon, "//" or a line break.
    const std::vector<std::string> unfit = {"Boeing 737-800, Delta", "Jet \"Q\"", "Jet; leased", "Jet // old",
                                            "Jet\nTwo"};
    // The same check runs once through Add and once through AddMissing.
    for (const bool missing : {false, true}) {
        SCOPED_TRACE(missing ? "Add missing" : "Add");
        Clear();
        Plan({{"AC#1", "Jet"}});
        Flights("AC#1", 1);
        for (const std::string& t : unfit) gFSAircraft.push_back(Installed(t));
        gFSAircraft.push_back(Installed("Fine Jet"));
        ScriptedUserInterface ui;
        // One exclamation message, built by PlanTitlesLeftOutText over all five unfit titles, is
        // expected for the whole command.
        ui.ExpectMessageStyle(modConfig::PlanTitlesLeftOutText(unfit), MsgStyle::vbExclamation, MsgResult::vbOK);
        PlanAircraftSession s;
        s.Open();
        std::vector<int32_t> rows;
        // Every shown row is selected and none of these titles is in the plan, so no already-used
        // question comes.
        for (size_t r = 0; r < s.InstalledRows().size(); ++r) rows.push_back(static_cast<int32_t>(r));
        const auto added = missing ? s.AddMissing(rows) : s.Add(rows);
        ui.VerifyAllMet();
        EXPECT_EQ(added.size(), 1u);
        ASSERT_EQ(gPlanAircraft.size(), 2u);
        EXPECT_EQ(gPlanAircraft[1].Title, "Fine Jet");

        // Writing the aircraft file into a temporary folder and reading it back shows both kept
        // entries survive the round trip. gPlanPath and gPlanSuffix are cleared afterwards because
        // Clear does not reset them.
        TempFolder tmp;
        gPlanPath = tmp / "FlightPlans_T.txt";
        gPlanSuffix = "_T";
        ASSERT_TRUE(modConfig::WriteAircraftTxt());
        ASSERT_TRUE(modConfig::ReadAircraftTxt());
        ASSERT_EQ(gPlanAircraft.size(), 2u);
        EXPECT_EQ(gPlanAircraft[0].Title, "Jet");
        EXPECT_EQ(gPlanAircraft[1].Title, "Fine Jet");
        gPlanPath.clear();
        gPlanSuffix.clear();
    }
}

// Title gives an entry another aircraft: the marks follow at once, and Add
// and Add missing go by the titles the entries hold, not by marks of before.
TEST_F(PlanAircraftEditorTest, CommandsAfterATitleGoByTheEntriesTitles) {
    struct Case {
        const char* Name;
        std::string NewTitle;          // for AC#1, whose title is "Jet A"
        bool AddMissing;               // else Add of the aircraft named below
        std::string AddTitle;
        bool Asked;                    // Add asks "already used" (answered No)
        std::vector<std::string> Added;
    };
    // AC#1 starts on Jet A and AC#2 on Jet B. Moving AC#1 to Jet C frees Jet A and takes Jet C.
    // Moving it to Gone Jet frees Jet A and leaves Jet C free. JET A only changes case, so Jet A
    // stays used.
    const Case cases[] = {
        {"add missing after a move to another installed aircraft", "Jet C", true, "", false, {"Jet A"}},
        {"add missing after a move to no installed aircraft", "Gone Jet", true, "", false, {"Jet A", "Jet C"}},
        {"add missing after a change of case only", "JET A", true, "", false, {"Jet C"}},
        {"add of the aircraft set free", "Jet C", false, "Jet A", false, {"Jet A"}},
        {"add of the aircraft taken", "Jet C", false, "Jet C", true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Clear();
        Plan({{"AC#1", "Jet A"}, {"AC#2", "Jet B"}});
        Flights("AC#1", 2);
        gFSAircraft = {Installed("Jet A"), Installed("Jet B"), Installed("Jet C")};
        ScriptedUserInterface ui;
        PlanAircraftSession s;
        s.Open();
        ui.ExpectInput(c.NewTitle);
        // The Title answer by itself must refresh the marks; the fresh-fill check runs before any
        // later command could refill the lists.
        s.Title(RowOfPlan(s, "AC#1"));
        ui.VerifyAllMet();
        ExpectShownAsAFreshFill(s);
        EXPECT_EQ(s.PlanRows()[0].NotInstalled, c.NewTitle == "Gone Jet");
        EXPECT_EQ(s.InstalledRows()[static_cast<size_t>(RowOfInstalled(s, "Jet A"))].Used, c.NewTitle == "JET A");
        EXPECT_EQ(s.InstalledRows()[static_cast<size_t>(RowOfInstalled(s, "Jet C"))].Used, c.NewTitle == "Jet C");

        // Only the case that adds the taken Jet C expects the already-used question; it is
        // answered No, so nothing is added.
        if (c.Asked) ui.ExpectMessage(ReplaceAll(kAlreadyInPlan, "%s", c.AddTitle), MsgResult::vbNo);
        if (c.AddMissing)
            s.AddMissing({0, 1, 2});
        else
            s.Add({RowOfInstalled(s, c.AddTitle)});
        ui.VerifyAllMet();
        std::vector<std::string> added;
        // Entries past the first two are the ones the command added.
        for (size_t i = 2; i < gPlanAircraft.size(); ++i) added.push_back(gPlanAircraft[i].Title);
        EXPECT_EQ(added, c.Added);
        ExpectShownAsAFreshFill(s);
        // A title change never moves the flights off AC#1.
        EXPECT_EQ(gFlights[0].AircraftId, "AC#1");
    }
}

// The plan finds installed aircraft by title without regard to case: once one
// of two installed aircraft of the same title is added, both are used.
TEST_F(PlanAircraftEditorTest, AddMissingAddsEachTitleOnce) {
    // Jet B and JET B are one title to the plan, so AddMissing adds Jet B, skips JET B as already
    // used, and adds Jet C as AC#3.
    Plan({{"AC#1", "Jet A"}});
    gFSAircraft = {Installed("Jet B"), Installed("JET B"), Installed("Jet C")};
    ScriptedUserInterface ui;
    PlanAircraftSession s;
    s.Open();
    s.AddMissing({0, 1, 2});
    EXPECT_EQ(Ids(), (std::vector<std::string>{"AC#1", "AC#2", "AC#3"}));
    EXPECT_EQ(gPlanAircraft[1].Title, "Jet B");
    EXPECT_EQ(gPlanAircraft[2].Title, "Jet C");
    ExpectShownAsAFreshFill(s);
    for (const InstalledRow& row : s.InstalledRows()) EXPECT_TRUE(row.Used);
    // Add of the other spelling asks first.
    ui.ExpectMessage(ReplaceAll(kAlreadyInPlan, "%s", "JET B"), MsgResult::vbNo);
    EXPECT_TRUE(s.Add({RowOfInstalled(s, "JET B")}).empty());
}

// Substitute gives the flights the chosen entry's id as the entry holds it,
// also an id that holds the " - " the list puts between id and title.
TEST_F(PlanAircraftEditorTest, SubstituteGivesTheChosenEntrysOwnId) {
    // Splitting the shown text "AC#2 - B - B" at its first " - " would give AC#2, so these ids
    // show that the flights get the id exactly as the entry holds it.
    const std::string ids[] = {"AC#2 - B", "AC#2 -", "AC#2"};
    for (const std::string& id : ids) {
        SCOPED_TRACE(id);
        Clear();
        Plan({{"AC#1", "A"}, {id, "B"}});
        Flights("AC#1", 3);
        ScriptedUserInterface ui;
        PlanAircraftSession s;
        s.Open();
        // Choice 1 is the second substitute entry, the one whose id is under test.
        s.SetSubstituteChoice(1);
        ui.ExpectMessage(kSubstituteQuestion, MsgResult::vbYes).ExpectMessage("3 flights modified.");
        s.Substitute(RowOfPlan(s, "AC#1"));
        ui.VerifyAllMet();
        for (const tFlight& f : gFlights) EXPECT_EQ(f.AircraftId, id);
        ExpectShownAsAFreshFill(s);
    }
}

// No keeps the flights; Yes moves AC#1's three flights to AC#2, and both plan entries stay.
TEST_F(PlanAircraftEditorTest, SubstituteMovesTheFlightsAndKeepsTheAircraft) {
    Plan({{"AC#1", "A"}, {"AC#2", "B"}});
    Flights("AC#1", 3);
    Flights("AC#2", 1);
    ScriptedUserInterface ui;
    PlanAircraftSession s;
    s.Open();
    s.SetSubstituteChoice(1);
    ui.ExpectMessage(kSubstituteQuestion, MsgResult::vbNo);
    s.Substitute(0);
    EXPECT_EQ(gFlights[0].AircraftId, "AC#1");

    ui.ExpectMessage(kSubstituteQuestion, MsgResult::vbYes).ExpectMessage("3 flights modified.");
    s.Substitute(0);
    for (const tFlight& f : gFlights) EXPECT_EQ(f.AircraftId, "AC#2");
    EXPECT_EQ(gPlanAircraft.size(), 2u);

    // The aircraft itself chosen: its flights are counted and keep their id.
    s.SetSubstituteChoice(1);
    ui.ExpectMessage(kSubstituteQuestion, MsgResult::vbYes).ExpectMessage("4 flights modified.");
    s.Substitute(1);
}

// The editor's Cancel, or No to the save question, puts back the plan and the flights as Open
// found them. Yes saves and keeps the edits. The dialog's own Cancel keeps the editor open without
// saving.
TEST_F(PlanAircraftEditorTest, CancelAndNoOnClosingPutTheOpeningStateBack) {
    struct Case {
        int32_t CloseAnswer;  // 0 = Cancel button
        bool Closes;
        bool Saved;
        bool Restored;
    };
    const Case cases[] = {
        {0, true, false, true},
        {MsgResult::vbNo, true, false, true},
        {MsgResult::vbYes, true, true, false},
        {MsgResult::vbCancel, false, false, false},
    };
    for (const Case& c : cases) {
        Clear();
        Plan({{"AC#1", "A"}, {"AC#2", "B"}});
        Flights("AC#1", 2);
        gFSAircraft = {Installed("C")};
        const auto flights = gFlights;
        ScriptedUserInterface ui;
        PlanAircraftSession s;
        s.Open();
        // The edits add C as AC#3 and then delete AC#1, which marks its two flights removed.
        s.Add({0});
        ui.ExpectMessage(kDeleteQuestion, MsgResult::vbYes).ExpectMessage("2 flights removed.");
        s.Delete({0});
        if (c.CloseAnswer == 0) {
            s.Cancel();
        } else {
            ui.ExpectMessageStyle(kSaveQuestion, MsgStyle::vbYesNoCancel | MsgStyle::vbQuestion, c.CloseAnswer);
            EXPECT_EQ(s.QueryClose(), c.Closes);
        }
        EXPECT_EQ(s.Saved(), c.Saved);
        if (c.Restored) {
            EXPECT_EQ(Ids(), (std::vector<std::string>{"AC#1", "AC#2"}));
            ASSERT_EQ(gFlights.size(), flights.size());
            for (const tFlight& f : gFlights) EXPECT_FALSE(f.Removed);
        } else {
            // Kept edits leave AC#2 and the added AC#3, whether saved or still open.
            EXPECT_EQ(Ids(), (std::vector<std::string>{"AC#2", "AC#3"}));
        }
    }
}

// Saved reports how the last close went: Ok sets it and the next Open clears it. With nothing
// pending, QueryClose asks nothing, returns true and does not save.
TEST_F(PlanAircraftEditorTest, EachOpeningStartsUnsavedAndAnUnchangedCloseAsksNothing) {
    Plan({{"AC#1", "A"}});
    ScriptedUserInterface ui;
    PlanAircraftSession s;
    s.Open();
    s.Ok();
    EXPECT_TRUE(s.Saved());
    s.Open();
    EXPECT_FALSE(s.Saved());
    EXPECT_TRUE(s.QueryClose());
    EXPECT_FALSE(s.Saved());
}

// Random Add, AddMissing and Renumber steps on a three-entry plan must never leave two entries
// with the same id.
TEST_F(PlanAircraftEditorTest, IdsStayUniqueAfterAnySequenceOfRenumberAndAdd) {
    std::mt19937 random(20261212);
    for (int run = 0; run < 40; ++run) {
        Clear();
        Plan({{"AC#1", "A"}, {"AC#2", "B"}, {"AC#3", "C"}});
        gFSAircraft = {Installed("D"), Installed("E"), Installed("F")};
        ScriptedUserInterface ui;
        PlanAircraftSession s;
        s.Open();
        for (int step = 0; step < 12; ++step) {
            if (random() % 2 == 0) {
                s.AddMissing({0, 1, 2});
                const int row = static_cast<int>(random() % 3);
                // An Add of a used row asks first; Yes is scripted so a duplicate entry is made
                // under a new number.
                if (s.InstalledRows()[static_cast<size_t>(row)].Used) ui.ExpectMessage("Aircraft '*", MsgResult::vbYes);
                s.Add({row});
            } else {
                const int planRow = static_cast<int>(random() % s.PlanRows().size());
                const int target = static_cast<int>(random() % 20) + 1;
                const std::string id = "AC#" + std::to_string(target);
                const auto current =
                    AircraftNumber(gPlanAircraft[static_cast<size_t>(s.PlanRows()[static_cast<size_t>(planRow)].Index)].AircraftId);
                bool taken = false;
                for (const auto& a : gPlanAircraft) taken = taken || a.AircraftId == id;
                ui.ExpectInput(std::to_string(target));
                // A target another entry holds is refused and the repeated input is cancelled.
                // There are no flights here, so no merge question can come.
                if (current != target && taken) ui.ExpectMessage(kNumberAssigned).ExpectInput(std::nullopt);
                s.Renumber(planRow);
            }
            const auto ids = Ids();
            ASSERT_EQ(std::set<std::string>(ids.begin(), ids.end()).size(), ids.size())
                << "run " << run << " step " << step;
        }
    }
}


// ---- The editor's commands in random sequences, checked against a model.

// A plan entry as the model keeps it.
struct ModelEntry {
    std::string Id;
    std::optional<int32_t> Number;  // the n of an id "AC#n"
    std::string Title;
    // Compared with the entry's CruiseSpeed text through std::to_string.
    int32_t Speed = 0;
};

struct ModelFlight {
    // Id and Removed are the only parts of a flight the model follows.
    std::string Id;
    bool Removed = false;
};

// The plan the commands should leave, worked out from what each command is for.
struct PlanModel {
    std::vector<ModelEntry> Entries;
    std::vector<ModelFlight> Flights;
    int32_t Highest = 0;  // a new entry takes the number above it

    // Recomputes the highest number from the entries that have one, as the session does after a
    // delete. A plan with no numbered entry gives 0, so the next new id is AC#1.
    void Refill() {
        Highest = 0;
        for (const ModelEntry& e : Entries)
            if (e.Number && *e.Number > Highest) Highest = *e.Number;
    }
    // Compares titles without regard to case, the way installed rows are marked used.
    bool Uses(const std::string& title) const {
        return std::any_of(Entries.begin(), Entries.end(),
                           [&title](const ModelEntry& e) { return EqualsNoCase(e.Title, title); });
    }
    // The new entry gets the number one above the highest, and the aircraft's cruise speed or,
    // when that is 0 or less, its CfgCruiseSpeed.
    void Append(const tFSAircraft& a) {
        ++Highest;
        Entries.push_back({"AC#" + std::to_string(Highest), Highest, a.Title,
                           a.CruiseSpeed > 0 ? a.CruiseSpeed : a.CfgCruiseSpeed});
    }
    // Moves flights of exactly this id, removed ones included, and returns the count the "n
    // flights modified." message shows.
    int64_t MoveFlights(const std::string& from, const std::string& to) {
        int64_t moved = 0;
        for (ModelFlight& f : Flights)
            if (f.Id == from) {
                f.Id = to;
                ++moved;
            }
        return moved;
    }
};

// It holds a comma, so Add and AddMissing leave it out and Title refuses it.
const char* const kUnfitTitle = "Jet, leased";

// The rows, marks and substitute entries the model's plan gives, and the
// tables holding the model's plan.
void ExpectTheModel(const PlanAircraftSession& s, const PlanModel& model) {
    // The tables must hold the model's entries in the same order with the same ids, titles and
    // speeds. Each entry's substitute text and not-installed mark must follow it, an entry
    // counting as installed when some installed title equals its title without regard to case.
    ASSERT_EQ(gPlanAircraft.size(), model.Entries.size());
    for (size_t i = 0; i < model.Entries.size(); ++i) {
        const ModelEntry& e = model.Entries[i];
        EXPECT_EQ(gPlanAircraft[i].AircraftId, e.Id) << "entry " << i;
        EXPECT_EQ(gPlanAircraft[i].Title, e.Title) << "entry " << i;
        EXPECT_EQ(gPlanAircraft[i].CruiseSpeed, std::to_string(e.Speed)) << "entry " << i;
        EXPECT_EQ(s.SubstituteEntries().at(i), e.Id + " - " + e.Title);
        const bool installed = std::any_of(gFSAircraft.begin(), gFSAircraft.end(),
                                           [&e](const tFSAircraft& a) { return EqualsNoCase(a.Title, e.Title); });
        EXPECT_EQ(s.PlanRows().at(i).NotInstalled, !installed) << e.Title;
    }
    // Each shown installed row is marked used exactly when some model entry has its title.
    for (const InstalledRow& row : s.InstalledRows()) {
        const std::string& title = gFSAircraft[static_cast<size_t>(row.Index)].Title;
        EXPECT_EQ(row.Used, model.Uses(title)) << title;
    }
    // Flights are compared in table order by id and removed mark.
    ASSERT_EQ(gFlights.size(), model.Flights.size());
    for (size_t f = 0; f < gFlights.size(); ++f) {
        EXPECT_EQ(gFlights[f].AircraftId.str(), model.Flights[f].Id) << "flight " << f;
        EXPECT_EQ(gFlights[f].Removed, model.Flights[f].Removed) << "flight " << f;
    }
}

// After every command of the editor, in any order, the editor shows what a
// fresh fill from its entries shows, and the plan is the model's.
TEST_F(PlanAircraftEditorTest, TheEditorShowsAFreshFillAfterAnySequenceOfCommands) {
    // The seed is printed and put in every trace, so a failing sequence can be run again.
    const uint32_t seed = 20261214;
    std::printf("plan aircraft editor command sequences: seed %u\n", seed);
    std::mt19937 random(seed);
    // pick gives a value from 0 to n-1; chance is true about the given percent of the time.
    const auto pick = [&random](size_t n) { return static_cast<size_t>(random() % n); };
    const auto chance = [&random](uint32_t percent) { return random() % 100 < percent; };
    const std::vector<std::string> titles = {"Jet A", "Jet B", "Jet C", "Prop D", "Prop E", "Heli F"};
    // Titles entries can have: installed ones, in other letters, hidden, not installed, blank-edged.
    std::vector<std::string> planTitles = titles;
    // Entry titles also include installed titles in other letters, a hidden title, titles never
    // installed and one with blanks at both ends, so every kind of title match is exercised.
    for (const char* t : {"JET A", "prop d", "~Hidden Jet", "Gone G", "Gone H", " Jet B "}) planTitles.push_back(t);
    const char* const names[] = {"Add", "Add missing", "Title", "Number", "Speed", "Delete", "Substitute"};

    // Runs and steps stop at the first failure, so one broken step does not repeat in every later
    // report.
    for (int run = 0; run < 150 && !HasFailure(); ++run) {
        Clear();
        // Each installed aircraft gets a cruise speed from 100 to 499, or 0 in about one case in
        // five, with CfgCruiseSpeed 150 for Add to fall back on.
        const auto install = [&](const std::string& title) {
            tFSAircraft a = Installed(title, chance(20) ? 0 : static_cast<int32_t>(100 + pick(400)));
            a.CfgCruiseSpeed = 150;
            gFSAircraft.push_back(a);
        };
        // A title may be installed, and may also appear in upper case. Hidden and unfit titles
        // join at random, and the shuffle keeps row order from following title order.
        for (const std::string& t : titles) {
            if (chance(75)) install(t);
            if (chance(15)) install(UCase(t));  // the same title in other letters
        }
        if (chance(50)) install("~Hidden Jet");
        if (chance(25)) install(kUnfitTitle);
        std::shuffle(gFSAircraft.begin(), gFSAircraft.end(), random);

        PlanModel model;
        std::set<size_t> numbers;
        // Up to six distinct numbers from 1 to 30 become entries. About 15 percent of the ids get
        // a " - X" tail, so they carry no number and Renumber asks nothing for them.
        const size_t entries = pick(7);
        while (numbers.size() < entries) numbers.insert(1 + pick(30));
        for (const size_t n : numbers) {
            // An id the aircraft file can hold that is no "AC#n".
            const bool plain = !chance(15);
            const std::string id = "AC#" + std::to_string(n) + (plain ? "" : " - X");
            const std::string& title = planTitles[pick(planTitles.size())];
            const auto speed = static_cast<int32_t>(100 + pick(400));
            model.Entries.push_back({id, plain ? std::optional<int32_t>(static_cast<int32_t>(n)) : std::nullopt,
                                     title, speed});
        }
        // Entries are shuffled before the tables are filled, so table order follows no number, and
        // the model keeps the same order as gPlanAircraft.
        std::shuffle(model.Entries.begin(), model.Entries.end(), random);
        for (const ModelEntry& e : model.Entries) {
            gPlanAircraft.push_back({e.Id, e.Title, std::to_string(e.Speed), 0});
            // Each entry gets from 0 to 3 flights of its id.
            for (size_t k = pick(4); k > 0; --k) model.Flights.push_back({e.Id});
        }
        // Flights of ids no entry has (left from a deleted aircraft).
        for (size_t k = chance(30) ? 1 + pick(3) : 0; k > 0; --k) model.Flights.push_back({"AC#" + std::to_string(1 + pick(40))});
        std::shuffle(model.Flights.begin(), model.Flights.end(), random);
        for (const ModelFlight& f : model.Flights) gFlights.push_back(FlightOf(f.Id));
        model.Refill();

        ScriptedUserInterface ui;
        PlanAircraftSession s;
        s.Open();
        for (int step = 0; step < 25 && !HasFailure(); ++step) {
            size_t command = pick(7);
            // With no entries only Add or Add missing can run, since the other commands need a
            // plan row.
            if (model.Entries.empty() && command >= 2) command = pick(2);
            SCOPED_TRACE("seed " + std::to_string(seed) + ", run " + std::to_string(run) + ", step " +
                         std::to_string(step) + ": " + names[command]);
            const size_t rows = model.Entries.size();
            const size_t row = rows > 0 ? pick(rows) : 0;
            const auto installedAt = [&](int32_t r) -> const tFSAircraft& {
                return gFSAircraft[static_cast<size_t>(s.InstalledRows()[static_cast<size_t>(r)].Index)];
            };
            // A shuffled list of all shown installed rows stands for the list in any sort order;
            // the model walks it in the same order the session does.
            std::vector<int32_t> all(s.InstalledRows().size());
            for (size_t r = 0; r < all.size(); ++r) all[r] = static_cast<int32_t>(r);
            std::shuffle(all.begin(), all.end(), random);  // the list in some sort order
            switch (command) {
                case 0: {  // Add: some selected rows, in list order
                    // One to three rows from the front of the shuffled list are selected.
                    std::vector<int32_t> selected(all.begin(), all.begin() + static_cast<std::ptrdiff_t>(std::min<size_t>(all.size(), 1 + pick(3))));
                    std::vector<std::string> leftOut;
                    std::vector<int32_t> added;
                    // The model mirrors Add. An unfit title is skipped and collected, a used title
                    // asks and a No ends the walk, and every other aircraft is appended. The
                    // collected titles are named in one message.
                    for (int32_t r : selected) {
                        const tFSAircraft& a = installedAt(r);
                        if (a.Title == kUnfitTitle) {
                            leftOut.push_back(a.Title);
                            continue;
                        }
                        if (model.Uses(a.Title)) {
                            const bool yes = chance(60);
                            ui.ExpectMessage(ReplaceAll(kAlreadyInPlan, "%s", a.Title), yes ? MsgResult::vbYes : MsgResult::vbNo);
                            if (!yes) break;
                        }
                        model.Append(a);
                        added.push_back(static_cast<int32_t>(model.Entries.size() - 1));
                    }
                    if (!leftOut.empty()) ui.ExpectMessage(modConfig::PlanTitlesLeftOutText(leftOut));
                    // Add returns the plan indexes of the entries it made, in order.
                    EXPECT_EQ(s.Add(selected), added);
                    break;
                }
                case 1: {  // Add missing: every row, in list order
                    std::vector<std::string> leftOut;
                    for (int32_t r : all) {
                        const tFSAircraft& a = installedAt(r);
                        // AddMissing skips used titles without asking; of the rest, an unfit title
                        // is only reported and any other is appended.
                        if (model.Uses(a.Title)) continue;
                        if (a.Title == kUnfitTitle)
                            leftOut.push_back(a.Title);
                        else
                            model.Append(a);
                    }
                    if (!leftOut.empty()) ui.ExpectMessage(modConfig::PlanTitlesLeftOutText(leftOut));
                    s.AddMissing(all);
                    break;
                }
                case 2: {  // Title
                    ModelEntry& e = model.Entries[row];
                    std::optional<std::string> answer;
                    // The answer is a cancel, blanks, the current title, a refused title, or (two
                    // times in six) any entry title.
                    switch (pick(6)) {
                        case 0: answer = std::nullopt; break;
                        case 1: answer = "   "; break;
                        case 2: answer = e.Title; break;
                        case 3: answer = "Jet, red"; break;
                        default: answer = planTitles[pick(planTitles.size())];
                    }
                    ui.ExpectInput(answer);
                    // The model changes the title only for a non-blank answer that differs
                    // exactly, so a change of case counts. Only the comma is checked because no
                    // other refused character occurs in these answers.
                    if (answer && !Trim(*answer).empty() && *answer != e.Title) {
                        if (answer->find(',') != std::string::npos)
                            ui.ExpectMessage(kTitleRefused);
                        else
                            e.Title = *answer;
                    }
                    s.Title(static_cast<int32_t>(row));
                    break;
                }
                case 3: {  // Number
                    ModelEntry& e = model.Entries[row];
                    // Entries without a number ask nothing, so no input is scripted for them.
                    if (e.Number) {
                        const auto target = static_cast<int32_t>(1 + pick(40));
                        const std::string id = "AC#" + std::to_string(target);
                        ui.ExpectInput(std::to_string(target));
                        // Taken compares ids without regard to case. A taken target other than the
                        // entry's own number is refused, and the repeated input is cancelled.
                        const bool taken = std::any_of(model.Entries.begin(), model.Entries.end(),
                                                       [&id](const ModelEntry& other) { return EqualsNoCase(other.Id, id); });
                        // Flights already under the target id make Renumber ask before merging,
                        // and the answer is Yes about 70 percent of the time.
                        const auto others = std::count_if(model.Flights.begin(), model.Flights.end(),
                                                          [&id](const ModelFlight& f) { return EqualsNoCase(f.Id, id); });
                        bool renumber = target != *e.Number && !taken;
                        if (target != *e.Number && taken) ui.ExpectMessage(kNumberAssigned).ExpectInput(std::nullopt);
                        if (renumber && others > 0) {
                            renumber = chance(70);
                            ui.ExpectMessage(CountText(others, "flight already uses", "flights already use") + " the id " + id + ". *",
                                             renumber ? MsgResult::vbYes : MsgResult::vbNo);
                        }
                        if (renumber) {
                            // A renumber carries the entry's flights to the new id and can raise
                            // the highest number.
                            model.MoveFlights(e.Id, id);
                            e.Id = id;
                            e.Number = target;
                            model.Highest = std::max(model.Highest, target);
                        }
                    }
                    s.Renumber(static_cast<int32_t>(row));
                    break;
                }
                case 4: {  // Speed
                    ModelEntry& e = model.Entries[row];
                    const size_t kind = pick(4);
                    const auto speed = static_cast<int32_t>(100 + pick(400));
                    // "abc" changes nothing, "0" is refused with a message, and a number from 100
                    // to 499 is stored.
                    ui.ExpectInput(kind == 0 ? "abc" : kind == 1 ? "0" : std::to_string(speed));
                    if (kind == 1) ui.ExpectMessage(kSpeedRefused);
                    if (kind >= 2) e.Speed = speed;
                    s.Speed(static_cast<int32_t>(row));
                    break;
                }
                case 5: {  // Delete: some selected rows
                    // Each row is selected with a 30 percent chance; an empty selection asks
                    // nothing.
                    std::vector<int32_t> selected;
                    for (size_t r = 0; r < rows; ++r)
                        if (chance(30)) selected.push_back(static_cast<int32_t>(r));
                    const bool yes = chance(70);
                    if (!selected.empty()) ui.ExpectMessage(kDeleteQuestion, yes ? MsgResult::vbYes : MsgResult::vbNo);
                    // On Yes, every flight of a selected id is marked removed, already removed
                    // ones included, and the message counts them all. The entries are dropped and
                    // the highest number is recomputed.
                    if (!selected.empty() && yes) {
                        std::unordered_set<std::string> ids;
                        for (int32_t r : selected) ids.insert(model.Entries[static_cast<size_t>(r)].Id);
                        int64_t removed = 0;
                        for (ModelFlight& f : model.Flights)
                            if (ids.count(f.Id) > 0) {
                                f.Removed = true;
                                ++removed;
                            }
                        std::erase_if(model.Entries, [&ids](const ModelEntry& e) { return ids.count(e.Id) > 0; });
                        model.Refill();
                        ui.ExpectMessage(CountText(removed, "flight", "flights") + " removed.");
                    }
                    s.Delete(selected);
                    break;
                }
                default: {  // Substitute
                    // The chosen entry may be the row itself; its flights then keep their id but
                    // are still counted.
                    const size_t choice = pick(rows);
                    s.SetSubstituteChoice(static_cast<int32_t>(choice));
                    const bool yes = chance(70);
                    ui.ExpectMessage(kSubstituteQuestion, yes ? MsgResult::vbYes : MsgResult::vbNo);
                    if (yes) {
                        const int64_t moved = model.MoveFlights(model.Entries[row].Id, model.Entries[choice].Id);
                        ui.ExpectMessage(CountText(moved, "flight", "flights") + " modified.");
                    }
                    s.Substitute(static_cast<int32_t>(row));
                    break;
                }
            }
            // After each step every scripted dialog must have been used, the display must match a
            // fresh fill, and the tables must match the model.
            ui.VerifyAllMet();
            ExpectShownAsAFreshFill(s);
            ExpectTheModel(s, model);
        }
    }
}

}  // namespace
