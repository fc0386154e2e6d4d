#pragma once
// Generated simulator installs for the installed-aircraft tests: aircraft.cfg
// texts, and model and flight-dynamics files built byte by byte.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "core/shell/SettingsStore.h"

namespace AircraftFixtures {

// Four bytes of a little-endian 32-bit value.
std::string Le32(int32_t value);

// A model file whose first four bytes spell "RIFF" (or the given spelling) and
// whose radius lies at offset 28; `size` bytes long (at least 4).
std::string RiffModel(int32_t radius, size_t size = 64, std::string_view magic = "RIFF");
// A plain model file of `size` bytes with the marker 76 00 3A 00 84 FF at 4268
// (format 2) or 4612 (format 3) and the radius just before it.
std::string MarkedModel(int32_t format, int32_t radius, size_t size);

// One record of a flight-dynamics chain: its id, the size its header declares
// and the data bytes that follow (which may disagree with the size).
struct AirRecord {
    int32_t Id = 0;
    int32_t Size = 0;
    std::string Data;
};
// A record whose size matches its data.
AirRecord Record(int32_t id, std::string data);
// The record of the flight-dynamics type (id 261) holding the type.
AirRecord TypeRecord(int32_t type);
std::string AirFile(const std::vector<AirRecord>& records);

// Writes a file with its folders.
void WriteFile(const std::filesystem::path& path, std::string_view bytes);

// Writes a model folder below an aircraft folder: <folderName>/model.cfg naming
// <normal> and <normal>.mdl holding the bytes.
void WriteModel(const std::filesystem::path& aircraftFolder, const std::string& folderName,
                const std::string& normal, std::string_view mdlBytes);

// The registry key of the simulator's install path for a mode (1 FS2002, 2 FS2004).
std::string InstallKey(int32_t fsVersion);
// Points the install path of a mode at a folder (the value as written, untrimmed).
void PointSimulatorAt(MemorySettingsStore& store, int32_t fsVersion, const std::string& value);

// Builds the awkward install below `install` (an Aircraft folder with the
// cases the scan must survive) and returns the install folder. Its contents:
//   "A Plain File"   a file where an aircraft folder is expected
//   "Empty Cfg"      an empty aircraft.cfg
//   "No Cfg"         a folder without aircraft.cfg
//   "Sample Jet"     "Aircraft.CFG" with fltsim.0, FLTSIM.1, FLTSIM.2 (no title) and
//                    FltSim.7; comments, quotes, cruise_speed=452.5, atc_model only in
//                    fltsim.0; model folder "MODEL" with "Model.CFG" and a lower-case
//                    "riff" model (radius 19); "model.heavy" missing; texture folders
//                    "TEXTURE" and "texture.red"; "samplejet.AIR" whose third record is
//                    the type (2); FltSim.7 names model, sim and texture outside its folder
//   "Prop Two"       format 2 model (4300 bytes, radius 11), .air with a negative size
//   "Prop Three"     format 3 model (5000 bytes, radius 23), an 8-byte .air
//   "Odd Model"      a model of no known layout, and a RIFF model cut at 20 bytes
//                    in its variation "model.cut"
std::filesystem::path BuildAwkwardInstall(const std::filesystem::path& install);

}  // namespace AircraftFixtures
