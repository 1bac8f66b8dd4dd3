#pragma once
// The amateur bands the award table counts, and the mode groups it can tell apart.
//
// A band is an index into a fixed list (137 kHz up to 10 GHz); -1 means no band we know. Logs
// give a band as a frequency in MHz or as an ADIF band name ("40m"); spots give a frequency.

#include <QString>

namespace qolt::awards {

inline constexpr int kNoBand = -1;

int bandCount();
// The band holding a frequency in MHz.
int bandForMhz(double mhz);
// The band of an ADIF band name ("160m", "40M", "70cm"); 80m is the 3.5 MHz band.
int bandForAdifName(const QString &name);
// Short key ("1.9", "7", "430", "10G") used in exports and settings.
QString bandKey(int band);
// As the windows show it: "7 MHz", "137 kHz", "10 GHz".
QString bandDisplay(int band);
// The band whose key is `key`, or kNoBand.
int bandForKey(const QString &key);
// The band's lowest and highest frequency in MHz; false for no band.
bool bandEdgesMhz(int band, double *low, double *high);

// Mode groups: a telegraphy, phone and data QSO on the same band count apart when the table is
// kept per mode.
enum ModeGroup { kCw = 0, kPhone = 1, kData = 2, kModeGroupCount = 3, kUnknownMode = -1 };
ModeGroup modeGroup(const QString &mode);
QString modeGroupName(ModeGroup group); // "CW", "Phone", "Data"

} // namespace qolt::awards
