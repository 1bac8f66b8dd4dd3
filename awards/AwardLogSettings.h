#include "settings/IniSections.h"
#pragma once
// Settings of the operator's log, section "AwardLog" of QOLT.INI:
//   Files  - the log files, paths separated by "|";
//   Files2, Files3, ... - the continuation of a list too long for one value (a value reads back
//            cut at 127 bytes), split between paths where it can be;
//   ByMode - "1": a code counts as worked on a band only in the mode group of the QSO.
// Nothing stored means no log: no code is marked and "NEW" matches nothing.

#include <QStringList>

namespace qolt {
class IniStore;
}

namespace qolt::awards {

inline const QString kAwardLogSection = IniSection::AwardLog;

QStringList readLogFiles(const IniStore &ini);
void writeLogFiles(IniStore &ini, const QStringList &paths);
bool readByMode(const IniStore &ini);
void writeByMode(IniStore &ini, bool byMode);

} // namespace qolt::awards
