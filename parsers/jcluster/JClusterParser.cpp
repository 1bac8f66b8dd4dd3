#include "parsers/jcluster/JClusterParser.h"

#include "model/SourceKeys.h"
#include "model/SpotGrid.h"
#include "parsers/jcluster/JClusterBlock.h"
#include "parsers/jcluster/QtcPage.h"
#include "platform/text/VbNumber.h"
#include "platform/text/VbString.h"

#include <cmath>
#include <limits>
#include <optional>

namespace qolt {
namespace {

using namespace jcluster;

constexpr int kRows = 25;
constexpr int kCols = 9;
constexpr int kSerialCol = 8;

// A serial cell as a whole number; nothing when it is not a number.
std::optional<int> serialOf(const QString &text)
{
    if (!vb::IsNumeric(text))
        return std::nullopt;
    const double value = std::round(vb::Val(text));
    if (!(std::fabs(value) <= std::numeric_limits<int>::max()))
        return std::nullopt;
    return int(value);
}

void writeRow(SpotGrid &grid, int row, const QStringList &cells)
{
    for (int c = 0; c < kCols; ++c)
        grid.setTextMatrix(row, c, c < cells.size() ? cells[c] : QString());
}

// The view of a freshly loaded grid: row 1 current and selected across all columns, at the top.
void resetView(SpotGrid &grid)
{
    grid.setCurrentCell(1, 0);
    grid.setSelection(1, 0, 1, kCols - 1);
    grid.setTopRow(1);
}

// Sorting, counting, colours and view: the same for both bindings. Returns the page's change.
PageChange finishLoad(SpotGrid &grid, JClusterState &state, const QString &sourceKey)
{
    grid.sortNumericDescending(kSerialCol);
    resetView(grid);

    // A row-1 serial that is not a number counts as the previous top: nothing new.
    const int newTop = serialOf(grid.TextMatrix(1, kSerialCol)).value_or(state.lastTopSerial);
    if (state.lastTopSerial == 0)
        state.lastTopSerial = newTop;

    const bool changed = newTop > state.lastTopSerial;
    if (changed) {
        // Rows above the first one older than the previous top spot; a serial that is not a number
        // does not stop the count, but a row without any spot (never loaded) does: blank rows are
        // not new spots.
        int count = 0;
        for (int r = 1; r <= kRows; ++r) {
            const QString cell = grid.TextMatrix(r, kSerialCol);
            const std::optional<int> serial = serialOf(cell);
            if (cell.isEmpty() || (serial && *serial < state.lastTopSerial))
                break;
            count = r - 1;
        }
        state.newRowCount = qMax(count, 1);
    }

    grid.paintRows(1, state.newRowCount, kNewRowColor);
    grid.paintRows(state.newRowCount + 1, kRows, kOldRowColor);
    resetView(grid);
    grid.setRedraw(true);
    state.lastTopSerial = newTop;

    return changed ? PageChange::of(sourceKey, state.newRowCount) : PageChange {};
}

} // namespace

JClusterResult ParseJClusterPage(
    const QString &page, SpotGrid &grid, JClusterState &state, const QString &programFolder, int *freshSource)
{
    grid.setRedraw(false);
    JClusterResult result;
    QString announcement;
    qsizetype end = 0;
    for (int r = 1; r <= kRows; ++r) {
        // Block 1 runs to the next block (or stops before its own end tag when it is the only
        // one); every later block runs to its end tag, which it includes.
        QString block;
        if (r == 1) {
            const qsizetype start = vb::InStr(page, kLineStart);
            if (start > 0) {
                end = vb::InStr(start + 1, page, kLineStart);
                if (end == 0)
                    end = vb::InStr(start + 1, page, kLineEnd);
                if (end > start)
                    block = vb::Mid(page, start, end - start);
            }
        } else {
            const qsizetype start = vb::InStr(end, page, kLineStart);
            const qsizetype endTag = start > 0 ? vb::InStr(start + 1, page, kLineEnd) : 0;
            if (endTag > 0) {
                end = endTag + kLineEnd.size();
                block = vb::Mid(page, start, end - start);
            }
        }
        // No further block (or one cut off): the rows from here on keep what they showed.
        if (block.isEmpty())
            break;
        if (freshSource)
            *freshSource = 0;

        if (isAnnouncement(block)) {
            writeRow(grid, r, announcementCells(block));
            announcement = block; // the last announcement of the page wins
        } else {
            writeRow(grid, r, spotCells(block));
        }
        result.blocks = r;
    }
    if (!announcement.isEmpty() && !programFolder.isEmpty())
        writeQtcPage(programFolder, announcement);

    result.change = finishLoad(grid, state, SourceKey::JCLUSTER);
    result.changed = result.change.changed;
    return result;
}

JClusterResult ParseJClusterSubPage(const QString &page, SpotGrid &grid, JClusterState &state)
{
    grid.setRedraw(false);
    JClusterResult result;
    qsizetype from = 1;
    bool ended = false;
    for (int r = 1; r <= kRows; ++r) {
        QString block;
        if (!ended) {
            const qsizetype start = vb::InStr(from, page, kLineStart);
            const qsizetype endTag = start > 0 ? vb::InStr(start + 1, page, kLineEnd) : 0;
            if (endTag > 0) {
                from = endTag + kLineEnd.size();
                block = vb::Mid(page, start, from - start);
                result.blocks = r;
            } else {
                ended = true; // missing or cut off by the length limit: this row and the rest empty
            }
        }
        writeRow(grid, r, ended ? QStringList() : spotCells(block));
    }
    result.change = finishLoad(grid, state, SourceKey::JCLUSTER1);
    result.changed = result.change.changed;
    return result;
}

} // namespace qolt
