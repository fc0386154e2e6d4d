#include "core/simulator/AirportPlaces.h"

#include <climits>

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

void AirportPlaces::MeasureFlight(const tFlight& flight, std::vector<int32_t>& distance, std::vector<int32_t>* course) {
    // Up to this many spellings per flight are told apart and their legs
    // remembered; a flight with more measures its further legs one by one.
    constexpr size_t kKept = 16;
    const size_t n = flight.Legs.size();
    distance.assign(n, 0);
    if (course) course->assign(n, 0);
    flightCodes_.clear();
    legCode_.clear();
    bool kept = true;
    for (const tLeg& leg : flight.Legs) {
        const std::string_view code = leg.Destination.view();
        size_t k = 0;
        while (k < flightCodes_.size() && flightCodes_[k].Code != code) ++k;
        if (k == flightCodes_.size()) {
            if (k == kKept) {
                kept = false;
                break;
            }
            flightCodes_.push_back({code, Find(code)});
        }
        legCode_.push_back(static_cast<uint8_t>(k));
    }
    if (!kept) {
        for (size_t j = 0; j < n; ++j) {
            const std::string_view from = DepartureOf(flight, j).view(), to = flight.Legs[j].Destination.view();
            Measure({from, Find(from)}, {to, Find(to)}, distance[j], course ? &(*course)[j] : nullptr);
        }
        return;
    }
    const size_t d = flightCodes_.size();
    memoDistance_.assign(d * d, INT32_MIN);
    if (course) memoCourse_.assign(d * d, 0);
    for (size_t j = 0; j < n; ++j) {
        const size_t from = legCode_[j == 0 ? n - 1 : j - 1], to = legCode_[j];
        const size_t pair = from * d + to;
        if (memoDistance_[pair] == INT32_MIN) {
            Measure(flightCodes_[from], flightCodes_[to], memoDistance_[pair], course ? &memoCourse_[pair] : nullptr);
        }
        distance[j] = memoDistance_[pair];
        if (course) (*course)[j] = memoCourse_[pair];
    }
}

}  // namespace modMath
