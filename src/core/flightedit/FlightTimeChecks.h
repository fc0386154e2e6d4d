#pragma once
// The flight editor's checks of one flight's times on OK: the ground time
// between legs against the turn-around rules, the total time against the
// repeat period, and the ground time at the end of the flight before it
// repeats. Each finding is a warning; the editor asks about them in order.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/PlanSet.h"

namespace modFlightEdit {

// One warning of the OK checks: its text (without the closing question) and the
// leg whose row is shown when the user stops at it, -1 for none.
struct tEditWarning {
    std::string Text;
    int32_t Leg = -1;
    bool operator==(const tEditWarning&) const = default;
};

// The items of the period box: the repeat periods a flight may have.
inline constexpr const char* Periods[] = {"1Hr", "2Hr", "4Hr", "6Hr", "8Hr", "12Hr", "24Hr", "WEEK"};

// The item data of the period box for a period text (any case): the hours of
// an hourly item, read by modFlightSim::ReadPeriodHours ("1Hr" ... "24Hr"), -1
// for "WEEK", 0 for a text that is none of the items.
int32_t PeriodHours(std::string_view period);

// The warnings of the time checks, in the order they are asked. `periodHours`
// is the hours of an hourly period; weekly flights ("WEEK", any case) ignore it.
// `taTime` (minutes) and `maxTaTime` (hours) are the turn-around rules, 999999
// meaning off. A time that cannot be read leaves out the steps that need it.
std::vector<tEditWarning> FlightTimeWarnings(const tFlight& flight, int32_t periodHours, int32_t taTime,
                                             int32_t maxTaTime);

}  // namespace modFlightEdit
