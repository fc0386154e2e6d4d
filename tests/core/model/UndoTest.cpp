#include <gtest/gtest.h>

#include "PlanFixtures.h"
#include "TempFolder.h"
#include "core/simulator/PlanOpen.h"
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
    EXPECT_TRUE(modUndo::TakeUndoState(std::move(flights), {PlanFixtures::SmallAircraft()[0]}));
    EXPECT_EQ(modUndo::UndoFlights().size(), 2u);
    EXPECT_EQ(modUndo::UndoAircraft().size(), 1u);
    ASSERT_TRUE(modUndo::RestoreUndoState());
    EXPECT_EQ(gFlights.size(), 2u);
    gUndoOn = false;
    EXPECT_FALSE(modUndo::TakeUndoState(PlanFixtures::SmallFlights(), PlanFixtures::SmallAircraft()));
    EXPECT_FALSE(modUndo::HasUndoCopy());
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
