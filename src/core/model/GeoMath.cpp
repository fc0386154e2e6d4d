#include "core/model/GeoMath.h"

#include <cmath>

#include "core/util/Numbers.h"
#include "core/util/Text.h"

namespace modMath {

namespace {

const double Pi = 4.0 * std::atan(1.0);

double Radians(int32_t degrees, int32_t minutes) { return (degrees + minutes / 60.0) * Pi / 180.0; }

}  // namespace

bool ParseCoordinate(std::string_view text, int32_t& degrees, int32_t& minutes) {
    degrees = 0;
    minutes = 0;
    const size_t star = text.find('*');
    const size_t dot = text.find('.');
    if (star == std::string_view::npos || dot == std::string_view::npos) return false;
    // The first character is the hemisphere letter, never part of the number.
    if (star > 1) degrees = TryParseInt32(text.substr(1, star - 1)).value_or(0);
    if (dot > star) minutes = TryParseInt32(TrimView(text.substr(star + 1, dot - star - 1))).value_or(0);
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

int32_t GetDistance(int32_t latDeg1, int32_t latMin1, int32_t lonDeg1, int32_t lonMin1, int32_t latDeg2,
                    int32_t latMin2, int32_t lonDeg2, int32_t lonMin2) {
    const double lat1 = Radians(latDeg1, latMin1), lon1 = Radians(lonDeg1, lonMin1);
    const double lat2 = Radians(latDeg2, latMin2), lon2 = Radians(lonDeg2, lonMin2);
    const double x = std::sin(lat1) * std::sin(lat2) + std::cos(lat1) * std::cos(lat2) * std::cos(lon1 - lon2);
    const double d = ArcCos(x);
    if (std::isnan(d)) return 0;
    return RoundHalfEven(std::fabs(d * 180 * 60 / Pi));
}

int32_t GetCourse(int32_t latDeg1, int32_t latMin1, int32_t lonDeg1, int32_t lonMin1, int32_t latDeg2,
                  int32_t latMin2, int32_t lonDeg2, int32_t lonMin2) {
    // Due north or south: only the whole degrees of latitude are compared.
    if (lonDeg1 == lonDeg2 && lonMin1 == lonMin2) return latDeg1 > latDeg2 ? 180 : 0;
    const double lat1 = Radians(latDeg1, latMin1), lon1 = Radians(lonDeg1, lonMin1);
    const double lat2 = Radians(latDeg2, latMin2), lon2 = Radians(lonDeg2, lonMin2);
    const double d =
        ArcCos(std::sin(lat1) * std::sin(lat2) + std::cos(lat1) * std::cos(lat2) * std::cos(lon1 - lon2));
    const double c = ArcCos((std::sin(lat2) - std::sin(lat1) * std::cos(d)) / (std::sin(d) * std::cos(lat1)));
    if (std::isnan(c)) return 0;  // both positions on the same spot or a pole: no direction
    // East longitudes are negative, so a negative sine means the destination lies east.
    const double angle = std::sin(lon2 - lon1) < 0 ? c : 2 * Pi - c;
    int32_t course = RoundHalfEven(std::fabs(RadToDeg(angle)));
    if (course >= 360) course -= 360;
    return course;
}

}  // namespace modMath
