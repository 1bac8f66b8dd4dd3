/*
 * Reads the history section of the settings, clamping each number to its range, with the struct's
 * defaults for missing values.
 */
#include "history/HistorySettings.h"

#include "settings/IniSections.h"
#include "settings/IniStore.h"

#include <algorithm>

namespace qolt::history {

HistorySettings HistorySettings::read(const IniStore &ini)
{
    const QString section = IniSection::History;
    HistorySettings s;
    // Recording is on unless the trimmed value is exactly "0". A missing key reads as "1".
    s.record = ini.read(section, QStringLiteral("Record"), QStringLiteral("1")).trimmed() != u"0";
    const auto number = [&](const char *key, int fallback, int low, int high) {
        // A missing value falls back to the default, and the default is clamped as well.
        return std::clamp(ini.readNumber(section, QLatin1String(key)).value_or(fallback), low, high);
    };
    s.keepDays = number("KeepDays", s.keepDays, 1, 3650);
    s.mergeHz = number("MergeHz", s.mergeHz, 0, 100000);
    s.mergeMinutes = number("MergeMinutes", s.mergeMinutes, 0, 24 * 60);
    return s;
}

} // namespace qolt::history
