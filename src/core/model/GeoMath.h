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

// Distance between two airports by code: 0 for two equal codes, -1 when an
// airport cannot be placed. While a plan set is loaded the plan airports are
// used; otherwise the scenery airports (loaded on first use), where a code that
// is not in the table stands at latitude 0, longitude 0.
int32_t GetAirportDistance(std::string_view from, std::string_view to);

// Course between two plan airports by code: 0 for two equal codes, -1 when an
// airport is not among the plan airports or its position cannot be read.
int32_t GetAirportCourse(std::string_view from, std::string_view to);

}  // namespace modMath
