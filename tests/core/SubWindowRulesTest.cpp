// The sub-windows' rules without a display: where they open, the fetch turns, the UTC / Japan
// time toggle and what a double click hands over.
#include "core/SubWindowRules.h"

#include "model/GridLayouts.h"
#include "model/SpotGrid.h"

#include <gtest/gtest.h>

using namespace qolt;

TEST(SubWindowRules, StoredPositionOnlyCountsWhenItIsOnTheScreen)
{
    const struct {
        std::optional<QString> stored;
        int expected;
    } cases[] = {
        { QStringLiteral("1200"), 1200 },
        { QStringLiteral("0"), 0 },
        { std::nullopt, 0 }, // never stored
        { QStringLiteral("subWWWPOS"), 0 }, // not a number
        { QStringLiteral("-300"), 0 },
        { QStringLiteral("14400"), 0 }, // the screen's edge itself is off the screen
        { QStringLiteral("14399"), 14399 },
    };
    for (const auto &c : cases)
        EXPECT_EQ(subWindowCoordinate(c.stored, 14400), c.expected)
            << c.stored.value_or(u"(none)"_qs).toStdString();
}

TEST(SubWindowRules, TicksFetchTheSourcesInTurnAndABusyOneLosesItsTurn)
{
    SubFetchTurns turns;
    EXPECT_EQ(turns.tick(), SubGrid::Upper);
    EXPECT_EQ(turns.tick(), SubGrid::Lower);
    EXPECT_EQ(turns.tick(), SubGrid::Upper);

    turns.setBusy(SubGrid::Lower, true);
    EXPECT_EQ(turns.tick(), std::nullopt); // the running fetch is not started again
    EXPECT_EQ(turns.tick(), SubGrid::Upper); // and the turn is gone, not postponed
    turns.setBusy(SubGrid::Lower, false);
    EXPECT_EQ(turns.tick(), SubGrid::Lower);
}

TEST(SubWindowRules, TimeCellSwitchesBetweenUtcAndJapanTime)
{
    const char *const cases[][2] = {
        { "1234Z", "2134J" },
        { "2134J", "1234Z" },
        { "2034Z", "0534J" }, // past midnight; the date is not kept
        { "0534J", "2034Z" },
        { "0015Z", "0915J" },
        { "Time", "Time" }, // neither letter
        { "12Z", "12Z" }, // no time of day in the first four characters
        { "2575Z", "2575Z" },
        { " 934Z", " 934Z" },
        { "", "" },
    };
    for (const auto &[before, after] : cases)
        EXPECT_EQ(toggledTimeCell(QString::fromLatin1(before)), QString::fromLatin1(after)) << before;
}

TEST(SubWindowRules, DoubleClickHandsOverTheGridsColumns)
{
    SpotGrid jcluster;
    applyLayout(jcluster, jclusterLayout(GridWindow::Sub, false));
    for (int c = 0; c < 9; ++c)
        jcluster.setTextMatrix(1, c, QStringLiteral("j%1").arg(c));
    jcluster.setTextMatrix(2, 3, QStringLiteral("  "));

    SpotGrid board;
    applyLayout(board, bandBoardLayout(GridWindow::Sub));
    for (int c = 0; c < 7; ++c)
        board.setTextMatrix(1, c, QStringLiteral("b%1").arg(c));
    board.setTextMatrix(2, 5, QStringLiteral("JCC#1001"));

    struct Case {
        const char *what;
        SubGridKind kind;
        const SpotGrid &grid;
        int row;
        bool awardTable;
        SubGridHandover expected;
    };
    const Case cases[] = {
        { "J-Cluster", SubGridKind::JCluster, jcluster, 1, false, { 1, "j1", "j2", "j3", "j5", "j4" } },
        { "J-Cluster with a code, award table", SubGridKind::JCluster, jcluster, 1, true,
            { 1, "j1", "j2", "j3", "j5", "j4" } },
        { "J-Cluster without a code, award table", SubGridKind::JCluster, jcluster, 2, true,
            { 1, "", "", "  ", "", "" } },
        { "DX", SubGridKind::Dx, jcluster, 1, false, { 0, "j1", "j2", "", "", "" } },
        { "CW board", SubGridKind::CwBoard, board, 1, true, { 0, "b1", "b2", "b3", "", "" } },
        { "50 MHz board", SubGridKind::BandBoard, board, 1, true, { 0, "b1", "b2", "", "", "" } },
        { "50 MHz board, code in the remarks, award table", SubGridKind::BandBoard, board, 2, true,
            { 0, "", "", "JCC#1001", "", "" } },
        { "50 MHz board, code in the remarks, logger", SubGridKind::BandBoard, board, 2, false,
            { 0, "", "", "", "", "" } },
    };
    for (const Case &c : cases) {
        const SubGridHandover h = subGridHandover(c.kind, c.grid, c.row, c.awardTable);
        EXPECT_EQ(h.modeFromGrid, c.expected.modeFromGrid) << c.what;
        EXPECT_EQ(QStringList({ h.frequency, h.call, h.code, h.mode, h.qth }),
            QStringList(
                { c.expected.frequency, c.expected.call, c.expected.code, c.expected.mode, c.expected.qth }))
            << c.what;
    }
}
