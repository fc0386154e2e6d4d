#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>
#include <vector>

#include "ScriptedUserInterface.h"
#include "TempFolder.h"
#include "core/aircraftedit/PlanAircraftEditor.h"
#include "core/model/PlanFiles.h"
#include "core/model/PlanSet.h"
#include "core/simulator/FSAircraft.h"

using namespace modPlanAircraftEdit;

namespace {

tFSAircraft Installed(std::string title, int32_t speed = 250) {
    tFSAircraft a;
    a.Title = std::move(title);
    a.CruiseSpeed = speed;
    return a;
}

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
    void SetUp() override { Clear(); }
    void TearDown() override { Clear(); }
    static void Clear() {
        gFlights.clear();
        gPlanAircraft.clear();
        gFSAircraft.clear();
    }
    static void Plan(const std::vector<std::pair<std::string, std::string>>& aircraft) {
        for (const auto& [id, title] : aircraft) gPlanAircraft.push_back({id, title, "300", 0});
    }
    static void Flights(const std::string& id, int count) {
        for (int i = 0; i < count; ++i) gFlights.push_back(FlightOf(id));
    }
    static std::vector<std::string> Ids() {
        std::vector<std::string> ids;
        for (const auto& a : gPlanAircraft) ids.push_back(a.AircraftId);
        return ids;
    }
    static int RowOfInstalled(const PlanAircraftSession& s, const std::string& title) {
        for (size_t r = 0; r < s.InstalledRows().size(); ++r)
            if (gFSAircraft[static_cast<size_t>(s.InstalledRows()[r].Index)].Title == title) return static_cast<int>(r);
        return -1;
    }
    static int RowOfPlan(const PlanAircraftSession& s, const std::string& id) {
        for (size_t r = 0; r < s.PlanRows().size(); ++r)
            if (gPlanAircraft[static_cast<size_t>(s.PlanRows()[r].Index)].AircraftId == id) return static_cast<int>(r);
        return -1;
    }
};

TEST_F(PlanAircraftEditorTest, FillMarksMissingAndUsedAircraftAndFindsTheHighestNumber) {
    Plan({{"AC#3", "Jet A"}, {"AC#12", "jet b"}, {"AC#7", "Not Here"}, {"AC#x", "Jet A"}});
    gFSAircraft = {Installed("JET A"), Installed("Jet B"), Installed("Jet C"), Installed("~Hidden")};
    ScriptedUserInterface ui;
    PlanAircraftSession s;
    s.Open();

    EXPECT_EQ(s.HighestNumber(), 12);
    ASSERT_EQ(s.PlanRows().size(), 4u);
    EXPECT_FALSE(s.PlanRows()[0].NotInstalled);
    EXPECT_FALSE(s.PlanRows()[1].NotInstalled);  // case does not matter
    EXPECT_TRUE(s.PlanRows()[2].NotInstalled);
    ASSERT_EQ(s.InstalledRows().size(), 3u);     // the "~" aircraft is not listed
    EXPECT_TRUE(s.InstalledRows()[0].Used);
    EXPECT_TRUE(s.InstalledRows()[1].Used);
    EXPECT_FALSE(s.InstalledRows()[2].Used);
    EXPECT_EQ(s.SubstituteEntries().front(), "AC#3 - Jet A");
    EXPECT_EQ(s.SubstituteChoice(), 0);
    EXPECT_TRUE(s.Buttons().PlanCommands);
    EXPECT_TRUE(s.Buttons().AddCommands);
    EXPECT_FALSE(s.ChangesPending());
}

TEST_F(PlanAircraftEditorTest, AddTakesTheNextNumbersAndAsksForAircraftAlreadyUsed) {
    for (int i = 1; i <= 9; ++i) Plan({{"AC#" + std::to_string(i), "Plane " + std::to_string(i)}});
    gFSAircraft = {Installed("New 1", 310), Installed("Plane 2"), Installed("New 2"), Installed("New 3")};
    ScriptedUserInterface ui;
    PlanAircraftSession s;
    s.Open();

    const auto added = s.Add({RowOfInstalled(s, "New 1")});
    ASSERT_EQ(added.size(), 1u);
    EXPECT_EQ(gPlanAircraft.back().AircraftId, "AC#10");
    EXPECT_EQ(gPlanAircraft.back().Title, "New 1");
    EXPECT_EQ(gPlanAircraft.back().CruiseSpeed, "310");
    EXPECT_TRUE(s.ChangesPending());

    s.AddMissing({0, 1, 2, 3});
    EXPECT_EQ(Ids(), (std::vector<std::string>{"AC#1", "AC#2", "AC#3", "AC#4", "AC#5", "AC#6", "AC#7", "AC#8",
                                                "AC#9", "AC#10", "AC#11", "AC#12"}));
    EXPECT_EQ(gPlanAircraft[10].Title, "New 2");
    EXPECT_EQ(gPlanAircraft[11].Title, "New 3");

    // Already used: No adds nothing and ends the operation; Yes adds a second one.
    const std::string question = "Aircraft 'Plane 2' already in your 'Aircraft.txt'. Would you like to add it anyway?";
    ui.ExpectMessageStyle(question, MsgStyle::vbYesNo | MsgStyle::vbQuestion | MsgStyle::vbDefaultButton2,
                          MsgResult::vbNo);
    EXPECT_TRUE(s.Add({RowOfInstalled(s, "Plane 2"), RowOfInstalled(s, "New 1")}).empty());
    EXPECT_EQ(gPlanAircraft.size(), 12u);
    ui.ExpectMessage(question, MsgResult::vbYes);
    s.Add({RowOfInstalled(s, "Plane 2")});
    EXPECT_EQ(gPlanAircraft.back().AircraftId, "AC#13");
    EXPECT_EQ(gPlanAircraft.back().Title, "Plane 2");
}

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

    ui.ExpectInput("0").ExpectMessage(kSpeedRefused);
    EXPECT_TRUE(s.Add({1}).empty());
    ui.ExpectInput(std::nullopt);
    EXPECT_TRUE(s.Add({1}).empty());
    ui.ExpectInput("140");
    s.Add({1});
    EXPECT_EQ(gPlanAircraft.back().Title, "No Speed");
    EXPECT_EQ(gPlanAircraft.back().CruiseSpeed, "140");
}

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

    ui.ExpectMessage(kDeleteQuestion, MsgResult::vbYes).ExpectMessage("4 flights removed.");
    s.Delete({RowOfPlan(s, "AC#4"), RowOfPlan(s, "AC#9")});
    EXPECT_EQ(Ids(), (std::vector<std::string>{"AC#1"}));
    for (const tFlight& f : gFlights) EXPECT_EQ(f.Removed, f.AircraftId != "AC#1") << f.AircraftId.str();
    EXPECT_EQ(s.SubstituteEntries(), (std::vector<std::string>{"AC#1 - A"}));
    EXPECT_EQ(s.HighestNumber(), 1);
    EXPECT_TRUE(ui.DisabledWindows().empty());
    s.Add({RowOfInstalled(s, "New")});
    EXPECT_EQ(gPlanAircraft.back().AircraftId, "AC#2");
}

// New numbers never step past the 32-bit top: above the highest number while
// there is room, then the lowest number no aircraft has.
TEST_F(PlanAircraftEditorTest, NewNumbersNeverStepPastTheTop) {
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, std::string>> plan;
        std::optional<std::string> renumberFirstTo;
        int adds;
        std::vector<std::string> added;
    };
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
    for (const Case& c : cases) {
        Clear();
        Plan(c.plan);
        gFSAircraft = {Installed("New 1", 300), Installed("New 2", 300)};
        ScriptedUserInterface ui;
        if (c.renumberFirstTo) ui.ExpectInput(*c.renumberFirstTo);
        PlanAircraftSession s;
        s.Open();
        if (c.renumberFirstTo) s.Renumber(0);
        std::vector<int32_t> rows;
        for (int i = 0; i < c.adds; ++i) rows.push_back(i);
        s.AddMissing(rows);
        std::vector<std::string> added;
        for (size_t i = c.plan.size(); i < gPlanAircraft.size(); ++i) added.push_back(gPlanAircraft[i].AircraftId);
        EXPECT_EQ(added, c.added) << c.name;
    }
}

TEST_F(PlanAircraftEditorTest, RenumberAnswers) {
    struct Case {
        std::vector<std::optional<std::string>> Answers;
        std::vector<std::string> Messages;  // expected after the answer of the same position
        std::string Expected;               // the id of the renumbered aircraft afterwards
        bool Pending;
    };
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
        EXPECT_EQ(gPlanAircraft[0].AircraftId, c.Expected) << c.Answers.front().value_or("(cancel)");
        EXPECT_EQ(s.ChangesPending(), c.Pending);
        int carried = 0;
        for (const tFlight& f : gFlights) carried += f.AircraftId == c.Expected;
        EXPECT_EQ(carried, 3) << "the flights follow the aircraft";
        EXPECT_EQ(s.SubstituteEntries().front(), c.Expected + " - A");
    }
}

// A number whose id another aircraft has in other letters is assigned.
TEST_F(PlanAircraftEditorTest, RenumberRefusesANumberTakenInOtherLetters) {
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
        EXPECT_EQ(s.ChangesPending(), c.Expected != "300");
    }
}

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
        EXPECT_EQ(s.SubstituteEntries()[0], "AC#1 - " + c.Expected);
        EXPECT_EQ(gFlights[0].AircraftId, "AC#1");
    }
}

// Add and Add missing make plan aircraft from installed titles: a title the
// aircraft file cannot hold is left out (one message naming every such
// aircraft), so the saved file reads back with every plan aircraft.
TEST_F(PlanAircraftEditorTest, AddAndAddMissingLeaveOutTitlesTheFileCannotHold) {
    const std::vector<std::string> unfit = {"Boeing 737-800, Delta", "Jet \"Q\"", "Jet; leased", "Jet // old",
                                            "Jet\nTwo"};
    for (const bool missing : {false, true}) {
        SCOPED_TRACE(missing ? "Add missing" : "Add");
        Clear();
        Plan({{"AC#1", "Jet"}});
        Flights("AC#1", 1);
        for (const std::string& t : unfit) gFSAircraft.push_back(Installed(t));
        gFSAircraft.push_back(Installed("Fine Jet"));
        ScriptedUserInterface ui;
        ui.ExpectMessageStyle(modConfig::PlanTitlesLeftOutText(unfit), MsgStyle::vbExclamation, MsgResult::vbOK);
        PlanAircraftSession s;
        s.Open();
        std::vector<int32_t> rows;
        for (size_t r = 0; r < s.InstalledRows().size(); ++r) rows.push_back(static_cast<int32_t>(r));
        const auto added = missing ? s.AddMissing(rows) : s.Add(rows);
        ui.VerifyAllMet();
        EXPECT_EQ(added.size(), 1u);
        ASSERT_EQ(gPlanAircraft.size(), 2u);
        EXPECT_EQ(gPlanAircraft[1].Title, "Fine Jet");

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
            EXPECT_EQ(Ids(), (std::vector<std::string>{"AC#2", "AC#3"}));
        }
    }
}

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
                if (current != target && taken) ui.ExpectMessage(kNumberAssigned).ExpectInput(std::nullopt);
                s.Renumber(planRow);
            }
            const auto ids = Ids();
            ASSERT_EQ(std::set<std::string>(ids.begin(), ids.end()).size(), ids.size())
                << "run " << run << " step " << step;
        }
    }
}

}  // namespace
