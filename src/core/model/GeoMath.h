#pragma once
// Great-circle distance and initial course between airports, from the
// coordinate texts of the plan airports or the scenery airports.
//
// A coordinate text is a hemisphere letter, the whole degrees, "*", the whole
// minutes, "." and the minute fraction, then "'": N47*26.9217'. Only the
// degrees and whole minutes count. South latitudes and east longitudes are
// negative (both degrees and minutes carry the sign).

#include <cstdint>
#include <string>
#include <string_view>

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

// Distance between two airports by code: 0 for two equal codes, -1 when an
// airport cannot be placed. While a plan set is loaded the plan airports are
// used; otherwise the scenery airports (loaded on first use), where a code that
// is not in the table stands at latitude 0, longitude 0.
int32_t GetAirportDistance(std::string_view from, std::string_view to);

// Course between two plan airports by code: 0 for two equal codes, -1 when an
// airport is not among the plan airports or its position cannot be read.
int32_t GetAirportCourse(std::string_view from, std::string_view to);

}  // namespace modMath
