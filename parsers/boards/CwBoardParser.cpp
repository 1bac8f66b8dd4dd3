#include "parsers/boards/CwBoardParser.h"

#include "model/AppContext.h"
#include "model/SourceKeys.h"
#include "model/SpotGrid.h"
#include "parsers/GridMarks.h"
#include "parsers/boards/BoardChange.h"
#include "parsers/boards/BoardEntries.h"
#include "platform/text/VbNumber.h"

namespace qolt {

namespace {

constexpr int kRows = 10;
constexpr int kEntriesRead = 30;
const QString kNotFound = QStringLiteral("NOT FOUND");

QStringList cwCells(const BoardWords &w)
{
    // A fifth word holding "#" is an area code written where the call would be.
    if (w.words[5].contains(u'#'))
        return { w.head, w.words[4], {}, w.words[5], {}, w.rest, w.words[3] };
    return { w.head, w.words[4], w.words[5], w.words[6], {}, w.rest, w.words[3] };
}

struct CwRead {
    QStringList raw; // every entry read, skipped ones included
    QList<int> rowsBefore; // rows filled by the entries before entry j, at j - 1
    QString lastEntry; // the last entry read
};

// Reads entries until ten are kept or thirty have been read; an entry whose frequency is not a
// number of at least 1 is read but skipped. Rows after the last kept entry are emptied.
CwRead readEntries(const QString &page, SpotGrid &grid)
{
    CwEntryReader reader(page);
    CwRead read;
    int kept = 0;
    for (int i = 1; i <= kEntriesRead && kept < kRows; ++i) {
        const std::optional<QString> entry = reader.next();
        if (!entry)
            break;
        const QString cleaned = cleanCwEntry(*entry);
        read.raw << cleaned;
        read.rowsBefore << kept;
        read.lastEntry = cleaned;
        const BoardWords words = splitBoardEntry(cleaned);
        if (vb::Val(words.words[4]) < 1)
            continue;
        ++kept;
        const QStringList cells = cwCells(words);
        for (int col = 0; col < cells.size(); ++col)
            grid.setTextMatrix(kept, col, cells[col]);
    }
    for (int row = kept + 1; row <= kRows; ++row) {
        for (int col = 0; col < 7; ++col)
            grid.setTextMatrix(row, col, QString());
    }
    return read;
}

} // namespace

void ParseCwBoardPage(const QString &page, SpotGrid &grid, MainPageState &state)
{
    grid.setRedraw(false);
    state.freshSource = 0;
    const CwRead read = readEntries(page, grid);
    state.rawLines = read.raw;

    state.newRowCount = mainBoardCount(read.raw, read.rowsBefore, state.previousTop);
    state.previousTop = read.raw.value(0);
    if (state.newRowCount != 0)
        markNewRows(grid, state.newRowCount, kRows);
    resetGridView(grid);
    grid.setRedraw(true);
}

PageChange ParseCwBoardSubPage(
    const QString &page, SpotGrid &grid, BoardSubState &state, const AppContext &context)
{
    if (context.main.SubWindowMode == 0 || page.contains(kNotFound))
        return {};
    const CwRead read = readEntries(page, grid);
    state.rawEntries = read.raw;

    const bool changed = subBoardChanged(state, read.lastEntry);
    if (changed) {
        resetGridView(grid);
        state.newRowCount = subBoardCount(read.raw, read.rowsBefore, state.previousTop);
    }
    state.previousTop = read.raw.value(0);
    return changed ? PageChange::of(SourceKey::CWIDO2, state.newRowCount) : PageChange {};
}

} // namespace qolt
