#pragma once
// Spot rows of the program's grids as Spot values: which source and pane a grid's source key
// names, and what a row's cells say (frequency, call, area code, mode, time) whatever the grid's
// layout. The wait-list scan keeps reading cells; the spot stream and the rig read these values.
//
// Columns: every grid has time, frequency and call in columns 0 to 2. The J-Cluster grids carry
// CODE, QTH, MODE, Remarks and Reporter in 3 to 7; the DX, CW board, QRV board and live cluster
// grids CODE, Ent/Beam, Remarks and Reporter in 3 to 6; the 50/144 MHz boards Remarks1, Beam,
// Remarks2 and Reporter (their area code stands in the remarks).
//
// Times: DXSCAPE and the live cluster write "1234Z", DX Summit "1234 12 MAY" (UTC); J-Cluster and
// the domestic boards "12/05 21:34" in Japan time. A date without a year is taken in the year that
// puts it nearest before `now` (a day ahead at most, for clocks that differ).

#include "model/Spot.h"

#include <optional>

namespace qolt {

class SpotGrid;

// The source and pane a source key names ("JCLUSTER1" is J-Cluster in a sub-window, "BBB" the QRV
// board window); nullopt for a key no grid has.
std::optional<SpotOrigin> spotOriginForKey(const QString &sourceKey);
// The key of a source in a pane ("" where no grid shows that source there). The background watch
// and the cluster's history answer read under the main window's keys.
QString sourceKeyForOrigin(const SpotOrigin &origin);

// The text a row's mode is read from: the MODE column of the J-Cluster grids, the remarks of the
// DX and board grids and the live cluster's comment; the CW board's spots are CW, the SSB board's
// SSB.
QString rowModeText(const SpotGrid &grid, int row, const QString &sourceKey);
// The first mode word of a text ("CW", "SSB", "FM", "FT8", "RTTY"...), upper case; "" when none.
// "WIRES" is FM, "WS" (the J-Cluster's word for the WSJT modes) stays "WS".
QString modeWordIn(const QString &text);
// Whether a mode word is a sound-card data mode (FT8, FT4, PSK31...).
bool isDataModeWord(const QString &word);

// A frequency as the grids write it, in Hz: 1300 or more is kHz, less is MHz (full-width digits
// and thousands commas allowed); 0 when it does not read as a number.
qint64 frequencyHzOfText(const QString &text);

// The time a row's time cell names, in UTC; an invalid time when it names none.
QDateTime spotTimeOfCell(const QString &cell, const QDateTime &nowUtc);

// One row as a Spot; the origin from the key (nullopt for an unknown key or a row outside the
// grid). A row without a call (an announcement, an empty row) is still read: callers skip it.
std::optional<Spot> spotOfRow(
    const SpotGrid &grid, int row, const QString &sourceKey, const QDateTime &nowUtc);

// The top `newRowCount` rows of a grid that carry a call, oldest first (the order they came in).
SpotList newSpotsOfGrid(
    const SpotGrid &grid, const QString &sourceKey, int newRowCount, const QDateTime &nowUtc);

} // namespace qolt
