#include "core/simulator/AirportDistance.h"

#include "core/model/ArrivalTime.h"
#include "core/model/GeoMath.h"
#include "core/model/PlanSet.h"
#include "core/shell/UserInterface.h"
#include "core/simulator/SceneryAirports.h"
#include "core/util/Numbers.h"

namespace modMath {

namespace {

PositionCache& SceneryPositions() {
    static PositionCache cache;
    return cache;
}

// Loads the scenery airport table when it is not loaded yet. A call that
// arrives through the events let through during the load finds the table still
// empty and gives up instead of starting a second load.
bool EnsureSceneryAirports() {
    static bool loading = false;
    if (gSceneryAirportCount != 0) return true;
    if (loading) return false;
    struct Guard {
        bool& flag;
        explicit Guard(bool& f) : flag(f) { flag = true; }
        ~Guard() { flag = false; }
    } guard(loading);
    {
        BusyScope busy(nullptr);
        UI().DoEvents();
        UI().ProgressStep("Getting Flight Simulator Scenery ...", 4, 1);
        UI().DoEvents();
        modAFDBGL::LoadAFDAirports(gSceneryAirports, gSceneryAirportCount);
    }
    UI().DoEvents();
    return gSceneryAirportCount != 0;
}

// The position of a scenery airport by exact code; latitude and longitude 0
// when the code is not in the table; not Ok when its texts cannot be read.
Position SceneryPosition(std::string_view code) {
    const int32_t index = modAFDBGL::FindSceneryAirport(code);
    if (index < 0 || static_cast<size_t>(index) >= gSceneryAirports.size()) return Position{true, 0, 0, 0, 0};
    return SceneryPositions().Get(gSceneryAirports, static_cast<size_t>(index));
}

}  // namespace

int32_t GetAirportDistance(std::string_view from, std::string_view to) {
    if (from == to) return 0;
    if (gPlanLoaded) return GetPlanAirportDistance(from, to);
    if (!EnsureSceneryAirports()) return -1;
    const Position a = SceneryPosition(from);
    if (!a.Ok) return -1;
    const Position b = SceneryPosition(to);
    if (!b.Ok) return -1;
    return DistanceBetween(a, b);
}

}  // namespace modMath

namespace modFlightSim {

std::string CalcArrivalTime(std::string_view from, std::string_view to, std::string_view departure,
                            std::string_view period, int32_t planAircraftIndex, int32_t speed) {
    if (planAircraftIndex >= 0 && static_cast<size_t>(planAircraftIndex) < gPlanAircraft.size()) {
        speed = TryParseInt32(gPlanAircraft[static_cast<size_t>(planAircraftIndex)].CruiseSpeed).value_or(0);
    } else if (speed < 1) {
        return std::string(departure);
    }
    return ArrivalAfter(departure, period, speed, [&] { return modMath::GetAirportDistance(from, to); });
}

}  // namespace modFlightSim
