#include "parsers/boards/BandBoardParser.h"

#include "model/AppContext.h"
#include "model/SourceKeys.h"
#include "model/SpotGrid.h"
#include "parsers/GridMarks.h"
#include "parsers/boards/BoardChange.h"
#include "parsers/boards/BoardEntries.h"
#include "platform/text/VbString.h"

namespace qolt {

namespace {

constexpr int kRows = 10;
const QString kNotFound = QStringLiteral("NOT FOUND");

QStringList bandCells(const BoardWords &w, bool arrowCase)
{
    const QString dateTime = vb::Left(w.head, w.head.size() - 1); // the head's closing bracket dropped
    // A "↓" in place of the frequency is a note about the entries below, not a spot.
    if (arrowCase && w.words[4].contains(u'↓'))
        return { dateTime, {}, {}, w.words[4], {}, w.rest, w.words[3] };
    return { dateTime, w.words[4], w.words[5], w.words[6], {}, w.rest, w.words[3] };
}

// Writes rows 1..10 from entries 1..10 (rows without an entry are emptied) and returns the
// cleaned entries as read.
QStringList readEntries(
    const QString &page, SpotGrid &grid, std::initializer_list<int> blankRuns, bool arrowCase)
{
    BandEntryReader reader(page);
    QStringList raw;
    for (int i = 1; i <= kRows; ++i) {
        const std::optional<QString> entry = reader.next();
        const QString cleaned = entry ? cleanBandEntry(*entry, blankRuns) : QString();
        raw << cleaned;
        const QStringList cells
            = entry ? bandCells(splitBoardEntry(cleaned), arrowCase) : QStringList(7, QString());
        for (int col = 0; col < cells.size(); ++col)
            grid.setTextMatrix(i, col, cells[col]);
    }
    return raw;
}

QList<int> oneRowPerEntry(qsizetype entries)
{
    QList<int> rows;
    for (int j = 0; j < entries; ++j)
        rows << j;
    return rows;
}

// The last entry the page held ("" when none).
QString lastEntryRead(const QStringList &raw)
{
    for (qsizetype i = raw.size(); i > 0; --i) {
        if (!raw[i - 1].isEmpty())
            return raw[i - 1];
    }
    return {};
}

} // namespace

void ParseBandBoardPage(const QString &page, SpotGrid &grid, MainPageState &state)
{
    if (page.contains(kNotFound))
        return;
    grid.setRedraw(false);
    state.freshSource = 0;
    state.rawLines = readEntries(page, grid, { 4, 3, 2, 3 }, true);

    state.newRowCount
        = mainBoardCount(state.rawLines, oneRowPerEntry(state.rawLines.size()), state.previousTop);
    state.previousTop = state.rawLines.value(0);
    if (state.newRowCount != 0)
        markNewRows(grid, state.newRowCount, kRows);
    resetGridView(grid);
    grid.setRedraw(true);
}

PageChange ParseBandBoardSubPage(
    const QString &page, SpotGrid &grid, BoardSubState &state, const AppContext &context)
{
    if (context.main.SubWindowMode == 0 || page.contains(kNotFound))
        return {};
    state.rawEntries = readEntries(page, grid, { 6, 5, 4, 3, 2 }, false);

    // Entries arriving on top push the last one read down and out: that is the change test.
    const bool changed = subBoardChanged(state, lastEntryRead(state.rawEntries));
    if (changed) {
        resetGridView(grid);
        state.newRowCount
            = subBoardCount(state.rawEntries, oneRowPerEntry(state.rawEntries.size()), state.previousTop);
    }
    state.previousTop = state.rawEntries.value(0);
    if (!changed)
        return {};

    // The arrival sound is the 50 MHz board's whatever the main window shows; the grid is scanned
    // under the key of the board the main window shows, if it shows one.
    PageChange change = PageChange::of(SourceKey::IN50M2, state.newRowCount);
    const Source source = context.main.SourceNumber;
    change.scanKey = source == Source::Board50 ? SourceKey::IN50M2
        : source == Source::Board144           ? SourceKey::IN144M2
                                               : QString();
    return change;
}

} // namespace qolt
