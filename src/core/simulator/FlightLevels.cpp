#include "core/simulator/FlightLevels.h"

#include <algorithm>
#include <climits>

#include "core/model/PlanFiles.h"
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

// The first row holding the distance and the course.
const tFLRule* FirstRowOf(const std::vector<tFLRule>& rules, int32_t distance, int32_t course) {
    for (const tFLRule& r : rules)
        if (r.MinDistance <= distance && distance <= r.MaxDistance && CourseIn(r, course)) return &r;
    return nullptr;
}

std::string BandText(int32_t lo, int32_t top, int32_t step) {
    return FormatFlightLevel(lo, true) + "-" + FormatFlightLevel(top, false) + " +" + FormatFlightLevel(step, false);
}

// The band of a matching row, narrowed to the aircraft limits.
tFLBand BandFromRow(const std::vector<tFLRule>& rules, const tFLRule* row, int32_t course, int32_t acMin,
                    int32_t acMax) {
    tFLBand band;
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

}  // namespace

tFLBand GetFlightLevelBand(const std::vector<tFLRule>& rules, std::string_view flightRules, int32_t distance,
                           int32_t course, int32_t acMin, int32_t acMax) {
    if (flightRules == "VFR") distance = -1;
    const tFLRule* row = FirstRowOf(rules, distance, course);
    if (row == nullptr) return {};
    return BandFromRow(rules, row, course, acMin, acMax);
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

void LevelStore::Store(ShortText& level, std::string computed) {
    if (modConfig::FieldReadsBack(computed, modConfig::tFlightField::FlightLevel)) {
        level = computed;
    } else if (kept_++ == 0) {
        firstKept_ = std::move(computed);
    }
}

std::string LevelStore::KeptText() const {
    if (kept_ == 0) return {};
    return CountText(kept_, "leg kept its flight level", "legs kept their flight level") + ": the level '" +
           firstKept_ +
           "' that the flight level rules (KLOD_FL.CFG) and the aircraft's limits gave does not fit the three "
           "digits the flight plans file holds.";
}

namespace {

bool Stepped(const tFLBand& band) { return band.Step != 0 && int64_t{band.Hi} - band.Lo > 0; }

bool OnBand(const tFLBand& band, int32_t level) {
    if (!band.Found) return false;
    // Between Lo and Hi the offset fits 32 bits unsigned, and Step is positive.
    if (Stepped(band))
        return band.Lo <= level && level <= band.Hi &&
               static_cast<uint32_t>(int64_t{level} - band.Lo) % static_cast<uint32_t>(band.Step) == 0;
    return level == band.Lo;
}

}  // namespace

tFLLimits FlightLevelLimitsOf(int32_t aircraftIndex) {
    tFLLimits limits;
    LimitsOf(aircraftIndex, limits.Min, limits.Max);
    return limits;
}

namespace {

// Where each range of the rows starts: every value between two cuts lies
// inside or outside each range alike.
std::vector<int32_t> CutsOf(const std::vector<tFLRule>& rules, int32_t tFLRule::*min, int32_t tFLRule::*max) {
    std::vector<int32_t> cuts;
    for (const tFLRule& r : rules) {
        cuts.push_back(r.*min);
        if (r.*max != INT32_MAX) cuts.push_back(r.*max + 1);
    }
    std::sort(cuts.begin(), cuts.end());
    cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());
    return cuts;
}

// A value of each class (the values before the first cut, then those from each cut on).
int32_t Representative(const std::vector<int32_t>& cuts, size_t cls) { return cls == 0 ? INT32_MIN : cuts[cls - 1]; }

// Tables beyond this many classes are asked row by row: the bands of one
// aircraft class then take at most 64 KB.
constexpr size_t kMaxClasses = 4096;

}  // namespace

tFLRuleIndex::tFLRuleIndex(const std::vector<tFLRule>& rules)
    : rules_(rules),
      distanceCuts_(CutsOf(rules, &tFLRule::MinDistance, &tFLRule::MaxDistance)),
      courseCuts_(CutsOf(rules, &tFLRule::MinCourse, &tFLRule::MaxCourse)) {
    const size_t distances = distanceCuts_.size() + 1, courses = courseCuts_.size() + 1;
    if (distances * courses > kMaxClasses) return;
    firstRow_.resize(distances * courses);
    for (size_t d = 0; d < distances; ++d) {
        for (size_t c = 0; c < courses; ++c) {
            const tFLRule* row =
                FirstRowOf(rules_, Representative(distanceCuts_, d), Representative(courseCuts_, c));
            firstRow_[d * courses + c] = row ? static_cast<int32_t>(row - rules_.data()) : -1;
        }
    }
}

size_t tFLRuleIndex::ClassOf(const std::vector<int32_t>& cuts, int32_t value) {
    if (cuts.size() <= 32) {
        // Counted without branches: distances and courses come at random.
        size_t n = 0;
        for (const int32_t cut : cuts) n += static_cast<size_t>(value >= cut);
        return n;
    }
    return static_cast<size_t>(std::upper_bound(cuts.begin(), cuts.end(), value) - cuts.begin());
}

void tFLRuleIndex::SetLimits(const tFLLimits& limits) {
    if (current_ && limits.Min == limits_.Min && limits.Max == limits_.Max) return;  // the same class again
    limits_ = limits;
    if (firstRow_.empty()) return;
    const uint64_t key = uint64_t{static_cast<uint32_t>(limits.Min)} << 32 | static_cast<uint32_t>(limits.Max);
    auto [it, added] = bands_.try_emplace(key);
    if (added) {
        const size_t courses = courseCuts_.size() + 1;
        it->second.resize(firstRow_.size());
        for (size_t i = 0; i < firstRow_.size(); ++i) {
            if (firstRow_[i] < 0) continue;
            const int32_t course = Representative(courseCuts_, i % courses);
            it->second[i] = BandFromRow(rules_, &rules_[static_cast<size_t>(firstRow_[i])], course, limits.Min,
                                        limits.Max);
        }
    }
    current_ = &it->second;
}

tFLBand tFLRuleIndex::Band(std::string_view flightRules, int32_t distance, int32_t course) const {
    if (!current_) return GetFlightLevelBand(rules_, flightRules, distance, course, limits_.Min, limits_.Max);
    if (flightRules == "VFR") distance = -1;
    return (*current_)[ClassOf(distanceCuts_, distance) * (courseCuts_.size() + 1) + ClassOf(courseCuts_, course)];
}

bool tFLRuleIndex::Allows(std::string_view flightRules, int32_t distance, int32_t course, int32_t level) const {
    return OnBand(Band(flightRules, distance, course), level);
}

bool CheckFlightLevel(std::string_view flightRules, int32_t distance, int32_t course, int32_t aircraftIndex,
                      int32_t level, std::string& suggestion) {
    const tFLLimits limits = FlightLevelLimitsOf(aircraftIndex);
    const tFLBand band = GetFlightLevelBand(gFLRules, flightRules, distance, course, limits.Min, limits.Max);
    if (OnBand(band, level)) {
        suggestion.clear();
        return true;
    }
    if (!band.Found) {
        suggestion = "FL100";
    } else if (Stepped(band)) {
        const int64_t n = (int64_t{band.Hi} - band.Lo) / band.Step;
        suggestion = n == 0 ? FormatFlightLevel(band.Lo, true)
                            : BandText(band.Lo, Clamp32(band.Lo + band.Step * n), band.Step);
    } else {
        suggestion = FormatFlightLevel(band.Lo, true);
    }
    return false;
}

}  // namespace modFlightSim
