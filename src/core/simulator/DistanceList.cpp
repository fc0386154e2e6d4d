/*
 * Builds the distance dialog's lists as positions into gSceneryAirports and formats their entry
 * and result lines. DistanceLine checks both positions first, then copies the two codes before
 * asking modMath::GetAirportDistance for the distance.
 */
#include "core/simulator/DistanceList.h"

#include "core/model/GeoMath.h"
#include "core/model/PlanSet.h"
#include "core/simulator/AirportDistance.h"
#include "core/simulator/SceneryAirports.h"
#include "core/util/Numbers.h"
#include "core/util/Text.h"

namespace DistanceList {

std::vector<int32_t> ListPositions(bool planLoaded, const std::vector<tPlanAirport>& planAirports) {
    std::vector<int32_t> positions;
    // An empty scenery table gives an empty list even when a plan is loaded.
    if (gSceneryAirportCount <= 0) return positions;
    if (planLoaded) {
        positions.reserve(planAirports.size());
        for (const tPlanAirport& entry : planAirports) {
            // A code the plan holds twice yields its position twice.
            const int32_t found = modAFDBGL::FindSceneryAirportNoCase(entry.Icao);
            if (found >= 0) positions.push_back(found);
        }
    } else {
        positions.reserve(gSceneryAirports.size());
        for (size_t i = 0; i < gSceneryAirports.size(); ++i) positions.push_back(static_cast<int32_t>(i));
    }
    return positions;
}

std::string EntryText(const tSceneryAirport& airport) {
    return airport.Icao + " - " + airport.Name + " (" + airport.City + "/" + airport.Country + ")";
}

std::string ResultLine(std::string_view fromCode, std::string_view toCode, int32_t distance) {
    std::string line;
    // The fixed text takes 12 characters (" - > ", " = ", "nm\r\n") and an int32 at most 11 digits
    // and sign, so 24 covers it.
    line.reserve(fromCode.size() + toCode.size() + 24);
    line.append(fromCode).append(" - > ").append(toCode).append(" = ").append(IntText(distance)).append("nm\r\n");
    return line;
}

std::string DistanceLine(int32_t fromPosition, int32_t toPosition) {
    const auto valid = [](int32_t position) {
        return position >= 0 && static_cast<size_t>(position) < gSceneryAirports.size();
    };
    // A position outside the table returns an empty line without any distance look-up.
    if (!valid(fromPosition) || !valid(toPosition)) return {};
    // Copies: the distance look-up may load the scenery table.
    const std::string from = gSceneryAirports[static_cast<size_t>(fromPosition)].Icao;
    const std::string to = gSceneryAirports[static_cast<size_t>(toPosition)].Icao;
    return ResultLine(from, to, modMath::GetAirportDistance(from, to));
}

}  // namespace DistanceList
