/*
 * Saves the open band maps to the INI store and reads them back, each map as one comma-separated
 * value of eight fields. Numbers go through the C locale, so a desktop's decimal comma cannot
 * change the text. Reading checks every field and leaves out any map that fails. Both directions
 * stop at twenty maps.
 */
#include "bandmap/BandMapSettings.h"

#include "awards/Bands.h"
#include "bandmap/SpotMarks.h"
#include "settings/IniSections.h"
#include "settings/IniStore.h"

#include <QLocale>
#include <QStringList>

#include <algorithm>
#include <cmath>

namespace qolt::bandmap {

namespace {

const QString kSection = IniSection::BandMap;
// At most this many maps are read or written; any beyond it in the file or the list are ignored.
constexpr int kMostMaps = 20;

} // namespace

QString mapStateText(const MapState &state)
{
    const QRect &g = state.geometry;
    return QStringList { awards::bandKey(state.band),
        state.followRig ? QStringLiteral("1") : QStringLiteral("0"), QLocale::c().toString(state.kHzPerStep),
        QLocale::c().toString(state.centreKHz, 'f', 3), QString::number(g.x()), QString::number(g.y()),
        QString::number(g.width()), QString::number(g.height()) }
        .join(QLatin1Char(','));
}

bool mapStateFromText(const QString &text, MapState *state)
{
    const QStringList parts = text.split(QLatin1Char(','));
    // Exactly eight fields are needed, so an extra comma makes the whole value fail.
    if (parts.size() != 8)
        return false;
    MapState read;
    read.band = awards::bandForKey(parts[0].trimmed());
    // One flag per numeric field: follow, kHz per step, centre, then the four geometry numbers.
    bool ok[7] = {};
    const int follow = parts[1].trimmed().toInt(&ok[0]);
    // Any number other than 1, including 2, reads as not following.
    read.followRig = follow == 1;
    read.kHzPerStep = QLocale::c().toDouble(parts[2].trimmed(), &ok[1]);
    read.centreKHz = QLocale::c().toDouble(parts[3].trimmed(), &ok[2]);
    int g[4] = {};
    for (int i = 0; i < 4; ++i)
        g[i] = parts[4 + i].trimmed().toInt(&ok[3 + i]);
    // An unknown band key, any field that is not a number, or a step that is zero, negative or not
    // finite rejects the whole map.
    if (read.band == awards::kNoBand || !std::all_of(std::begin(ok), std::end(ok), [](bool b) { return b; })
        || !std::isfinite(read.kHzPerStep) || !std::isfinite(read.centreKHz) || read.kHzPerStep <= 0)
        return false;
    // A size no screen has is the desktop's choice instead.
    if (g[2] >= 80 && g[3] >= 80 && g[2] <= 10000 && g[3] <= 10000 && std::abs(g[0]) <= 20000
        && std::abs(g[1]) <= 20000)
        read.geometry = QRect(g[0], g[1], g[2], g[3]);
    *state = read;
    return true;
}

QList<MapState> readMapStates(const IniStore &ini)
{
    QList<MapState> maps;
    // A missing or negative Count reads as no maps; 50 reads as 20.
    const int count = std::clamp(ini.readNumber(kSection, QStringLiteral("Count")).value_or(0), 0, kMostMaps);
    for (int i = 1; i <= count; ++i) {
        MapState state;
        // A missing entry such as Map3 drops only that map; the later ones still load.
        const auto text = ini.readOptional(kSection, QStringLiteral("Map%1").arg(i));
        if (text && mapStateFromText(*text, &state))
            maps.append(state);
    }
    return maps;
}

bool writeMapStates(IniStore &ini, const QList<MapState> &maps)
{
    bool ok = true;
    const int count = int(std::min<qsizetype>(maps.size(), kMostMaps));
    // The write comes before `&& ok` so that every map is still written after one fails; ok only
    // remembers the failure.
    for (int i = 0; i < count; ++i)
        ok = ini.write(kSection, QStringLiteral("Map%1").arg(i + 1), mapStateText(maps[i])) && ok;
    // Count is written last and covers only the maps written here; Map entries above it from a
    // longer earlier list stay in the file but are never read.
    return ini.write(kSection, QStringLiteral("Count"), QString::number(count)) && ok;
}

int readMaxAgeMinutes(const IniStore &ini)
{
    const int minutes = ini.readNumber(kSection, QStringLiteral("MaxAge")).value_or(kDefaultMaxAgeMinutes);
    // An unset MaxAge gives the default; 0 reads as 1 minute and 5000 as 1440.
    return std::clamp(minutes, 1, 24 * 60);
}

} // namespace qolt::bandmap
