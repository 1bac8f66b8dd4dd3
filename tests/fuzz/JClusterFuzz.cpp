// The J-Cluster tag-stream parser on hostile pages: both bindings, two loads in a row so the
// new-row count runs against a previous top serial.
#include "tests/fuzz/FuzzInput.h"

#include "model/GridLayouts.h"
#include "model/SpotGrid.h"
#include "parsers/jcluster/JClusterParser.h"

#include <QTemporaryDir>

using namespace qolt;

namespace {

template <typename Parse>
void twoLoadsInto(GridWindow window, const std::pair<QByteArray, QByteArray> &loads, Parse parse)
{
    SpotGrid grid;
    const GridLayout layout = jclusterLayout(window, false);
    applyLayout(grid, layout);
    JClusterState state;
    fuzz::CheckingHandoff alerts;
    for (const QByteArray &load : { loads.first, loads.second }) {
        parse(fuzz::upperPage(load), grid, state, alerts);
        fuzz::require(grid.Rows() == layout.spotRows + 1 && grid.Cols() == layout.columns.size(),
            "the parser changed the grid's shape");
        fuzz::require(
            state.newRowCount >= 0 && state.newRowCount <= layout.spotRows, "new-row count outside the grid");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // The main binding writes QTC.HTML for an announcement: into a folder of its own.
    static const QTemporaryDir folder;
    const auto loads = fuzz::twoLoads(fuzz::bytesOf(data, size));
    int fresh = 1;
    twoLoadsInto(GridWindow::Main, loads,
        [&](const QString &page, SpotGrid &grid, JClusterState &state, fuzz::CheckingHandoff &alerts) {
            alerts.startAlertCycle(ParseJClusterPage(page, grid, state, folder.path(), &fresh).change);
        });
    twoLoadsInto(GridWindow::Sub, loads,
        [](const QString &page, SpotGrid &grid, JClusterState &state, fuzz::CheckingHandoff &alerts) {
            alerts.startAlertCycle(ParseJClusterSubPage(page, grid, state).change);
        });
    return 0;
}
