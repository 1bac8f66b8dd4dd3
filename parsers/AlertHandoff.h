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
// pageChanged(sourceKey, newRowCount) is all three, in that order.
//
// Parsers never call it: a parser returns a PageChange, and the window that loaded the page starts
// the cycle with startAlertCycle() once the parser is done, so the parser's state is final before
// any event runs. A page whose sound and scan name different grids (the sub-window's 50 MHz board:
// the sound always, the scan only while the main window shows a board) says so in its PageChange.
//
// Re-entrancy: both halves run the event loop, so anything may happen meanwhile (another load, a
// source switch, a window closing); callers must not touch their grid or parser state after the
// call returns on the assumption that it is unchanged.

#include <QString>

namespace qolt {

// What a parsed page asks of the alert cycle. Unchanged pages ask nothing.
struct PageChange {
    bool changed = false;
    int newRowCount = 0;
    QString spotKey; // the grid whose new rows become spots and whose arrival sound plays
    QString scanKey; // the grid scanned against the wait list; "" scans nothing

    // The usual change: one grid for spots, sound and scan.
    static PageChange of(const QString &sourceKey, int newRowCount)
    {
        return { true, newRowCount, sourceKey, sourceKey };
    }
};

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

    // The one start of the alert cycle for a parsed page.
    void startAlertCycle(const PageChange &change)
    {
        if (!change.changed)
            return;
        newRows(change.spotKey, change.newRowCount);
        arrivalSound(change.spotKey);
        if (!change.scanKey.isEmpty())
            scanNewRows(change.scanKey, change.newRowCount);
    }
};

} // namespace qolt
