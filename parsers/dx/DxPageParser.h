#pragma once
// The DX page parser: cuts the spot lines of a DXSCAPE or DX Summit page (upper-cased text) into a
// grid laid out for that site, counts the lines that are new since the previous load by looking
// for the previous top line, and marks the new rows light yellow.
//
// Main window: ParseDxscapePage (25 rows) and ParseDxSummitPage (15 rows of 25 lines read) share
// the main window's raw-line list. They only supply the new-row count; the page dispatcher decides
// whether the page changed and runs the alert cycle.
//
// Sub-window: ParseDxscapeSubPage (15 rows, "DXSCAPE2") runs its own change test and returns what
// a changed page asks of the alert cycle.
//
// Rows the page does not reach (its text ends, or a line's link is never closed) are left empty:
// they never show a spot twice.

#include "parsers/AlertHandoff.h"
#include "parsers/MainPageState.h"
#include "parsers/dx/DxSubState.h"

#include <QString>

namespace qolt {

class SpotGrid;
struct AlertState;

void ParseDxscapePage(const QString &page, SpotGrid &grid, MainPageState &state);
void ParseDxSummitPage(const QString &page, SpotGrid &grid, MainPageState &state);

// `alert` gives the watch switch DXSC and ListCheck for the indicator. A changed page returns
// ("DXSCAPE2", the grid's count).
PageChange ParseDxscapeSubPage(
    const QString &page, SpotGrid &grid, DxSubState &state, const AlertState &alert);

} // namespace qolt
