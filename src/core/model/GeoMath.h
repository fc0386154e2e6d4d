#pragma once
// Great-circle distance and initial course between airports, from the
// coordinate texts of the plan airports.
//
// A coordinate text is a hemisphere letter, the whole degrees, "*", the whole
// minutes, "." and the minute fraction, then "'": N47*26.9217'. Only the
// degrees and whole minutes count. South latitudes and east longitudes are
// negative (both degrees and minutes carry the sign).

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace modMath {

// Reads a coordinate text into signed degrees and minutes. False (with 0 and
// 0) when the text has no "*" or no ".", or when the degrees lie beyond 180 or
// the minutes beyond 60 (either sign); a part that is not a number stays 0.
bool ParseCoordinate(std::string_view text, int32_t& degrees, int32_t& minutes);

// Arc cosine in radians. The argument is clamped to [-1, 1] first, so values
// that rounding pushed just outside (two airports at the same place, or at
// opposite points) give 0 or pi instead of no number.
double ArcCos(double x);

double RadToDeg(double x);

// Distance in whole nautical miles between two positions given as latitude
// degrees, latitude minutes, longitude degrees, longitude minutes.
int32_t GetDistance(int32_t latDeg1, int32_t latMin1, int32_t lonDeg1, int32_t lonMin1, int32_t latDeg2,
                    int32_t latMin2, int32_t lonDeg2, int32_t lonMin2);

// True course at the first position, whole degrees 0 to 359.
int32_t GetCourse(int32_t latDeg1, int32_t latMin1, int32_t lonDeg1, int32_t lonMin1, int32_t latDeg2,
                  int32_t latMin2, int32_t lonDeg2, int32_t lonMin2);

// A position read once and kept with the sines and cosines of its latitude,
// for the many distances and courses of one long operation (the shuffle).
// Distances and courses from prepared positions equal those from the degrees
// and minutes bit for bit.
struct tGeoPosition {
    bool Ok = false;  // both coordinate texts had the needed form
    int32_t LatDeg = 0, LatMin = 0, LonDeg = 0, LonMin = 0;
    double Lat = 0, Lon = 0;  // radians
    double SinLat = 0, CosLat = 1;
};
tGeoPosition PreparePosition(int32_t latDeg, int32_t latMin, int32_t lonDeg, int32_t lonMin);
// From coordinate texts; not Ok when either cannot be read.
tGeoPosition PreparePosition(std::string_view latitude, std::string_view longitude);
int32_t GetDistance(const tGeoPosition& from, const tGeoPosition& to);
int32_t GetCourse(const tGeoPosition& from, const tGeoPosition& to);
// Both at once (the great-circle angle is worked out once).
void GetDistanceAndCourse(const tGeoPosition& from, const tGeoPosition& to, int32_t& distance, int32_t& course);
// The distances of `count` legs (from[k] to to[k]) and, when `course` is not
// null, their courses, each exactly as GetDistanceAndCourse gives it; quicker
// than one call per leg.
void GetDistancesAndCourses(const tGeoPosition* const* from, const tGeoPosition* const* to, size_t count,
                            int32_t* distance, int32_t* course);

// Distance between two plan airports by code, -1 when an airport is not among
// the plan airports or its position cannot be read. The distance between any
// two airports (the scenery's when no plan set is loaded) is
// modMath::GetAirportDistance in core/simulator/AirportDistance.
int32_t GetPlanAirportDistance(std::string_view from, std::string_view to);

// A position read from an airport's coordinate texts.
struct Position {
    bool Ok = false;  // both texts had the needed form
    int32_t LatDeg = 0, LatMin = 0, LonDeg = 0, LonMin = 0;
};

// Positions read once per airport of a table and kept beside it. Each entry
// remembers the texts it was read from, so an airport whose texts changed, or a
// table that was refilled, is read again instead of answering from old values.
class PositionCache {
public:
    template <class Airport>
    const Position& Get(const std::vector<Airport>& table, size_t index) {
        if (entries_.size() != table.size()) entries_.assign(table.size(), Entry{});
        Entry& e = entries_[index];
        const Airport& a = table[index];
        if (!e.Filled || e.Latitude != a.Latitude || e.Longitude != a.Longitude) {
            e.Latitude = a.Latitude;
            e.Longitude = a.Longitude;
            Position& p = e.Pos;
            p.Ok = ParseCoordinate(e.Latitude, p.LatDeg, p.LatMin) && ParseCoordinate(e.Longitude, p.LonDeg, p.LonMin);
            e.Filled = true;
        }
        return e.Pos;
    }

private:
    struct Entry {
        std::string Latitude;
        std::string Longitude;
        bool Filled = false;
        Position Pos;
    };
    std::vector<Entry> entries_;
};

// Distance in whole nautical miles between two positions read from coordinate texts.
int32_t DistanceBetween(const Position& a, const Position& b);

// Course between two plan airports by code: 0 for two equal codes, -1 when an
// airport is not among the plan airports or its position cannot be read.
int32_t GetAirportCourse(std::string_view from, std::string_view to);

}  // namespace modMath
