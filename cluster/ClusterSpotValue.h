#pragma once
// A spot line of a cluster node as a Spot value for the program's spot stream.

#include "cluster/ClusterLine.h"
#include "model/Spot.h"

namespace qolt {

// The spot's time is the node's "hhmmZ" on the UTC day that puts it nearest before `nowUtc`
// (`nowUtc` itself when the line has none). `row` is the row as the cluster grid shows it.
Spot spotOfClusterSpot(const ClusterSpot &spot, SpotPane pane, const QDateTime &nowUtc);

} // namespace qolt
