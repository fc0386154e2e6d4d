/*
 * Resolves plan airport codes to indices in gPlanAirports, remembering every spelling looked up,
 * and measures leg distances and courses from positions prepared once at construction. Short codes
 * that pack into a key go into an open-addressing table (slots_), longer ones into byLongCode_;
 * both keep failed look-ups (-1) too. Measure handles one leg; MeasureFlight resolves a flight's
 * distinct destinations, measures each distinct pair of placed airports in one batched call and
 * spreads the results over the legs. Indices from PlanAirportIndexOf are checked against the
 * positions taken at construction.
 */
#include "core/simulator/AirportPlaces.h"

#include <algorithm>
#include <climits>

#include "core/model/PlanSet.h"
#include "core/simulator/AirportDistance.h"

namespace modMath {

AirportPlaces::AirportPlaces() {
    positions_.reserve(gPlanAirports.size());
    for (const tPlanAirport& a : gPlanAirports) positions_.push_back(PreparePosition(a.Latitude, a.Longitude));
}

// Pack reports whether the code fits the key; Code views the ShortText's own text, so the Spelling
// is valid only while that text lives.
AirportPlaces::Spelling AirportPlaces::SpellingOf(const ShortText& code) noexcept {
    Spelling s;
    s.IsPacked = code.Pack(s.Key);
    s.Code = code.view();
    return s;
}

int32_t AirportPlaces::Find(std::string_view code) {
    Spelling s;
    s.IsPacked = ShortText::Pack(code, s.Key);
    s.Code = code;
    return Find(s);
}

int32_t AirportPlaces::Find(const Spelling& code) {
    const auto lookUp = [&] {
        const int32_t airport = PlanAirportIndexOf(code.Code);
        // An index beyond the positions taken at construction counts as not found.
        return airport < 0 || static_cast<size_t>(airport) >= positions_.size() ? -1 : airport;
    };
    if (!code.IsPacked) {
        if (const auto it = byLongCode_.find(code.Code); it != byLongCode_.end()) return it->second;
        // The result, -1 included, is cached, so a later Find of the same spelling does no
        // look-up.
        return byLongCode_.emplace(std::string(code.Code), lookUp()).first->second;
    }
    // Linear probing from the hashed slot, wrapping through the mask (sizes are 64 doubled, so
    // powers of two); it stops at a free slot or the matching key, and it always finds one because
    // the table is kept at most half full.
    const auto slotOf = [](const std::vector<Slot>& slots, uint64_t lo, uint32_t hi) {
        uint64_t h = (lo ^ (uint64_t{hi} * 0x9E3779B97F4A7C15ull)) * 0xFF51AFD7ED558CCDull;
        h ^= h >> 29;
        const size_t mask = slots.size() - 1;
        size_t at = static_cast<size_t>(h) & mask;
        while (slots[at].Airport != kFree && !(slots[at].Lo == lo && slots[at].Hi == hi)) at = (at + 1) & mask;
        return at;
    };
    const uint64_t lo = code.Key.Lo;
    const uint32_t hi = code.Key.Hi;
    if (!slots_.empty()) {
        const Slot& slot = slots_[slotOf(slots_, lo, hi)];
        if (slot.Airport != kFree) return slot.Airport;
    }
    // A new spelling: keep the table at most half full.
    if (2 * (slotsUsed_ + 1) > slots_.size()) {
        std::vector<Slot> grown(std::max<size_t>(64, 2 * slots_.size()));
        for (const Slot& s : slots_)
            if (s.Airport != kFree) grown[slotOf(grown, s.Lo, s.Hi)] = s;
        slots_ = std::move(grown);
    }
    Slot& slot = slots_[slotOf(slots_, lo, hi)];
    slot = {lo, hi, lookUp()};
    ++slotsUsed_;
    return slot.Airport;
}

const tGeoPosition* AirportPlaces::PositionOf(int32_t airport) const {
    if (airport < 0 || static_cast<size_t>(airport) >= positions_.size()) return nullptr;
    const tGeoPosition& p = positions_[static_cast<size_t>(airport)];
    return p.Ok ? &p : nullptr;
}

void AirportPlaces::Measure(const End& from, const End& to, int32_t& distance, int32_t* course) const {
    distance = 0;
    if (course) *course = 0;
    // Equal spellings give distance 0 and course 0; an end without a placed position gives -1 for
    // both.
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
    // Leg j departs from the destination of leg j-1, and leg 0 from the last leg's destination,
    // closing the circle.
    const size_t n = flight.Legs.size();
    distance.assign(n, 0);
    if (course) course->assign(n, 0);
    flightCodes_.clear();
    flightSpellings_.clear();
    legCode_.clear();
    bool kept = true;
    for (const tLeg& leg : flight.Legs) {
        const Spelling code = SpellingOf(leg.Destination);
        size_t k = 0;
        while (k < flightSpellings_.size() && !(flightSpellings_[k] == code)) ++k;
        if (k == flightCodes_.size()) {
            // A seventeenth distinct spelling abandons the shared path; every leg is then measured
            // separately.
            if (k == kKept) {
                kept = false;
                break;
            }
            flightCodes_.push_back({code.Code, Find(code)});
            flightSpellings_.push_back(code);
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
    // INT32_MIN marks a pair not yet met; with at most 16 codes, d*d is at most 256, so a pair
    // index fits in uint16_t.
    memoDistance_.assign(d * d, INT32_MIN);
    if (course) memoCourse_.assign(d * d, 0);
    // Each distinct leg once: those between two placed airports are measured
    // together below, the others (codes spelled alike, an airport not placed)
    // as Measure gives them.
    fromPositions_.clear();
    toPositions_.clear();
    measuredPairs_.clear();
    for (size_t j = 0; j < n; ++j) {
        const size_t from = legCode_[j == 0 ? n - 1 : j - 1], to = legCode_[j];
        const size_t pair = from * d + to;
        if (memoDistance_[pair] != INT32_MIN) continue;
        const tGeoPosition* a = PositionOf(flightCodes_[from].Airport);
        const tGeoPosition* b = PositionOf(flightCodes_[to].Airport);
        if (a && b && flightCodes_[from].Code != flightCodes_[to].Code) {
            // The placeholder marks the pair as met, so a repeated leg is not queued twice.
            memoDistance_[pair] = 0;  // measured below
            fromPositions_.push_back(a);
            toPositions_.push_back(b);
            measuredPairs_.push_back(static_cast<uint16_t>(pair));
        } else {
            Measure(flightCodes_[from], flightCodes_[to], memoDistance_[pair], course ? &memoCourse_[pair] : nullptr);
        }
    }
    const size_t m = measuredPairs_.size();
    measuredDistance_.resize(m);
    measuredCourse_.resize(m);
    GetDistancesAndCourses(fromPositions_.data(), toPositions_.data(), m, measuredDistance_.data(),
                           course ? measuredCourse_.data() : nullptr);
    for (size_t k = 0; k < m; ++k) {
        const size_t pair = measuredPairs_[k];
        memoDistance_[pair] = measuredDistance_[k];
        if (course) memoCourse_[pair] = measuredCourse_[k];
        // The distance, while no plan set is loaded, from the scenery (as Measure takes it).
        if (!gPlanLoaded)
            memoDistance_[pair] = GetAirportDistance(flightCodes_[pair / d].Code, flightCodes_[pair % d].Code);
    }
    for (size_t j = 0; j < n; ++j) {
        // Legs that repeat a pair read one measurement: destinations B, A, B, A give legs A-B,
        // B-A, A-B, B-A, two pairs measured once each.
        const size_t pair = legCode_[j == 0 ? n - 1 : j - 1] * d + legCode_[j];
        distance[j] = memoDistance_[pair];
        if (course) (*course)[j] = memoCourse_[pair];
    }
}

}  // namespace modMath
