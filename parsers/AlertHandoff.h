#pragma once
// The one hand-off from a spot parser to the alerting code, made when a load counts as changed
// (new spots arrived). The alerting code implements it; a parser only calls it, last, once the
// grid is final.
//
// pageChanged(sourceKey, newRowCount) runs the alert cycle of one changed page:
//   1. plays the source's arrival sound (when arrival sounds are on and no alert pop-up is showing;
//      a sub-window also honours its own sound menu),
//   2. waits, letting pending events run, while a wait-list scan is busy,
//   3. clears the previous alert text and the notification-tool flag,
//   4. when the source's watch switch is on, scans the top `newRowCount` rows of the grid the key
//      names ("JCLUSTER", "JCLUSTER1", "DXSCAPE", ...) against the wait list or the single
//      criterion.
//
// Re-entrancy: the cycle runs the event loop while it waits, so anything may happen meanwhile
// (another load, a source switch); callers must not touch their grid or parser state after the
// call returns on the assumption that it is unchanged.

#include <QString>

namespace qolt {

class AlertHandoff
{
public:
    virtual ~AlertHandoff() = default;
    virtual void pageChanged(const QString &sourceKey, int newRowCount) = 0;
};

} // namespace qolt
