/*
 * Tests the DX cluster page parsers. The DXscape and DX Summit main-window parsers fill a SpotGrid
 * and a MainPageState. The DXscape sub-window parser fills its grid and a DxSubState and returns a
 * value that the fixture passes to a recording hand-off. Each test loads pages in sequence into
 * one grid and state, and the state's previousTop holds the raw top line of the last load. A later
 * page is counted and marked by where that line is found again. The checks cover column cutting,
 * the view reset, rows left empty past the end of the text, and how far down the previous top line
 * is looked for.
 */
#include "parsers/dx/DxPageParser.h"

#include "model/AppContext.h"
#include "model/SourceKeys.h"
#include "tests/parsers/PageFixture.h"

#include <gtest/gtest.h>

using namespace qolt;
using namespace qolt::test;

namespace {

class DxscapeMainTest : public ::testing::Test
{
protected:
    void SetUp() override { layOut(grid, SourceKey::DXSCAPE); }
    // Fixture names are passed as Latin-1 C strings and turned into QString before the page is
    // loaded.
    void load(const char *name) { ParseDxscapePage(upperPage(QString::fromLatin1(name)), grid, state); }

    SpotGrid grid;
    MainPageState state;
};

} // namespace

TEST_F(DxscapeMainTest, FirstLoadCutsEveryLineAndMarksNothing)
{
    // Set to 1 first so the test can see the load clear it.
    state.freshSource = 1;
    load("dx/dxscape_before.html");

    EXPECT_EQ(state.newRowCount, 0);
    EXPECT_EQ(state.freshSource, 0);
    EXPECT_TRUE(yellowRows(grid).isEmpty());
    // Time, frequency and call keep the padding of the fixed-width cut, the remarks are 31
    // characters wide, and only the reporter is trimmed.
    EXPECT_EQ(grid.rowTexts(1),
        QStringList({ u"0954Z"_qs, u"  28495.0"_qs, u"FO/JA1XYZ    "_qs, {}, {},
            u"QSX 7008"_qs.leftJustified(31), u"JA7FBZ"_qs }));
    // Entities show as their signs, and the columns after them stay in place.
    EXPECT_EQ(grid.TextMatrix(3, 5).trimmed(), u"RTTY +10");
    EXPECT_EQ(grid.TextMatrix(3, 6), u"W1AW");
    EXPECT_EQ(grid.TextMatrix(5, 5).left(7), u"CQ <JA>");
    EXPECT_EQ(grid.TextMatrix(7, 5).left(11), u"FT8 -12DB  ");
    EXPECT_EQ(grid.TextMatrix(25, 2), u"HK0/DL1ABC   ");
    EXPECT_EQ(state.rawLines.size(), 25);
    // previousTop keeps the raw first line, link tag included, rather than the cut cells.
    EXPECT_TRUE(state.previousTop.startsWith(u"<A HREF=\"WEBJUMP.CGI?CALL=FO/JA1XYZ\""));
    // The view is back at the newest spot.
    EXPECT_EQ(grid.TopRow(), 1);
    EXPECT_EQ(grid.Row(), 1);
    // The selection reaches column 6, the reporter column.
    EXPECT_EQ(grid.ColSel(), 6);
    EXPECT_TRUE(grid.Redraw());
}

TEST_F(DxscapeMainTest, ThreeNewLinesAreCountedAndMarkedAndAnUnchangedPageKeepsTheMarks)
{
    load("dx/dxscape_before.html");
    load("dx/dxscape_3new.html");
    EXPECT_EQ(state.newRowCount, 3);
    EXPECT_EQ(yellowRows(grid), rowRange(1, 3));
    // Row 4 stays white (0xFFFFFF), so exactly rows 1 to 3 carry the new-spot colour.
    EXPECT_EQ(grid.CellBackColor(4, 0), 0xFFFFFFu);
    EXPECT_EQ(grid.TextMatrix(1, 2), u"VK9DX        ");

    // The previous top is now row 1: the count drops to zero, but the yellow marks from the last
    // change remain.
    load("dx/dxscape_3new.html");
    EXPECT_EQ(state.newRowCount, 0);
    EXPECT_EQ(yellowRows(grid), rowRange(1, 3));
}

TEST_F(DxscapeMainTest, PreviousTopLineGoneGivesZeroAndKeepsTheColours)
{
    load("dx/dxscape_before.html");
    load("dx/dxscape_3new.html");
    // The page after 3new no longer holds that top line where it is looked for, so the count is
    // zero and the earlier marks are not repainted.
    load("dx/dxscape_many_new.html");
    EXPECT_EQ(state.newRowCount, 0);
    EXPECT_EQ(yellowRows(grid), rowRange(1, 3));
}

TEST_F(DxscapeMainTest, RowsAfterTheEndOfTheTextAreLeftEmpty)
{
    load("dx/dxscape_before.html");
    load("dx/dxscape_short.html"); // the five newest spots only
    // The three spots above the old top line still count even though the page ends early.
    EXPECT_EQ(state.newRowCount, 3);
    EXPECT_EQ(grid.TextMatrix(5, 2), u"VP8LP        ");
    // The lines after the block are read as if they were spots...
    EXPECT_EQ(grid.TextMatrix(6, 2), u"</PRE>");
    // ...but once the text has run out the rows are empty instead of showing spots again.
    for (int row = 8; row <= 25; ++row)
        EXPECT_TRUE(rowIsEmpty(grid, row)) << row;
}

TEST_F(DxscapeMainTest, EmptyLinesNeverPassForTheFirstLoadsPreviousTopLine)
{
    // On a fresh state previousTop is empty; the short page's empty rows must not match it, or a
    // first load would report new rows.
    load("dx/dxscape_short.html");
    EXPECT_EQ(state.newRowCount, 0);
    EXPECT_TRUE(yellowRows(grid).isEmpty());
}

TEST(DxSummitTest, FifteenRowsAreShownAndTwoNewLinesCounted)
{
    SpotGrid grid;
    layOut(grid, SourceKey::DXSUMIT);
    MainPageState state;
    ParseDxSummitPage(upperPage(u"dx/dxsummit_before.html"_qs), grid, state);
    ParseDxSummitPage(upperPage(u"dx/dxsummit_2new.html"_qs), grid, state);

    EXPECT_EQ(state.newRowCount, 2);
    EXPECT_EQ(yellowRows(grid), rowRange(1, 2));
    // 16 rows are one header row plus 15 spot rows.
    EXPECT_EQ(grid.Rows(), 16);
    EXPECT_EQ(state.rawLines.size(), 25); // 25 lines are read, 15 shown
    // The first line opens with a link on the reporter.
    EXPECT_EQ(grid.rowTexts(1),
        QStringList({ u"1000 12 MAY"_qs, u" 14025.0"_qs, u"VK9DX      "_qs, {}, {},
            u"CW UP 1"_qs.leftJustified(30), u"JA1XYZ"_qs }));
    EXPECT_EQ(grid.TextMatrix(2, 5).left(9), u"FT8 -12DB");
}

TEST(DxSummitTest, PreviousTopBelowTheShownRowsIsNotFound)
{
    SpotGrid grid;
    layOut(grid, SourceKey::DXSUMIT);
    MainPageState state;
    ParseDxSummitPage(upperPage(u"dx/dxsummit_2new.html"_qs), grid, state);
    // The 17th line read is below the 15 rows compared, so reloading the same page finds no
    // previous top and counts nothing.
    state.previousTop = state.rawLines[16]; // line 17: read, but beyond the 15 rows compared
    ParseDxSummitPage(upperPage(u"dx/dxsummit_2new.html"_qs), grid, state);
    EXPECT_EQ(state.newRowCount, 0);
}

namespace {

class DxscapeSubTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        layOut(grid, SourceKey::DXSCAPE2);
        // Both switches are on so the indicator can show; the indicator test turns each off in
        // turn.
        alert.DXSC = 1;
        alert.ListCheck = 1;
    }
    // The default cut of 4096 characters keeps the leading part of the page; a smaller cut stands
    // for a response read only in part.
    void load(const char *name, qsizetype cut = 4096)
    {
        // As in the other windows, the parser's return value starts the alert cycle on the
        // recording hand-off.
        handoff.startAlertCycle(
            ParseDxscapeSubPage(upperPage(QString::fromLatin1(name)).left(cut), grid, state, alert));
    }

    SpotGrid grid;
    DxSubState state;
    AlertState alert;
    RecordingHandoff handoff;
};

} // namespace

TEST_F(DxscapeSubTest, FirstLoadShowsTheSpotsButRaisesNoAlert)
{
    load("dx/dxscape_sub_before.html");
    // The first load shows spots and the indicator but hands nothing on.
    EXPECT_TRUE(handoff.calls.isEmpty());
    EXPECT_TRUE(yellowRows(grid).isEmpty());
    EXPECT_EQ(grid.Rows(), 16);
    EXPECT_EQ(grid.TextMatrix(15, 2).trimmed(), u"CE0Y/SP9");
    EXPECT_TRUE(state.indicatorShown);
    EXPECT_FALSE(state.previousTop.isEmpty());
}

TEST_F(DxscapeSubTest, NewLinesAreCountedMarkedAndHandedOn)
{
    load("dx/dxscape_sub_before.html");
    load("dx/dxscape_sub_2new.html");
    EXPECT_EQ(state.newRowCount, 2);
    EXPECT_EQ(yellowRows(grid), rowRange(1, 2));
    ASSERT_EQ(handoff.calls.size(), 1);
    // The hand-off gets the sub-window's own source key with the two new rows.
    EXPECT_EQ(handoff.calls[0], qMakePair(u"DXSCAPE2"_qs, 2));

    // Unchanged: no alert, the marks stay.
    load("dx/dxscape_sub_2new.html");
    EXPECT_EQ(handoff.calls.size(), 1);
    EXPECT_EQ(yellowRows(grid), rowRange(1, 2));
}

TEST_F(DxscapeSubTest, PreviousTopBeyondTheFirstTenLinesGivesOne)
{
    load("dx/dxscape_sub_before.html");
    // The old top line sits below the first ten lines of this page, so the count falls back to 1
    // instead of zero.
    load("dx/dxscape_sub_12new.html");
    EXPECT_EQ(state.newRowCount, 1);
    EXPECT_EQ(yellowRows(grid), rowRange(1, 1));
    ASSERT_EQ(handoff.calls.size(), 1);
    EXPECT_EQ(handoff.calls[0], qMakePair(u"DXSCAPE2"_qs, 1));
}

TEST_F(DxscapeSubTest, IndicatorFollowsTheWatchSwitchAndTheWaitList)
{
    alert.ListCheck = 0;
    load("dx/dxscape_sub_before.html");
    EXPECT_FALSE(state.indicatorShown);
    alert.ListCheck = 1;
    alert.DXSC = 0;
    load("dx/dxscape_sub_before.html");
    EXPECT_FALSE(state.indicatorShown);
}

TEST_F(DxscapeSubTest, TextCutInsideTheBlockLeavesTheLaterRowsEmpty)
{
    load("dx/dxscape_sub_before.html");
    // The window reads only the first characters of a response; here they end inside line 6.
    const QString page = upperPage(u"dx/dxscape_sub_before.html"_qs);
    // Step past eight line feeds to the start of the ninth line of the page, then cut 20
    // characters into it.
    qsizetype at = 0;
    for (int i = 0; i < 8; ++i)
        at = page.indexOf(u'\n', at) + 1;
    load("dx/dxscape_sub_before.html", at + 20);
    // Row 5 is still filled from the cut text; later rows must be blanked, not keep the earlier
    // load's spots.
    EXPECT_EQ(grid.TextMatrix(5, 2).trimmed(), u"ZL7A");
    for (int row = 6; row <= 15; ++row)
        EXPECT_TRUE(rowIsEmpty(grid, row)) << row;
    EXPECT_TRUE(handoff.calls.isEmpty()); // the top line is the same: unchanged
}
