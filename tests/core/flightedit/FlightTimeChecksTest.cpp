/*
 * Table-driven tests of FlightTimeWarnings, which takes a flight, the period length in hours, a
 * minimum stand time in minutes and a maximum in hours, and returns an ordered list of warnings.
 * Times turns each TimeCase into a flight, and RunCases compares the whole result with the case's
 * expected list, so the order and the number of warnings matter as much as their text. Hourly
 * periods pass their hours, while weekly ones pass 0 and write each time as day/time.
 */
#include <gtest/gtest.h>

#include "PlanFixtures.h"
#include "core/flightedit/FlightTimeChecks.h"

namespace {

using modFlightEdit::FlightTimeWarnings;
using modFlightEdit::tEditWarning;
// A limit large enough to switch a rule off; the cases that pass it for both limits expect no
// stand-time warnings.
constexpr int32_t Off = 999999;

// Every field apart from the leg times and the period is fixed, so cases differ only in what the
// time checks read.
tFlight Times(const std::string& period, const std::vector<std::pair<std::string, std::string>>& legs) {
    std::vector<tLeg> out;
    for (const auto& [dep, arr] : legs) out.push_back(PlanFixtures::Leg(dep, arr, "100", "1", "AAAA"));
    return PlanFixtures::Flight("AC#1", "R", "50%", period, "IFR", out);
}

struct TimeCase {
    const char* name;
    const char* period;
    int32_t hours;
    std::vector<std::pair<std::string, std::string>> legs;
    int32_t ta;
    int32_t maxTa;
    std::vector<tEditWarning> expected;
};

// EXPECT rather than ASSERT lets every case run, and SCOPED_TRACE names the one that failed.
void RunCases(const std::vector<TimeCase>& cases) {
    for (const TimeCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FlightTimeWarnings(Times(c.period, c.legs), c.hours, c.ta, c.maxTa), c.expected);
    }
}

// Boundaries are exact: 11:00 to 11:30 is 30 minutes, equal to the minimum, so there is no
// warning, while 11:29:59 leaves 29:59 and warns for leg 2. In a 2 hour period, 10:00 to 12:00
// totals exactly 2 hours and already warns, and the next period's 10:00 start leaves 0 minutes at
// the end of the flight.
TEST(FlightTimeChecks, HourlyStandTimesTotalAndEndOfFlight) {
    const std::string less2 = "Warning! Stand time is less than 30 minutes for leg number 2.";
    RunCases({
        {"exactly the minimum ground time", "24Hr", 24, {{"10:00:00", "11:00:00"}, {"11:30:00", "12:30:00"}}, 30, 24, {}},
        {"one second short", "24Hr", 24, {{"10:00:00", "11:00:00"}, {"11:29:59", "12:30:00"}}, 30, 24, {{less2, 1}}},
        {"across midnight", "24Hr", 24, {{"22:00:00", "23:50:00"}, {"00:20:00", "01:00:00"}}, 30, 24, {}},
        {"exactly the maximum ground time", "24Hr", 24, {{"10:00:00", "11:00:00"}, {"13:00:00", "14:00:00"}}, 30, 2,
         {{"Warning! Stand time is greater than 2 hours for end of flight", 1}}},
        {"one second over the maximum", "24Hr", 24, {{"10:00:00", "11:00:00"}, {"13:00:01", "14:00:00"}}, 30, 2,
         {{"Warning! Stand time is greater than 2 hours for leg number 2.", 1},
          {"Warning! Stand time is greater than 2 hours for end of flight", 1}}},
        {"rules off give no stand warnings", "24Hr", 24, {{"10:00:00", "11:00:00"}, {"11:00:01", "14:00:00"}}, Off,
         Off, {}},
        {"a total of exactly the period", "2Hr", 2, {{"10:00:00", "10:30:00"}, {"11:00:00", "12:00:00"}}, 30, 24,
         {{"Warning! Total flight time exceeds maximum allowed time of 2 hours.", -1},
          {"Warning! Stand time is less than 30 minutes for end of flight.", 1}}},
        {"last arrival after the next first departure", "1Hr", 1,
         {{"10:00:00", "10:20:00"}, {"10:50:00", "11:10:00"}}, 30, 24,
         {{"Warning! Total flight time exceeds maximum allowed time of 1 hour.", -1},
          {"Warning! Stand time is less than 30 minutes for end of flight.", 1}}},
        {"an unreadable time leaves out its steps", "24Hr", 24, {{"10:00:00", "11:00:00"}, {"soon", "12:30:00"}}, 30,
         24, {}},
    });
}

// The stands between legs are 22 hours and pass, but from 0/12:00 round to Friday 5/10:00 the end
// stand is 4 days 22 hours, which is over 24. The period name is read without regard to case.
TEST(FlightTimeChecks, WeeklyStandTimesTotalAndEndOfFlight) {
    RunCases({
        {"Friday start across the week end", "WEEK", 0,
         {{"5/10:00:00", "5/12:00:00"}, {"6/10:00:00", "6/12:00:00"}, {"0/10:00:00", "0/12:00:00"}}, 30, 24,
         {{"Warning! Stand time is greater than 24 hours for end of flight.", 2}}},
        {"the same with the maximum off", "WEEK", 0,
         {{"5/10:00:00", "5/12:00:00"}, {"6/10:00:00", "6/12:00:00"}, {"0/10:00:00", "0/12:00:00"}}, 30, Off, {}},
        {"departure before arrival on the same day", "week", 0,
         {{"1/10:00:00", "1/12:00:00"}, {"1/11:00:00", "1/13:00:00"}}, Off, Off,
         {{"Warning! Departure is earlier than arrival for leg number 2.", 1}}},
        {"exactly one week", "WEEK", 0, {{"0/00:00:00", "3/11:30:00"}, {"3/12:00:00", "0/00:00:00"}}, 30, Off,
         {{"Warning! Total flight time exceeds maximum allowed time of one week.", -1},
          {"Warning! Stand time is less than 30 minutes for end of flight.", 1}}},
        {"a short stand time on a weekday", "WEEK", 0,
         {{"2/10:00:00", "2/11:00:00"}, {"2/11:10:00", "2/12:00:00"}}, 30, Off,
         {{"Warning! Stand time is less than 30 minutes for leg number 2.", 1}}},
        // Times without a readable day are not read past their end: their steps are left out.
        {"times without a day", "WEEK", 0, {{"1/10:00:00", "1"}, {"1/", "1/12:00:00"}}, 30, Off, {}},
    });
}

}  // namespace
