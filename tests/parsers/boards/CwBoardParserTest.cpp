/*
 * Tests the CW board parsers on a spot grid. The main-window parser fills rows from a board page
 * and keeps its counts in a MainPageState. The sub-window parser does work only when the context's
 * SubWindowMode is set; it keeps a BoardSubState, and what it returns goes to a recording
 * hand-off. Each fixture lays the grid out for its source key in SetUp before any load. All loads
 * within one test share the same grid and state, so each page is compared with the one loaded
 * before it.
 */
#include "parsers/boards/CwBoardParser.h"

#include "model/AppContext.h"
#include "model/SourceKeys.h"
#include "tests/parsers/PageFixture.h"

#include <gtest/gtest.h>

using namespace qolt;
using namespace qolt::test;

namespace {

// Fixture pages: kBefore is the older board, kPage has two entries on top of it, and kShort holds
// three entries, of which two are kept.
const QString kPage = QStringLiteral("boards/cw_page.html");
const QString kBefore = QStringLiteral("boards/cw_before.html");
const QString kShort = QStringLiteral("boards/cw_short.html");

class CwBoardMainTest : public ::testing::Test
{
protected:
    void SetUp() override { layOut(grid, SourceKey::CWIDO); }
    // Each call reuses the fixture's grid and state, so a second load is compared with the first.
    void load(const QString &name) { ParseCwBoardPage(upperPage(name), grid, state); }

    SpotGrid grid;
    MainPageState state;
};

} // namespace

TEST_F(CwBoardMainTest, TenRowsFromTheFirstTwelveEntriesSkippingThoseWithoutAFrequency)
{
    // Set to 1 beforehand so the test can see the load clear it.
    state.freshSource = 1;
    load(kPage);
    EXPECT_EQ(state.freshSource, 0);
    // Entries 2 and 5 have no numeric fourth word: rows 1 to 10 come from entries 1 to 12.
    EXPECT_EQ(state.rawLines.size(), 12);
    // Expected cells of rows 1 to 4 in column order; the fifth column stays empty for every one of
    // these entries.
    const QStringList rows[] = {
        { u"12/05 10:30"_qs, u"7025.0"_qs, u"JA1ABC/1"_qs, u"JCC#1001"_qs, {}, u"TNX \"FB\""_qs,
            u"JA1XYZ"_qs },
        // no call: the code takes the CODE column
        { u"12/05 10:25"_qs, u"7012.5"_qs, {}, u"JCC#2005"_qs, {}, u"NOW"_qs, u"JR2KQT"_qs },
        // a code right after the call, nothing after it
        { u"12/05 10:22"_qs, u"7003.0"_qs, u"JA7FBZ/7"_qs, u"JCG#10005"_qs, {}, {}, u"JA7FBZ"_qs },
        { u"12/05 10:18"_qs, u"10.118"_qs, u"JA3CCC/3"_qs, u"JCC#2501"_qs, {}, u"CQ"_qs, u"JF3CCC"_qs },
    };
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(grid.rowTexts(i + 1), rows[i]) << i + 1;
    EXPECT_EQ(grid.TextMatrix(7, 5), u"<QRP>");
    EXPECT_EQ(grid.rowTexts(10),
        QStringList({ u"12/05 10:00"_qs, u"7007.0"_qs, u"JA3HHH/3"_qs, u"JCC#2701"_qs, {}, u"TNX"_qs,
            u"JF3CCC"_qs }));
    // A first load into a fresh state marks nothing as new.
    EXPECT_EQ(state.newRowCount, 0);
}

TEST_F(CwBoardMainTest, CountIsInRowsNotInEntriesRead)
{
    // This load only sets up the state that the next page is compared with.
    load(kBefore);
    // Two entries arrived on top, one of them without a frequency: one new row.
    load(kPage);
    EXPECT_EQ(state.newRowCount, 1);
    EXPECT_EQ(yellowRows(grid), rowRange(1, 1));

    // The unchanged page counts zero, but row 1 keeps its yellow mark from the previous load.
    load(kPage);
    EXPECT_EQ(state.newRowCount, 0);
    EXPECT_EQ(yellowRows(grid), rowRange(1, 1));
}

TEST_F(CwBoardMainTest, RowsAfterTheLastKeptEntryAreLeftEmpty)
{
    load(kPage);
    // A fresh state makes kShort a first load, so its count is zero, while the grid still holds
    // kPage's rows; rows past the kept entries must be cleared, not left over.
    state = MainPageState();
    load(kShort); // three entries, two of them kept
    EXPECT_EQ(grid.TextMatrix(2, 3), u"JCC#2005");
    for (int row = 3; row <= 10; ++row)
        EXPECT_TRUE(rowIsEmpty(grid, row)) << row;
    EXPECT_EQ(state.newRowCount, 0);
}

namespace {

class CwBoardSubTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        layOut(grid, SourceKey::CWIDO2);
        // Switched on here so every test starts with a sub-window; the first test turns it off
        // again.
        context.main.SubWindowMode = 1;
    }
    void load(const QString &name)
    {
        // The parser's return value starts the alert cycle, and the recording hand-off keeps each
        // source key and count that reaches scanNewRows.
        handoff.startAlertCycle(ParseCwBoardSubPage(upperPage(name), grid, state, context));
    }

    AppContext context { QString() };
    SpotGrid grid;
    BoardSubState state;
    RecordingHandoff handoff;
};

} // namespace

TEST_F(CwBoardSubTest, NothingHappensWithoutASubWindow)
{
    context.main.SubWindowMode = 0;
    load(kPage);
    EXPECT_TRUE(rowIsEmpty(grid, 1));
}

TEST_F(CwBoardSubTest, ChangedPageShowsTheIndicatorAndIsHandedOn)
{
    load(kBefore);
    // A first load hands nothing on.
    EXPECT_TRUE(handoff.calls.isEmpty());

    load(kPage);
    // A changed page shows the indicator and hands on one call for CWIDO2 with a count of 1, yet
    // no sub-window row is painted yellow.
    EXPECT_TRUE(state.indicatorShown);
    ASSERT_EQ(handoff.calls.size(), 1);
    EXPECT_EQ(handoff.calls[0], qMakePair(u"CWIDO2"_qs, 1));
    EXPECT_EQ(grid.TextMatrix(2, 3), u"JCC#2005");
    EXPECT_TRUE(yellowRows(grid).isEmpty());

    // The same page again hides the indicator and adds no call.
    load(kPage);
    EXPECT_FALSE(state.indicatorShown);
    EXPECT_EQ(handoff.calls.size(), 1);
}
