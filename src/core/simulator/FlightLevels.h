#pragma once
// Choosing and checking the cruise level of a leg. The rows of gFLRules give,
// for a range of distances and courses, a band of levels with a step; the
// aircraft's own class limits narrow the band.

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/model/FlightLevelRules.h"
#include "core/model/ShortText.h"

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

// Stores the levels GetFlightLevel gives into legs, as the shuffle and Correct
// Flight Levels do. A band that lies below 0 or above 999 (from KLOD_FL.CFG or
// an aircraft's limits) gives a level of more than three characters, which the
// flight plans file would read back as another level ("1000" as "010"): such a
// level is not stored, the leg keeps the one it has, and the legs that kept
// theirs are counted, so that the command can say so.
class LevelStore {
public:
    void Store(ShortText& level, std::string computed);
    // "" when every level was stored; else the sentence that says which was not.
    std::string KeptText() const;

private:
    int32_t kept_ = 0;
    std::string firstKept_;
};

// True when `level` lies on the band's grid. Otherwise `suggestion` describes
// the band ("FL100-240 +020", "FL140", or "FL100" when no row matches); it is
// emptied when the level is allowed. An aircraft index outside gFSAircraft
// means no limits.
bool CheckFlightLevel(std::string_view flightRules, int32_t distance, int32_t course, int32_t aircraftIndex,
                      int32_t level, std::string& suggestion);

// The class limits of gFSAircraft[aircraftIndex] (-1 = none; none for an index
// outside the table), for checking many legs of one aircraft.
struct tFLLimits {
    int32_t Min = -1;
    int32_t Max = -1;
};
tFLLimits FlightLevelLimitsOf(int32_t aircraftIndex);

// The rule rows made quick to ask for the legs of many flights: the first row
// of a distance and course comes from a table instead of a pass over the rows,
// and the bands of an aircraft's limits are worked out once. Every band equals
// what GetFlightLevelBand gives on the same rows (a table of very many rows is
// asked row by row); the rows must not change while the index is in use.
class tFLRuleIndex {
public:
    explicit tFLRuleIndex(const std::vector<tFLRule>& rules);
    // The aircraft whose legs are asked next.
    void SetLimits(const tFLLimits& limits);
    // GetFlightLevelBand for the limits set last.
    tFLBand Band(std::string_view flightRules, int32_t distance, int32_t course) const;
    // CheckFlightLevel's answer for the limits set last, without the suggestion.
    bool Allows(std::string_view flightRules, int32_t distance, int32_t course, int32_t level) const;

private:
    // How many cuts lie at or below the value: its class.
    static size_t ClassOf(const std::vector<int32_t>& cuts, int32_t value);

    const std::vector<tFLRule>& rules_;
    std::vector<int32_t> distanceCuts_, courseCuts_;
    // By distance class, then course class: the first row holding both, or -1.
    // Empty for a table of too many classes.
    std::vector<int32_t> firstRow_;
    // The band of each entry of firstRow_, by limits (Min in the high half).
    std::unordered_map<uint64_t, std::vector<tFLBand>> bands_;
    const std::vector<tFLBand>* current_ = nullptr;
    tFLLimits limits_;
};

}  // namespace modFlightSim
