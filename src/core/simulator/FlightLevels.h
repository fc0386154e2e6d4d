#pragma once
// Choosing and checking the cruise level of a leg. The rows of gFLRules give,
// for a range of distances and courses, a band of levels with a step; the
// aircraft's own class limits narrow the band.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/FlightLevelRules.h"

struct tFSAircraft;

namespace modFlightSim {

// The allowed levels for one leg: Lo, Lo + Step, ... up to Hi, or Lo alone
// when Step is 0 or Hi is not above Lo. Found is false when no row matches.
struct tFLBand {
    bool Found = false;
    int32_t Lo = 0;
    int32_t Hi = 0;
    int32_t Step = 0;
};

// The band of the first row matching the distance (-1 for "VFR", exact) and
// the course, narrowed to the aircraft limits acMin and acMax (-1 = none). It
// ends on every rule set: a negative step counts as no step, and a second
// fall-back to a row at or above acMin (which could only repeat itself) ends
// with acMin as the lower bound.
tFLBand GetFlightLevelBand(const std::vector<tFLRule>& rules, std::string_view flightRules, int32_t distance,
                           int32_t course, int32_t acMin, int32_t acMax);

// A level with at least three digits ("095"), with "FL" in front when fl is set.
std::string FormatFlightLevel(int32_t level, bool fl);

// A level for a leg. With fl false a level to store ("240"), drawn at random
// on the band's grid from the program's generator; with fl true a text to show:
// the band "FL100-240 +020", or one level "FL140". "FL100"/"100" when no row
// matches. The limits come from gFSAircraft[aircraftIndex], or from `aircraft`
// when the index is -1; an index outside the table means no limits.
std::string GetFlightLevel(std::string_view flightRules, int32_t distance, int32_t course,
                           const tFSAircraft& aircraft, int32_t aircraftIndex, bool fl);

// True when `level` lies on the band's grid. Otherwise `suggestion` describes
// the band ("FL100-240 +020", "FL140", or "FL100" when no row matches); it is
// emptied when the level is allowed. An aircraft index outside gFSAircraft
// means no limits.
bool CheckFlightLevel(std::string_view flightRules, int32_t distance, int32_t course, int32_t aircraftIndex,
                      int32_t level, std::string& suggestion);

}  // namespace modFlightSim
