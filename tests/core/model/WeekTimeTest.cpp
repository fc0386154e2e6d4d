// The one reader of weekly times and repeat periods, and the one rule for a
// weekly day outside the week, in every place that computes weekly times.
#include <gtest/gtest.h>

#include <optional>

#include "../flightedit/FlightEditFixture.h"
#include "ScriptedUserInterface.h"
#include "core/flightedit/FlightEditSession.h"
#include "core/flightedit/FlightTimeChecks.h"
#include "core/model/ArrivalTime.h"
#include "core/model/TimeZones.h"
#include "core/model/WeekTime.h"
#include "core/model/TurnAround.h"
#include "core/shuffle/ShuffleEngine.h"

namespace {

using modFlightSim::TimeValue;

TEST(WeekTime, ReadsOneDayDigitZeroToSixASlashAndATime) {
    struct Case {
        const char* text;
        std::optional<modFlightSim::tWeekTime> expected;
    };
    const Case cases[] = {
        {"3/08:00:00", modFlightSim::tWeekTime{3, 28800}},
        {"0/00:00:00", modFlightSim::tWeekTime{0, 0}},
        {"6/23:59:59", modFlightSim::tWeekTime{6, 86399}},
        {"6/23:30:00", modFlightSim::tWeekTime{6, 23 * 3600 + 30 * 60}},
        // The day is a whole number: leading zeros are read.
        {"05/23:30:00", modFlightSim::tWeekTime{5, 23 * 3600 + 30 * 60}},
        {"00/00:00:00", modFlightSim::tWeekTime{0, 0}},
        {"0006/08:00:00", modFlightSim::tWeekTime{6, 28800}},
        {"00000000000000000000000003/08:00:00", modFlightSim::tWeekTime{3, 28800}},
        {"", std::nullopt},
        {"3", std::nullopt},
        {"6", std::nullopt},
        {"3/", std::nullopt},
        {"08:00:00", std::nullopt},
        {"10:00:00", std::nullopt},
        {"3/25:00:00", std::nullopt},
        {"6/25:00", std::nullopt},
        {"x/08:00:00", std::nullopt},
        // A day outside the week makes the whole time unreadable.
        {"7/08:00:00", std::nullopt},
        {"-1/22:46:51", std::nullopt},
        {"12/10:00:00", std::nullopt},
        {"07/10:00:00", std::nullopt},
        {"10/10:00:00", std::nullopt},
        {"99999999999999999999/10:00:00", std::nullopt},
        {"/10:00:00", std::nullopt},
        {"+5/10:00:00", std::nullopt},
        {"5.0/10:00:00", std::nullopt},
        {"5 /10:00:00", std::nullopt},
        {"5/5/10:00:00", std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(modFlightSim::ReadWeekTime(c.text), c.expected) << c.text;
}

TEST(WeekTime, WrittenDaysStayWithinTheWeek) {
    EXPECT_EQ(modFlightSim::WeekTimeText(3, 28800), "3/08:00:00");
    EXPECT_EQ(modFlightSim::WeekTimeText(7, 60), "0/00:01:00");
    EXPECT_EQ(modFlightSim::WeekTimeText(-1, 60), "6/00:01:00");
    EXPECT_EQ(modFlightSim::WeekTimeText(15, 86400 + 61), "1/00:01:01");
}

// A day written with leading zeros is the same day everywhere a weekly time is
// read: the arrival, the flight-time check and its correction, the flight
// editor and the EXPORT list (the timetable reads through ReadWeekTime above);
// a day is always written back without leading zeros.
TEST(WeekTime, LeadingZerosInTheDayAreReadByEveryReader) {
    struct Case {
        const char* departure;  // with a leading zero
        const char* plain;      // the same time as written
    };
    const Case cases[] = {{"05/23:50:00", "5/23:50:00"}, {"00/08:00:00", "0/08:00:00"}, {"006/23:50:00", "6/23:50:00"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.departure);
        // The arrival (no distance: the fixed 15 minutes) carries the day on.
        EXPECT_EQ(modFlightSim::CalcArrivalTimeOver(0, c.departure, "WEEK", 250),
                  modFlightSim::CalcArrivalTimeOver(0, c.plain, "WEEK", 250));
        EXPECT_NE(modFlightSim::CalcArrivalTimeOver(0, c.departure, "WEEK", 250), c.departure);

        // Shown in another zone (EXPORT list, flight editor rows): the day moves and loses its zeros.
        EXPECT_EQ(modFlightSim::RetimeText(c.departure, "GMT", "GMT +02:00", modFlightSim::DayForm::DayPrefix),
                  modFlightSim::RetimeText(c.plain, "GMT", "GMT +02:00", modFlightSim::DayForm::DayPrefix));

        // Checked and corrected: a second leg 10 minutes after the first one's arrival.
        auto flight = [](const char* dep) {
            const std::string arr = modFlightSim::CalcArrivalTimeOver(0, dep, "WEEK", 250);
            const std::string next = modFlightSim::CalcArrivalTimeOver(0, arr, "WEEK", 250);
            return PlanFixtures::Flight("AC#1", "N1", "50%", "WEEK", "IFR",
                                        {PlanFixtures::Leg(dep, arr, "100", "1", "AAAA"),
                                         PlanFixtures::Leg(next, next, "100", "2", "BBBB")});
        };
        const tFlight zeros = flight(c.departure);
        const tFlight plain = flight(c.plain);
        const modTurnAround::tTurnAroundLimits limits{30, 24};
        EXPECT_EQ(modTurnAround::CheckFlightTimes(zeros, limits), modTurnAround::CheckFlightTimes(plain, limits));
        EXPECT_EQ(modFlightEdit::FlightTimeWarnings(zeros, 0, 30, 24), modFlightEdit::FlightTimeWarnings(plain, 0, 30, 24));
        tFlight corrected = zeros;
        ASSERT_TRUE(modTurnAround::CorrectFlightTimes(corrected, limits));
        EXPECT_EQ(corrected.Legs[0].DepartureTime, c.departure);  // the first departure never moves
        tFlight correctedPlain = plain;
        ASSERT_TRUE(modTurnAround::CorrectFlightTimes(correctedPlain, limits));
        EXPECT_EQ(corrected.Legs[1].DepartureTime, correctedPlain.Legs[1].DepartureTime);
        EXPECT_EQ(corrected.Legs[1].ArrivalTime, correctedPlain.Legs[1].ArrivalTime);

        // The flight editor shows the leg on its day.
        FlightEditFixture::InstallPlan();
        ScriptedUserInterface ui;
        tFlight edited = FlightEditFixture::WeeklyFlight();
        edited.Legs[0].DepartureTime = c.departure;
        modFlightEdit::FlightEditSession editor;
        editor.Open(edited, 0);
        EXPECT_EQ(editor.Frame().Day, modFlightSim::ReadWeekTime(c.plain)->Day);
        EXPECT_EQ(editor.Rows()[0].Depart, c.plain);
        FlightEditFixture::ClearPlan();
    }
}

// The period readers: the file's hours (ReadPeriodHours) and the flight
// editor's period box (PeriodHours: its items only, -1 for the week).
TEST(RepeatPeriod, HoursOfThePeriodText) {
    struct Case {
        const char* text;
        std::optional<int32_t> hours;
        int32_t boxData;
        bool weekly;
    };
    const Case cases[] = {
        {"1Hr", 1, 1, false},           {"12hr", 12, 12, false},       {"24Hr", 24, 24, false},
        {"3Hr", 3, 0, false},  // read from a file, but not an item of the box
        {"Week", std::nullopt, -1, true}, {"week", std::nullopt, -1, true}, {"H", std::nullopt, 0, false},
        {"", std::nullopt, 0, false},   {"xxHr", std::nullopt, 0, false},
        {"99999999999Hr", std::nullopt, 0, false},
        // A hand-edited plan may leave the unit out: the number alone is hours.
        {"24", 24, 0, false},           {"8", 8, 0, false},            {"24HR", 24, 24, false},
        // Nothing but the unit, or another unit, is no period.
        {"Hr", std::nullopt, 0, false}, {"3Hx", std::nullopt, 0, false}, {"2H4r", std::nullopt, 0, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(modFlightSim::ReadPeriodHours(c.text), c.hours) << c.text;
        EXPECT_EQ(modFlightEdit::PeriodHours(c.text), c.boxData) << c.text;
        EXPECT_EQ(modFlightSim::IsWeekly(c.text), c.weekly) << c.text;
    }
    for (const char* item : modFlightEdit::Periods)
        EXPECT_NE(modFlightEdit::PeriodHours(item), 0) << item;
}

// A departure whose day is outside the week gives no arrival of its own: the
// arrival is the departure as it stands, as for any weekly departure that
// cannot be read, and never a time on a day outside the week.
TEST(WeekTime, AnArrivalIsNeverComputedFromADayOutsideTheWeek) {
    struct Case {
        const char* departure;
        const char* arrival;
    };
    const Case cases[] = {
        {"0/22:46:51", "0/23:01:51"},
        {"6/23:50:00", "0/00:05:00"},  // Saturday is followed by Sunday
        {"-1/22:46:51", "-1/22:46:51"},
        {"7/22:46:51", "7/22:46:51"},
        {"9/23:50:00", "9/23:50:00"},
        {"22:46:51", "22:46:51"},
        {"x/22:46:51", "x/22:46:51"},
    };
    for (const auto& c : cases) {
        // No distance: the arrival is the departure plus the fixed 15 minutes.
        EXPECT_EQ(modFlightSim::CalcArrivalTimeOver(0, c.departure, "WEEK", 250), c.arrival) << c.departure;
    }
}

// The flight editor and the shuffle recompute arrivals through the same rule:
// a leg whose departure day is outside the week gets no new day of its own.
TEST(WeekTime, TheEditorAndTheShuffleCarryNoDayOutsideTheWeek) {
    for (const char* departure : {"-1/22:46:51", "7/22:46:51"}) {
        SCOPED_TRACE(departure);
        FlightEditFixture::InstallPlan();
        ScriptedUserInterface ui;
        tFlight f = FlightEditFixture::WeeklyFlight();
        f.Legs[2].DepartureTime = departure;
        f.Legs[2].ArrivalTime = departure;

        tFlight shuffled = f;
        modTraffic::AdjustFlightTime(shuffled, 250);
        modFlightEdit::FlightEditSession editor;
        editor.Open(f, 0);
        for (const tFlight* result : {static_cast<const tFlight*>(&shuffled), &editor.Working()}) {
            EXPECT_EQ(result->Legs[2].ArrivalTime, departure);
            EXPECT_EQ(result->Legs[2].DepartureTime, departure);
            // The legs with a readable day still get their arrivals.
            EXPECT_TRUE(modFlightSim::ReadWeekTime(result->Legs[0].ArrivalTime)) << result->Legs[0].ArrivalTime;
        }
        EXPECT_NE(shuffled.Legs[0].ArrivalTime, f.Legs[0].ArrivalTime);
        FlightEditFixture::ClearPlan();
    }
}

}  // namespace
