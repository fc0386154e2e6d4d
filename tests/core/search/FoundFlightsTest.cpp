#include <gtest/gtest.h>

#include "PlanFixtures.h"
#include "core/model/PlanSet.h"
#include "core/search/FoundFlights.h"

namespace {

class FoundFlightsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetPlanSet();
        ClearFoundFlights();
        gPlanAirports = PlanFixtures::SmallAirports();
        RebuildPlanAirportIndex();
        gPlanAircraft = PlanFixtures::SmallAircraft();
        gFlights = PlanFixtures::SmallFlights();
    }
    void TearDown() override {
        ResetPlanSet();
        ClearFoundFlights();
    }
    static void Find(int32_t position) {
        gFoundFlights.push_back(gFlights[static_cast<size_t>(position)]);
        gFoundFlightIndex.push_back(position);
        gFoundFlightNotes.emplace_back();
    }
};

TEST_F(FoundFlightsTest, TheDefaultFlightGoesTwiceToTheFirstPlanAirport) {
    const tFlight f = DefaultNewFlight();
    EXPECT_EQ(f.AircraftId, "AC#1");
    EXPECT_EQ(f.Registration, "N700MS");
    EXPECT_EQ(f.Percent, "50%");
    EXPECT_EQ(f.Period, "24Hr");
    EXPECT_EQ(f.FlightRules, "IFR");
    ASSERT_EQ(f.Legs.size(), 2u);
    for (const tLeg& l : f.Legs) {
        EXPECT_EQ(l.Destination, "KLAX");
        EXPECT_EQ(l.FlightLevel, "100");
        EXPECT_EQ(l.FlightNumber, "0000");
        EXPECT_EQ(l.ArrivalTime, l.DepartureTime);
    }
    EXPECT_EQ(f.Legs[1].DepartureTime, "01:00:00");
}

TEST_F(FoundFlightsTest, AnAddedEntryJoinsThePlanOnlyWhenCommitted) {
    Find(1);
    const int32_t n = AppendFoundFlight(DefaultNewFlight());
    EXPECT_EQ(n, 1);
    EXPECT_EQ(gFoundFlightNotes.size(), 2u);
    EXPECT_EQ(PlanPositionOfFound(n), -1);
    DropLastFoundFlight();
    EXPECT_EQ(FoundFlightCount(), 1);
    EXPECT_EQ(gFoundFlightIndex.size(), 1u);
    EXPECT_EQ(gFoundFlightNotes.size(), 1u);

    const int32_t m = AppendFoundFlight(DefaultNewFlight());
    CommitFoundToPlan(m);
    ASSERT_EQ(gFlights.size(), 4u);
    EXPECT_EQ(PlanPositionOfFound(m), 3);
    EXPECT_EQ(gFlights[3].Registration, "N700MS");
}

TEST_F(FoundFlightsTest, AnEditStartsFromThePlanAndGoesBackToIt) {
    Find(0);
    gFlights[0].Percent = "20%";  // changed since the search
    RefreshFoundFromPlan(0);
    EXPECT_EQ(gFoundFlights[0].Percent, "20%");
    gFoundFlights[0].Registration = "N1EDIT";
    CommitFoundToPlan(0);
    EXPECT_EQ(gFlights[0].Registration, "N1EDIT");
    EXPECT_EQ(gFlights.size(), 3u);
}

TEST_F(FoundFlightsTest, RemovingMarksResultAndPlanAndPassesOverBadEntries) {
    Find(0);
    Find(2);
    gFoundFlightIndex[1] = 99;  // a position the plan no longer has
    RemoveFoundFlights({0, 1, 7, -1});
    EXPECT_TRUE(gFoundFlights[0].Removed);
    EXPECT_TRUE(gFoundFlights[1].Removed);
    EXPECT_TRUE(gFlights[0].Removed);
    EXPECT_FALSE(gFlights[1].Removed);
    EXPECT_FALSE(gFlights[2].Removed);
}

}  // namespace
