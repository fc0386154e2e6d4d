#pragma once
// A flight's repeat period and its weekly times, read the one way every part
// of the program reads them (arrival times, the flight editor, the shuffle, the
// turn-around search and its correction, the timetable).
//
// The rule for a weekly day: a stored weekly time is "d/HH:MM:SS" with d one
// digit from 0 (Sunday) to 6 (Saturday). Any other day ("-1/", "7/", "x/")
// makes the whole time unreadable: nothing is computed from it, and a result
// that would be computed from it is left as it is stored. A time computed from
// a readable one always lands on a day 0 to 6 (Saturday is followed by Sunday).

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "core/model/TimeZones.h"

namespace modFlightSim {

// The period is "WEEK" (without regard to case).
bool IsWeekly(std::string_view period);

// The hours of an hourly period: a whole number followed by "Hr" in any case,
// or by nothing ("24Hr", "24hr" and "24" give 24: a hand-edited plan may leave
// the unit out); nothing for any other text or a number that does not fit 32
// bits. Every reader of a period's hours (the timetable, the turn-around check
// and its correction, the EXPORT list) reads it here.
std::optional<int32_t> ReadPeriodHours(std::string_view period);

// A weekly time: its day (0 to 6) and its time of day in seconds.
struct tWeekTime {
    int32_t Day = 0;
    TimeValue Time = 0;
    bool operator==(const tWeekTime&) const = default;
};

// "d/HH:MM:SS" with a day 0 to 6 and a time ParseTime reads; nothing for any
// other text (no "/", a day outside the week or of more than one character, a
// time that is not one).
std::optional<tWeekTime> ReadWeekTime(std::string_view text);

// "d/HH:MM:SS" of a day and a time of day; the day is taken within the week
// (7 is Sunday again, -1 Saturday).
std::string WeekTimeText(int64_t day, TimeValue time);

}  // namespace modFlightSim
