/*
 * Turns a parsed cluster spot into the shared Spot value: it sets the feed and pane, takes the
 * time from the spot's "hhmmZ" (falling back to the arrival time), converts kHz to whole Hz and
 * picks the mode from the comment.
 */
#include "cluster/ClusterSpotValue.h"

#include "model/SpotRows.h"

#include <cmath>

namespace qolt {

Spot spotOfClusterSpot(const ClusterSpot &spot, SpotPane pane, const QDateTime &nowUtc)
{
    Spot value;
    value.origin = { SpotFeed::Cluster, pane };
    value.arrivedUtc = nowUtc;
    value.timeUtc = spotTimeOfCell(spot.time, nowUtc);
    if (!value.timeUtc.isValid())
        value.timeUtc = nowUtc;
    // Rounding avoids floating-point truncation: 14025.5 kHz gives 14025500 Hz, and 7012.0 gives
    // 7012000.
    value.frequencyHz = std::llround(spot.kHz * 1000.0);
    value.call = spot.call.toUpper();
    value.areaCode = spot.code;
    value.mode = modeWordIn(spot.comment);
    value.remarks = spot.comment;
    value.reporter = spot.spotter;
    // As the cluster grid shows it: time, frequency, call, code, locator, comment, spotter.
    value.row = { spot.time, spot.frequency, spot.call, spot.code, spot.locator, spot.comment, spot.spotter };
    return value;
}

} // namespace qolt
