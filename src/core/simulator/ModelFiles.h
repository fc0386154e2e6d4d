#pragma once
// The two values the program takes from an aircraft's binary files: the model
// radius from the .mdl file named by the model folder's model.cfg, and the
// flight-dynamics type from the .air file. Every read is bounds-checked: a
// short, truncated or looping file ends with the "not read" values (format 0,
// radius -1, type -1), never with a crash or a hang.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

struct tFSAircraft;

namespace modFlightSim {

// Fills modelFormat (0 to 3), radius (metres) and modelPath of a variation.
// With modelFolder empty the model folder is derived from the "model" key of
// the section in "<folder>/aircraft.cfg" ("model" when empty, else "model."
// and the value); otherwise modelFolder is the model folder. A model folder
// or model file whose name would leave the aircraft folder counts as missing.
void ReadModelInfo(const std::filesystem::path& folder, const std::string& section, int32_t& modelFormat,
                   int32_t& radius, std::filesystem::path& modelPath, const std::filesystem::path& modelFolder);

// Fills AirPath and AirType of a record from its Sim name: the file
// "<folder>/<Sim>.air". An empty Sim, or one that would leave the aircraft
// folder, names no file: AirPath empty, AirType -1.
void ReadAirFileInfo(const std::filesystem::path& folder, tFSAircraft& record);

// What a model folder yields; cached per model folder by the scan.
struct tModelInfo {
    int32_t ModelFormat = 0;
    int32_t Radius = -1;
    std::filesystem::path ModelPath;
};

// The model folder of a variation: "model" when the key is empty, else "model."
// and the key's value, found below the aircraft folder without regard to case.
// Nothing when it does not exist or its name would leave the aircraft folder.
std::optional<std::filesystem::path> FindModelFolder(const std::filesystem::path& folder, std::string_view modelKey);

// Reads model.cfg of a model folder and the header of the model file it names.
tModelInfo ReadModelFolder(const std::filesystem::path& modelFolder);

// Bytes of a model file from its start (at least the first 4618 when the file
// has them): sets the format and radius it recognises, else leaves 0 and -1.
void ParseModelHeader(std::string_view bytes, int32_t& modelFormat, int32_t& radius);
// How many bytes of a model file ParseModelHeader needs at most.
constexpr size_t kModelHeaderBytes = 4618;

// The flight-dynamics type of an .air file's bytes: the first 32-bit value of
// the data of record 261, or -1 when the chain holds none or breaks off.
int32_t ParseAirType(std::string_view bytes);

}  // namespace modFlightSim
