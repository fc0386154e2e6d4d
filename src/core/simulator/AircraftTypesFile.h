#pragma once
// "New AircraftTypes.dat": one line per chosen installed aircraft with a type
// id made unique by a repeat counter, its title and its class values. The
// SHUFFLE tab and the installed-aircraft editor both write it, each from its
// own choice of aircraft; this is the one writer of its format.

#include <filesystem>
#include <string>
#include <vector>

struct tFSAircraft;

namespace modFlightSim {

// The file's name, in the program's own folder.
inline constexpr const char* kAircraftTypesFileName = "New AircraftTypes.dat";

// The lines of the file for these records, in the given order (each ended by
// CR LF): AtcModel (else AtcType), ".Texture" when there is one, "#n" for the
// n-th repeat of an id (ids compared without regard to case), then the title
// and the class values.
std::string ComposeAircraftTypes(const std::vector<const tFSAircraft*>& records);

// Writes the file atomically (an existing one is replaced). False, with the
// reason in error, when it could not be written; the old file then stays.
bool WriteAircraftTypesFile(const std::filesystem::path& path, const std::vector<const tFSAircraft*>& records,
                            std::string* error = nullptr);

}  // namespace modFlightSim
