#pragma once
// How the board parsers tell what is new. The entries read at one load are compared with the top
// entry of the load before; `rowsBefore[j - 1]` is the number of grid rows the entries before
// entry j filled (j - 1 on the real-time boards, fewer on the CW board, which skips entries).
// An empty previous top entry (first load) is never found.

#include "parsers/boards/BoardSubState.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace qolt {

// Main window: the previous top entry found as entry j (2 to 10) gives the rows before it, the
// first such j; not found, 0.
int mainBoardCount(const QStringList &rawEntries, const QList<int> &rowsBefore, const QString &previousTop);

// Sub-window: starts at 1; the previous top entry found as entry j (1 to 10) gives the rows
// before it, the last such j.
int subBoardCount(const QStringList &rawEntries, const QList<int> &rowsBefore, const QString &previousTop);

// The sub-window's change test on the last entry read: changed when it differs from the one of
// the load before and neither is empty. An unchanged page hides the indicator, a changed one shows
// it; the entry is kept for the next test either way.
bool subBoardChanged(BoardSubState &state, const QString &lastEntry);

} // namespace qolt
