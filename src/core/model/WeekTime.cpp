/*
 * Turns the stored period and weekly-time texts into numbers, and lays a weekly flight's times out
 * as moments in seconds. The readers return nothing for any text they cannot read, so callers can
 * skip it. Placement works modulo one week with a floor modulo, which keeps even negative moments
 * on days 0 to 6. PlaceWeeklyLegs walks the legs in order, carrying the last placed moment and
 * whether it was an arrival, and picks DepartureMomentAfter only right after an arrival.
 */
#include "core/model/WeekTime.h"

#include "core/util/Numbers.h"
#include "core/util/Text.h"

namespace modFlightSim {

bool IsWeekly(std::string_view period) { return EqualsNoCase(period, "WEEK"); }

std::optional<int32_t> ReadPeriodHours(std::string_view period) {
    // Only the unit is cut: "24Hr" reads 24, while "Hr" alone leaves an empty text and so gives no
    // hours.
    if (period.size() >= 2 && EqualsNoCase(period.substr(period.size() - 2), "HR"))
        period.remove_suffix(2);
    if (period.empty()) return std::nullopt;
    return TryParseInt32(period);
}

std::optional<int32_t> ReadWeekDay(std::string_view dayText) {
    if (dayText.empty()) return std::nullopt;
    int32_t day = 0;
    for (const char c : dayText) {
        if (c < '0' || c > '9') return std::nullopt;
        // Any number above 6 is outside the week; stop before it can grow.
        day = day * 10 + (c - '0');
        if (day > 6) return std::nullopt;
    }
    return day;
}

std::optional<tWeekTime> ReadWeekTime(std::string_view text) {
    const size_t slash = text.find('/');
    if (slash == std::string_view::npos) return std::nullopt;
    const std::optional<int32_t> day = ReadWeekDay(text.substr(0, slash));
    if (!day) return std::nullopt;
    const auto time = ParseTime(text.substr(slash + 1));
    if (!time) return std::nullopt;
    return tWeekTime{*day, *time};
}

std::string WeekTimeText(int64_t day, TimeValue time) {
    // C++ % keeps the dividend's sign, hence the added 7: day -1 gives (-1 + 7) % 7 = 6, and day 9
    // gives 2.
    const auto inWeek = static_cast<size_t>(((day % 7) + 7) % 7);
    return std::string(DayPrefixes[inWeek]) + FormatTime(time);
}

}  // namespace modFlightSim

namespace modFlightSim {

namespace {

constexpr TimeValue kSecondsPerWeek = 7 * kSecondsPerDay;

TimeValue FloorMod(TimeValue v, TimeValue m) { return ((v % m) + m) % m; }

TimeValue WeekOffset(const tWeekTime& t) { return TimeValue{t.Day} * kSecondsPerDay + t.Time; }

}  // namespace

TimeValue WeekMomentAtOrAfter(TimeValue after, const tWeekTime& t) {
    // Example: after is Monday 10:00 (122400) and t is Sunday 08:00 (28800); 28800 - 122400 =
    // -93600, floored by 604800 gives 511200, so the result is 633600, the next Sunday 08:00. When
    // after already is t, the gap is 0 and after itself comes back.
    return after + FloorMod(WeekOffset(t) - FloorMod(after, kSecondsPerWeek), kSecondsPerWeek);
}

TimeValue DepartureMomentAfter(TimeValue arrival, const tWeekTime& departure) {
    const TimeValue timeOfDay = FloorMod(arrival, kSecondsPerDay);
    // Example: arrival Tuesday 14:00 and departure 2/09:00 give a departure 5 hours before the
    // arrival. An equal time of day falls through and gives the arrival moment itself.
    if (departure.Day == WeekDayOfMoment(arrival) && departure.Time < timeOfDay)
        return arrival - timeOfDay + departure.Time;
    return WeekMomentAtOrAfter(arrival, departure);
}

int32_t WeekDayOfMoment(TimeValue moment) {
    return static_cast<int32_t>(FloorMod(moment, kSecondsPerWeek) / kSecondsPerDay);
}

std::vector<tLegMoments> PlaceWeeklyLegs(std::span<const tLegWeekTimes> legs) {
    std::vector<tLegMoments> out(legs.size());
    std::optional<TimeValue> last;
    bool lastIsArrival = false;
    for (size_t i = 0; i < legs.size(); ++i) {
        if (const auto& d = legs[i].Departure) {
            // The first readable time sits in week 0 at its own offset, and every later time is
            // placed from it.
            if (!last) out[i].Departure = WeekOffset(*d);
            else if (lastIsArrival) out[i].Departure = DepartureMomentAfter(*last, *d);
            else out[i].Departure = WeekMomentAtOrAfter(*last, *d);
            last = out[i].Departure;
            lastIsArrival = false;
        }
        if (const auto& a = legs[i].Arrival) {
            // An arrival never goes back: one at an earlier weekly time than the moment before it
            // moves into the next week.
            out[i].Arrival = last ? WeekMomentAtOrAfter(*last, *a) : WeekOffset(*a);
            last = out[i].Arrival;
            lastIsArrival = true;
        }
    }
    return out;
}

}  // namespace modFlightSim
