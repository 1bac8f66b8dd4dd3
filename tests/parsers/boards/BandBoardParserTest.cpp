/*
 * Checks the 50 MHz board parsers on saved pages. The main parser fills one row per entry and sets
 * the count of entries above the last top, shown as yellow rows. The sub-window parser acts only
 * while a sub-window is shown. When the page changes, it sets an indicator and returns a hand-off
 * that the RecordingHandoff records: a scan under the key chosen by the main window's source, and
 * an arrival sound under the board's own key. Each fixture holds parser state that persists
 * between loads, so the order of loads inside a test matters.
 */
#include "parsers/boards/BandBoardParser.h"

#include "model/AppContext.h"
#include "model/SourceKeys.h"
#include "tests/parsers/PageFixture.h"

#include <gtest/gtest.h>

using namespace qolt;
using namespace qolt::test;

namespace {

// The page as it was before two new entries arrived at its top.
const QString kBefore = QStringLiteral("boards/band50_before.html");
const QString kTwoNew = QStringLiteral("boards/band50_2new.html");
// A page with four entries, fewer than the grid's ten rows.
const QString kShort = QStringLiteral("boards/band50_short.html");

// The page up to (not including) its entry number `entries` + 1: what a window sees of a long
// page when it reads only the first characters.
QString firstEntries(const QString &page, int entries)
{
    // Each pass finds the next entry marker, so after entries + 1 passes, at is the start of entry
    // entries + 1. If that last search fails, at is -1 and QString::left returns the whole page.
    qsizetype at = -1;
    for (int i = 0; i <= entries; ++i)
        at = page.indexOf(u"<P><SMALL>", at + 1);
    return page.left(at);
}

class BandBoardMainTest : public ::testing::Test
{
protected:
    void SetUp() override { layOut(grid, SourceKey::IN50M); }
    void load(const QString &name) { ParseBandBoardPage(upperPage(name), grid, state); }

    SpotGrid grid;
    MainPageState state;
};

} // namespace

TEST_F(BandBoardMainTest, EntriesBecomeRows)
{
    // The first load clears freshSource and counts no new rows, because there is no earlier top
    // entry to compare with.
    state.freshSource = 1;
    load(kTwoNew);
    EXPECT_EQ(state.freshSource, 0);
    EXPECT_EQ(state.newRowCount, 0);
    // In the expected rows, {} stands for an empty cell.
    const QStringList rows[] = {
        { u"12/05 10:30"_qs, u"50.150"_qs, u"JA1ABC"_qs, u"JCC#1001"_qs, {}, u"59 QSB"_qs, u"JA1XYZ"_qs },
        { u"12/05 10:28"_qs, u"50.210"_qs, u"JR2KQT/2"_qs, u"JCG#20001"_qs, {}, u"FT8 R&R"_qs, u"JH4ABC"_qs },
        // "↓" in place of the frequency: a note, shown in the remark columns only
        { u"12/05 10:27"_qs, {}, {}, u"↓"_qs, {}, u"50.230 CQ"_qs, u"JA7FBZ"_qs },
        { u"12/05 10:25"_qs, u"50.110"_qs, u"JA6AAA"_qs, u"JCG#43002"_qs, {}, {}, u"JE1ZZZ"_qs },
        { u"12/05 10:21"_qs, u"50.250"_qs, u"JA8XXX"_qs, u"移動"_qs, {}, u"QRV ES"_qs, u"JR2KQT"_qs },
    };
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(grid.rowTexts(i + 1), rows[i]) << i + 1;
    // Entries below the fifth are written too: the fixture has ten raw lines, one for each grid
    // row.
    EXPECT_EQ(grid.TextMatrix(7, 5), u"<5/9>");
    EXPECT_EQ(grid.TextMatrix(10, 2), u"JA2GGG");
    EXPECT_EQ(state.rawLines.size(), 10);
    // After parsing, the cursor is back on row 1 and redraw is on again.
    EXPECT_EQ(grid.Row(), 1);
    EXPECT_TRUE(grid.Redraw());
}

TEST_F(BandBoardMainTest, TwoNewEntriesAreCountedAndAnUnchangedPageKeepsTheMarks)
{
    load(kBefore);
    load(kTwoNew);
    // The two entries above the previous top are counted and painted yellow.
    EXPECT_EQ(state.newRowCount, 2);
    EXPECT_EQ(yellowRows(grid), rowRange(1, 2));

    load(kTwoNew);
    // Reloading an unchanged page gives a count of 0 but leaves the yellow marks in place.
    EXPECT_EQ(state.newRowCount, 0);
    EXPECT_EQ(yellowRows(grid), rowRange(1, 2));
}

TEST_F(BandBoardMainTest, NotFoundPageChangesNothing)
{
    load(kTwoNew);
    const MainPageState kept = state;
    // The text holds something that looks like an entry, but the "404 NOT FOUND" page leaves the
    // grid, the raw lines and the previous top as they were.
    ParseBandBoardPage(
        QStringLiteral("<HTML>404 NOT FOUND <SMALL>(12/05 10:30) X</SMALL> <B>[1]</B> Y Z<BR>"), grid, state);
    EXPECT_EQ(grid.TextMatrix(1, 2), u"JA1ABC");
    EXPECT_EQ(state.rawLines, kept.rawLines);
    EXPECT_EQ(state.previousTop, kept.previousTop);
}

TEST_F(BandBoardMainTest, RowsAfterTheLastEntryAreLeftEmpty)
{
    load(kTwoNew);
    // Resetting the state removes the previous top, so the short page is read as a first load.
    state = MainPageState();
    load(kShort); // four entries
    EXPECT_EQ(grid.TextMatrix(4, 2), u"JA6AAA");
    // Rows left over from the ten-entry page are cleared.
    for (int row = 5; row <= 10; ++row)
        EXPECT_TRUE(rowIsEmpty(grid, row)) << row;
    // The empty places never pass for a previous top entry.
    EXPECT_EQ(state.newRowCount, 0);
}

namespace {

class BandBoardSubTest : public ::testing::Test
{
protected:
    // The sub-window grid is laid out, a sub-window is switched on, and the main window is set to
    // show the same board. Tests change these fields to vary the case.
    void SetUp() override
    {
        layOut(grid, SourceKey::IN50M2);
        context.main.SubWindowMode = 1;
        context.main.SourceNumber = Source::Board50;
    }
    void parse(const QString &page)
    {
        handoff.startAlertCycle(ParseBandBoardSubPage(page, grid, state, context));
    }
    void load(const QString &name) { parse(upperPage(name)); }

    AppContext context { QString() };
    SpotGrid grid;
    BoardSubState state;
    RecordingHandoff handoff;
};

} // namespace

TEST_F(BandBoardSubTest, NothingHappensWithoutASubWindow)
{
    // With no sub-window, the parser writes no row and keeps no entries.
    context.main.SubWindowMode = 0;
    load(kTwoNew);
    EXPECT_TRUE(rowIsEmpty(grid, 1));
    EXPECT_TRUE(state.rawEntries.isEmpty());
}

TEST_F(BandBoardSubTest, ChangedPageShowsTheIndicatorAndIsHandedOnUnderTheMainWindowsBoard)
{
    load(kBefore);
    EXPECT_TRUE(handoff.calls.isEmpty()); // the first load never alerts
    EXPECT_FALSE(state.indicatorShown);

    load(kTwoNew);
    EXPECT_TRUE(state.indicatorShown);
    EXPECT_EQ(state.newRowCount, 2);
    ASSERT_EQ(handoff.calls.size(), 1);
    // The scan is handed on under the main window's board key with the two new entries.
    EXPECT_EQ(handoff.calls[0], qMakePair(u"IN50M2"_qs, 2));
    EXPECT_TRUE(yellowRows(grid).isEmpty()); // the sub-window grid is not coloured
    // Every entry is written the normal way, "↓" too.
    EXPECT_EQ(grid.TextMatrix(3, 1), u"↓");
    EXPECT_EQ(grid.TextMatrix(3, 2), u"JA1ABC");

    // An unchanged page clears the indicator and hands nothing on.
    load(kTwoNew);
    EXPECT_FALSE(state.indicatorShown);
    EXPECT_EQ(handoff.calls.size(), 1);
}

TEST_F(BandBoardSubTest, ScanKeyFollowsTheMainWindowsSource)
{
    // With the 144 MHz board in the main window, the scan goes under IN144M2. With DXSCAPE, there
    // is no scan.
    const struct {
        Source source;
        QList<QPair<QString, int>> calls;
    } cases[] = {
        { Source::Board144, { qMakePair(u"IN144M2"_qs, 2) } }, { Source::Dxscape, {} }, // not scanned at all
    };
    for (const auto &c : cases) {
        // The state is reset so that each case starts with a first load, which does not alert.
        state = BoardSubState();
        handoff.calls.clear();
        handoff.sounds.clear();
        context.main.SourceNumber = c.source;
        load(kBefore);
        load(kTwoNew);
        EXPECT_TRUE(state.indicatorShown);
        EXPECT_EQ(handoff.calls, c.calls) << int(c.source);
        // The arrival sound does not depend on what the main window shows.
        EXPECT_EQ(handoff.sounds, QStringList { u"IN50M2"_qs }) << int(c.source);
    }
}

TEST_F(BandBoardSubTest, PageCutBeforeTheTenthEntryStillShowsNewEntries)
{
    // The window reads the first characters of a response only; here they hold five entries.
    parse(firstEntries(upperPage(kBefore), 5));
    // Both cut pages hold five entries. The two new ones are still found, and grid rows 6 to 10
    // stay empty.
    parse(firstEntries(upperPage(kTwoNew), 5));
    for (int row = 6; row <= 10; ++row)
        EXPECT_TRUE(rowIsEmpty(grid, row)) << row;
    ASSERT_EQ(handoff.calls.size(), 1);
    EXPECT_EQ(handoff.calls[0], qMakePair(u"IN50M2"_qs, 2));
}

TEST_F(BandBoardSubTest, NotFoundPageIsIgnored)
{
    load(kBefore);
    // "NOT FOUND" leaves the rows and the last entry from the earlier load in place.
    parse(QStringLiteral("NOT FOUND"));
    EXPECT_EQ(grid.TextMatrix(2, 2), u"JA6AAA");
    EXPECT_FALSE(state.lastEntry.isEmpty());
}
