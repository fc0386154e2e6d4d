#include "core/simulator/InstalledAircraftIndex.h"

#include <string>
#include <unordered_map>

#include "core/simulator/FSAircraft.h"
#include "core/util/Text.h"

InstalledAircraftIndex::InstalledAircraftIndex(const std::vector<tPlanAircraft>& planAircraft,
                                               const std::vector<tFSAircraft>& installed) {
    // The first installed aircraft of each title.
    std::unordered_map<std::string, int32_t> byTitle;
    byTitle.reserve(installed.size());
    for (size_t i = 0; i < installed.size(); ++i)
        byTitle.try_emplace(CaseKey(installed[i].Title), static_cast<int32_t>(i));
    // Every plan aircraft, installed or not, so that an id finds its own.
    byId_.Reserve(planAircraft.size());
    for (size_t p = 0; p < planAircraft.size(); ++p) {
        const auto it = byTitle.find(CaseKey(planAircraft[p].Title));
        byId_.Add(planAircraft[p].AircraftId, Entry{static_cast<int32_t>(p), it == byTitle.end() ? -1 : it->second});
    }
}
