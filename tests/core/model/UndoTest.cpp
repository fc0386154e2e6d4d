#include <gtest/gtest.h>

#include "PlanFixtures.h"
#include "TempFolder.h"
#include "core/simulator/PlanOpen.h"
#include "core/model/PlanFiles.h"
#include "core/model/PlanSet.h"
#include "core/model/Undo.h"
#include "core/shell/AppState.h"
#include "core/simulator/FSAircraft.h"

namespace {

class UndoCopy : public ::testing::Test {
protected:
    void SetUp() override {
        ResetAppState();
        modUndo::ClearUndoState();
        PlanFixtures::InstallSmallPlan(tmp.Path());
    }
    void TearDown() override {
        modUndo::ClearUndoState();
        ResetPlanSet();
        ResetAppState();
    }
    TempFolder tmp;
};

TEST_F(UndoCopy, RestoresTheStateBeforeTheLastChangeOnly) {
    ASSERT_TRUE(modUndo::SaveUndoState());
    gFlights[0].Registration = "FIRST";
    ASSERT_TRUE(modUndo::SaveUndoState());
    gFlights[0].Registration = "SECOND";
    gFlights.pop_back();
    gPlanAircraft.pop_back();
    gPlanModified = true;

    EXPECT_TRUE(modUndo::RestoreUndoState());
    EXPECT_EQ(gFlights.size(), 3u);
    EXPECT_EQ(gPlanAircraft.size(), 3u);
    EXPECT_EQ(gFlights[0].Registration, "FIRST");
    EXPECT_TRUE(gPlanModified);
    EXPECT_FALSE(modUndo::HasUndoCopy());
    // A second undo has nothing to restore and changes nothing.
    gFlights[0].Registration = "THIRD";
    EXPECT_FALSE(modUndo::RestoreUndoState());
    EXPECT_EQ(gFlights[0].Registration, "THIRD");
}

TEST_F(UndoCopy, TheCopyIsIndependentOfLaterChanges) {
    ASSERT_TRUE(modUndo::SaveUndoState());
    gFlights[1].Legs[0].Destination = "KXXX";
    gPlanAircraft[0].Title = "changed";
    EXPECT_TRUE(PlanFixtures::SameFlight(modUndo::UndoFlights()[1], PlanFixtures::SmallFlights()[1]));
    EXPECT_EQ(modUndo::UndoAircraft()[0].Title, PlanFixtures::SmallAircraft()[0].Title);
}

TEST_F(UndoCopy, HandedOverTablesBecomeTheCopyOnlyWithTheOption) {
    std::vector<tFlight> flights = PlanFixtures::SmallFlights();
    flights.pop_back();
    EXPECT_TRUE(modUndo::TakeUndoState(std::move(flights), {PlanFixtures::SmallAircraft()[0]}, {}));
    EXPECT_EQ(modUndo::UndoFlights().size(), 2u);
    EXPECT_EQ(modUndo::UndoAircraft().size(), 1u);
    ASSERT_TRUE(modUndo::RestoreUndoState());
    EXPECT_EQ(gFlights.size(), 2u);
    gUndoOn = false;
    EXPECT_FALSE(modUndo::TakeUndoState(PlanFixtures::SmallFlights(), PlanFixtures::SmallAircraft(), {}));
    EXPECT_FALSE(modUndo::HasUndoCopy());
}

// Sequences of commands, one letter each: C a change that takes a copy, N a
// change with the copy already pending (a second single edit), S a save of the
// set, O an open of the saved set, U the undo. After them the plan counts as
// modified whenever it may differ from the file last opened or saved.
TEST_F(UndoCopy, AfterAnUndoThePlanIsModifiedWhenItMayDifferFromItsFile) {
    struct Case {
        const char* Steps;
        bool Modified;
    };
    const Case cases[] = {
        {"CSU", true},    // the file holds the change taken back
        {"CSSU", true},
        {"CSNU", true},
        {"CSCU", true},   // back to the saved state, but the change set the flag
        {"CU", true},     // no save in between: the flag stays as the change set it
        {"SCSU", true},
        {"CSOU", false},  // the open dropped the copy: nothing to undo
        {"U", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Steps);
        PlanFixtures::InstallSmallPlan(tmp.Path());
        modUndo::ClearUndoState();
        gPlanModified = false;
        int changes = 0;
        for (const char* step = c.Steps; *step; ++step) {
            switch (*step) {
                case 'C':
                    modUndo::SaveUndoState();
                    [[fallthrough]];
                case 'N':
                    gFlights[0].Registration = std::to_string(++changes);
                    gPlanModified = true;
                    break;
                case 'S': ASSERT_TRUE(modConfig::SavePlanFiles()); break;
                // Without installed aircraft the open stops after the flights; the copy went first.
                case 'O': modPlanOpen::ReadPlanSet(gPlanPath); break;
                case 'U': modUndo::RestoreUndoState(); break;
            }
        }
        EXPECT_EQ(gPlanModified, c.Modified);
    }
}

TEST_F(UndoCopy, WithTheOptionOffNoCopyIsTaken) {
    gUndoOn = false;
    EXPECT_FALSE(modUndo::SaveUndoState());
    EXPECT_FALSE(modUndo::HasUndoCopy());
    gUndoOn = true;
    ASSERT_TRUE(modUndo::SaveUndoState());
    modUndo::ClearUndoState();
    EXPECT_FALSE(modUndo::HasUndoCopy());
    EXPECT_TRUE(modUndo::UndoFlights().empty());
}

TEST(PlanOpenStatus, NamesFlightsLegsAndPath) {
    TempFolder tmp;
    PlanFixtures::InstallSmallPlan(tmp.Path(), "_S");
    EXPECT_EQ(modPlanOpen::LoadedStatusText(),
              (tStatusText{"Flightplan loaded with 3 flights and 7 legs [", tmp.Path() / "FlightPlans_S.txt", "]."}));
    // The counts are the plan's as it is now: a removed flight and its legs
    // are no longer counted, a leg added is.
    gFlights[0].Removed = true;
    gFlights[1].Legs.push_back(gFlights[1].Legs[0]);
    const auto legs = [](size_t i) { return static_cast<int>(gFlights[i].Legs.size()); };
    EXPECT_EQ(modPlanOpen::LoadedStatusText().Lead,
              "Flightplan loaded with 2 flights and " + std::to_string(legs(1) + legs(2)) + " legs [");
    ResetPlanSet();
}

TEST(PlanOpenStatus, FindsTheFirstPlanAircraftNotInstalledIgnoringCase) {
    TempFolder tmp;
    PlanFixtures::InstallSmallPlan(tmp.Path());
    gFSAircraft.clear();
    for (const char* title : {"BOEING 737-800 PAINT1", "dash 8 paint3"}) gFSAircraft.emplace_back().Title = title;
    EXPECT_EQ(modPlanOpen::FirstMissingAircraft(), 1);
    gFSAircraft.emplace_back().Title = "Airbus A320 Paint2";
    EXPECT_EQ(modPlanOpen::FirstMissingAircraft(), -1);
    gFSAircraft.clear();
    ResetPlanSet();
}

}  // namespace
