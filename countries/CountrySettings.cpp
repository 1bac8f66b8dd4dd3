/*
 * Reads and writes the two keys of the Countries section of the INI store, turning the Enabled
 * text into a bool and trimming the locator both ways.
 */
#include "countries/CountrySettings.h"

#include "settings/IniStore.h"

namespace qolt::countries {

CountrySettings readCountrySettings(const IniStore &ini)
{
    CountrySettings settings;
    // Only the exact text "1" turns the lookup on; a missing key, "0", "true" or any other text
    // leaves it off.
    settings.enabled
        = ini.readOptional(kCountriesSection, QStringLiteral("Enabled")).value_or(QString()) == u"1";
    settings.locator
        = ini.readOptional(kCountriesSection, QStringLiteral("Locator")).value_or(QString()).trimmed();
    return settings;
}

bool writeCountrySettings(IniStore &ini, const CountrySettings &settings)
{
    // The && stops at the first failed write, so Locator is not written when Enabled could not be.
    return ini.write(kCountriesSection, QStringLiteral("Enabled"),
               settings.enabled ? QStringLiteral("1") : QStringLiteral("0"))
        && ini.write(kCountriesSection, QStringLiteral("Locator"), settings.locator.trimmed());
}

} // namespace qolt::countries
