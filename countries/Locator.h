#pragma once
// Maidenhead locators ("PM95", "PM95vq", "PM95vq42") and the great-circle beam heading and
// distance from the operator's place to a station's.

#include <QString>

#include <optional>

namespace qolt::countries {

struct LatLon {
    double latitude = 0; // degrees, north positive
    double longitude = 0; // degrees, east positive
};

// The centre of the locator's square; nullopt for text that is no locator (case does not matter).
std::optional<LatLon> locatorToLatLon(const QString &locator);
bool isLocator(const QString &locator);

// Degrees clockwise from true north, 0 <= heading < 360.
double beamHeading(const LatLon &from, const LatLon &to);
// Kilometres along the great circle.
double distanceKm(const LatLon &from, const LatLon &to);

} // namespace qolt::countries
