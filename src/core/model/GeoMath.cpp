#include "core/model/GeoMath.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/model/PlanSet.h"
#include "core/util/Numbers.h"
#include "core/util/Text.h"

namespace modMath {

namespace {

const double Pi = 4.0 * std::atan(1.0);

double Radians(int32_t degrees, int32_t minutes) { return (degrees + minutes / 60.0) * Pi / 180.0; }

PositionCache& PlanPositions() {
    static PositionCache cache;
    return cache;
}

// The position of a plan airport; not Ok when the code is not among the plan
// airports or its texts cannot be read.
Position PlanPosition(std::string_view code) {
    const int32_t index = PlanAirportIndexOf(code);
    if (index < 0 || static_cast<size_t>(index) >= gPlanAirports.size()) return {};
    return PlanPositions().Get(gPlanAirports, static_cast<size_t>(index));
}

}  // namespace

int32_t DistanceBetween(const Position& a, const Position& b) {
    return GetDistance(a.LatDeg, a.LatMin, a.LonDeg, a.LonMin, b.LatDeg, b.LatMin, b.LonDeg, b.LonMin);
}

bool ParseCoordinate(std::string_view text, int32_t& degrees, int32_t& minutes) {
    degrees = 0;
    minutes = 0;
    const size_t star = text.find('*');
    const size_t dot = text.find('.');
    if (star == std::string_view::npos || dot == std::string_view::npos) return false;
    // The first character is the hemisphere letter, never part of the number.
    if (star > 1) degrees = TryParseInt32(text.substr(1, star - 1)).value_or(0);
    if (dot > star) minutes = TryParseInt32(TrimView(text.substr(star + 1, dot - star - 1))).value_or(0);
    // Degrees beyond 180 or minutes beyond 60 name no place on earth (and the
    // lowest 32-bit value could not change its sign).
    if (degrees < -180 || degrees > 180 || minutes < -60 || minutes > 60) {
        degrees = 0;
        minutes = 0;
        return false;
    }
    const unsigned char hemisphere = text.empty() ? 0 : UpperCase(static_cast<unsigned char>(text[0]));
    if (hemisphere == 'S' || hemisphere == 'E') {
        degrees = -degrees;
        minutes = -minutes;
    }
    return true;
}

double ArcCos(double x) {
    if (std::isnan(x)) return x;
    if (x >= 1.0) return 0.0;
    if (x <= -1.0) return Pi;
    return std::atan(-x / std::sqrt(-x * x + 1.0)) + 2.0 * std::atan(1.0);
}

double RadToDeg(double x) { return (180.0 / Pi) * x; }

tGeoPosition PreparePosition(int32_t latDeg, int32_t latMin, int32_t lonDeg, int32_t lonMin) {
    tGeoPosition p;
    p.Ok = true;
    p.LatDeg = latDeg;
    p.LatMin = latMin;
    p.LonDeg = lonDeg;
    p.LonMin = lonMin;
    p.Lat = Radians(latDeg, latMin);
    p.Lon = Radians(lonDeg, lonMin);
    p.SinLat = std::sin(p.Lat);
    p.CosLat = std::cos(p.Lat);
    return p;
}

tGeoPosition PreparePosition(std::string_view latitude, std::string_view longitude) {
    int32_t latDeg, latMin, lonDeg, lonMin;
    if (!ParseCoordinate(latitude, latDeg, latMin) || !ParseCoordinate(longitude, lonDeg, lonMin)) return {};
    return PreparePosition(latDeg, latMin, lonDeg, lonMin);
}

namespace {

// The great-circle angle between two positions, in radians (no number when
// rounding pushed the cosine out of range and ArcCos could not clamp it).
double ArcBetween(const tGeoPosition& a, const tGeoPosition& b) {
    return ArcCos(a.SinLat * b.SinLat + a.CosLat * b.CosLat * std::cos(a.Lon - b.Lon));
}

int32_t DistanceOfArc(double d) {
    if (std::isnan(d)) return 0;
    return RoundHalfEven(std::fabs(d * 180 * 60 / Pi));
}

// Whether sin(x) < 0, decided by where x lies instead of by computing the sine
// (the course needs only the sign). No double lies between Pi (the double
// nearest pi, below it) and pi, nor between 2 * Pi and 2 pi, so the comparisons
// with Pi give the sign of the true sine. The difference of two longitudes of
// at most 180 degrees and 60 minutes stays well inside 2.5 pi.
bool SineIsNegative(double x) {
    if (!(std::fabs(x) <= 2.5 * Pi)) return std::sin(x) < 0;
    if (x > 0) return x > Pi && x <= 2 * Pi;
    return (x < 0 && x >= -Pi) || x < -2 * Pi;
}

// The cosine of the course's angle at a, on the arc d from a to b.
double CourseCosine(const tGeoPosition& a, const tGeoPosition& b, double d) {
    return (b.SinLat - a.SinLat * std::cos(d)) / (std::sin(d) * a.CosLat);
}

int32_t CourseOfCosine(const tGeoPosition& a, const tGeoPosition& b, double cosine) {
    const double c = ArcCos(cosine);
    if (std::isnan(c)) return 0;  // both positions on the same spot or a pole: no direction
    // East longitudes are negative, so a negative sine means the destination lies east.
    const double angle = SineIsNegative(b.Lon - a.Lon) ? c : 2 * Pi - c;
    int32_t course = RoundHalfEven(std::fabs(RadToDeg(angle)));
    if (course >= 360) course -= 360;
    return course;
}

int32_t CourseOfArc(const tGeoPosition& a, const tGeoPosition& b, double d) {
    return CourseOfCosine(a, b, CourseCosine(a, b, d));
}

bool SameMeridian(const tGeoPosition& a, const tGeoPosition& b) { return a.LonDeg == b.LonDeg && a.LonMin == b.LonMin; }

// The course of a leg along one meridian: due south when the destination lies
// south of the departure, else due north. The whole latitude counts, minutes
// included, so that a short leg due south within one degree is not taken as
// due north (and given the levels of the opposite direction).
int32_t MeridianCourse(const tGeoPosition& a, const tGeoPosition& b) {
    const int64_t from = int64_t{a.LatDeg} * 60 + a.LatMin, to = int64_t{b.LatDeg} * 60 + b.LatMin;
    return from > to ? 180 : 0;
}

}  // namespace

int32_t GetDistance(const tGeoPosition& a, const tGeoPosition& b) { return DistanceOfArc(ArcBetween(a, b)); }

int32_t GetCourse(const tGeoPosition& a, const tGeoPosition& b) {
    if (SameMeridian(a, b)) return MeridianCourse(a, b);
    return CourseOfArc(a, b, ArcBetween(a, b));
}

void GetDistanceAndCourse(const tGeoPosition& a, const tGeoPosition& b, int32_t& distance, int32_t& course) {
    const double d = ArcBetween(a, b);
    distance = DistanceOfArc(d);
    course = SameMeridian(a, b) ? MeridianCourse(a, b) : CourseOfArc(a, b, d);
}

void GetDistancesAndCourses(const tGeoPosition* const* from, const tGeoPosition* const* to, size_t count,
                            int32_t* distance, int32_t* course) {
    // Each step of a leg waits on the one before (a square root, a division, an
    // arc tangent); taken for a few legs side by side, the steps of one leg
    // fill the processor's waits on another's.
    constexpr size_t kSide = 8;
    for (size_t first = 0; first < count; first += kSide) {
        const size_t n = std::min(kSide, count - first);
        const tGeoPosition* const* a = from + first;
        const tGeoPosition* const* b = to + first;
        double arc[kSide], cosine[kSide];
        for (size_t k = 0; k < n; ++k) arc[k] = ArcBetween(*a[k], *b[k]);
        for (size_t k = 0; k < n; ++k) distance[first + k] = DistanceOfArc(arc[k]);
        if (!course) continue;
        for (size_t k = 0; k < n; ++k)
            cosine[k] = SameMeridian(*a[k], *b[k]) ? 0 : CourseCosine(*a[k], *b[k], arc[k]);
        for (size_t k = 0; k < n; ++k) {
            course[first + k] = SameMeridian(*a[k], *b[k]) ? MeridianCourse(*a[k], *b[k])
                                                           : CourseOfCosine(*a[k], *b[k], cosine[k]);
        }
    }
}

int32_t GetDistance(int32_t latDeg1, int32_t latMin1, int32_t lonDeg1, int32_t lonMin1, int32_t latDeg2,
                    int32_t latMin2, int32_t lonDeg2, int32_t lonMin2) {
    return GetDistance(PreparePosition(latDeg1, latMin1, lonDeg1, lonMin1),
                       PreparePosition(latDeg2, latMin2, lonDeg2, lonMin2));
}

int32_t GetCourse(int32_t latDeg1, int32_t latMin1, int32_t lonDeg1, int32_t lonMin1, int32_t latDeg2,
                  int32_t latMin2, int32_t lonDeg2, int32_t lonMin2) {
    return GetCourse(PreparePosition(latDeg1, latMin1, lonDeg1, lonMin1),
                     PreparePosition(latDeg2, latMin2, lonDeg2, lonMin2));
}

int32_t GetPlanAirportDistance(std::string_view from, std::string_view to) {
    const Position a = PlanPosition(from);
    if (!a.Ok) return -1;
    const Position b = PlanPosition(to);
    if (!b.Ok) return -1;
    return DistanceBetween(a, b);
}

int32_t GetAirportCourse(std::string_view from, std::string_view to) {
    if (from == to) return 0;
    // The course always comes from the plan airports, loaded or not.
    const Position a = PlanPosition(from);
    if (!a.Ok) return -1;
    const Position b = PlanPosition(to);
    if (!b.Ok) return -1;
    return GetCourse(a.LatDeg, a.LatMin, a.LonDeg, a.LonMin, b.LatDeg, b.LatMin, b.LonDeg, b.LonMin);
}

}  // namespace modMath
