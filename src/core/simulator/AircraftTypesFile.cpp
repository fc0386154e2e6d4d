/*
 * Builds the text of the aircraft types file, one comma-separated line per record in the given
 * order, and writes it in one piece through WriteFileAtomic.
 */
#include "core/simulator/AircraftTypesFile.h"

#include <unordered_map>

#include "core/simulator/FSAircraft.h"
#include "core/util/AtomicWrite.h"
#include "core/util/Text.h"

namespace modFlightSim {

std::string ComposeAircraftTypes(const std::vector<const tFSAircraft*>& records) {
    std::string out;
    // Keys are CaseKey of the id, so ids differing only in case count as repeats: "B737", "b737",
    // "B737" come out as "B737", "b737#1", "B737#2"; the suffix goes on the id as spelled.
    std::unordered_map<std::string, int32_t> repeats;  // folded id -> repeats so far
    const auto field = [&out](std::string_view text) {
        out += ',';
        out += text;
    };
    const auto number = [&field](int32_t value) { field(std::to_string(value)); };
    for (const tFSAircraft* a : records) {
        // The texture is appended before the repeat check, so one model with two textures gives
        // two distinct ids and no "#n".
        std::string id = a->AtcModel.empty() ? a->AtcType : a->AtcModel;
        if (!a->Texture.empty()) {
            id += '.';
            id += a->Texture;
        }
        auto [it, added] = repeats.try_emplace(CaseKey(id), 0);
        if (!added) {
            id += '#';
            id += std::to_string(++it->second);
        }
        out += id;
        field(a->Title);
        number(a->CruiseSpeed);
        number(a->MinFlightLevel);
        number(a->MaxFlightLevel);
        number(a->MinRange);
        number(a->MaxRange);
        number(a->RunwayLength);
        field(a->RunwayTypes);
        number(a->MinParkingRadius);
        field(a->ParkingTypes);
        number(a->IfrPercent);
        out += "\r\n";
    }
    return out;
}

bool WriteAircraftTypesFile(const std::filesystem::path& path, const std::vector<const tFSAircraft*>& records,
                            std::string* error) {
    return WriteFileAtomic(path, ComposeAircraftTypes(records), error);
}

}  // namespace modFlightSim
