/*
 * Turns either a grid row or a Spot value into the same struct of texts for the logger bridge.
 * handoverOfRow picks the row's columns by the grid's source key; handoverOfSpot fills the same
 * fields from a value.
 */
#include "core/SpotHandover.h"

#include "model/SourceKeys.h"
#include "model/SpotGrid.h"

namespace qolt {

SpotHandover handoverOfRow(const SpotGrid &grid, int row, const QString &sourceKey, bool awardTable)
{
    const auto cell = [&](int col) { return grid.TextMatrix(row, col); };
    SpotHandover h;
    h.frequency = cell(1);
    h.call = cell(2);
    if (sourceKey == SourceKey::JCLUSTER || sourceKey == SourceKey::JCLUSTER1) {
        h.modeFromGrid = true;
        h.code = cell(3);
        // A sub-window J-Cluster row bound for the award table with a blank code leaves mode and
        // extra empty, though modeFromGrid stays true.
        if (!(sourceKey == SourceKey::JCLUSTER1 && awardTable && h.code.trimmed().isEmpty())) {
            h.mode = cell(5);
            h.extra = cell(4);
        }
    } else if (sourceKey == SourceKey::IN50M || sourceKey == SourceKey::DXSCAPE2) {
        // no code
    } else if (sourceKey == SourceKey::IN50M2 || sourceKey == SourceKey::IN144M2) {
        // A board entry whose first remark is empty may carry its area code in the second one.
        if (awardTable && cell(3).trimmed().isEmpty())
            h.code = cell(5);
    } else {
        h.code = cell(3);
    }
    return h;
}

SpotHandover handoverOfSpot(const Spot &spot)
{
    SpotHandover h;
    // A frequency of zero or less leaves the text empty rather than writing 0.0.
    if (spot.frequencyHz > 0)
        h.frequency = QString::number(spot.kHz(), 'f', 1);
    h.call = spot.call;
    h.code = spot.areaCode;
    h.mode = spot.mode;
    h.modeFromGrid = !spot.mode.isEmpty();
    return h;
}

} // namespace qolt
