// The CW board parser on hostile pages: the main window's binding and the sub-window's, two loads
// in a row so the change test and the new-row count run against the load before.
#include "tests/fuzz/FuzzInput.h"

#include "model/AppContext.h"
#include "model/GridLayouts.h"
#include "model/SpotGrid.h"
#include "parsers/boards/CwBoardParser.h"

using namespace qolt;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const auto loads = fuzz::twoLoads(fuzz::bytesOf(data, size));
    {
        SpotGrid grid;
        applyLayout(grid, cwBoardLayout(GridWindow::Main));
        MainPageState state;
        for (const QByteArray &load : { loads.first, loads.second }) {
            ParseCwBoardPage(fuzz::upperPage(load), grid, state);
            fuzz::require(
                state.newRowCount >= 0 && state.newRowCount <= 10, "new-row count outside the ten rows");
        }
    }
    {
        AppContext context { QString() };
        context.main.SubWindowMode = 1;
        context.main.SourceNumber = qolt::Source::CwBoard;
        SpotGrid grid;
        applyLayout(grid, cwBoardLayout(GridWindow::Sub));
        BoardSubState state;
        fuzz::CheckingHandoff handoff;
        for (const QByteArray &load : { loads.first, loads.second }) {
            handoff.startAlertCycle(ParseCwBoardSubPage(fuzz::upperPage(load), grid, state, context));
            fuzz::require(state.newRowCount >= 0, "negative new-row count");
        }
    }
    return 0;
}
