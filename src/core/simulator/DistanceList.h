#pragma once
// The airport lists of the distance dialog and its result lines. With a plan
// set loaded the lists offer the plan's airports that the scenery knows, in the
// plan's order; otherwise every scenery airport in table order. Each entry
// carries its airport's position in gSceneryAirports.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct tSceneryAirport;
struct tPlanAirport;

namespace DistanceList {

// The positions the two lists show, in list order: with a plan set loaded, for
// each plan airport the first scenery airport of its code (looked up without
// regard to case; plan airports the scenery lacks are left out); otherwise every
// airport of gSceneryAirports in table order.
std::vector<int32_t> ListPositions(bool planLoaded, const std::vector<tPlanAirport>& planAirports);

// One entry's text: code + " - " + name + " (" + city + "/" + country + ")".
std::string EntryText(const tSceneryAirport& airport);

// One result line: from + " - > " + to + " = " + distance + "nm" + CR LF.
std::string ResultLine(std::string_view fromCode, std::string_view toCode, int32_t distance);

// The result line for two listed airports (positions in gSceneryAirports), with
// the distance from modMath::GetAirportDistance; empty when a position is not
// in the table.
std::string DistanceLine(int32_t fromPosition, int32_t toPosition);

}  // namespace DistanceList
