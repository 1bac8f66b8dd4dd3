#pragma once
// The parser of the domestic 50 MHz and 144 MHz real-time boards: cuts the first ten entries of
// the (upper-cased) page into a grid in the 50/144 MHz board layout, with the area code in
// "Remarks1", and counts the entries that are new since the previous load.
//
// ParseBandBoardPage serves the main window (Source::Board50 and Source::Board144); it shares the main
// window's raw list with the DX and CW parsers and only supplies the count: the page dispatcher decides
// whether the page changed and runs the alert cycle.
//
// ParseBandBoardSubPage serves the 50 MHz grid of the domestic-only sub-window and runs its own
// change test; it returns what a changed page asks: always the 50 MHz arrival sound ("IN50M2") and is scanned
// under "IN50M2" while the main window shows the 50 MHz board (Source::Board50), under "IN144M2" while it
// shows the 144 MHz board (Source::Board144), and not at all otherwise.
//
// Rows after the last entry on the page are left empty: no entry is ever shown twice.

#include "parsers/AlertHandoff.h"
#include "parsers/MainPageState.h"
#include "parsers/boards/BoardSubState.h"

#include <QString>

namespace qolt {

class AppContext;
class SpotGrid;

void ParseBandBoardPage(const QString &page, SpotGrid &grid, MainPageState &state);

// Does nothing (and asks nothing) while no sub-window is open (`SubWindowMode` 0) or when the
// page says "NOT FOUND".
PageChange ParseBandBoardSubPage(
    const QString &page, SpotGrid &grid, BoardSubState &state, const AppContext &context);

} // namespace qolt
