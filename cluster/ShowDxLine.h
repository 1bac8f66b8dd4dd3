#pragma once
// A line of a node's answer to SH/DX (its spot history), read back into the spot history after
// connecting. The shape, without the "DX de" of a live spot:
//   "  7012.0  JH1XYZ      12-Dec-2026 1234Z CQ JCC 1001       <JA1ABC>"
// frequency in kHz, the DX call, the date and time (UTC), the comment, the spotter in angle
// brackets. Read by shape, as live spots are; anything else is no answer line.

#include "model/Spot.h"

#include <QDateTime>
#include <QString>

#include <optional>

namespace qolt {

// The spot of an answer line (feed Cluster, pane Backfill: never alerted, never marked new),
// arrived at `arrivedUtc`; nothing when the line has another shape.
std::optional<Spot> parseShowDxLine(const QString &line, const QDateTime &arrivedUtc);

} // namespace qolt
