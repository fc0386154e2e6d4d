/*
 * Computes the warnings the flight editor shows about a flight's stand times and total time.
 * FlightTimeWarnings sends weekly flights to WeeklyWarnings, which places the legs on one week
 * time line through PlaceWeeklyLegs. Every other flight goes to HourlyWarnings, which reads plain
 * times and moves a time earlier than the one before it into the next day. Both add the stand and
 * flown times into a total that is checked against the period, then check the stand at the end of
 * the flight. Each warning carries the index of the leg it names, or -1 for the whole flight.
 */
#include "core/flightedit/FlightTimeChecks.h"

#include <optional>

#include "core/flightedit/FlightEditFields.h"
#include "core/model/TimeZones.h"
#include "core/shell/AppSettings.h"
#include "core/util/Numbers.h"
#include "core/util/Text.h"

namespace modFlightEdit {

namespace {

using modFlightSim::kSecondsPerDay;
using modFlightSim::TimeValue;
constexpr TimeValue kSecondsPerWeek = 7 * kSecondsPerDay;
// A minimum or maximum turn-around equal to kOff is not checked at all.
constexpr int32_t kOff = modRegistry::TurnAroundOff;

std::string LegText(size_t i) { return IntText(static_cast<int64_t>(i) + 1); }

// The stand-time warning of one ground time, if any: the first rule that holds.
std::optional<std::string> StandWarning(TimeValue stand, bool orderCheck, int32_t taTime, int32_t maxTaTime,
                                        const std::string& where, const std::string& maxEnd) {
    // Only the weekly check passes orderCheck, because hourly times have already been moved past
    // the earlier time and so never give a negative stand. For example, with taTime 30 a 20-minute
    // stand (1200 < 1800 seconds) gives the "less than 30 minutes" warning.
    if (orderCheck && stand < 0) return "Warning! Departure is earlier than arrival for " + where + ".";
    if (taTime != kOff && stand < TimeValue{taTime} * 60)
        return "Warning! Stand time is less than " + CountText(taTime, "minute", "minutes") + " for " + where + ".";
    if (maxTaTime != kOff && stand > TimeValue{maxTaTime} * 3600)
        return "Warning! Stand time is greater than " + CountText(maxTaTime, "hour", "hours") + " for " + where +
               maxEnd;
    return std::nullopt;
}

std::vector<tEditWarning> WeeklyWarnings(const tFlight& flight, int32_t taTime, int32_t maxTaTime) {
    std::vector<tEditWarning> out;
    const size_t n = flight.Legs.size();
    std::vector<modFlightSim::tLegWeekTimes> times(n);
    for (size_t i = 0; i < n; ++i) {
        times[i].Departure = ReadWeekTime(flight.Legs[i].DepartureTime);
        times[i].Arrival = ReadWeekTime(flight.Legs[i].ArrivalTime);
    }
    // The same time line as the flight-time check and its correction; a time
    // that cannot be read leaves out the steps that need it.
    const std::vector<modFlightSim::tLegMoments> moments = modFlightSim::PlaceWeeklyLegs(times);
    TimeValue total = 0;
    for (size_t i = 0; i < n; ++i) {
        // A leg whose times cannot be placed adds nothing to the total and is not checked.
        if (i > 0 && moments[i - 1].Arrival && moments[i].Departure) {
            const TimeValue stand = *moments[i].Departure - *moments[i - 1].Arrival;
            // Absolute values are used, so a negative stand still adds its length to the total.
            total += stand < 0 ? -stand : stand;
            if (auto w = StandWarning(stand, true, taTime, maxTaTime, "leg number " + LegText(i), "."))
                out.push_back({*w, static_cast<int32_t>(i)});
        }
        if (moments[i].Departure && moments[i].Arrival) {
            const TimeValue flown = *moments[i].Arrival - *moments[i].Departure;
            total += flown < 0 ? -flown : flown;
        }
    }
    if (total >= kSecondsPerWeek) out.push_back({"Warning! Total flight time exceeds maximum allowed time of one week.", -1});
    // The end stand is what is left of the week after the total. When the total is over a week,
    // end is negative and neither end rule applies.
    const TimeValue end = kSecondsPerWeek - total;
    const int32_t last = static_cast<int32_t>(n) - 1;
    if (taTime != kOff && end >= 0 && end < TimeValue{taTime} * 60)
        out.push_back({"Warning! Stand time is less than " + CountText(taTime, "minute", "minutes") +
                           " for end of flight.",
                       last});
    else if (maxTaTime != kOff && end > TimeValue{maxTaTime} * 3600)
        out.push_back({"Warning! Stand time is greater than " + CountText(maxTaTime, "hour", "hours") +
                           " for end of flight.",
                       last});
    return out;
}

std::vector<tEditWarning> HourlyWarnings(const tFlight& flight, int32_t hours, int32_t taTime, int32_t maxTaTime) {
    std::vector<tEditWarning> out;
    const size_t n = flight.Legs.size();
    std::vector<std::optional<TimeValue>> dep(n), arr(n);
    for (size_t i = 0; i < n; ++i) {
        dep[i] = modFlightSim::ParseTime(flight.Legs[i].DepartureTime);
        arr[i] = modFlightSim::ParseTime(flight.Legs[i].ArrivalTime);
    }
    TimeValue total = 0;
    for (size_t i = 0; i < n; ++i) {
        if (i > 0 && arr[i - 1] && dep[i]) {
            TimeValue departure = *dep[i];
            // For example, an arrival at 23:00 and a departure at 01:00 become 23:00 and 25:00, a
            // stand of 2 hours.
            if (departure < *arr[i - 1]) departure += kSecondsPerDay;
            const TimeValue stand = departure - *arr[i - 1];
            total += stand;
            if (auto w = StandWarning(stand, false, taTime, maxTaTime, "leg number " + LegText(i), "."))
                out.push_back({*w, static_cast<int32_t>(i)});
        }
        if (dep[i] && arr[i]) {
            TimeValue arrival = *arr[i];
            if (arrival < *dep[i]) arrival += kSecondsPerDay;
            total += arrival - *dep[i];
        }
    }
    // periodHours comes from PeriodHours; only hourly flights reach this point, so the -1 that
    // weekly periods give is never used here.
    const TimeValue period = TimeValue{hours} * 3600;
    if (total >= period)
        out.push_back({"Warning! Total flight time exceeds maximum allowed time of " +
                           CountText(hours, "hour", "hours") + ".",
                       -1});
    if (n > 0 && arr[n - 1] && dep[0]) {
        // The last arrival is taken one day on, and the first departure of the next cycle one
        // period on; the departure moves a further day if it is still earlier. For example, a
        // 24-hour period, a first departure at 08:00 and a last arrival at 20:00 give 44h and 32h,
        // then 56h, an end stand of 12 hours.
        const TimeValue arrival = *arr[n - 1] + kSecondsPerDay;
        TimeValue departure = *dep[0] + period;
        if (departure < arrival) departure += kSecondsPerDay;
        const TimeValue end = departure > arrival ? departure - arrival : arrival - departure;
        // The text of the longer end-of-flight stand time carries no full stop.
        if (auto w = StandWarning(end, false, taTime, maxTaTime, "end of flight", ""))
            out.push_back({*w, static_cast<int32_t>(n) - 1});
    }
    return out;
}

}  // namespace

// Weekly periods give -1. A Periods item matched without regard to case gives its hours, or 0 when
// they cannot be read, and any other period gives 0.
int32_t PeriodHours(std::string_view period) {
    if (modFlightSim::IsWeekly(period)) return -1;
    for (const char* item : Periods)
        if (EqualsNoCase(period, item)) return modFlightSim::ReadPeriodHours(item).value_or(0);
    return 0;
}

std::vector<tEditWarning> FlightTimeWarnings(const tFlight& flight, int32_t periodHours, int32_t taTime,
                                             int32_t maxTaTime) {
    if (modFlightSim::IsWeekly(flight.Period)) return WeeklyWarnings(flight, taTime, maxTaTime);
    return HourlyWarnings(flight, periodHours, taTime, maxTaTime);
}

}  // namespace modFlightEdit
