#pragma once
// Plan aircraft ids to what belongs to them (an installed aircraft), for the
// look-ups that find a flight's aircraft without regard to case. A flight
// whose id is written exactly as a plan aircraft's gets that aircraft, even
// when a hand-edited file holds another id that differs only in case
// ("ac#1" and "AC#1"); any other spelling gets the first aircraft of its
// caseless key.

#include <string>
#include <string_view>
#include <unordered_map>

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
    const Value* Find(std::string_view id) const {
        if (const auto it = exact_.find(std::string(id)); it != exact_.end()) return &it->second;
        if (const auto it = caseless_.find(CaseKey(id)); it != caseless_.end()) return &it->second;
        return nullptr;
    }

private:
    std::unordered_map<std::string, Value> exact_;
    std::unordered_map<std::string, Value> caseless_;
};
