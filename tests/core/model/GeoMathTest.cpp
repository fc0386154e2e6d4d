#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <vector>

#include "core/model/GeoMath.h"
#include "core/util/Numbers.h"

using namespace modMath;

namespace {

struct CoordinateCase {
    const char* Text;
    bool Ok;
    int32_t Degrees;
    int32_t Minutes;
};

TEST(ParseCoordinate, ReadsWholeDegreesAndMinutesWithHemisphereSign) {
    const CoordinateCase cases[] = {
        {"N47* 26.99'", true, 47, 26},
        {"N47*26.9217'", true, 47, 26},
        {"S33* 56.12'", true, -33, -56},
        {"E008* 34.12'", true, -8, -34},
        {"W122* 22.50'", true, 122, 22},
        {"s33* 56.12'", true, -33, -56},
        {"e8*34.1200'", true, -8, -34},
        {"n0*0.0000'", true, 0, 0},
        {"X12*30.0'", true, 12, 30},  // any other letter leaves the values positive
        {"N47 26.99'", false, 0, 0},  // no "*"
        {"N47* 26'", false, 0, 0},    // no "."
        {"", false, 0, 0},
        {"Nab*cd.0'", true, 0, 0},     // parts that are not numbers stay 0
        {"N4.7*26'", true, 5, 0},      // "." before "*": minutes 0, degrees rounded half to even
        {"N2.5*26'", true, 2, 0},
        {"*12.5'", true, 0, 12},       // no degrees at all
        {"N47*  26 .5'", true, 47, 26},
        // Beyond the earth: no position (the lowest 32-bit value has no opposite).
        {"S-2147483648*0.0'", false, 0, 0},
        {"E*-2147483648.", false, 0, 0},
        {"W181*0.0'", false, 0, 0},
        {"N10*61.0'", false, 0, 0},
        {"S-181*0.0'", false, 0, 0},
        {"W180*0.0000'", true, 180, 0},
        {"N10*60.0'", true, 10, 60},
    };
    for (const auto& c : cases) {
        int32_t d = 99, m = 99;
        EXPECT_EQ(ParseCoordinate(c.Text, d, m), c.Ok) << c.Text;
        EXPECT_EQ(d, c.Degrees) << c.Text;
        EXPECT_EQ(m, c.Minutes) << c.Text;
    }
}

TEST(ArcCos, IsClampedSoThatNoNumberNeverResults) {
    const double pi = 4 * std::atan(1.0);
    EXPECT_DOUBLE_EQ(ArcCos(1.0), 0.0);
    EXPECT_DOUBLE_EQ(ArcCos(-1.0), pi);
    EXPECT_DOUBLE_EQ(ArcCos(1.0000000000000002), 0.0);
    EXPECT_DOUBLE_EQ(ArcCos(-1.0000000000000002), pi);
    EXPECT_NEAR(ArcCos(0.0), pi / 2, 1e-15);
    EXPECT_NEAR(ArcCos(0.5), pi / 3, 1e-15);
    EXPECT_NEAR(RadToDeg(pi), 180.0, 1e-12);
}

struct LegCase {
    int32_t P[8];
    int32_t Distance;
    int32_t Course;
};

TEST(GetDistanceAndCourse, PinTheCardinalDirections) {
    const LegCase cases[] = {
        {{0, 0, 0, 0, 1, 0, 0, 0}, 60, 0},       // north
        {{1, 0, 0, 0, 0, 0, 0, 0}, 60, 180},     // south
        {{0, 0, 0, 0, 0, 0, -1, 0}, 60, 90},     // east (east longitudes are negative)
        {{0, 0, 0, 0, 0, 0, 1, 0}, 60, 270},     // west
        {{47, 30, 8, 0, 47, 10, 8, 0}, 20, 180}, // same longitude, south within one degree: the minutes count
        {{48, 10, 8, 0, 47, 50, 8, 0}, 20, 180},
        {{0, 0, 0, 30, 0, 0, 0, 0}, 30, 90},     // half a degree east
        {{10, 0, 20, 0, 10, 0, 20, 0}, 0, 0},    // same place
    };
    for (const auto& c : cases) {
        const auto& p = c.P;
        EXPECT_EQ(GetDistance(p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7]), c.Distance) << p[0] << "," << p[4];
        EXPECT_EQ(GetCourse(p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7]), c.Course) << p[0] << "," << p[4];
    }
}

TEST(GetDistanceAndCourse, NeverGiveNoNumber) {
    // Opposite points: half the circumference.
    EXPECT_EQ(GetDistance(0, 0, 0, 0, 0, 0, 180, 0), 10800);
    EXPECT_EQ(GetDistance(45, 0, 10, 0, -45, 0, -170, 0), 10800);
    const int32_t course = GetCourse(45, 0, 10, 0, -45, 0, -170, 0);
    EXPECT_GE(course, 0);
    EXPECT_LE(course, 359);
    // Same spot at many latitudes: x may exceed 1 by rounding, the result stays 0.
    for (int32_t lat = -89; lat <= 89; ++lat)
        for (int32_t min : {0, 17, 59}) EXPECT_EQ(GetDistance(lat, min, 7, 13, lat, min, 7, 13), 0) << lat;
    // From a pole every longitude is the same place; the course is still a number.
    const int32_t fromPole = GetCourse(90, 0, 0, 0, 80, 0, 10, 0);
    EXPECT_GE(fromPole, 0);
    EXPECT_LE(fromPole, 359);
}

// Legs along one meridian: due south wherever the destination lies south of
// the departure, by degrees or by minutes alone, in either hemisphere; every
// way of measuring a leg gives the same course.
TEST(GetCourse, ALegAlongAMeridianIsDueSouthWhenItsEndLiesSouth) {
    const LegCase cases[] = {
        {{47, 31, 122, 18, 47, 26, 122, 18}, 5, 180},     // within one degree, south
        {{47, 26, 122, 18, 47, 31, 122, 18}, 5, 0},       // and back north
        {{47, 59, 8, 0, 47, 0, 8, 0}, 59, 180},
        {{48, 0, 8, 0, 47, 59, 8, 0}, 1, 180},            // across a whole degree
        {{-33, -56, -151, -10, -33, -57, -151, -10}, 1, 180},  // southern hemisphere, east longitude
        {{-33, -57, -151, -10, -33, -56, -151, -10}, 1, 0},
        {{0, 10, 0, 0, -0, -10, 0, 0}, 20, 180},          // across the equator
        {{-0, -10, 0, 0, 0, 10, 0, 0}, 20, 0},
        {{10, 0, 20, 0, 10, 0, 20, 0}, 0, 0},             // same place
    };
    for (const auto& c : cases) {
        const auto& p = c.P;
        SCOPED_TRACE(::testing::Message() << p[0] << ":" << p[1] << " to " << p[4] << ":" << p[5]);
        const tGeoPosition a = PreparePosition(p[0], p[1], p[2], p[3]);
        const tGeoPosition b = PreparePosition(p[4], p[5], p[6], p[7]);
        EXPECT_EQ(GetCourse(p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7]), c.Course);
        EXPECT_EQ(GetCourse(a, b), c.Course);
        int32_t distance = -7, course = -7;
        GetDistanceAndCourse(a, b, distance, course);
        EXPECT_EQ(distance, c.Distance);
        EXPECT_EQ(course, c.Course);
        // The batched measure, with the leg among others.
        const tGeoPosition east = PreparePosition(0, 0, -1, 0), origin = PreparePosition(0, 0, 0, 0);
        const tGeoPosition* from[] = {&origin, &a, &origin};
        const tGeoPosition* to[] = {&east, &b, &east};
        int32_t distances[3] = {}, courses[3] = {};
        GetDistancesAndCourses(from, to, 3, distances, courses);
        EXPECT_EQ(distances[1], c.Distance);
        EXPECT_EQ(courses[1], c.Course);
        EXPECT_EQ(courses[0], 90);
    }
}

TEST(GetCourse, ACourseRoundingTo360IsZero) {
    // Nearly due north with a small westward offset gives about 359.6 degrees.
    bool sawRoundUp = false;
    for (int32_t m = 1; m < 60 && !sawRoundUp; ++m) {
        const int32_t c = GetCourse(0, 0, 0, 0, 60, 0, 0, m);
        EXPECT_GE(c, 0);
        EXPECT_LE(c, 359);
        sawRoundUp = c == 0;
    }
    EXPECT_TRUE(sawRoundUp);
}

// Calls check(lat1, lon1, lat2, lon2) for every leg between two places of the
// grid of latitudes and longitudes (each as {degrees, minutes}).
template <size_t Lats, size_t Lons, class Check>
void ForEveryLegOfTheGrid(const int32_t (&lats)[Lats][2], const int32_t (&lons)[Lons][2], Check check) {
    for (const auto& la1 : lats)
        for (const auto& lo1 : lons)
            for (const auto& la2 : lats)
                for (const auto& lo2 : lons) check(la1, lo1, la2, lo2);
}

TEST(GetDistanceAndCourse, PreparedPositionsGiveTheSameNumbers) {
    // A grid over both hemispheres, the poles and the date line included.
    const int32_t lats[][2] = {{-90, 0}, {-45, -30}, {-1, -59}, {0, 0}, {0, 17}, {33, 56}, {51, 28}, {89, 59}, {90, 0}};
    const int32_t lons[][2] = {{-180, 0}, {-122, -22}, {-0, -27}, {0, 0}, {8, 34}, {120, 5}, {179, 59}};
    using Angle = const int32_t*;  // {degrees, minutes}
    ForEveryLegOfTheGrid(lats, lons, [](Angle la1, Angle lo1, Angle la2, Angle lo2) {
        const tGeoPosition a = PreparePosition(la1[0], la1[1], lo1[0], lo1[1]);
        const tGeoPosition b = PreparePosition(la2[0], la2[1], lo2[0], lo2[1]);
        int32_t distance = -7, course = -7;
        GetDistanceAndCourse(a, b, distance, course);
        const int32_t d = GetDistance(la1[0], la1[1], lo1[0], lo1[1], la2[0], la2[1], lo2[0], lo2[1]);
        const int32_t c = GetCourse(la1[0], la1[1], lo1[0], lo1[1], la2[0], la2[1], lo2[0], lo2[1]);
        EXPECT_EQ(distance, d);
        EXPECT_EQ(course, c);
        EXPECT_EQ(GetDistance(a, b), d);
        EXPECT_EQ(GetCourse(a, b), c);
    });
    EXPECT_FALSE(PreparePosition("N47*26.9217'", "no position").Ok);
    const tGeoPosition p = PreparePosition("S33*56.5500'", "E151*10.1000'");
    EXPECT_TRUE(p.Ok);
    EXPECT_EQ(p.LatDeg, -33);
    EXPECT_EQ(p.LonMin, -10);
}

// The course as worked out before, with the sine of the longitude difference
// itself deciding the side.
int32_t CourseBySine(const tGeoPosition& a, const tGeoPosition& b) {
    if (a.LonDeg == b.LonDeg && a.LonMin == b.LonMin) return a.LatDeg * 60 + a.LatMin > b.LatDeg * 60 + b.LatMin ? 180 : 0;
    const double pi = 4 * std::atan(1.0);
    const double d = ArcCos(a.SinLat * b.SinLat + a.CosLat * b.CosLat * std::cos(a.Lon - b.Lon));
    const double c = ArcCos((b.SinLat - a.SinLat * std::cos(d)) / (std::sin(d) * a.CosLat));
    if (std::isnan(c)) return 0;
    const double angle = std::sin(b.Lon - a.Lon) < 0 ? c : 2 * pi - c;
    const int32_t course = RoundHalfEven(std::fabs(RadToDeg(angle)));
    return course >= 360 ? course - 360 : course;
}

TEST(GetCourse, TheSideOfALegIsTheSideItsSineGives) {
    // Longitudes whose differences lie on and beside 0, 180 and 360 degrees,
    // and beyond (180 degrees and 60 minutes is still read as a longitude).
    const int32_t lons[][2] = {{180, 60}, {180, 0},   {179, 59},   {120, 5},   {90, 0},    {1, 0},
                               {0, 1},    {0, 0},     {0, -1},     {-1, 0},    {-90, 0},   {-120, -5},
                               {-179, -59}, {-180, 0}, {-180, -60}};
    const int32_t lats[][2] = {{0, 0}, {10, 0}, {45, 30}, {-45, -30}, {89, 59}, {-89, -59}};
    int checked = 0;
    using Angle = const int32_t*;  // {degrees, minutes}
    ForEveryLegOfTheGrid(lats, lons, [&](Angle la1, Angle lo1, Angle la2, Angle lo2) {
        const tGeoPosition a = PreparePosition(la1[0], la1[1], lo1[0], lo1[1]);
        const tGeoPosition b = PreparePosition(la2[0], la2[1], lo2[0], lo2[1]);
        EXPECT_EQ(GetCourse(a, b), CourseBySine(a, b))
            << la1[0] << "/" << lo1[0] << ":" << lo1[1] << " to " << la2[0] << "/" << lo2[0] << ":" << lo2[1];
        ++checked;
    });
    EXPECT_EQ(checked, 6 * 15 * 6 * 15);
}

TEST(GetDistancesAndCourses, GiveEachLegWhatGetDistanceAndCourseGives) {
    std::mt19937 rng(2026);
    const auto draw = [&](int32_t lo, int32_t hi) { return std::uniform_int_distribution<int32_t>(lo, hi)(rng); };
    std::vector<tGeoPosition> places;
    for (int i = 0; i < 300; ++i) {
        const int32_t lat = draw(-90 * 60, 90 * 60), lon = draw(-180 * 60, 180 * 60);
        places.push_back(PreparePosition(lat / 60, lat % 60, lon / 60, lon % 60));
    }
    // The same spot, due north, a pole and the far side of the earth.
    places.push_back(places[0]);
    places.push_back(PreparePosition(75, 0, places[1].LonDeg, places[1].LonMin));
    places.push_back(PreparePosition(90, 0, 0, 0));
    const tGeoPosition& p = places[2];
    places.push_back(
        PreparePosition(-p.LatDeg, -p.LatMin, p.LonDeg > 0 ? p.LonDeg - 180 : p.LonDeg + 180, -p.LonMin));
    std::vector<const tGeoPosition*> from, to;
    for (int k = 0; k < 20000; ++k) {
        from.push_back(&places[static_cast<size_t>(draw(0, static_cast<int32_t>(places.size()) - 1))]);
        to.push_back(&places[static_cast<size_t>(draw(0, static_cast<int32_t>(places.size()) - 1))]);
    }
    for (size_t j = places.size() - 4; j < places.size(); ++j) {
        for (size_t i = 0; i < 4; ++i) {
            from.push_back(&places[i]);
            to.push_back(&places[j]);
            from.push_back(&places[j]);
            to.push_back(&places[i]);
        }
    }
    // Every count up to a few blocks, then all of them; with courses and without.
    std::vector<size_t> counts;
    for (size_t n = 0; n <= 25; ++n) counts.push_back(n);
    counts.push_back(from.size());
    for (const size_t n : counts) {
        std::vector<int32_t> distance(n, -7), course(n, -7), alone(n, -7);
        GetDistancesAndCourses(from.data(), to.data(), n, distance.data(), course.data());
        GetDistancesAndCourses(from.data(), to.data(), n, alone.data(), nullptr);
        for (size_t k = 0; k < n; ++k) {
            int32_t d = -1, c = -1;
            GetDistanceAndCourse(*from[k], *to[k], d, c);
            ASSERT_EQ(distance[k], d) << n << ": leg " << k;
            ASSERT_EQ(course[k], c) << n << ": leg " << k;
            ASSERT_EQ(alone[k], d) << n << ": leg " << k;
        }
    }
}

}  // namespace
