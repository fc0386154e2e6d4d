/*
 * Tests the found-flights list against the plan: each entry reads the plan flight at its position
 * in gFoundFlightIndex, unless it holds its own copy, which shadows that flight until
 * CommitFoundToPlan writes it into the plan. The fixture empties the plan set and the found list
 * before and after every test. It then loads the small fixture airports, aircraft and flights,
 * rebuilding the airport index after the airports are assigned. The tests cover the default new
 * flight, appending, dropping and committing entries, refreshing entries from the plan, per-entry
 * notes, and deletion when entries are out of range or stale.
 */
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
    // Adds the entry with no note, which is why the first entry in the notes test reads as "".
    static void Find(int32_t position) { AddFoundFlight(position); }
};

// Both legs go to the first fixture airport, KLAX. Each leg arrives at its own departure time, and
// the second leg leaves at 01:00:00.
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

// AppendFoundFlight returns the new entry's index, 1 here after one Find. PlanPositionOfFound
// stays -1 until the entry is committed. DropLastFoundFlight must remove the entry, its index slot
// and its own copy together.
TEST_F(FoundFlightsTest, AnAddedEntryJoinsThePlanOnlyWhenCommitted) {
    Find(1);
    const int32_t n = AppendFoundFlight(DefaultNewFlight());
    EXPECT_EQ(n, 1);
    EXPECT_EQ(PlanPositionOfFound(n), -1);
    EXPECT_EQ(gFoundFlights[1].Registration, "N700MS");
    DropLastFoundFlight();
    EXPECT_EQ(FoundFlightCount(), 1);
    EXPECT_EQ(gFoundFlightIndex.size(), 1u);
    EXPECT_FALSE(gFoundFlights.HasOwnCopy(1));

    const int32_t m = AppendFoundFlight(DefaultNewFlight());
    // Committing an added entry appends it to the plan after the three fixture flights, at
    // position 3, and points the entry at that position.
    CommitFoundToPlan(m);
    ASSERT_EQ(gFlights.size(), 4u);
    EXPECT_EQ(PlanPositionOfFound(m), 3);
    EXPECT_EQ(gFlights[3].Registration, "N700MS");
    // From now on the entry reads its plan flight.
    gFlights[3].Percent = "7%";
    EXPECT_EQ(gFoundFlights[static_cast<size_t>(m)].Percent, "7%");
}

// The refresh picks up a plan change made after the search. The edit then lives only in the
// entry's own copy. The commit replaces the plan flight in place, so the size stays 3, writes the
// refreshed Percent along with the new registration, and drops the copy.
TEST_F(FoundFlightsTest, AnEditStartsFromThePlanAndGoesBackToIt) {
    Find(0);
    gFlights[0].Percent = "20%";  // changed since the search
    RefreshFoundFromPlan(0);
    EXPECT_EQ(gFoundFlights[0].Percent, "20%");
    tFlight edited = gFoundFlights.CopyOf(0);
    edited.Registration = "N1EDIT";
    gFoundFlights.SetOwnCopy(0, edited);
    EXPECT_EQ(gFoundFlights[0].Registration, "N1EDIT");
    EXPECT_NE(gFlights[0].Registration, "N1EDIT");  // the plan takes it only when committed
    CommitFoundToPlan(0);
    EXPECT_EQ(gFlights[0].Registration, "N1EDIT");
    EXPECT_EQ(gFlights[0].Percent, "20%");
    EXPECT_EQ(gFlights.size(), 3u);
    EXPECT_FALSE(gFoundFlights.HasOwnCopy(0));
}

// An entry's own copy is older than its plan flight once the flight was
// changed elsewhere: the refresh gives the plan flight back, every way it runs.
TEST_F(FoundFlightsTest, ARefreshTakesThePlanFlightOverAnOlderCopyAndKeepsTheDeletion) {
    // A plain function pointer is enough because the lambdas below capture nothing and so convert
    // to one.
    struct Case {
        const char* what;
        void (*refresh)();
    };
    const Case cases[] = {
        {"one entry", [] { RefreshFoundFromPlan(1); }},
        {"every entry", [] { RefreshFoundFlightsFromPlan(); }},
        {"the entries of one plan flight", [] { EXPECT_EQ(RefreshFoundOfPlanFlight(2), std::vector<int32_t>{1}); }},
    };
    // TEST_F calls SetUp only once, so each case calls SetUp and TearDown itself to start from the
    // fixture plan.
    for (const Case& c : cases) {
        SetUp();
        Find(0);
        Find(2);
        // The copy is taken before the deletion and the later plan change, so it ends up older
        // than plan flight 2.
        gFoundFlights.SetOwnCopy(1, gFoundFlights.CopyOf(1));
        RemoveFoundFlights({1});
        gFlights[2].Removed = false;  // taken back elsewhere
        gFlights[2].Registration = "N2LATER";
        EXPECT_NE(gFoundFlights[1].Registration, "N2LATER") << c.what;
        c.refresh();
        EXPECT_FALSE(gFoundFlights.HasOwnCopy(1)) << c.what;
        EXPECT_EQ(gFoundFlights[1].Registration, "N2LATER") << c.what;
        // Deleted from the list, it stays deleted, and goes so to the plan with an edit.
        EXPECT_TRUE(gFoundFlights.Removed(1)) << c.what;
        EXPECT_TRUE(gFoundFlights.CopyOf(1).Removed) << c.what;
        EXPECT_FALSE(gFoundFlights.Removed(0)) << c.what;
        // The commit carries the list deletion into the plan, although the plan flight had been
        // taken back.
        CommitFoundToPlan(1);
        EXPECT_TRUE(gFlights[2].Removed) << c.what;
        EXPECT_EQ(gFlights[2].Registration, "N2LATER") << c.what;
        TearDown();
    }
}

// Notes are indexed by entry. An index past the last entry, such as 9 with four entries, reads as
// "". A slot freed by DropLastFoundFlight and filled by AppendFoundFlight starts with no note, and
// ClearFoundFlights empties every note.
TEST_F(FoundFlightsTest, NotesAreKeptPerEntryAndGoWithTheirEntries) {
    Find(0);
    AddFoundFlight(1, "Total flight time");
    AddFoundFlight(2, "XXXX | ZZZZ");
    AddFoundFlight(0, "Total flight time");
    EXPECT_EQ(gFoundFlightNotes[0], "");
    EXPECT_EQ(gFoundFlightNotes[1], "Total flight time");
    EXPECT_EQ(gFoundFlightNotes[2], "XXXX | ZZZZ");
    EXPECT_EQ(gFoundFlightNotes[3], "Total flight time");
    EXPECT_EQ(gFoundFlightNotes[9], "");
    DropLastFoundFlight();
    AppendFoundFlight(DefaultNewFlight());
    EXPECT_EQ(gFoundFlightNotes[3], "");
    ClearFoundFlights();
    Find(1);
    EXPECT_EQ(gFoundFlightNotes[0], "");
    EXPECT_EQ(gFoundFlightNotes[1], "");
}

// Entry 1 points at position 99, which the plan does not have. Entry 7 and entry -1 do not exist,
// so they are passed over without error. Entry 1 is still marked deleted in the list, but no plan
// flight changes for it, which leaves plan flights 1 and 2 untouched.
TEST_F(FoundFlightsTest, RemovingMarksResultAndPlanAndPassesOverBadEntries) {
    Find(0);
    Find(2);
    gFoundFlightIndex[1] = 99;  // a position the plan no longer has
    RemoveFoundFlights({0, 1, 7, -1});
    EXPECT_TRUE(gFoundFlights.Removed(0));
    EXPECT_TRUE(gFoundFlights.Removed(1));
    EXPECT_TRUE(gFlights[0].Removed);
    EXPECT_FALSE(gFlights[1].Removed);
    EXPECT_FALSE(gFlights[2].Removed);
}

}  // namespace
