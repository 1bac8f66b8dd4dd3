// The operator's two boards on hostile pages: each input is read as the QRV board and as the SSB
// board, two loads in a row through the board's state (the SSB paging button's post count, the
// newest-post id and change signal, the new-row count against the load before), then the refetch
// a post makes and the parse of the grid panel shown anew.
#include "tests/fuzz/FuzzInput.h"

#include "model/GridLayouts.h"
#include "model/SpotGrid.h"
#include "parsers/qrvboard/QrvBoard.h"
#include "parsers/qrvboard/SsbBoardParser.h"

using namespace qolt;

namespace {

void readAsBoard(QrvBoard::Format format, const std::pair<QByteArray, QByteArray> &loads)
{
    SpotGrid grid;
    fuzz::CheckingHandoff handoff;
    QrvBoard board(grid, handoff, format);
    applyLayout(grid, layoutForSourceKey(board.sourceKey()));
    const int rows = grid.Rows();
    for (const QByteArray &load : { loads.first, loads.second }) {
        board.takePage(fromCp932(load));
        fuzz::require(
            board.newRowCount() >= 0 && board.newRowCount() < rows, "new-row count outside the grid");
        fuzz::require(grid.Rows() == rows, "the board's grid changed its row count");
        fuzz::require(board.postsToScan() >= 0, "negative post count");
    }
    board.takeRefetch(fromCp932(loads.first));
    fuzz::require(board.parse() >= 0 && grid.Rows() == rows, "the refetch broke the grid");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const auto loads = fuzz::twoLoads(fuzz::bytesOf(data, size));
    readAsBoard(QrvBoard::Format::Qrv, loads);
    readAsBoard(QrvBoard::Format::Ssb, loads);
    return 0;
}
