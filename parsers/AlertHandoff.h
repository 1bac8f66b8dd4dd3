#pragma once
// The one hand-off from a spot parser to the alerting code, made when a load counts as changed
// (new spots arrived). The alerting code implements it; a parser only calls it, last, once the
// grid is final.
//
// The alert cycle of one changed page has two halves, which a parser may call apart:
//   arrivalSound(sourceKey) plays the source's arrival sound (when arrival sounds are on and no
//     alert pop-up is showing; a sub-window also honours its own sound menu) and lets pending
//     events run once;
//   scanNewRows(sourceKey, newRowCount) waits, letting pending events run, while a wait-list scan
//     is busy, clears the previous alert text and the notification-tool flag and, when the
//     source's watch switch is on, scans the top `newRowCount` rows of the grid the key names
//     ("JCLUSTER", "JCLUSTER1", "DXSCAPE", ...) against the wait list or the single criterion.
// Before both, newRows(sourceKey, newRowCount) tells that the top `newRowCount` rows of the grid
// the key names are final and new: where they become Spot values for the program's spot stream.
// It never lets events run.
// pageChanged(sourceKey, newRowCount) is all three, in that order. A page whose sound and scan depend
// on different things (the sub-window's 50 MHz board: the sound always, the scan only while the
// main window shows a board) calls the halves itself.
//
// Re-entrancy: both halves run the event loop, so anything may happen meanwhile (another load, a
// source switch, a window closing); callers must not touch their grid or parser state after the
// call returns on the assumption that it is unchanged.

#include <QString>

namespace qolt {

class AlertHandoff
{
public:
    virtual ~AlertHandoff() = default;
    virtual void arrivalSound(const QString &sourceKey) = 0;
    virtual void scanNewRows(const QString &sourceKey, int newRowCount) = 0;
    virtual void newRows(const QString &sourceKey, int newRowCount)
    {
        Q_UNUSED(sourceKey);
        Q_UNUSED(newRowCount);
    }

    void pageChanged(const QString &sourceKey, int newRowCount)
    {
        newRows(sourceKey, newRowCount);
        arrivalSound(sourceKey);
        scanNewRows(sourceKey, newRowCount);
    }
};

} // namespace qolt
