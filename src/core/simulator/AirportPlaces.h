#pragma once
// The plan airports placed once, for an operation that measures many legs (the
// shuffle, the flight-level report, the flight-level correction): each airport's
// coordinate texts are read once, a code is looked up once (without regard to
// case, as the plan airports are), and a leg's distance and course come from
// one call. Every figure equals what modMath::GetAirportDistance and
// modMath::GetAirportCourse give for the same two codes, bit for bit.

#include <climits>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/model/GeoMath.h"
#include "core/model/PlanSet.h"

namespace modMath {

class AirportPlaces {
public:
    // Places every plan airport of gPlanAirports now; the plan airports must
    // not change while the object is in use.
    AirportPlaces();

    // The plan airport of a code (its position in gPlanAirports), or -1. Each
    // spelling of a code is looked up in the plan airports once.
    int32_t Find(std::string_view code);
    // The prepared position of a plan airport; nullptr for -1 or an airport
    // whose coordinate texts cannot be read.
    const tGeoPosition* PositionOf(int32_t airport) const;

    // A leg's end: the code as the flight spells it and its plan airport (Find).
    struct End {
        std::string_view Code;
        int32_t Airport = -1;
    };
    // Distance and course of the leg from `from` to `to`: 0 and 0 between codes
    // spelled alike; -1 when an airport cannot be placed among the plan
    // airports. While no plan set is loaded the distance comes from the scenery
    // airports, as GetAirportDistance takes it. `course` may be null when only
    // the distance is wanted.
    void Measure(const End& from, const End& to, int32_t& distance, int32_t* course) const;

    // Distance (and, when `course` is given, course) of every leg of a flight:
    // leg j from the destination of leg j - 1, leg 0 from the last destination
    // (the home airport), each as Measure gives it. The flight's codes are
    // looked up once per spelling, and a leg that repeats an earlier leg of the
    // flight (a plan flown day after day) is measured once.
    void MeasureFlight(const tFlight& flight, std::vector<int32_t>& distance, std::vector<int32_t>* course);

private:
    // A code as the flight spells it: its packed key, or (for a code too long
    // to pack) its text alone.
    struct Spelling {
        ShortText::Packed Key;
        bool IsPacked = false;
        std::string_view Code;
        bool operator==(const Spelling& o) const {
            return IsPacked == o.IsPacked && (IsPacked ? Key == o.Key : Code == o.Code);
        }
    };
    static Spelling SpellingOf(const ShortText& code) noexcept;
    int32_t Find(const Spelling& code);

    struct TextHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
    };
    std::vector<tGeoPosition> positions_;
    // MeasureFlight's scratch: the flight's spellings, each leg's spelling, and
    // the legs measured so far by pair of spellings.
    std::vector<End> flightCodes_;
    std::vector<Spelling> flightSpellings_;
    std::vector<uint8_t> legCode_;
    std::vector<int32_t> memoDistance_, memoCourse_;
    // The distinct legs between two placed airports, measured together.
    std::vector<const tGeoPosition*> fromPositions_, toPositions_;
    std::vector<uint16_t> measuredPairs_;
    std::vector<int32_t> measuredDistance_, measuredCourse_;
    // Exact spelling -> Find: packed codes in an open-addressed table (a slot
    // whose Airport is kFree is free), longer ones by text.
    struct Slot {
        uint64_t Lo = 0;
        uint32_t Hi = 0;
        int32_t Airport = kFree;
    };
    static constexpr int32_t kFree = INT32_MIN;
    std::vector<Slot> slots_;
    size_t slotsUsed_ = 0;
    std::unordered_map<std::string, int32_t, TextHash, std::equal_to<>> byLongCode_;
};

}  // namespace modMath
