/*
 * Counts new board entries by finding the previous top entry among the first ten read, and keeps
 * the sub-window's last-entry change test. The parsers call a count after reading the page and
 * only then overwrite their previous top entry with the new one.
 */
#include "parsers/boards/BoardChange.h"

namespace qolt {

namespace {
constexpr int kEntriesCompared = 10;
}

int mainBoardCount(const QStringList &rawEntries, const QList<int> &rowsBefore, const QString &previousTop)
{
    if (previousTop.isEmpty())
        return 0;
    for (int j = 2; j <= kEntriesCompared && j <= rawEntries.size(); ++j) {
        if (rawEntries[j - 1] == previousTop)
            return rowsBefore.value(j - 1);
    }
    return 0;
}

int subBoardCount(const QStringList &rawEntries, const QList<int> &rowsBefore, const QString &previousTop)
{
    int count = 1;
    if (previousTop.isEmpty())
        return count;
    // There is no early return, so duplicates make the last match win: a previous top at entries 2
    // and 5 gives rowsBefore[4].
    for (int j = 1; j <= kEntriesCompared && j <= rawEntries.size(); ++j) {
        if (rawEntries[j - 1] == previousTop)
            count = rowsBefore.value(j - 1);
    }
    return count;
}

bool subBoardChanged(BoardSubState &state, const QString &lastEntry)
{
    const QString before = state.lastEntry;
    state.lastEntry = lastEntry;
    // Either side empty, the first load included, leaves indicatorShown as it was.
    if (lastEntry.isEmpty() || before.isEmpty())
        return false;
    state.indicatorShown = lastEntry != before;
    return state.indicatorShown;
}

} // namespace qolt
