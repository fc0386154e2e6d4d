#pragma once
// A generated simulator install for the benchmarks: aircraft folders, each with
// one aircraft.cfg of several variations and a model. Variation v of folder a
// has the title BenchAircraftTitle(a * variations + v + 1), so the first titles
// are the plan aircraft of a generated plan set.

#include <filesystem>

// Writes <install>/Aircraft/Bench<a>/... and returns the install folder.
std::filesystem::path GenerateAircraftInstall(const std::filesystem::path& install, int folders, int variations);
