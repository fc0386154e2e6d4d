#pragma once
// The one rule by which an aircraft id finds its plan aircraft (and what
// belongs to it: an installed aircraft, a class, a new id in a merge). Every
// look-up of a flight's aircraft goes through this index. A flight whose id is
// written exactly as a plan aircraft's gets that aircraft, even when a
// hand-edited file holds another id that differs only in case ("ac#1" and
// "AC#1"); any other spelling gets the first aircraft of its caseless key.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/model/PlanSet.h"
#include "core/util/Text.h"

template <class Value>
class PlanAircraftIndex {
public:
    void Reserve(size_t n) {
        exact_.reserve(n);
        caseless_.reserve(n);
    }
    // The first value of an id (and of its caseless key) is kept.
    void Add(std::string_view id, Value value) {
        exact_.try_emplace(std::string(id), value);
        caseless_.try_emplace(CaseKey(id), value);
    }
    // The value points into the index: an index that is about to go (a
    // temporary) cannot be asked.
    const Value* Find(std::string_view id) const& {
        if (const auto it = exact_.find(id); it != exact_.end()) return &it->second;
        if (const auto it = caseless_.find(CaseKey(id)); it != caseless_.end()) return &it->second;
        return nullptr;
    }
    const Value* Find(std::string_view id) const&& = delete;
    void Clear() {
        exact_.clear();
        caseless_.clear();
    }

private:
    // Looks texts up without copying them into a std::string first.
    struct TextHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
    };
    std::unordered_map<std::string, Value, TextHash, std::equal_to<>> exact_;
    std::unordered_map<std::string, Value> caseless_;
};

// The plan aircraft of each id: its position in planAircraft.
inline PlanAircraftIndex<int32_t> IndexPlanAircraft(const std::vector<tPlanAircraft>& planAircraft) {
    PlanAircraftIndex<int32_t> index;
    index.Reserve(planAircraft.size());
    for (size_t i = 0; i < planAircraft.size(); ++i) index.Add(planAircraft[i].AircraftId, static_cast<int32_t>(i));
    return index;
}

// The id of the plan aircraft that a flight's id finds (as the aircraft list
// writes it), or the flight's own id when it finds none. Flights with the same
// such id fly the same aircraft. `index` is IndexPlanAircraft(planAircraft).
inline std::string_view FlownAircraftId(const PlanAircraftIndex<int32_t>& index,
                                        const std::vector<tPlanAircraft>& planAircraft, std::string_view flightId) {
    const int32_t* at = index.Find(flightId);
    return at ? std::string_view(planAircraft[static_cast<size_t>(*at)].AircraftId) : flightId;
}
