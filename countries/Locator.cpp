/*
 * Converts Maidenhead locators of 4, 6 or 8 characters to the centre of their square, and from two
 * positions gives the great-circle initial heading and the haversine distance on a sphere of 6371
 * km.
 */
#include "countries/Locator.h"

#include <cmath>
#include <numbers>

namespace qolt::countries {

namespace {

constexpr double kEarthRadiusKm = 6371.0;

double radians(double degrees)
{
    return degrees * std::numbers::pi / 180.0;
}

} // namespace

std::optional<LatLon> locatorToLatLon(const QString &locator)
{
    const QString text = locator.trimmed().toUpper();
    // Any other length, such as "PM9" or "PM95v", is no locator.
    if (text.size() != 4 && text.size() != 6 && text.size() != 8)
        return std::nullopt;
    const auto at = [&](int i) { return text.at(i).unicode(); };
    // Field (A-R), square (0-9), subsquare (A-X), extended square (0-9).
    const auto inRange = [](char16_t c, char16_t low, char16_t high) { return c >= low && c <= high; };
    if (!inRange(at(0), u'A', u'R') || !inRange(at(1), u'A', u'R') || !inRange(at(2), u'0', u'9')
        || !inRange(at(3), u'0', u'9'))
        return std::nullopt;
    // "PM95": P is 15, so lon = -180 + 300 + 9*2 = 138; M is 12, so lat = -90 + 120 + 5 = 35.
    double lon = -180.0 + (at(0) - u'A') * 20.0 + (at(2) - u'0') * 2.0;
    double lat = -90.0 + (at(1) - u'A') * 10.0 + (at(3) - u'0') * 1.0;
    double lonStep = 2.0, latStep = 1.0;
    if (text.size() >= 6) {
        if (!inRange(at(4), u'A', u'X') || !inRange(at(5), u'A', u'X'))
            return std::nullopt;
        lonStep = 2.0 / 24.0;
        latStep = 1.0 / 24.0;
        // "PM95vq": v is 21, so lon = 138 + 21/12 = 139.75; q is 16, so lat = 35 + 16/24 ≈ 35.667.
        lon += (at(4) - u'A') * lonStep;
        lat += (at(5) - u'A') * latStep;
    }
    if (text.size() == 8) {
        if (!inRange(at(6), u'0', u'9') || !inRange(at(7), u'0', u'9'))
            return std::nullopt;
        lonStep /= 10.0;
        latStep /= 10.0;
        lon += (at(6) - u'0') * lonStep;
        lat += (at(7) - u'0') * latStep;
    }
    // Adding half a step moves the corner to the centre: "PM95vq" gives about 35.6875 N, 139.7917
    // E.
    return LatLon { lat + latStep / 2.0, lon + lonStep / 2.0 };
}

bool isLocator(const QString &locator)
{
    return locatorToLatLon(locator).has_value();
}

double beamHeading(const LatLon &from, const LatLon &to)
{
    const double lat1 = radians(from.latitude), lat2 = radians(to.latitude);
    const double dLon = radians(to.longitude - from.longitude);
    const double y = std::sin(dLon) * std::cos(lat2);
    const double x = std::cos(lat1) * std::sin(lat2) - std::sin(lat1) * std::cos(lat2) * std::cos(dLon);
    // atan2 gives -180 to 180 degrees; adding 360 and taking the remainder maps -90 to 270.
    double heading = std::atan2(y, x) * 180.0 / std::numbers::pi;
    heading = std::fmod(heading + 360.0, 360.0);
    // Rounding can leave exactly 360, which is folded to 0 to keep the range below 360.
    return heading >= 360.0 ? 0.0 : heading;
}

double distanceKm(const LatLon &from, const LatLon &to)
{
    const double lat1 = radians(from.latitude), lat2 = radians(to.latitude);
    const double dLat = lat2 - lat1;
    const double dLon = radians(to.longitude - from.longitude);
    const double a = std::sin(dLat / 2) * std::sin(dLat / 2)
        + std::cos(lat1) * std::cos(lat2) * std::sin(dLon / 2) * std::sin(dLon / 2);
    // Clamping to 1 keeps asin defined when rounding pushes the haversine term slightly past 1
    // near antipodal points.
    return 2.0 * kEarthRadiusKm * std::asin(std::min(1.0, std::sqrt(a)));
}

} // namespace qolt::countries
