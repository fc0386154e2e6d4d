#pragma once
// The flight-level rule rows of KLOD_FL.CFG: for a band of leg distances and
// courses, the band of cruise levels and their step.

#include <cstdint>
#include <vector>

struct tFLRule {
    int32_t MinDistance = 0;  // nautical miles, inclusive
    int32_t MaxDistance = 0;  // inclusive
    int32_t MinCourse = 0;    // degrees, inclusive
    int32_t MaxCourse = 0;    // inclusive
    int32_t MinLevel = 0;     // hundreds of feet
    int32_t MaxLevel = 0;
    int32_t LevelStep = 0;  // spacing of the levels above MinLevel; 0 = no steps
    bool operator==(const tFLRule&) const = default;
};

// The rows in file order; the count is its size.
extern std::vector<tFLRule> gFLRules;

namespace modConfig {

// Reads KLOD_FL.CFG from the program folder into gFLRules. The table is
// emptied first; false after a message (file missing or unreadable, a row
// without exactly seven fields; the rows before it stay).
bool LoadFlightLevelCfg();

}  // namespace modConfig
