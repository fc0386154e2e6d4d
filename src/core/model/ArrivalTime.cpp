#include "core/model/ArrivalTime.h"

#include "core/model/PlanSet.h"
#include "core/model/WeekTime.h"
#include "core/util/Numbers.h"
#include "core/util/Text.h"

namespace modMath {

modFlightSim::TimeValue GetArrivalTime(modFlightSim::TimeValue departure, int32_t distance, int32_t speed) {
    // Taxi, climb and approach: always added.
    modFlightSim::TimeValue arrival = departure + 15 * 60;
    if (distance >= 1 && speed >= 1) {
        const int32_t minutes = RoundHalfEven(static_cast<double>(distance) / speed * 60);
        arrival += modFlightSim::TimeValue{minutes} * 60;
    }
    return arrival;
}

}  // namespace modMath

namespace modFlightSim {

std::string ArrivalAfter(std::string_view departure, std::string_view period, int32_t speed,
                         const std::function<int32_t()>& distance) {
    if (IsWeekly(period)) {
        // A weekly departure without a day of the week (no "/", a day outside
        // 0 to 6) cannot be read: it is returned as it is, never carried on.
        const std::optional<tWeekTime> start = ReadWeekTime(departure);
        if (!start) return std::string(departure);
        const TimeValue arrival = modMath::GetArrivalTime(start->Time, distance(), speed);
        // Only the time of day counts: a later time of day is the same day,
        // an earlier one the next (a flight of a day or more wraps).
        const bool sameDay = start->Time % kSecondsPerDay <= arrival % kSecondsPerDay;
        return WeekTimeText(sameDay ? start->Day : start->Day + 1, arrival);
    }

    const auto time = ParseTime(departure);
    if (!time) return std::string(departure);
    return FormatTime(modMath::GetArrivalTime(*time, distance(), speed));
}

std::string CalcArrivalTimeOver(int32_t distance, std::string_view departure, std::string_view period,
                                int32_t speed) {
    if (speed < 1) return std::string(departure);
    return ArrivalAfter(departure, period, speed, [distance] { return distance; });
}

void StoreComputedArrival(tLeg& leg, std::string computed, std::string_view period) {
    const bool readable = IsWeekly(period) ? ReadWeekTime(computed).has_value() : ParseTime(computed).has_value();
    if (readable) leg.ArrivalTime = std::move(computed);
}

}  // namespace modFlightSim
