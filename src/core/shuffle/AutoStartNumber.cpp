#include "core/shuffle/AutoStartNumber.h"

#include <limits>

#include "core/model/PlanSet.h"

namespace modShuffleStart {

std::optional<int32_t> AutoStartNumber() {
    if (gPlanAircraft.empty()) return std::nullopt;
    // No id number lies beyond the largest whole number a file can hold.
    if (gMaxAircraftNumber == std::numeric_limits<int32_t>::max()) return gMaxAircraftNumber;
    return gMaxAircraftNumber + 1;
}

}  // namespace modShuffleStart
