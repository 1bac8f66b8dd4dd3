#pragma once
// The J-Cluster tag-stream parser, in its two bindings:
//   ParseJClusterPage     the main window's grid, source key "JCLUSTER";
//   ParseJClusterSubPage  the domestic-and-DX sub-window's J-Cluster grid, source key "JCLUSTER1".
//
// Both take the upper-cased page text and a grid laid out in the J-Cluster layout (nine columns,
// 25 spot rows; column 8 holds the serial). They cut up to 25 blocks into rows 1..25 (see
// JClusterBlock.h), sort the rows by serial, newest first, work out how many rows are new since the
// previous load, paint those light yellow and the rest white, reset the view to row 1 and, when
// new spots arrived, return the change (source key and count) for the caller's alert cycle.
//
// New-row count: the first load after a reset (last top serial 0) counts nothing as new. On a
// later load whose top serial is higher than the last one, the count is the number of rows above
// the last row before the first one older than the previous top spot (or the first row holding no
// spot at all), at least 1: two spots on top of the previous top give 2, a deleted previous top
// spot gives one less than the number of newer spots, 25 newer rows give 24. A serial that is not
// a number does not stop the count. A load with nothing new keeps the stored count and repaints
// with it.
//
// The main binding writes rows only for the blocks the page has (lower rows keep the previous
// load's text, and the sort then mixes them in by serial), shows announcements as a row of their
// own and writes the latest one to the QTC page (QtcPage.h). The sub-window binding gets at most
// kJClusterSubPageChars characters, writes all 25 rows (from the first cut-off or missing block
// on, empty) and reads every block as an ordinary spot.
//
// The caller owns the state kept between two loads and resets it where the window says so
// (a source switch: last top serial 0 and count 1; "goTOP": last top serial 0). The main window's
// count is the one it hands on for J-Cluster; its fresh-source flag is passed by pointer.
//
// Single-threaded; runs no event loop (the caller starts the alert cycle, see AlertHandoff.h).

#include "parsers/AlertHandoff.h"

#include <QString>

namespace qolt {

class SpotGrid;

// What a binding keeps between two loads of its grid.
struct JClusterState {
    int lastTopSerial = 0; // serial in row 1 after the previous load; 0 before the first load
    int newRowCount = 0; // rows at the top new since the previous load
};

struct JClusterResult {
    bool changed = false; // new spots arrived
    int blocks = 0; // blocks of the page written into the grid
    PageChange change; // what the alert cycle is asked for
};

// The sub-window reads only this many characters of the J-Cluster page.
constexpr int kJClusterSubPageChars = 18000;

// Main window. `programFolder` receives "QTC.HTML" when the page holds an announcement ("" writes
// none). `freshSource`, when given, is the main window's fresh-source flag, cleared as soon as a
// block has been read.
JClusterResult ParseJClusterPage(const QString &page, SpotGrid &grid, JClusterState &state,
    const QString &programFolder, int *freshSource = nullptr);

// Sub-window. In the nothing-new case (`changed` false) the window shows its J-Cluster watch
// indicator when the J-Cluster watch switch and the wait-list check are both on.
JClusterResult ParseJClusterSubPage(const QString &page, SpotGrid &grid, JClusterState &state);

} // namespace qolt
