/*
 * Classifies cluster spots against fixed tables: a band table for bandOfKhz, whose edges count as
 * inside, and a list of FT8 and FT4 dial frequencies that isDigitalSpot checks once the comment
 * has no mode name.
 */
#include "cluster/SpotRules.h"

#include "cluster/ClusterLine.h"

#include <QRegularExpression>

#include <cmath>

namespace qolt {

namespace {

struct Band {
    double lowKhz, highKhz;
    const char *name;
};

constexpr Band kBands[] = {
    { 1800, 2000, "160m" },
    { 3500, 4000, "80m" },
    { 5250, 5450, "60m" },
    { 7000, 7300, "40m" },
    { 10100, 10150, "30m" },
    { 14000, 14350, "20m" },
    { 18068, 18168, "17m" },
    { 21000, 21450, "15m" },
    { 24890, 24990, "12m" },
    { 28000, 29700, "10m" },
    { 50000, 54000, "6m" },
    { 144000, 148000, "2m" },
    { 430000, 440000, "70cm" },
    { 1240000, 1300000, "23cm" },
};

// FT8 and FT4 dial frequencies in kHz.
constexpr double kDigitalDials[] = {
    1840, 3573, 5357, 7074, 10136, 14074, 18100, 21074, 24915, 28074, 50313, 50323, 144174, // FT8
    3575.5, 7047.5, 10140, 14080, 18104, 21140, 24919, 28180, 50318, 144170, // FT4
};

} // namespace

QString bandOfKhz(double kHz)
{
    for (const Band &band : kBands) {
        if (kHz >= band.lowKhz && kHz <= band.highKhz)
            return QLatin1String(band.name);
    }
    // E.g. 12000 kHz falls in no band and gives "MHz 12".
    return QStringLiteral("MHz ") + QString::number(std::floor(kHz / 1000));
}

bool isSkimmerSpot(const ClusterSpot &spot)
{
    return spot.spotter.endsWith(QLatin1String("-#"));
}

bool isDigitalSpot(const ClusterSpot &spot)
{
    // FT8 or FT4 as a word of its own, in any case: "FT8" and "ft4 cq" match, "SOFT8" and "FT81"
    // do not.
    static const QRegularExpression mode(
        QStringLiteral(R"((?:^|[^A-Z0-9])FT[48](?![A-Z0-9]))"), QRegularExpression::CaseInsensitiveOption);
    if (mode.match(spot.comment).hasMatch())
        return true;
    for (const double dial : kDigitalDials) {
        // Both ends are inclusive: with dial 14074, spots from 14074 to 14077 kHz count.
        if (spot.kHz >= dial && spot.kHz <= dial + 3)
            return true;
    }
    return false;
}

} // namespace qolt
