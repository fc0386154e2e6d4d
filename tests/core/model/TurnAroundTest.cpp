/*
 * Tests the turn-around rules on flights. CheckFlightTimes finds problems with a flight's ground
 * times, its order of times and its total cycle. It checks against a minimum in minutes and a
 * maximum in hours, taken either from the globals gTATime and gMaxTATime with a problem text
 * filled in, or from a tTurnAroundLimits passed in with problem flags returned. CorrectFlightTimes
 * moves departures and arrivals, and may change an hourly period, so that a flight keeps the
 * rules. Weekly times are placed on one time line, each at the first moment at or after the one
 * before. Hand-made tables give expected problems or corrected times, and generated plans check
 * that corrected flights keep the rules and that a second correction changes nothing.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <random>

#include "PlanFixtures.h"
#include "core/flightedit/FlightTimeChecks.h"
#include "core/model/TurnAround.h"
#include "core/shell/AppState.h"

using namespace modTurnAround;
using PlanFixtures::Flight;

namespace {

// kOff, given as a minimum or maximum, turns that rule off.
constexpr int32_t Off = kOff;

// A leg of which only the times matter here.
tLeg T(const std::string& departure, const std::string& arrival) {
    return PlanFixtures::Leg(departure, arrival, "100", "1", "KLAX");
}

// Every flight shares the same aircraft, registration and other fields, so only the period and
// legs differ.
tFlight F(const std::string& period, std::vector<tLeg> legs) {
    return Flight("AC#1", "N1", "50%", period, "IFR", std::move(legs));
}

// minMinutes and maxHours are put into gTATime and gMaxTATime. problems is the expected text,
// empty when the flight passes.
struct CheckCase {
    const char* what;
    tFlight flight;
    int32_t minMinutes;
    int32_t maxHours;
    std::string problems;
};

}  // namespace

TEST(CheckFlightTimes, TableOfFlights) {
    // Worked: in the midnight case the arrival is 23:50 and the next departure 00:30, 40 minutes
    // later on the next day. That passes a 30-minute minimum and fails 45. In the 1Hr case two
    // legs of 20 and 10 minutes with 30 on the ground fill the whole hour. That leaves 0 minutes
    // before the cycle starts again, so both the total and the minimum are named. In the 8Hr case
    // 01:00 to 05:00 is exactly the 4-hour maximum, and one second more fails. Over the week end,
    // Saturday 02:00 to Sunday 10:00 is 32 hours on the ground.
    const CheckCase cases[] = {
        // Hourly and daily periods.
        {"daily within the rules", F("24Hr", {T("08:00:00", "09:00:00"), T("09:30:00", "10:30:00")}), 30, 24, ""},
        {"ground time of 1799 s", F("24Hr", {T("08:00:00", "09:00:00"), T("09:29:59", "10:30:00")}), 30, 24,
         "min. Turn-Around"},
        {"ground time of exactly the maximum", F("8Hr", {T("00:00:00", "01:00:00"), T("05:00:00", "06:00:00")}), 30,
         4, ""},
        {"one second over the maximum", F("8Hr", {T("00:00:00", "01:00:00"), T("05:00:01", "06:00:01")}), 30, 4,
         "max. Turn-Around"},
        {"ground time across midnight is 40 minutes", F("24Hr", {T("22:50:00", "23:50:00"), T("00:30:00", "01:30:00")}),
         30, 24, ""},
        {"same flight, minimum 45", F("24Hr", {T("22:50:00", "23:50:00"), T("00:30:00", "01:30:00")}), 45, 24,
         "min. Turn-Around"},
        {"1Hr flight of exactly one hour, closing ground time 0",
         F("1Hr", {T("00:00:00", "00:20:00"), T("00:50:00", "01:00:00")}), 30, 24,
         "Total flight time | min. Turn-Around"},
        {"daily cycle of a day and more", F("24Hr", {T("06:00:00", "18:00:00"), T("19:00:00", "07:00:00")}), Off, Off,
         "Total flight time"},
        {"the same with the period's number alone", F("24", {T("06:00:00", "18:00:00"), T("19:00:00", "07:00:00")}),
         Off, Off, "Total flight time"},
        {"both rules off, within the period", F("24Hr", {T("08:00:00", "09:00:00"), T("09:01:00", "10:00:00")}), Off,
         Off, ""},
        {"short closing ground time", F("2Hr", {T("00:00:00", "00:50:00"), T("01:20:00", "01:50:00")}), 30, Off,
         "min. Turn-Around"},
        // Weekly flights.
        {"weekly within the rules", F("WEEK", {T("1/08:00:00", "1/10:00:00"), T("1/11:00:00", "1/13:00:00")}), 30,
         Off, ""},
        {"weekly same-day departure before the arrival",
         F("week", {T("1/08:00:00", "1/10:00:00"), T("1/09:00:00", "1/11:00:00")}), 30, Off,
         "Depart earlier than arrival"},
        {"weekly over the week end: Saturday arrival, Sunday departure",
         F("WEEK", {T("5/20:00:00", "6/02:00:00"), T("0/10:00:00", "0/12:00:00")}), 30, Off, ""},
        {"same, 32 hours on the ground against a maximum of 24",
         F("WEEK", {T("5/20:00:00", "6/02:00:00"), T("0/10:00:00", "0/12:00:00")}), 30, 24, "max. Turn-Around"},
        {"weekly of exactly one week", F("WEEK", {T("0/00:00:00", "3/00:00:00"), T("3/01:00:00", "0/00:00:00")}), 30,
         Off, "Total flight time | min. Turn-Around"},
        {"weekly closing ground time over the maximum",
         F("WEEK", {T("1/08:00:00", "1/10:00:00"), T("1/11:00:00", "1/13:00:00")}), 30, 144, "max. Turn-Around"},
        {"several problems named once each, in their order",
         F("WEEK", {T("1/08:00:00", "1/10:00:00"), T("1/09:00:00", "1/11:00:00"), T("1/10:00:00", "1/12:00:00"),
                    T("1/12:10:00", "1/13:00:00")}),
         30, Off, "Depart earlier than arrival | min. Turn-Around"},
    };
    // problems starts with other text, so the test also sees it overwritten with an empty text on
    // success. The returned bool is true just when there is no problem.
    for (const auto& c : cases) {
        gTATime = c.minMinutes;
        gMaxTATime = c.maxHours;
        std::string problems = "left over";
        EXPECT_EQ(CheckFlightTimes(c.flight, problems), c.problems.empty()) << c.what;
        EXPECT_EQ(problems, c.problems) << c.what;
    }
    // Sets the global limits back so that later tests do not see these values.
    ResetAppState();
}

TEST(CheckFlightTimes, ProblemNamesAlwaysComeInTheirFixedOrder) {
    // The text keeps its own order whatever the flags: total flight time first, depart earlier
    // before min. Turn-Around. No flag gives an empty text.
    EXPECT_EQ(ProblemText(ProblemMaxTurnAround | ProblemTotalFlightTime), "Total flight time | max. Turn-Around");
    EXPECT_EQ(ProblemText(ProblemMinTurnAround | ProblemDepartEarlier | ProblemTotalFlightTime),
              "Total flight time | Depart earlier than arrival | min. Turn-Around");
    EXPECT_EQ(ProblemText(0), "");
}

TEST(CheckFlightTimes, TextsThatCannotBeReadSkipTheirStepAndNeverReadOutsideTheText) {
    // These calls take the limits directly and return flags rather than a text.
    const tTurnAroundLimits limits{30, 24};
    // A period too short to name its hours: neither the total nor the closing
    // ground time can be measured, so a cycle far beyond any period passes.
    EXPECT_EQ(CheckFlightTimes(F("H", {T("00:00:00", "23:00:00")}), limits), 0u);
    EXPECT_EQ(CheckFlightTimes(F("", {T("00:00:00", "23:00:00")}), limits), 0u);
    // 1Hr names its hours, so the 23-hour cycle is found too long.
    EXPECT_EQ(CheckFlightTimes(F("1Hr", {T("00:00:00", "23:00:00")}), limits), ProblemTotalFlightTime);
    // Weekly times without their day prefix (or with a day outside the week)
    // are not read: nothing is placed, and only the empty week is judged.
    for (const char* bad : {"08:00:00", "3", "3/", "7/08:00:00", ""}) {
        EXPECT_EQ(CheckFlightTimes(F("WEEK", {T(bad, bad)}), limits), ProblemMaxTurnAround) << bad;
        // A week with nothing placed breaks a 24-hour maximum, but passes once the maximum is off.
        EXPECT_EQ(CheckFlightTimes(F("WEEK", {T(bad, bad)}), {30, Off}), 0u) << bad;
    }
    // An unreadable departure keeps the value of the step before: the daily
    // flight below is measured from 08:00 to the next day's 10:00.
    EXPECT_EQ(CheckFlightTimes(F("24Hr", {T("08:00:00", "09:00:00"), T("bad", "10:00:00")}), limits),
              ProblemTotalFlightTime);
}

// ---------------------------------------------------------------------------
// Correction

namespace {

struct CorrectCase {
    const char* what;
    tFlight flight;
    tTurnAroundLimits limits;
    // Each leg's departure and arrival as the correction should leave them.
    std::vector<std::pair<std::string, std::string>> legs;  // expected times
    std::string period;
};

}  // namespace

TEST(CorrectFlightTimes, TableOfFlights) {
    // Worked, daily: 10 minutes on the ground is raised to 32, and the arrival moves by the same
    // 22 minutes to 10:22. 30:59 is raised to 32:00, but 31:00 is left. One leg of 1799 s plus the
    // 30-minute minimum is 3599 s and fits 1Hr. 1800 s reaches 3600 and needs 2Hr. Weekly: a
    // Saturday 23:50 arrival followed by a 23:55 departure is moved on to Sunday 00:22, and the
    // arrival follows by 27 minutes to 01:27. On the ground, 23:59:00 is left and 23:59:01 becomes
    // 23:58:00.
    const CorrectCase cases[] = {
        {"daily short cycle becomes 4Hr", F("24Hr", {T("08:00:00", "09:00:00"), T("09:10:00", "10:00:00")}), {30, 24},
         {{"08:00:00", "09:00:00"}, {"09:32:00", "10:22:00"}}, "4Hr"},
        {"30:59 on the ground is moved to 32:00", F("24Hr", {T("08:00:00", "09:00:00"), T("09:30:59", "10:00:00")}),
         {30, 24}, {{"08:00:00", "09:00:00"}, {"09:32:00", "10:01:01"}}, "4Hr"},
        {"31:00 on the ground is left", F("24Hr", {T("08:00:00", "09:00:00"), T("09:31:00", "10:00:00")}), {30, 24},
         {{"08:00:00", "09:00:00"}, {"09:31:00", "10:00:00"}}, "4Hr"},
        {"one-leg flight: only the period, 1799 s with minimum 30", F("24Hr", {T("00:00:00", "00:29:59")}), {30, 24},
         {{"00:00:00", "00:29:59"}}, "1Hr"},
        {"one-leg flight of 1800 s with minimum 30", F("1Hr", {T("00:00:00", "00:30:00")}), {30, 24},
         {{"00:00:00", "00:30:00"}}, "2Hr"},
        {"minimum off: 3599 s fits 1Hr", F("24Hr", {T("00:00:00", "00:59:59")}), {Off, Off},
         {{"00:00:00", "00:59:59"}}, "1Hr"},
        {"minimum off: 3600 s needs 2Hr", F("24Hr", {T("00:00:00", "01:00:00")}), {Off, Off},
         {{"00:00:00", "01:00:00"}}, "2Hr"},
        {"a cycle over a day is packed once and then fits",
         F("24Hr", {T("00:00:00", "10:00:00"), T("20:00:00", "06:00:00")}), {30, Off},
         {{"00:00:00", "10:00:00"}, {"10:32:00", "20:32:00"}}, "24Hr"},
        {"a packed cycle that still does not fit keeps 24Hr",
         F("12Hr", {T("00:00:00", "13:00:00"), T("13:00:00", "02:00:00")}), {30, Off},
         {{"00:00:00", "13:00:00"}, {"13:32:00", "02:32:00"}}, "24Hr"},
        {"over the maximum: 23:59:01 becomes 23:58:00, then the cycle is packed",
         F("24Hr", {T("00:00:00", "00:30:00"), T("00:29:01", "01:00:00")}), {Off, 24},
         {{"00:00:00", "00:30:00"}, {"00:32:00", "01:02:59"}}, "2Hr"},
        // Weekly flights keep their period.
        {"weekly: 23:59:00 on the ground is left",
         F("WEEK", {T("1/08:00:00", "1/09:00:00"), T("2/08:59:00", "2/10:00:00")}), {30, 24},
         {{"1/08:00:00", "1/09:00:00"}, {"2/08:59:00", "2/10:00:00"}}, "WEEK"},
        {"weekly: 23:59:01 becomes 23:58:00 and the arrival follows",
         F("WEEK", {T("1/08:00:00", "1/09:00:00"), T("2/08:59:01", "2/10:00:00")}), {30, 24},
         {{"1/08:00:00", "1/09:00:00"}, {"2/08:58:00", "2/09:58:59"}}, "WEEK"},
        {"weekly, minimum off: a departure before the arrival moves to 47 minutes after it",
         F("WEEK", {T("1/08:00:00", "1/10:00:00"), T("1/09:00:00", "1/11:00:00")}), {Off, Off},
         {{"1/08:00:00", "1/10:00:00"}, {"1/10:47:00", "1/12:47:00"}}, "WEEK"},
        {"weekly: pushed past Saturday midnight onto Sunday",
         F("WEEK", {T("6/20:00:00", "6/23:50:00"), T("6/23:55:00", "0/01:00:00")}), {30, Off},
         {{"6/20:00:00", "6/23:50:00"}, {"0/00:22:00", "0/01:27:00"}}, "WEEK"},
        {"weekly: an arrival moved by more than a week is written with a day of the week",
         F("WEEK", {T("6/08:00:00", "5/10:00:00"), T("5/10:10:00", "4/12:00:00")}), {30, Off},
         {{"6/08:00:00", "5/10:00:00"}, {"5/10:32:00", "4/12:22:00"}}, "WEEK"},
        {"weekly: a departure after the week end keeps a day of the week",
         F("WEEK", {T("3/08:00:00", "5/08:00:00"), T("1/08:00:00", "1/10:00:00")}), {30, 24},
         {{"3/08:00:00", "5/08:00:00"}, {"6/07:58:00", "6/09:58:00"}}, "WEEK"},
    };
    for (const auto& c : cases) {
        tFlight f = c.flight;
        // Each correction must succeed. Every leg's times and the period are then compared with
        // the table.
        ASSERT_TRUE(CorrectFlightTimes(f, c.limits)) << c.what;
        ASSERT_EQ(f.Legs.size(), c.legs.size()) << c.what;
        for (size_t i = 0; i < c.legs.size(); ++i) {
            EXPECT_EQ(f.Legs[i].DepartureTime, c.legs[i].first) << c.what << " leg " << i;
            EXPECT_EQ(f.Legs[i].ArrivalTime, c.legs[i].second) << c.what << " leg " << i;
        }
        EXPECT_EQ(f.Period, c.period) << c.what;
    }
}

TEST(CorrectFlightTimes, UnreadableFlightsAreLeftAsTheyWereAndCounted) {
    // Three of the four cannot be read: a clock written in words, a weekly time without its day,
    // and a day number of 7.
    std::vector<tFlight> flights = {
        F("24Hr", {T("08:00:00", "09:00:00"), T("09:10:00", "10:00:00")}),
        F("24Hr", {T("08:00:00", "09:00:00"), T("9 o'clock", "10:00:00")}),
        F("WEEK", {T("1/08:00:00", "1/09:00:00"), T("09:10:00", "1/10:00:00")}),
        F("WEEK", {T("1/08:00:00", "1/09:00:00"), T("7/09:10:00", "1/10:00:00")}),
    };
    flights[0].Removed = true;  // removed flights are corrected too
    const std::vector<tFlight> before = flights;
    // Flight 0 is readable and corrected: its 10-minute ground time is raised to 32 minutes, as in
    // the table.
    EXPECT_EQ(CorrectAllFlightTimes(flights, {30, 24}).Unreadable, 3);
    EXPECT_EQ(flights[0].Legs[1].DepartureTime, "09:32:00");
    // Each unreadable flight is left exactly as it was.
    for (size_t i = 1; i < flights.size(); ++i) EXPECT_TRUE(PlanFixtures::SameFlight(flights[i], before[i])) << i;
}

// The flights whose period the correction changed are counted and said; a
// count of 0 says nothing.
TEST(CorrectFlightTimes, FlightsWithANewPeriodAreCountedAndSaid) {
    struct Case {
        const char* what;
        std::vector<tFlight> flights;
        int32_t unreadable;
        int32_t periodsChanged;
        const char* message;
    };
    const tFlight shortDaily = F("24Hr", {T("08:00:00", "09:00:00"), T("09:10:00", "10:00:00")});  // becomes 4Hr
    const tFlight fullDay = F("24Hr", {T("00:00:00", "10:00:00"), T("10:32:00", "20:32:00")});     // stays 24Hr
    const tFlight fourHourly = F("4Hr", {T("08:00:00", "09:00:00"), T("09:32:00", "10:22:00")});   // stays 4Hr
    // Lower-case 24hr for a cycle that fits a full day. In the first case it is not counted as a
    // change.
    const tFlight otherSpelling = F("24hr", {T("00:00:00", "10:00:00"), T("10:32:00", "20:32:00")});
    // Corrected, since it has 10 minutes on the ground, but weekly flights keep their period and
    // so are never counted.
    const tFlight weekly = F("WEEK", {T("1/08:00:00", "1/09:00:00"), T("1/09:10:00", "1/10:00:00")});
    const tFlight unreadable = F("24Hr", {T("08:00:00", "09:00:00"), T("9 o'clock", "10:00:00")});
    const Case cases[] = {
        {"no period changed", {fullDay, fourHourly, otherSpelling, weekly}, 0, 0,
         "Successfully checked Flight Timings for all flights."},
        {"one of four", {fullDay, shortDaily, fourHourly, weekly}, 0, 1,
         "Successfully checked Flight Timings for all flights. 1 flight got a new period."},
        {"three", {shortDaily, shortDaily, fullDay, shortDaily}, 0, 3,
         "Successfully checked Flight Timings for all flights. 3 flights got a new period."},
        {"with an unreadable one", {shortDaily, unreadable, shortDaily}, 1, 2,
         "Checked Flight Timings. 1 flight was left unchanged because its times could not be read. 2 flights got "
         "a new period."},
        {"only unreadable ones", {unreadable, unreadable, unreadable}, 3, 0,
         "Checked Flight Timings. 3 flights were left unchanged because their times could not be read."},
    };
    for (const Case& c : cases) {
        std::vector<tFlight> flights = c.flights;
        const tCorrectionCounts counts = CorrectAllFlightTimes(flights, {30, 24});
        EXPECT_EQ(counts.Unreadable, c.unreadable) << c.what;
        EXPECT_EQ(counts.PeriodsChanged, c.periodsChanged) << c.what;
        // Worked: the unreadable count and the changed count each add a sentence only when not 0,
        // with the singular for 1. Any unreadable flight changes the opening from "Successfully
        // checked" to "Checked".
        EXPECT_EQ(CorrectionMessage(counts), c.message) << c.what;
    }
}

namespace {

// A random clock time, with a day prefix "d/" when day is 0 or more.
std::string Clock(std::mt19937& rng, int day = -1) {
    // Room for any day number the format could give, so that the compiler
    // sees no truncation.
    char text[32];
    // s counts seconds into the day, 0 to 86399.
    const unsigned s = rng() % 86400;
    if (day >= 0)
        std::snprintf(text, sizeof text, "%d/%02u:%02u:%02u", day, s / 3600, s / 60 % 60, s % 60);
    else
        std::snprintf(text, sizeof text, "%02u:%02u:%02u", s / 3600, s / 60 % 60, s % 60);
    return text;
}

}  // namespace

TEST(CorrectFlightTimes, CorrectedFlightsKeepTheRulesOnAGeneratedPlan) {
    // A fixed seed makes the generated plan the same on every run.
    std::mt19937 rng(6108);
    const tTurnAroundLimits limits{30, 12};
    std::vector<tFlight> flights;
    for (int n = 0; n < 2000; ++n) {
        const bool weekly = n % 3 == 0;
        std::vector<tLeg> legs;
        const size_t count = 1 + rng() % 5;
        for (size_t i = 0; i < count; ++i) {
            // Weekly flights go once around within a week, day by day.
            const int day = weekly ? static_cast<int>(1 + i) : -1;
            legs.push_back(T(Clock(rng, day), Clock(rng, day)));
        }
        flights.push_back(F(weekly ? "WEEK" : "24Hr", std::move(legs)));
    }
    // Every generated time can be read, so no flight is skipped.
    ASSERT_EQ(CorrectAllFlightTimes(flights, limits).Unreadable, 0);
    for (const tFlight& f : flights) {
        // Weekly flights are only checked to still hold readable week times.
        if (IsWeekly(f.Period)) {
            for (const tLeg& leg : f.Legs) {
                EXPECT_TRUE(ReadWeekTime(leg.DepartureTime)) << leg.DepartureTime;
                EXPECT_TRUE(ReadWeekTime(leg.ArrivalTime)) << leg.ArrivalTime;
            }
            continue;
        }
        // Every ground time of a periodic flight keeps both rules, and a flight
        // that got an hourly period fits it.
        TimeValue total = 0;
        for (size_t i = 0; i < f.Legs.size(); ++i) {
            const TimeValue dep = *ReadDayTime(f.Legs[i].DepartureTime);
            TimeValue arr = *ReadDayTime(f.Legs[i].ArrivalTime);
            if (i > 0) {
                const TimeValue prev = *ReadDayTime(f.Legs[i - 1].ArrivalTime);
                // The ground time wraps past midnight when the departure clock is earlier than the
                // arrival before it. For example, 23:50 to 00:20 is 1800 s.
                const TimeValue g = dep >= prev ? dep - prev : dep + 86400 - prev;
                EXPECT_GE(g, 30 * 60) << i;
                EXPECT_LE(g, 12 * 3600) << i;
                total += g;
            }
            // An arrival at an earlier clock time than its departure lands the next day.
            if (arr < dep) arr += 86400;
            total += arr - dep;
        }
        const std::string problems = ProblemText(CheckFlightTimes(f, limits));
        // 24Hr flights are not held to their total here: a packed cycle that still does not fit
        // keeps 24Hr, as in the correction table.
        if (f.Period != "24Hr") {
            EXPECT_EQ(CheckFlightTimes(f, limits) & ProblemTotalFlightTime, 0u) << problems;
            // total leaves out the closing ground time and must stay strictly under the period's
            // hours.
            EXPECT_LT(total, *ReadPeriodHours(f.Period) * 3600);
        }
    }
}

TEST(CorrectFlightTimes, CorrectedWeeklyFlightsPassTheCheckOnAGeneratedPlan) {
    // Weekly flights of two to five legs, each leg 30 minutes to 5 hours in the
    // air and on the ground from an hour before the last arrival to 3 hours
    // after it, starting on any day; the day follows the moment (also across
    // the week end). After the correction no ground time is negative or short;
    // the closing ground time of the week is left as it was and not judged here.
    // (The total may still reach a week: a departure on the day before the
    // arrival it follows lies almost a week after it.)
    std::mt19937 rng(6107);
    // The maximum is off, so only the minimum and the order of times are judged.
    const tTurnAroundLimits limits{30, Off};
    auto text = [](int64_t minutes) {
        // Folds any count of minutes, negative ones too, into one week, 0 to 10079, before writing
        // it as day/hh:mm:00. For example, -30 becomes 6/23:30:00.
        const int64_t m = ((minutes % (7 * 1440)) + 7 * 1440) % (7 * 1440);
        char out[16];
        std::snprintf(out, sizeof out, "%d/%02d:%02d:00", static_cast<int>(m / 1440), static_cast<int>(m / 60 % 24),
                      static_cast<int>(m % 60));
        return std::string(out);
    };
    int corrected = 0;
    for (int n = 0; n < 3000; ++n) {
        std::vector<tLeg> legs;
        // Starting minute anywhere in the week.
        int64_t t = rng() % (7 * 1440);
        const size_t count = 2 + rng() % 4;
        for (size_t i = 0; i < count; ++i) {
            // Each leg spends 30 to 299 minutes in the air.
            const int64_t arrive = t + 30 + rng() % 270;
            legs.push_back(T(text(t), text(arrive)));
            // The next departure lies from 60 minutes before to 179 minutes after this arrival.
            // Some departures therefore come before the arrival they follow.
            t = arrive - 60 + static_cast<int64_t>(rng() % 240);
        }
        tFlight f = F("WEEK", std::move(legs));
        const tFlight before = f;
        ASSERT_TRUE(CorrectFlightTimes(f, limits));
        if (!PlanFixtures::SameFlight(f, before)) ++corrected;
        // A corrected flight is left as it is by a second correction.
        tFlight again = f;
        ASSERT_TRUE(CorrectFlightTimes(again, limits));
        EXPECT_TRUE(PlanFixtures::SameFlight(again, f)) << before.Legs[0].DepartureTime;
        const uint32_t found = CheckFlightTimes(f, limits);
        EXPECT_EQ(found & ProblemDepartEarlier, 0u) << before.Legs[0].DepartureTime << " " << ProblemText(found);
        // A short ground time could only come from the closing one, which is a week long here.
        EXPECT_EQ(found & ProblemMinTurnAround, 0u) << ProblemText(found);
    }
    // More than a third of the 3000 flights had to change, so the correction itself was exercised
    // and not only left flights as they were.
    EXPECT_GT(corrected, 1000);
}

// ---------------------------------------------------------------------------
// Weekly rotations: each time at the first moment at or after the one before,
// the same in the check, the correction and the flight editor's checks.

namespace {

// A leg of a rotation: days counted from the rotation's first day.
struct RotationLeg {
    int dayOut;
    const char* out;
    int dayIn;
    const char* in;
};

struct Rotation {
    const char* what;
    std::vector<RotationLeg> legs;
    tTurnAroundLimits limits;
};

tFlight RotationFrom(int startDay, const Rotation& r) {
    std::vector<tLeg> legs;
    // Days are shifted by startDay and wrapped to 0 to 6. Start 6 puts the rotation's day 1 on day
    // 0, across the week end.
    auto text = [startDay](int day, const char* time) { return std::to_string((startDay + day) % 7) + "/" + time; };
    for (const RotationLeg& l : r.legs) legs.push_back(T(text(l.dayOut, l.out), text(l.dayIn, l.in)));
    return F("WEEK", std::move(legs));
}

}  // namespace

TEST(WeeklyTimeLine, RotationsKeepingTheRulesAreLeftAsTheyAreOnEveryStartDay) {
    // Every rotation keeps its limits. The check, the flight editor's warnings and the correction
    // should all find nothing to do.
    const Rotation rotations[] = {
        {"two days out, a night stop, and home the morning after",
         {{0, "08:00:00", 0, "10:00:00"},
          {0, "11:00:00", 0, "13:00:00"},
          {1, "08:00:00", 1, "10:00:00"},
          {1, "20:00:00", 1, "22:00:00"},
          {2, "07:00:00", 2, "09:00:00"}},
         {30, 144}},
        {"every day of the week, night stops in between",
         {{0, "08:00:00", 0, "10:00:00"}, {0, "11:00:00", 0, "13:00:00"}, {1, "08:00:00", 1, "10:00:00"},
          {1, "11:00:00", 1, "13:00:00"}, {2, "08:00:00", 2, "10:00:00"}, {2, "11:00:00", 2, "13:00:00"},
          {3, "08:00:00", 3, "10:00:00"}, {3, "11:00:00", 3, "13:00:00"}, {4, "08:00:00", 4, "10:00:00"},
          {4, "11:00:00", 4, "13:00:00"}, {5, "08:00:00", 5, "10:00:00"}, {5, "11:00:00", 5, "13:00:00"},
          {6, "08:00:00", 6, "10:00:00"}, {6, "11:00:00", 6, "13:00:00"}},
         {30, 24}},
        {"a night leg across midnight and a departure soon after midnight",
         {{0, "21:00:00", 0, "23:30:00"}, {1, "00:15:00", 1, "02:00:00"}, {1, "23:00:00", 2, "01:00:00"},
          {2, "01:45:00", 2, "04:00:00"}},
         {30, 144}},
        {"two nights on the ground",
         {{0, "08:00:00", 0, "10:00:00"}, {2, "09:00:00", 2, "11:00:00"}, {2, "12:00:00", 2, "14:00:00"}},
         {30, 144}},
        {"a long-haul leg of 14 hours",
         {{0, "22:00:00", 1, "12:00:00"}, {1, "14:00:00", 2, "04:00:00"}, {2, "05:00:00", 2, "07:00:00"}},
         {45, 144}},
    };
    for (const Rotation& r : rotations) {
        for (int start = 0; start < 7; ++start) {
            SCOPED_TRACE(std::string(r.what) + ", first departure on day " + std::to_string(start));
            const tFlight flight = RotationFrom(start, r);
            EXPECT_EQ(ProblemText(CheckFlightTimes(flight, r.limits)), "");
            // The editor's checks are given the same minimum and maximum and must find no warning.
            EXPECT_TRUE(modFlightEdit::FlightTimeWarnings(flight, 0, r.limits.MinMinutes, r.limits.MaxHours).empty());
            tFlight corrected = flight;
            // Correcting twice leaves the flight unchanged both times.
            ASSERT_TRUE(CorrectFlightTimes(corrected, r.limits));
            EXPECT_TRUE(PlanFixtures::SameFlight(corrected, flight)) << corrected.Legs.back().DepartureTime;
            ASSERT_TRUE(CorrectFlightTimes(corrected, r.limits));
            EXPECT_TRUE(PlanFixtures::SameFlight(corrected, flight));
        }
    }
}

// Saturday 08:00 to Sunday 22:00, a night stop, Monday 07:00 to 09:00, with the
// limits as they come (30 minutes, 24 hours): nine hours on the ground before
// Monday's leg, and only the long stand at the end of the week is named.
TEST(WeeklyTimeLine, ASaturdayRotationWithANightStopIsPlacedWithinItsWeek) {
    const tFlight flight = F("WEEK", {T("6/08:00:00", "6/10:00:00"), T("6/11:00:00", "6/13:00:00"),
                                      T("0/08:00:00", "0/10:00:00"), T("0/20:00:00", "0/22:00:00"),
                                      T("1/07:00:00", "1/09:00:00")});
    const tTurnAroundLimits limits{30, 24};
    // The legs' week times placed on one time line, as moments in seconds.
    const std::vector<tLegMoments> moments = modFlightSim::PlaceWeeklyLegs(ReadLegWeekTimes(flight.Legs));
    // Sunday's 22:00 arrival to Monday's 07:00 departure is 9 hours.
    EXPECT_EQ(*moments[4].Departure - *moments[3].Arrival, 9 * 3600);
    // Only the closing stand is named: Monday 09:00 back to Saturday 08:00 is 4 days 23 hours,
    // over the 24-hour maximum.
    EXPECT_EQ(CheckFlightTimes(flight, limits), ProblemMaxTurnAround);
    const std::vector<modFlightEdit::tEditWarning> expected = {
        {"Warning! Stand time is greater than 24 hours for end of flight.", 4}};
    EXPECT_EQ(modFlightEdit::FlightTimeWarnings(flight, 0, 30, 24), expected);
    tFlight corrected = flight;
    ASSERT_TRUE(CorrectFlightTimes(corrected, limits));
    EXPECT_TRUE(PlanFixtures::SameFlight(corrected, flight)) << corrected.Legs[4].DepartureTime;
}

TEST(WeeklyTimeLine, EachTimeLiesAtTheFirstMomentAtOrAfterTheOneBefore) {
    using modFlightSim::tWeekTime;
    // H and D are an hour and a day in seconds.
    constexpr TimeValue H = 3600, D = 24 * H;
    struct Case {
        TimeValue after;
        tWeekTime time;
        TimeValue atOrAfter;  // WeekMomentAtOrAfter
        TimeValue departure;  // DepartureMomentAfter
    };
    // after is a moment on the line, and time is a weekday with seconds into it. The two functions
    // differ only for a time on the same day but earlier than after. WeekMomentAtOrAfter then goes
    // to the next week (8 D + 9 H), while DepartureMomentAfter keeps that day (1 D + 9 H), so the
    // departure lies before the arrival. In the last case, 13 D + 23 H is day 6 of the second
    // week, and 6/23:30 falls 30 minutes later that same day.
    const Case cases[] = {
        {6 * D + 22 * H, {0, 1 * H}, 7 * D + 1 * H, 7 * D + 1 * H},          // Saturday night to Sunday
        {7 * D + 22 * H, {1, 7 * H}, 8 * D + 7 * H, 8 * D + 7 * H},          // Sunday of the next week to Monday
        {1 * D + 10 * H, {1, 10 * H}, 1 * D + 10 * H, 1 * D + 10 * H},       // the same moment
        {1 * D + 10 * H, {1, 9 * H}, 8 * D + 9 * H, 1 * D + 9 * H},          // same day, earlier: departs before
        {1 * D + 10 * H, {0, 23 * H}, 7 * D + 23 * H, 7 * D + 23 * H},       // the day before: next week
        {13 * D + 23 * H, {6, 23 * H + 1800}, 13 * D + 23 * H + 1800, 13 * D + 23 * H + 1800},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(modFlightSim::WeekMomentAtOrAfter(c.after, c.time), c.atOrAfter) << c.after;
        EXPECT_EQ(modFlightSim::DepartureMomentAfter(c.after, c.time), c.departure) << c.after;
    }
}
