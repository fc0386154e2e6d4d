#pragma once
// The airport lists of the distance dialog and its result lines. With a plan
// set loaded the lists offer the plan's airports that the scenery knows, in the
// plan's order; otherwise every scenery airport in table order. Each entry
// carries its airport's position in gSceneryAirports.

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

struct tSceneryAirport;
struct tPlanAirport;

namespace DistanceList {

// Scenery airports by code without regard to case; the first airport of a code
// in table order keeps the key.
class CodeIndex {
public:
    void Build(const std::vector<tSceneryAirport>& airports);
    // Position of the code's airport, or -1.
    int32_t Find(std::string_view code) const;
    size_t Size() const { return positions_.size(); }
    void Clear() { positions_.clear(); }

private:
    std::unordered_map<std::string, int32_t> positions_;
};

// The positions the two lists show, in list order.
std::vector<int32_t> ListPositions(const std::vector<tSceneryAirport>& airports, const CodeIndex& index,
                                   bool planLoaded, const std::vector<tPlanAirport>& planAirports);

// One entry's text: code + " - " + name + " (" + city + "/" + country + ")".
std::string EntryText(const tSceneryAirport& airport);

// One result line: from + " - > " + to + " = " + distance + "nm" + CR LF.
std::string ResultLine(std::string_view fromCode, std::string_view toCode, int32_t distance);

// The result line for two listed airports (positions in gSceneryAirports), with
// the distance from modMath::GetAirportDistance; empty when a position is not
// in the table.
std::string DistanceLine(int32_t fromPosition, int32_t toPosition);

}  // namespace DistanceList
