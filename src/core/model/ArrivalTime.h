#pragma once
// The arrival time of a leg without a fixed arrival: departure, plus the flight
// time at cruise speed over the great-circle distance, plus 15 minutes.

#include <cstdint>
#include <string>
#include <string_view>

#include "core/model/TimeZones.h"

namespace modMath {

// departure + 15 minutes + distance / speed hours (in whole minutes, halves to
// even). A distance or speed below 1 adds the 15 minutes alone.
modFlightSim::TimeValue GetArrivalTime(modFlightSim::TimeValue departure, int32_t distance, int32_t speed);

}  // namespace modMath

namespace modFlightSim {

// The arrival text of a leg from `from` to `to` leaving at `departure`
// ("HH:MM:SS", or "d/HH:MM:SS" when the period is "WEEK", any case). The speed
// is the CruiseSpeed of gPlanAircraft[planAircraftIndex] when that index is in
// the table, else `speed`. A weekly arrival after midnight moves to the next
// day (6 to 0). The departure text comes back unchanged when the speed argument
// is used and below 1, or when the departure is not a time (weekly: no "/", a
// day that is not a number, or a time part that is not a time).
std::string CalcArrivalTime(std::string_view from, std::string_view to, std::string_view departure,
                            std::string_view period, int32_t planAircraftIndex, int32_t speed);

// The same for a leg whose distance is known, at the given speed (no plan
// aircraft): what CalcArrivalTime gives for that distance and speed.
std::string CalcArrivalTimeOver(int32_t distance, std::string_view departure, std::string_view period,
                                int32_t speed);

}  // namespace modFlightSim
