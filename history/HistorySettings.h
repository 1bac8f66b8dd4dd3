#pragma once
// The spot history's settings, section [History] of QOLT.INI. An old file without the section
// records with the defaults below.

#include <QString>

namespace qolt {
class IniStore;
}

namespace qolt::history {

struct HistorySettings {
    bool record = true; // Record=0 keeps no history
    int keepDays = 90; // KeepDays: older spots and sightings are pruned once a day
    int mergeHz = 1000; // MergeHz: a spot joins a sighting within this far in frequency
    int mergeMinutes = 30; // MergeMinutes: ... and within this long after its last spot
    QString fileName = QStringLiteral("SpotHistory.db"); // in the program folder; not a setting

    static HistorySettings read(const IniStore &ini);
};

} // namespace qolt::history
