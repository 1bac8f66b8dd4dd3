/*
 * Maps frequencies, ADIF band names and short keys onto the indexes of one fixed band table, and
 * QSO mode strings onto three mode groups. A lookup that matches nothing gives kNoBand. An invalid
 * index gives an empty string, or false from bandEdgesMhz.
 */
#include "awards/Bands.h"

#include <array>

namespace qolt::awards {

namespace {

// adif is null for a band with no ADIF name, and bandForAdifName skips that band.
struct Band {
    double low, high; // MHz, both ends included
    const char16_t *key;
    const char16_t *display;
    const char16_t *adif;
};

// 3.5 and 3.8 MHz are separate bands for the Japanese awards.
constexpr std::array kBands {
    Band { 0.1357, 0.1378, u"0.137", u"137 kHz", u"2200M" },
    Band { 0.472, 0.479, u"0.475", u"475 kHz", u"630M" },
    Band { 1.8, 2.0, u"1.9", u"1.9 MHz", u"160M" },
    Band { 3.5, 3.7, u"3.5", u"3.5 MHz", u"80M" },
    Band { 3.7001, 4.0, u"3.8", u"3.8 MHz", nullptr },
    Band { 7.0, 7.3, u"7", u"7 MHz", u"40M" },
    Band { 10.1, 10.15, u"10", u"10 MHz", u"30M" },
    Band { 14.0, 14.35, u"14", u"14 MHz", u"20M" },
    Band { 18.068, 18.168, u"18", u"18 MHz", u"17M" },
    Band { 21.0, 21.45, u"21", u"21 MHz", u"15M" },
    Band { 24.89, 24.99, u"24", u"24 MHz", u"12M" },
    Band { 28.0, 29.7, u"28", u"28 MHz", u"10M" },
    Band { 50.0, 54.0, u"50", u"50 MHz", u"6M" },
    Band { 144.0, 148.0, u"144", u"144 MHz", u"2M" },
    Band { 420.0, 450.0, u"430", u"430 MHz", u"70CM" },
    Band { 1240.0, 1300.0, u"1200", u"1200 MHz", u"23CM" },
    Band { 2300.0, 2450.0, u"2400", u"2400 MHz", u"13CM" },
    Band { 5650.0, 5925.0, u"5600", u"5600 MHz", u"6CM" },
    Band { 10000.0, 10500.0, u"10G", u"10 GHz", u"3CM" },
};

bool valid(int band)
{
    return band >= 0 && band < int(kBands.size());
}

} // namespace

int bandCount()
{
    return int(kBands.size());
}

bool bandEdgesMhz(int band, double *low, double *high)
{
    // On false, *low and *high are left as they were.
    if (!valid(band))
        return false;
    *low = kBands[std::size_t(band)].low;
    *high = kBands[std::size_t(band)].high;
    return true;
}

int bandForMhz(double mhz)
{
    // The list is searched in order and both ends match, so 3.7 MHz falls in the 3.5 MHz band,
    // which is listed first.
    for (int i = 0; i < int(kBands.size()); ++i)
        if (mhz >= kBands[i].low && mhz <= kBands[i].high)
            return i;
    return kNoBand;
}

int bandForAdifName(const QString &name)
{
    // Upper-casing lets "40m" match "40M". The 3.8 MHz band has no name, so "80M" always gives the
    // 3.5 MHz band.
    const QString upper = name.trimmed().toUpper();
    for (int i = 0; i < int(kBands.size()); ++i)
        if (kBands[i].adif && upper == QStringView(kBands[i].adif))
            return i;
    return kNoBand;
}

QString bandKey(int band)
{
    return valid(band) ? QString::fromUtf16(kBands[band].key) : QString();
}

QString bandDisplay(int band)
{
    return valid(band) ? QString::fromUtf16(kBands[band].display) : QString();
}

int bandForKey(const QString &key)
{
    // The key compares exactly, case included: "10G" matches and "10g" does not.
    for (int i = 0; i < int(kBands.size()); ++i)
        if (key == QStringView(kBands[i].key))
            return i;
    return kNoBand;
}

ModeGroup modeGroup(const QString &mode)
{
    const QString m = mode.trimmed().toUpper();
    if (m.isEmpty())
        return kUnknownMode;
    if (m == u"CW" || m == u"A1A")
        return kCw;
    for (const char16_t *phone : { u"SSB", u"USB", u"LSB", u"AM", u"FM", u"DV", u"DSTAR", u"D-STAR", u"C4FM",
             u"DMR", u"PHONE", u"A3E", u"J3E", u"F3E" })
        if (m == QStringView(phone))
            return kPhone;
    // Any mode not matched above, such as FT8, RTTY or a misspelt name, counts as data.
    return kData;
}

QString modeGroupName(ModeGroup group)
{
    switch (group) {
    case kCw:
        return QStringLiteral("CW");
    case kPhone:
        return QStringLiteral("Phone");
    case kData:
        return QStringLiteral("Data");
    // kUnknownMode and kModeGroupCount have no name.
    default:
        return {};
    }
}

} // namespace qolt::awards
