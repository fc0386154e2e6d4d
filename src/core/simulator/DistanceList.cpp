#include "core/simulator/DistanceList.h"

#include "core/model/GeoMath.h"
#include "core/model/PlanSet.h"
#include "core/simulator/SceneryAirports.h"
#include "core/util/Numbers.h"
#include "core/util/Text.h"

namespace DistanceList {

void CodeIndex::Build(const std::vector<tSceneryAirport>& airports) {
    positions_.clear();
    positions_.reserve(airports.size());
    for (size_t i = 0; i < airports.size(); ++i) positions_.emplace(CaseKey(airports[i].Icao), static_cast<int32_t>(i));
}

int32_t CodeIndex::Find(std::string_view code) const {
    const auto it = positions_.find(CaseKey(code));
    return it == positions_.end() ? -1 : it->second;
}

std::vector<int32_t> ListPositions(const std::vector<tSceneryAirport>& airports, const CodeIndex& index,
                                   bool planLoaded, const std::vector<tPlanAirport>& planAirports) {
    std::vector<int32_t> positions;
    if (planLoaded) {
        positions.reserve(planAirports.size());
        for (const tPlanAirport& entry : planAirports) {
            const int32_t found = index.Find(entry.Icao);
            if (found >= 0) positions.push_back(found);
        }
    } else {
        positions.reserve(airports.size());
        for (size_t i = 0; i < airports.size(); ++i) positions.push_back(static_cast<int32_t>(i));
    }
    return positions;
}

std::string EntryText(const tSceneryAirport& airport) {
    return airport.Icao + " - " + airport.Name + " (" + airport.City + "/" + airport.Country + ")";
}

std::string ResultLine(std::string_view fromCode, std::string_view toCode, int32_t distance) {
    std::string line;
    line.reserve(fromCode.size() + toCode.size() + 24);
    line.append(fromCode).append(" - > ").append(toCode).append(" = ").append(IntText(distance)).append("nm\r\n");
    return line;
}

std::string DistanceLine(int32_t fromPosition, int32_t toPosition) {
    const auto valid = [](int32_t position) {
        return position >= 0 && static_cast<size_t>(position) < gSceneryAirports.size();
    };
    if (!valid(fromPosition) || !valid(toPosition)) return {};
    // Copies: the distance look-up may load the scenery table.
    const std::string from = gSceneryAirports[static_cast<size_t>(fromPosition)].Icao;
    const std::string to = gSceneryAirports[static_cast<size_t>(toPosition)].Icao;
    return ResultLine(from, to, modMath::GetAirportDistance(from, to));
}

}  // namespace DistanceList
