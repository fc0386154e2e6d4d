#include "core/simulator/FlightLevels.h"

#include <algorithm>

#include "core/shell/Services.h"
#include "core/simulator/FSAircraft.h"
#include "core/util/Numbers.h"

namespace modFlightSim {

namespace {

int32_t Clamp32(int64_t v) {
    return static_cast<int32_t>(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX));
}

bool CourseIn(const tFLRule& r, int32_t course) { return r.MinCourse <= course && course <= r.MaxCourse; }

// The class limits of an installed aircraft; an index outside the table has none.
void LimitsOf(int32_t aircraftIndex, int32_t& acMin, int32_t& acMax) {
    acMin = -1;
    acMax = -1;
    if (aircraftIndex >= 0 && static_cast<size_t>(aircraftIndex) < gFSAircraft.size()) {
        acMin = gFSAircraft[static_cast<size_t>(aircraftIndex)].MinFlightLevel;
        acMax = gFSAircraft[static_cast<size_t>(aircraftIndex)].MaxFlightLevel;
    }
}

std::string BandText(int32_t lo, int32_t top, int32_t step) {
    return FormatFlightLevel(lo, true) + "-" + FormatFlightLevel(top, false) + " +" + FormatFlightLevel(step, false);
}

}  // namespace

tFLBand GetFlightLevelBand(const std::vector<tFLRule>& rules, std::string_view flightRules, int32_t distance,
                           int32_t course, int32_t acMin, int32_t acMax) {
    tFLBand band;
    if (flightRules == "VFR") distance = -1;
    const tFLRule* row = nullptr;
    for (const tFLRule& r : rules) {
        if (r.MinDistance <= distance && distance <= r.MaxDistance && CourseIn(r, course)) {
            row = &r;
            break;
        }
    }
    if (row == nullptr) return band;
    band.Found = true;

    bool fellBack = false;
    for (;;) {
        // Upper bound.
        int32_t hi;
        if (row->MaxLevel <= acMax) {
            hi = row->MaxLevel;
        } else if (acMin <= row->MinLevel && row->MinLevel <= acMax) {
            hi = acMax;
        } else {
            // The row reaching highest among those the aircraft can enter.
            const tFLRule* best = nullptr;
            int32_t bestMax = 0;
            for (const tFLRule& r : rules) {
                if (r.MinLevel <= acMax && CourseIn(r, course) && r.MaxLevel > bestMax) {
                    best = &r;
                    bestMax = r.MaxLevel;
                }
            }
            if (best != nullptr) row = best;
            hi = row->MaxLevel;
        }
        // A negative step would never climb to acMin: it counts as no step.
        const int32_t step = std::max(row->LevelStep, 0);
        // Lower bound: the first level of the grid not below acMin.
        int32_t lo = row->MinLevel;
        if (row->MinLevel < acMin && step != 0) {
            const int64_t gap = int64_t{acMin} - row->MinLevel;
            lo = Clamp32(row->MinLevel + (gap + step - 1) / step * step);
        }
        if (row->MaxLevel > acMax && row->MinLevel <= acMax) hi = acMax;
        band.Lo = lo;
        band.Hi = hi;
        band.Step = step;
        if (lo >= acMin) return band;
        // A stepless band below the aircraft: fall back to the first row at or
        // above acMin. That row is always the same one, so a second fall-back
        // would only repeat the pass before it.
        const tFLRule* next = nullptr;
        for (const tFLRule& r : rules) {
            if (r.MinLevel >= acMin && CourseIn(r, course)) {
                next = &r;
                break;
            }
        }
        if (next == nullptr || fellBack) {
            band.Lo = acMin;
            return band;
        }
        fellBack = true;
        row = next;
    }
}

std::string FormatFlightLevel(int32_t level, bool fl) {
    std::string digits = IntText(level < 0 ? -int64_t{level} : int64_t{level});
    if (digits.size() < 3) digits.insert(0, 3 - digits.size(), '0');
    std::string out = fl ? "FL" : "";
    if (level < 0) out += '-';
    return out + digits;
}

std::string GetFlightLevel(std::string_view flightRules, int32_t distance, int32_t course,
                           const tFSAircraft& aircraft, int32_t aircraftIndex, bool fl) {
    int32_t acMin, acMax;
    if (aircraftIndex == -1) {
        acMin = aircraft.MinFlightLevel;
        acMax = aircraft.MaxFlightLevel;
    } else {
        LimitsOf(aircraftIndex, acMin, acMax);
    }
    const tFLBand band = GetFlightLevelBand(gFLRules, flightRules, distance, course, acMin, acMax);
    if (!band.Found) return fl ? "FL100" : "100";
    if (band.Step != 0 && int64_t{band.Hi} - band.Lo > 0) {
        const int64_t n = (int64_t{band.Hi} - band.Lo) / band.Step;
        if (n == 0) return FormatFlightLevel(band.Lo, fl);
        if (fl) return BandText(band.Lo, Clamp32(band.Lo + band.Step * n), band.Step);
        // Both ends of the grid are half as likely as the levels between them.
        const int64_t k = RoundHalfEven64(Random::Rnd() * static_cast<double>(n));
        return FormatFlightLevel(Clamp32(band.Lo + band.Step * k), false);
    }
    return FormatFlightLevel(band.Lo, fl);
}

bool CheckFlightLevel(std::string_view flightRules, int32_t distance, int32_t course, int32_t aircraftIndex,
                      int32_t level, std::string& suggestion) {
    int32_t acMin, acMax;
    LimitsOf(aircraftIndex, acMin, acMax);
    suggestion = "FL100";
    const tFLBand band = GetFlightLevelBand(gFLRules, flightRules, distance, course, acMin, acMax);
    if (!band.Found) return false;
    if (band.Step != 0 && int64_t{band.Hi} - band.Lo > 0) {
        const int64_t offset = int64_t{level} - band.Lo;
        if (band.Lo <= level && level <= band.Hi && offset % band.Step == 0) {
            suggestion.clear();
            return true;
        }
        const int64_t n = (int64_t{band.Hi} - band.Lo) / band.Step;
        suggestion = n == 0 ? FormatFlightLevel(band.Lo, true)
                            : BandText(band.Lo, Clamp32(band.Lo + band.Step * n), band.Step);
        return false;
    }
    if (level == band.Lo) {
        suggestion.clear();
        return true;
    }
    suggestion = FormatFlightLevel(band.Lo, true);
    return false;
}

}  // namespace modFlightSim
