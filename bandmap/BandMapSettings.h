#pragma once
// The band maps that were open, kept in section BandMap of QOLT.INI so they come back at the next
// start, and the operator's time a mark stays on a map:
//     [BandMap]
//     MaxAge=30                          minutes
//     Count=2
//     Map1=7,0,1,7012.5,900,40,360,700   band key, follows the rig (0/1), kHz per scale step,
//     Map2=14,1,2,14025,1270,40,360,700  centre kHz, window left, top, width, height (pixels)
// A map that does not read is left out; the others still come back.

#include <QList>
#include <QRect>

namespace qolt {
class IniStore;
}

namespace qolt::bandmap {

struct MapState {
    int band = -1; // awards::bandForKey
    bool followRig = false;
    double kHzPerStep = 1.0;
    double centreKHz = 0;
    QRect geometry; // empty: where the desktop puts it

    bool operator==(const MapState &) const = default;
};

QList<MapState> readMapStates(const IniStore &ini);
bool writeMapStates(IniStore &ini, const QList<MapState> &maps);
// 30 unless set; 1 to 1440.
int readMaxAgeMinutes(const IniStore &ini);

// One map as its INI value, and back (false for a value that does not read).
QString mapStateText(const MapState &state);
bool mapStateFromText(const QString &text, MapState *state);

} // namespace qolt::bandmap
