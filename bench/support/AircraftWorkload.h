#pragma once
// A generated simulator install for the benchmarks of the installed aircraft:
// aircraft folders with several variations each, a model folder per aircraft
// (format-3 model) and an .air file with its type record.

#include <filesystem>

namespace AircraftWorkload {

// Writes <install>/Aircraft with aircraftCount folders of `variations` variations.
void BuildInstall(const std::filesystem::path& install, int aircraftCount, int variations);

}  // namespace AircraftWorkload
