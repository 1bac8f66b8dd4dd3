#pragma once
// Where the country files are found: a cty.dat (and MASTER.SCP, cty.csv) in the program folder
// is preferred over Debian's in /usr/share/hamradio-files, unless Debian's is of a later release
// (both "=VERyyyymmdd" entries known). The operator updates the country file by putting a newer
// cty.dat into the program folder.

#include "countries/CountryTable.h"
#include "countries/MasterCalls.h"

#include <QString>

#include <memory>

namespace qolt::countries {

inline const QString kSystemCountryFolder = QStringLiteral("/usr/share/hamradio-files");

struct CountryFiles {
    std::shared_ptr<const CountryTable> table; // nullptr when no cty.dat could be read
    std::shared_ptr<const MasterCalls> masterCalls; // empty when there is no MASTER.SCP
    QString tablePath; // the cty.dat in use
    QString error; // why no table was read
};

// Reads the files from the two folders (either may be missing).
CountryFiles loadCountryFiles(
    const QString &programFolder, const QString &systemFolder = kSystemCountryFolder);

} // namespace qolt::countries
