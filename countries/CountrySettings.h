#include "settings/IniSections.h"
#pragma once
// Settings of the country lookup, section "Countries" of QOLT.INI:
//   Enabled - "1": DX spots show their country, heading and distance, the needed-entity marks
//             and the busted-call hint, and "NEW" wait-list records ask for needed entities;
//   Locator - the operator's Maidenhead locator ("PM95vq"); empty: no heading or distance.
// A file without the section keeps all of it off.

#include <QString>

namespace qolt {
class IniStore;
}

namespace qolt::countries {

inline const QString kCountriesSection = IniSection::Countries;

struct CountrySettings {
    bool enabled = false;
    QString locator;
};

CountrySettings readCountrySettings(const IniStore &ini);
// False when the file could not be written (it is then as it was).
bool writeCountrySettings(IniStore &ini, const CountrySettings &settings);

} // namespace qolt::countries
