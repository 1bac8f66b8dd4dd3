#include "parsers/dx/DxPageParser.h"

#include "model/AppContext.h"
#include "model/SourceKeys.h"
#include "model/SpotGrid.h"
#include "parsers/GridMarks.h"
#include "parsers/dx/DxLines.h"

namespace qolt {

namespace {

constexpr int kMainLinesRead = 25;
constexpr int kSubLinesRead = 15;
constexpr int kSubLinesCompared = 10;

// Reads `count` lines into `rawLines` (as read, "" where the text has run out) and writes the
// first `shownRows` of them into grid rows 1..shownRows. A row without a whole line, or whose link
// cannot be cut, is left empty.
void readLines(const QString &page, SpotGrid &grid, const DxCutTable &table, int count, int shownRows,
    bool redrawEachRow, QStringList &rawLines)
{
    DxLineReader reader(page);
    rawLines.clear();
    for (int i = 1; i <= count; ++i) {
        const std::optional<QString> line = reader.next();
        rawLines << line.value_or(QString());
        if (i > shownRows)
            continue;
        const std::optional<QString> text = line ? removeDxLink(*line) : std::nullopt;
        const QStringList cells = text ? cutDxLine(*text, table) : QStringList(int(table.size()), QString());
        if (redrawEachRow)
            grid.setRedraw(false);
        for (int col = 0; col < cells.size(); ++col)
            grid.setTextMatrix(i, col, cells[col]);
        if (redrawEachRow)
            grid.setRedraw(true);
    }
}

// Position of the previous top line among raw lines [from, to] (1-based), 0 when absent. An empty
// previous top line (first load) is never found, nor is an empty line.
int findPreviousTop(const QStringList &rawLines, const QString &previousTop, int from, int to)
{
    if (previousTop.isEmpty())
        return 0;
    for (int j = from; j <= to && j <= rawLines.size(); ++j) {
        if (rawLines[j - 1] == previousTop)
            return j;
    }
    return 0;
}

void parseMain(
    const QString &upperPage, SpotGrid &grid, MainPageState &state, const DxCutTable &table, int shownRows)
{
    const QString page = replaceDxEntities(upperPage);
    grid.setRedraw(false);
    state.freshSource = 0;
    readLines(page, grid, table, kMainLinesRead, shownRows, false, state.rawLines);

    // The previous top line further down means the lines above it are new.
    const int at = findPreviousTop(state.rawLines, state.previousTop, 2, shownRows);
    state.newRowCount = at == 0 ? 0 : at - 1;
    state.previousTop = state.rawLines.value(0);

    // Without a count the old colours stay: an unchanged page keeps its marks.
    if (state.newRowCount != 0)
        markNewRows(grid, state.newRowCount, shownRows);
    resetGridView(grid);
    grid.setRedraw(true);
}

} // namespace

void ParseDxscapePage(const QString &page, SpotGrid &grid, MainPageState &state)
{
    parseMain(page, grid, state, dxscapeCuts(), 25);
}

void ParseDxSummitPage(const QString &page, SpotGrid &grid, MainPageState &state)
{
    parseMain(page, grid, state, dxSummitCuts(), 15);
}

PageChange ParseDxscapeSubPage(
    const QString &upperPage, SpotGrid &grid, DxSubState &state, const AlertState &alert)
{
    const QString page = replaceDxEntities(upperPage);
    readLines(page, grid, dxscapeCuts(), kSubLinesRead, kSubLinesRead, true, state.rawLines);

    // Changed only when both top lines are known and differ: the first load never alerts.
    const QString top = state.rawLines.value(0);
    const bool changed = !top.isEmpty() && !state.previousTop.isEmpty() && top != state.previousTop;
    if (changed) {
        // A previous top line gone from the first ten lines still marks the top row.
        const int at = findPreviousTop(state.rawLines, state.previousTop, 1, kSubLinesCompared);
        state.newRowCount = at > 1 ? at - 1 : 1;
        grid.setRedraw(false);
        markNewRows(grid, state.newRowCount, kSubLinesRead);
        resetGridView(grid);
        grid.setRedraw(true);
    }
    state.previousTop = top;
    state.indicatorShown = alert.DXSC == 1 && alert.ListCheck == 1;
    return changed ? PageChange::of(SourceKey::DXSCAPE2, state.newRowCount) : PageChange {};
}

} // namespace qolt
