#pragma once
// The distance between two airports wherever they are known: the plan airports
// while a plan set is loaded, else the airports of the installed scenery; and
// the arrival time of a leg over that distance. It joins the plan with the
// simulator, so it lives in the simulator layer, above the plan model.

#include <cstdint>
#include <string>
#include <string_view>

namespace modMath {

// Distance between two airports by code: 0 for two equal codes, -1 when an
// airport cannot be placed. While a plan set is loaded the plan airports are
// used; otherwise the scenery airports (loaded on first use), where a code that
// is not in the table stands at latitude 0, longitude 0.
int32_t GetAirportDistance(std::string_view from, std::string_view to);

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

}  // namespace modFlightSim
