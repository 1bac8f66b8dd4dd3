// The DX page parser on hostile pages: DXSCAPE and DX Summit in the main window and DXSCAPE in
// the sub-window, two loads in a row so the search for the previous top line runs.
#include "tests/fuzz/FuzzInput.h"

#include "model/AppContext.h"
#include "model/GridLayouts.h"
#include "model/SpotGrid.h"
#include "parsers/dx/DxPageParser.h"

using namespace qolt;

namespace {

template <typename State, typename Parse>
void twoLoadsInto(const GridLayout &layout, const std::pair<QByteArray, QByteArray> &loads, Parse parse)
{
    SpotGrid grid;
    applyLayout(grid, layout);
    State state;
    for (const QByteArray &load : { loads.first, loads.second }) {
        parse(fuzz::upperPage(load), grid, state);
        fuzz::require(grid.Rows() == layout.spotRows + 1 && grid.Cols() == layout.columns.size(),
            "the parser changed the grid's shape");
        fuzz::require(state.newRowCount >= 0, "negative new-row count");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const auto loads = fuzz::twoLoads(fuzz::bytesOf(data, size));
    twoLoadsInto<MainPageState>(dxscapeLayout(GridWindow::Main), loads,
        [](const QString &page, SpotGrid &grid, MainPageState &state) {
            ParseDxscapePage(page, grid, state);
        });
    twoLoadsInto<MainPageState>(
        dxSummitLayout(), loads, [](const QString &page, SpotGrid &grid, MainPageState &state) {
            ParseDxSummitPage(page, grid, state);
        });

    AlertState alert;
    alert.DXSC = 1;
    alert.ListCheck = 1;
    fuzz::CheckingHandoff handoff;
    twoLoadsInto<DxSubState>(
        dxscapeLayout(GridWindow::Sub), loads, [&](const QString &page, SpotGrid &grid, DxSubState &state) {
            handoff.startAlertCycle(ParseDxscapeSubPage(page, grid, state, alert));
        });
    return 0;
}
