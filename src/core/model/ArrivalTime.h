#pragma once
// The arrival time of a leg without a fixed arrival: departure, plus the flight
// time at cruise speed over the great-circle distance, plus 15 minutes.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "core/model/TimeZones.h"

struct tLeg;

namespace modMath {

// departure + 15 minutes + distance / speed hours (in whole minutes, halves to
// even). A distance or speed below 1 adds the 15 minutes alone.
modFlightSim::TimeValue GetArrivalTime(modFlightSim::TimeValue departure, int32_t distance, int32_t speed);

}  // namespace modMath

namespace modFlightSim {

// The arrival text for a speed of at least 1 (the rules of CalcArrivalTime in
// core/simulator/AirportDistance); the distance is asked for only when the
// departure is a time.
std::string ArrivalAfter(std::string_view departure, std::string_view period, int32_t speed,
                         const std::function<int32_t()>& distance);

// The same for a leg whose distance is known, at the given speed (no plan
// aircraft): what CalcArrivalTime gives for that distance and speed.
std::string CalcArrivalTimeOver(int32_t distance, std::string_view departure, std::string_view period,
                                int32_t speed);

// Stores an arrival computed by CalcArrivalTime or CalcArrivalTimeOver in the
// leg. Both give the departure back unchanged where they compute nothing; a
// departure that is no time the period reads ("/08:00:00", "@08:00:00") is no
// arrival either, and written into the arrival field it could read as a fixed
// arrival or a touch and go: the leg then keeps the arrival it has.
void StoreComputedArrival(tLeg& leg, std::string computed, std::string_view period);

}  // namespace modFlightSim
