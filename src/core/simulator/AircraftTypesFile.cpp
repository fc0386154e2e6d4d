#include "core/simulator/AircraftTypesFile.h"

#include <unordered_map>

#include "core/simulator/FSAircraft.h"
#include "core/util/Files.h"
#include "core/util/Text.h"

namespace modFlightSim {

std::string ComposeAircraftTypes(const std::vector<const tFSAircraft*>& records) {
    std::string out;
    std::unordered_map<std::string, int32_t> repeats;  // folded id -> repeats so far
    for (const tFSAircraft* a : records) {
        std::string id = a->AtcModel.empty() ? a->AtcType : a->AtcModel;
        if (!a->Texture.empty()) id += "." + a->Texture;
        auto [it, added] = repeats.try_emplace(CaseKey(id), 0);
        if (!added) {
            id += '#';
            id += std::to_string(++it->second);
        }
        const auto n = [](int32_t v) { return std::to_string(v); };
        out += id + "," + a->Title + "," + n(a->CruiseSpeed) + "," + n(a->MinFlightLevel) + "," +
               n(a->MaxFlightLevel) + "," + n(a->MinRange) + "," + n(a->MaxRange) + "," + n(a->RunwayLength) +
               "," + a->RunwayTypes + "," + n(a->MinParkingRadius) + "," + a->ParkingTypes + "," +
               n(a->IfrPercent) + "\r\n";
    }
    return out;
}

bool WriteAircraftTypesFile(const std::filesystem::path& path, const std::vector<const tFSAircraft*>& records,
                            std::string* error) {
    return WriteFileAtomic(path, ComposeAircraftTypes(records), error);
}

}  // namespace modFlightSim
