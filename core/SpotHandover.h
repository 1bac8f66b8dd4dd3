#pragma once
// What a spot hands to the logger bridge, whichever grid or window it comes from: the texts of the
// row and whether the row's own mode (and QTH) go along. One table of the grids' columns, so the
// main grid, the sub-windows, the board windows, the cluster grid, the alert history, the band map
// and the spot history hand a spot over alike.
//
// The rules by source key:
//   J-Cluster (main grid): frequency, call, CODE; the MODE and QTH columns go along.
//   J-Cluster (sub-window): the same, except that the award table takes a row without a code as it
//     is (no mode, no QTH).
//   50 MHz board (main grid): no code.
//   50/144 MHz boards (sub-window): no code, except that the award table takes the second remark
//     as the code when the first one is empty.
//   DXSCAPE (sub-window): no code.
//   Every other grid (DX pages, CW board, 144 MHz board in the main grid, the QRV and SSB boards,
//     the live cluster): frequency, call and CODE.

#include "model/Spot.h"

#include <QString>

namespace qolt {

class SpotGrid;

struct SpotHandover {
    bool modeFromGrid = false; // the logger takes `mode` (and `extra`) from the spot
    QString frequency, call, code, mode, extra;
};

// A row of a grid named by its source key; `awardTable`: transfers go to the award table.
SpotHandover handoverOfRow(const SpotGrid &grid, int row, const QString &sourceKey, bool awardTable);
// A spot given as a value (band map, spot history, alert history): frequency in kHz as the
// grids write it, its area code, and its mode when it has one.
SpotHandover handoverOfSpot(const Spot &spot);

} // namespace qolt
