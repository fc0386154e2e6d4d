#include <gtest/gtest.h>

#include "core/model/ArrivalTime.h"
#include "core/model/GeoMath.h"
#include "core/model/PlanSet.h"
#include "core/simulator/AirportDistance.h"

using namespace modFlightSim;

namespace {

TEST(GetArrivalTime, AddsFlightMinutesAndAlwaysFifteenMore) {
    struct Case {
        const char* Departure;
        int32_t Distance, Speed;
        const char* Arrival;
    } cases[] = {
        {"10:00:00", 240, 480, "10:45:00"},
        {"23:30:00", 400, 400, "00:45:00"},  // across midnight
        {"10:00:00", 0, 480, "10:15:00"},
        {"10:00:00", -1, 480, "10:15:00"},
        {"10:00:00", 240, 0, "10:15:00"},
        {"10:00:00", 7, 300, "10:16:00"},   // 1.4 minutes -> 1
        {"10:00:00", 8, 300, "10:17:00"},   // 1.6 minutes -> 2
        {"10:00:00", 1, 8, "10:23:00"},     // 7.5 minutes -> 8 (half to even)
        {"10:00:00", 3, 8, "10:37:00"},     // 22.5 minutes -> 22
        {"10:00:30", 60, 60, "11:15:30"},   // seconds are kept
    };
    for (const auto& c : cases) {
        const auto departure = ParseTime(c.Departure);
        ASSERT_TRUE(departure.has_value());
        EXPECT_EQ(FormatTime(modMath::GetArrivalTime(*departure, c.Distance, c.Speed)), c.Arrival)
            << c.Departure << " " << c.Distance << "nm " << c.Speed << "kt";
    }
}

class CalcArrival : public ::testing::Test {
protected:
    void SetUp() override {
        ResetPlanSet();
        gPlanAirports = {{"AAAA", "N00*00.0000'", "W000*00.0000'", "0"},
                         {"B240", "N04*00.0000'", "W000*00.0000'", "0"},
                         {"C400", "N06*40.0000'", "W000*00.0000'", "0"},
                         {"D2400", "N40*00.0000'", "W000*00.0000'", "0"}};
        RebuildPlanAirportIndex();
        gPlanAircraft = {{"AC#1", "Fast", "480", 0},
                         {"AC#2", "Broken", "abc", 0},
                         {"AC#3", "Half", "480.5", 0}};
        gPlanLoaded = true;
    }
    void TearDown() override { ResetPlanSet(); }
};

TEST_F(CalcArrival, DailyAndWeeklyLegs) {
    struct Case {
        const char* From;
        const char* To;
        const char* Departure;
        const char* Period;
        int32_t Aircraft, Speed;
        const char* Arrival;
    } cases[] = {
        {"AAAA", "B240", "10:00:00", "24Hr", -1, 480, "10:45:00"},
        {"AAAA", "C400", "23:30:00", "24Hr", -1, 400, "00:45:00"},
        {"AAAA", "C400", "6/23:30:00", "WEEK", -1, 400, "0/00:45:00"},   // the week rolls over
        {"AAAA", "C400", "3/23:30:00", "week", -1, 400, "4/00:45:00"},   // the period in any case
        {"AAAA", "AAAA", "2/23:50:00", "WEEK", -1, 480, "3/00:05:00"},   // same airport: 15 minutes
        {"AAAA", "AAAA", "4/10:00:00", "WEEK", -1, 480, "4/10:15:00"},
        {"AAAA", "B240", "5/10:00:00", "WEEK", -1, 480, "5/10:45:00"},
        {"AAAA", "D2400", "3/10:00:00", "WEEK", -1, 100, "3/10:15:00"},  // 24 hours wrap on the same day
        {"AAAA", "NONE", "10:00:00", "1Hr", -1, 480, "10:15:00"},        // no distance
        {"AAAA", "B240", "10:00:00", "24Hr", 0, -1, "10:45:00"},         // the plan aircraft's speed
        {"AAAA", "B240", "10:00:00", "24Hr", 0, 10, "10:45:00"},         // ... overrides the argument
        {"AAAA", "B240", "10:00:00", "24Hr", 2, -1, "10:45:00"},         // "480.5" is 480
        {"AAAA", "B240", "10:00:00", "24Hr", 1, 480, "10:15:00"},        // not a number: speed 0
        {"AAAA", "B240", "10:00:00", "24Hr", 3, 480, "10:45:00"},        // index outside: the argument
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CalcArrivalTime(c.From, c.To, c.Departure, c.Period, c.Aircraft, c.Speed), c.Arrival)
            << c.From << "-" << c.To << " " << c.Departure << " " << c.Period;
        // The same leg with its distance known gives the same arrival.
        if (c.Aircraft == -1) {
            EXPECT_EQ(CalcArrivalTimeOver(modMath::GetAirportDistance(c.From, c.To), c.Departure, c.Period, c.Speed),
                      c.Arrival)
                << c.From << "-" << c.To << " " << c.Departure << " " << c.Period;
        }
    }
}

TEST_F(CalcArrival, ADepartureThatIsNotATimeComesBackUnchanged) {
    struct Case {
        const char* Departure;
        const char* Period;
        int32_t Aircraft, Speed;
    } cases[] = {
        {"10:00:00", "24Hr", -1, -1},  // no speed
        {"3/10:00:00", "WEEK", -1, 0},
        {"10:00:00", "WEEK", -1, 480},  // weekly without a day
        {"x/10:00:00", "WEEK", -1, 480},
        {"3/10:0x:00", "WEEK", -1, 480},
        {"3/25:00:00", "WEEK", 0, -1},
        {"3/10:00:00", "24Hr", -1, 480},  // a daily period with a day
        {"", "24Hr", -1, 480},
        {"later", "24Hr", 0, -1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CalcArrivalTime("AAAA", "B240", c.Departure, c.Period, c.Aircraft, c.Speed), c.Departure)
            << c.Departure << " " << c.Period;
        if (c.Aircraft == -1) {
            EXPECT_EQ(CalcArrivalTimeOver(240, c.Departure, c.Period, c.Speed), c.Departure);
        }
    }
}

// A computed arrival is stored only where it is a time: the departure that
// came back unchanged because it could not be read leaves the leg's arrival as
// it was, so that no such text reaches the arrival field (where "@" or "TNG"
// in front would read as a fixed arrival or a touch and go).
TEST(StoreComputedArrival, KeepsTheArrivalWhereNothingWasComputed) {
    struct Case {
        const char* Computed;
        const char* Period;
        const char* Stored;
    } cases[] = {
        {"10:45:00", "24Hr", "10:45:00"},       {"3/10:45:00", "WEEK", "3/10:45:00"},
        {"/08:00:00", "24Hr", "07:00:00"},      {"@08:00:00", "24Hr", "07:00:00"},
        {"TNG08:00:00", "1Hr", "07:00:00"},     {"08:00:00", "WEEK", "07:00:00"},
        {"7/08:00:00", "WEEK", "07:00:00"},     {"3/10:45:00", "24Hr", "07:00:00"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.Computed) + " " + c.Period);
        tLeg leg;
        leg.ArrivalTime = "07:00:00";
        StoreComputedArrival(leg, c.Computed, c.Period);
        EXPECT_EQ(leg.ArrivalTime, c.Stored);
    }
}

}  // namespace
