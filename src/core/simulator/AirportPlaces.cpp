#include "core/simulator/AirportPlaces.h"

#include "core/model/PlanSet.h"
#include "core/simulator/AirportDistance.h"

namespace modMath {

AirportPlaces::AirportPlaces() {
    positions_.reserve(gPlanAirports.size());
    for (const tPlanAirport& a : gPlanAirports) positions_.push_back(PreparePosition(a.Latitude, a.Longitude));
}

int32_t AirportPlaces::Find(std::string_view code) {
    if (const auto it = byCode_.find(code); it != byCode_.end()) return it->second;
    int32_t airport = PlanAirportIndexOf(code);
    if (airport < 0 || static_cast<size_t>(airport) >= positions_.size()) airport = -1;
    byCode_.emplace(std::string(code), airport);
    return airport;
}

const tGeoPosition* AirportPlaces::PositionOf(int32_t airport) const {
    if (airport < 0 || static_cast<size_t>(airport) >= positions_.size()) return nullptr;
    const tGeoPosition& p = positions_[static_cast<size_t>(airport)];
    return p.Ok ? &p : nullptr;
}

void AirportPlaces::Measure(const End& from, const End& to, int32_t& distance, int32_t* course) const {
    distance = 0;
    if (course) *course = 0;
    if (from.Code == to.Code) return;  // spelled alike: no look-up at all
    const tGeoPosition* a = PositionOf(from.Airport);
    const tGeoPosition* b = PositionOf(to.Airport);
    if (!a || !b) {
        distance = -1;
        if (course) *course = -1;
    } else if (course) {
        GetDistanceAndCourse(*a, *b, distance, *course);
    } else {
        distance = GetDistance(*a, *b);
    }
    // The course always comes from the plan airports; the distance, while no
    // plan set is loaded, from the scenery.
    if (!gPlanLoaded) distance = GetAirportDistance(from.Code, to.Code);
}

}  // namespace modMath
