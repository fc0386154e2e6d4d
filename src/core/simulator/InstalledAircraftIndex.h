#pragma once
// The installed aircraft a flight flies. The flight's AircraftId finds its plan
// aircraft among all plan aircraft, by the one rule of PlanAircraftIndex (the
// id as written first, else without regard to case; the first aircraft of an
// id); that plan aircraft's title then finds the installed aircraft (the first
// of its title, case ignored). A flight whose plan aircraft has no installed
// aircraft has none, even when another plan aircraft of its id in another case
// ("AC#1" beside "ac#1") is installed: it is not given that one.

#include <cstdint>
#include <string_view>
#include <vector>

#include "core/model/PlanAircraftIndex.h"
#include "core/model/PlanSet.h"

struct tFSAircraft;

class InstalledAircraftIndex {
public:
    InstalledAircraftIndex() = default;
    // Positions in the two tables: the index lives while neither changes.
    InstalledAircraftIndex(const std::vector<tPlanAircraft>& planAircraft, const std::vector<tFSAircraft>& installed);

    // The position in the installed table of the aircraft a flight of this
    // id flies, or -1 (no plan aircraft of the id, or one not installed).
    int32_t InstalledIndexOf(std::string_view aircraftId) const {
        const Entry* e = byId_.Find(aircraftId);
        return e ? e->Installed : -1;
    }
    // The position of the plan aircraft the id finds, or -1.
    int32_t PlanIndexOf(std::string_view aircraftId) const {
        const Entry* e = byId_.Find(aircraftId);
        return e ? e->Plan : -1;
    }

private:
    struct Entry {
        int32_t Plan = -1;
        int32_t Installed = -1;
    };
    PlanAircraftIndex<Entry> byId_;
};
