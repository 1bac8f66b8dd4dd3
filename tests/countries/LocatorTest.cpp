// Locators to places, and the heading and distance of known paths.

#include "countries/Locator.h"

#include <gtest/gtest.h>

using namespace qolt::countries;

// Worked centre of PM95: field P (15) gives 15×20−180 = 120, square 9 adds 18 and half a 2° square
// adds 1, so 139.0; field M (12) gives 12×10−90 = 30, plus 5 and 0.5, so 35.5.
TEST(Locator, SquaresReadToTheirCentres)
{
    const struct {
        const char *text;
        bool ok;
        double lat, lon;
    } cases[] = {
        { "PM95", true, 35.5, 139.0 },
        { "pm95vq", true, 35.6875, 139.7917 },
        { "PM95VQ42", true, 35.6771, 139.7875 },
        { "JJ00aa", true, 0.0208, 0.0417 },
        { "AA00", true, -89.5, -179.0 },
        { "RR99xx", true, 89.9792, 179.9583 },
        { "PM9", false, 0, 0 },
        { "SM95", false, 0, 0 }, // field letters end at R
        { "PM95zz", false, 0, 0 }, // subsquare letters end at X
        { "", false, 0, 0 },
        { "東京", false, 0, 0 },
    };
    // The place is checked only when a locator parsed; lower case and eight characters are
    // accepted.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        const auto place = locatorToLatLon(QString::fromUtf8(c.text));
        ASSERT_EQ(place.has_value(), c.ok);
        if (place) {
            EXPECT_NEAR(place->latitude, c.lat, 1e-3);
            EXPECT_NEAR(place->longitude, c.lon, 1e-3);
        }
    }
}

TEST(Locator, HeadingAndDistanceOfKnownPaths)
{
    const LatLon tokyo { 35.68, 139.77 };
    const LatLon newYork { 40.71, -74.01 };
    const LatLon london { 51.51, -0.13 };
    // Distances allow 30 km either way and headings 2 degrees.
    EXPECT_NEAR(distanceKm(tokyo, newYork), 10850, 30);
    EXPECT_NEAR(beamHeading(tokyo, newYork), 25, 2);
    EXPECT_NEAR(distanceKm(tokyo, london), 9560, 30);
    EXPECT_NEAR(beamHeading(tokyo, london), 336, 2);
    EXPECT_NEAR(distanceKm(tokyo, tokyo), 0, 1e-6);
    // Antipodes and due south stay within range.
    const double h = beamHeading({ 10, 10 }, { -10, 10 });
    EXPECT_NEAR(h, 180, 1e-6);
    // A path due west is where a heading could come out negative; it must stay in 0 to below 360.
    EXPECT_GE(beamHeading({ 0, 0 }, { 0, -10 }), 0);
    EXPECT_LT(beamHeading({ 0, 0 }, { 0, -10 }), 360);
    // Half the equator at 20015 km matches a mean Earth radius of about 6371 km (20015 / π).
    EXPECT_NEAR(distanceKm({ 0, 0 }, { 0, 180 }), 20015, 5);
}
