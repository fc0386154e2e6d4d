#pragma once
// A flight's repeat period and its weekly times, read the one way every part
// of the program reads them (arrival times, the flight editor, the shuffle, the
// turn-around search and its correction, the timetable).
//
// The rule for a weekly day: a stored weekly time is "d/HH:MM:SS" with d a
// whole number from 0 (Sunday) to 6 (Saturday); leading zeros are read ("05/"
// is Friday), and days are written without them. Any other day ("-1/", "7/",
// "x/", "") makes the whole time unreadable: nothing is computed from it, and a
// result that would be computed from it is left as it is stored. A time
// computed from a readable one always lands on a day 0 to 6 (Saturday is
// followed by Sunday).

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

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

// The day of a weekly time, the text before its "/": decimal digits only, of
// the value 0 to 6 (leading zeros allowed); nothing for any other text.
std::optional<int32_t> ReadWeekDay(std::string_view dayText);

// "d/HH:MM:SS" with a day ReadWeekDay reads (split at the first "/") and a time
// ParseTime reads; nothing for any other text (no "/", a day outside the week,
// a time that is not one).
std::optional<tWeekTime> ReadWeekTime(std::string_view text);

// "d/HH:MM:SS" of a day and a time of day; the day is taken within the week
// (7 is Sunday again, -1 Saturday).
std::string WeekTimeText(int64_t day, TimeValue time);

// ---- Laying a weekly flight out on a time line -----------------------------
//
// A weekly flight runs within one week: each of its times lies at the first
// moment at or after the time before it (departure, arrival, next departure,
// ...), whatever day of the week it starts on and across the week end. A
// moment is counted in seconds from the Sunday 00:00 of the week in which the
// flight's first departure lies. The one exception: a departure on the same
// day as the arrival before it and at an earlier time of day departs before
// that arrival (a negative ground time, which the checks name), not six days
// and more later. The flight-time check, its correction and the flight
// editor's checks all place times through these functions.

// The first moment at or after `after` that is the weekly time `t`.
TimeValue WeekMomentAtOrAfter(TimeValue after, const tWeekTime& t);
// The moment of a departure that follows an arrival at `arrival`.
TimeValue DepartureMomentAfter(TimeValue arrival, const tWeekTime& departure);
// The day of the week (0 to 6) of a moment, and its time of day.
int32_t WeekDayOfMoment(TimeValue moment);

// The two times of each leg of a weekly flight, read once (nothing where a
// text cannot be read).
struct tLegWeekTimes {
    std::optional<tWeekTime> Departure;
    std::optional<tWeekTime> Arrival;
};
// The moments of the two times of each leg (nothing where a time cannot be
// read; a time that can is placed after the last one that could).
struct tLegMoments {
    std::optional<TimeValue> Departure;
    std::optional<TimeValue> Arrival;
};
std::vector<tLegMoments> PlaceWeeklyLegs(std::span<const tLegWeekTimes> legs);

}  // namespace modFlightSim
