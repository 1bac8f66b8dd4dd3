#pragma once
// The parser of the CW portable-operation board: reads up to 30 entries of the (upper-cased) page,
// new ones first, keeps the first ten whose frequency is a number and writes them into a grid in
// the CW board layout; a fifth word holding "#" is an area code written in place of the call.
//
// ParseCwBoardPage serves the main window (Source::CwBoard); it shares the main window's raw list with
// the DX and real-time board parsers and only supplies the count: the page dispatcher decides
// whether the page changed and runs the alert cycle.
//
// ParseCwBoardSubPage serves the CW grid of the domestic-only sub-window ("CWIDO2") and runs its
// own change test; it returns what a changed page asks of the alert cycle.
//
// The new-row count is the number of new grid rows: entries skipped for want of a frequency are
// read and compared, but never counted as rows. Rows after the last kept entry are left empty.

#include "parsers/AlertHandoff.h"
#include "parsers/MainPageState.h"
#include "parsers/boards/BoardSubState.h"

#include <QString>

namespace qolt {

class AppContext;
class SpotGrid;

void ParseCwBoardPage(const QString &page, SpotGrid &grid, MainPageState &state);

// Does nothing (and asks nothing) while no sub-window is open (`SubWindowMode` 0) or when the
// page says "NOT FOUND".
PageChange ParseCwBoardSubPage(
    const QString &page, SpotGrid &grid, BoardSubState &state, const AppContext &context);

} // namespace qolt
