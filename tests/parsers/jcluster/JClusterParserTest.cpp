// The J-Cluster parser on its grid model: cutting, fields, sort, new-row count, colours, view and
// the alert hand-off, for the main window and the sub-window bindings.

#include "parsers/jcluster/JClusterParser.h"
#include "parsers/jcluster/JClusterBlock.h"
#include "tests/parsers/jcluster/JClusterTestPages.h"

#include "model/SourceKeys.h"

#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>

namespace qolt {
namespace {

using namespace qolt::test;

// Main-window harness: it lays the grid out for JCLUSTER and gives the parser a temporary folder,
// where QTC.HTML is written, and a pointer to the fresh-source flag.
struct MainWindow {
    MainWindow() { layOutJCluster(grid, SourceKey::JCLUSTER); }
    JClusterResult load(const QString &page)
    {
        // Parse first, then start the alert cycle with the result's change value, in the window's
        // order.
        return started(ParseJClusterPage(page, grid, state, folder.path(), &fresh));
    }
    // The window starts the alert cycle with what the parser returns.
    JClusterResult started(const JClusterResult &result)
    {
        alerts.startAlertCycle(result.change);
        return result;
    }
    SpotGrid grid;
    JClusterState state;
    RecordingHandoff alerts;
    QTemporaryDir folder;
    // Starts at 1; a load that finds blocks sets it to 0, while a page without blocks leaves it as
    // it is.
    int fresh = 1;
};

// Sub-window harness for JCLUSTER1: no folder and no fresh-source flag are passed, but it uses the
// same state type and the same hand-off recording.
struct SubWindow {
    SubWindow() { layOutJCluster(grid, SourceKey::JCLUSTER1); }
    JClusterResult load(const QString &page) { return started(ParseJClusterSubPage(page, grid, state)); }
    JClusterResult started(const JClusterResult &result)
    {
        alerts.startAlertCycle(result.change);
        return result;
    }
    SpotGrid grid;
    JClusterState state;
    RecordingHandoff alerts;
};

int painted(const SpotGrid &grid)
{
    // Returns how many top rows carry the new colour, or -1 when any cell breaks the pattern of
    // new rows above and old rows below.
    return paintedNewRows(grid, kNewRowColor, kOldRowColor);
}

void expectViewReset(const SpotGrid &grid)
{
    // Every load, changed or not, must leave the view at row 1, column 0 with the selection
    // running across to column 8 and redrawing on.
    EXPECT_EQ(grid.TopRow(), 1);
    EXPECT_EQ(grid.Row(), 1);
    EXPECT_EQ(grid.Col(), 0);
    EXPECT_EQ(grid.RowSel(), 1);
    EXPECT_EQ(grid.ColSel(), 8);
    EXPECT_TRUE(grid.Redraw());
}

TEST(JClusterPage, FirstLoadFillsTheGridAndCountsNothingNew)
{
    MainWindow w;
    // Counts the grid's cellsChanged signals over the first load.
    QSignalSpy repaints(&w.grid, &SpotGrid::cellsChanged);
    const JClusterResult result = w.load(jclusterFixture(QStringLiteral("jc_pair1.html")));

    EXPECT_EQ(result.blocks, 25);
    EXPECT_FALSE(result.changed);
    EXPECT_TRUE(w.alerts.calls.isEmpty());
    // The last top serial is taken from row 1's serial column.
    EXPECT_EQ(w.state.lastTopSerial, 200120);
    EXPECT_EQ(w.state.newRowCount, 0);
    EXPECT_EQ(painted(w.grid), 0);
    EXPECT_EQ(w.fresh, 0);
    expectViewReset(w.grid);
    // The grid's redrawing is off while the rows are rewritten: one repaint for the whole load.
    EXPECT_EQ(repaints.count(), 1);

    // Row 1 columns: date without the year, frequency, call, code, place name, mode, remarks,
    // reporter and serial.
    EXPECT_EQ(w.grid.rowTexts(1),
        (QStringList { QStringLiteral("05/03 12:40"), QStringLiteral("18075.0"), QStringLiteral("JR6ABC/6"),
            QStringLiteral("JCC#4701"), QStringLiteral("沖縄県那覇市"), QStringLiteral("FT8"),
            QStringLiteral("-12DB THX"), QStringLiteral("JE6XYZ"), QStringLiteral("200120") }));
    EXPECT_EQ(w.grid.rowTexts(25).value(8), QStringLiteral("200096"));
}

TEST(JClusterPage, TwoNewSpotsOnTopAreMarkedAndHandedToTheAlerting)
{
    MainWindow w;
    w.load(jclusterFixture(QStringLiteral("jc_pair1.html")));
    const JClusterResult result = w.load(jclusterFixture(QStringLiteral("jc_pair2.html")));

    EXPECT_TRUE(result.changed);
    EXPECT_EQ(w.state.newRowCount, 2);
    EXPECT_EQ(w.state.lastTopSerial, 200122);
    EXPECT_EQ(painted(w.grid), 2);
    EXPECT_EQ(w.grid.TextMatrix(1, 2), QStringLiteral("JA1ABC/1"));
    // The old top spot moved down to row 3 under the two new ones.
    EXPECT_EQ(w.grid.TextMatrix(3, 8), QStringLiteral("200120"));
    expectViewReset(w.grid);
    ASSERT_EQ(w.alerts.calls.size(), 1);
    EXPECT_EQ(w.alerts.calls[0], qMakePair(SourceKey::JCLUSTER, 2));

    // The same page again: nothing new, no alert, the marked rows stay marked.
    w.grid.setTopRow(7);
    EXPECT_FALSE(w.load(jclusterFixture(QStringLiteral("jc_pair2.html"))).changed);
    EXPECT_EQ(w.alerts.calls.size(), 1);
    // Unlike the count on the DX pages, newRowCount stays at 2 on an unchanged page.
    EXPECT_EQ(w.state.newRowCount, 2);
    EXPECT_EQ(painted(w.grid), 2);
    expectViewReset(w.grid);
}

TEST(JClusterPage, NewRowCountRules)
{
    struct Case {
        const char *name;
        QStringList before, after;
        int count; // -1: nothing new
        int lastTop; // last top serial afterwards
    };
    // Every expected count fits one reading: count the rows from the top until a serial below the
    // previous top, or a row never loaded, then subtract one, with a minimum of 1. For
    // 103,102,101,99 after 100, that is three rows minus one, giving 2. A serial that is not a
    // number does not stop the count.
    const QList<Case> cases = {
        { "two new on top", serialRange(100, 25), serialRange(102, 25), 2, 102 },
        { "previous top deleted", serialRange(100, 25),
            QStringList { "103", "102", "101" } + serialRange(99, 22), 2, 103 },
        { "one new, previous top deleted: raised to 1", serialRange(100, 25),
            QStringList { "101" } + serialRange(99, 24), 1, 101 },
        { "all 25 rows newer", serialRange(100, 25), serialRange(200, 25), 24, 200 },
        { "serial not a number does not stop the count", serialRange(100, 25),
            QStringList { "102", "101", "100", "100A" } + serialRange(99, 21), 3, 102 },
        { "rows never loaded are not new", serialRange(100, 2), serialRange(102, 3), 2, 102 },
        { "older top: nothing new", serialRange(100, 25), serialRange(99, 25), -1, 99 },
        { "row-1 serial not a number: nothing new", serialRange(100, 25), QStringList { "200A" }, -1, 100 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        MainWindow w;
        SubWindow sub;
        // Both windows get the same pages so both are checked against the same rule.
        w.load(jclusterPage(c.before));
        sub.load(jclusterPage(c.before));
        w.load(jclusterPage(c.after));
        sub.load(jclusterPage(c.after));
        EXPECT_EQ(w.state.lastTopSerial, c.lastTop);
        EXPECT_EQ(sub.state.lastTopSerial, c.lastTop);
        // No hand-off for either window, and the main count stays zero.
        if (c.count < 0) {
            EXPECT_TRUE(w.alerts.calls.isEmpty());
            EXPECT_TRUE(sub.alerts.calls.isEmpty());
            EXPECT_EQ(w.state.newRowCount, 0);
        } else {
            // Exactly one hand-off per window, carrying its own source key.
            EXPECT_EQ(w.alerts.calls, (QList<QPair<QString, int>> { { SourceKey::JCLUSTER, c.count } }));
            EXPECT_EQ(sub.alerts.calls, (QList<QPair<QString, int>> { { SourceKey::JCLUSTER1, c.count } }));
            EXPECT_EQ(painted(w.grid), c.count);
            EXPECT_EQ(painted(sub.grid), c.count);
        }
    }
}

TEST(JClusterPage, ShortPageKeepsTheLowerRowsAndTheSortMixesThemIn)
{
    MainWindow w;
    w.load(jclusterFixture(QStringLiteral("jc_25.html")));
    // Serials of the 25 rows before the short page is loaded.
    const QStringList before = gridSerials(w.grid);
    const JClusterResult result = w.load(jclusterFixture(QStringLiteral("jc_3.html")));

    EXPECT_EQ(result.blocks, 3);
    // Rows 1 to 3 were rewritten with the band page's spots; rows 4 to 25 kept theirs, and the
    // serial sort (as numbers: 100011 above 99990) put everything back in order.
    QStringList expected = before.mid(3) + QStringList { "100011", "100002", "99990" };
    std::sort(expected.begin(), expected.end(),
        [](const QString &a, const QString &b) { return a.toInt() > b.toInt(); });
    EXPECT_EQ(gridSerials(w.grid), expected);
    // Find where 99990 ended up and check that its other cells moved with it.
    const int row = int(gridSerials(w.grid).indexOf(QStringLiteral("99990"))) + 1;
    EXPECT_EQ(w.grid.TextMatrix(row, 4), QStringLiteral("静岡県榛原郡"));
    EXPECT_EQ(w.grid.TextMatrix(row, 0), QStringLiteral("05/03 12:18"));
    // The top serial went down (100012 was overwritten): nothing new.
    EXPECT_TRUE(w.alerts.calls.isEmpty());
}

TEST(JClusterPage, LongPageFillsExactly25Rows)
{
    MainWindow w;
    EXPECT_EQ(w.load(jclusterFixture(QStringLiteral("jc_30.html"))).blocks, 25);
    // 26 rows are a header plus exactly 25 spots, although the page holds 30 blocks.
    EXPECT_EQ(w.grid.Rows(), 26);
    EXPECT_EQ(gridSerials(w.grid), serialRange(100012, 25));
}

TEST(JClusterPage, PageWithoutBlocksLeavesTheGridAndTheFreshSourceFlag)
{
    MainWindow w;
    w.load(jclusterFixture(QStringLiteral("jc_25.html")));
    w.fresh = 1;
    const JClusterResult result = w.load(QStringLiteral("<HTML><BODY>NO SPOTS</BODY></HTML>"));
    EXPECT_EQ(result.blocks, 0);
    EXPECT_FALSE(result.changed);
    // A page with no blocks leaves the flag set and the rows unchanged.
    EXPECT_EQ(w.fresh, 1);
    EXPECT_EQ(gridSerials(w.grid), serialRange(100012, 25));
}

TEST(JClusterPage, CutOffPage)
{
    MainWindow w;
    w.load(jclusterFixture(QStringLiteral("jc_30.html")));
    // The sixth block is cut off inside its remarks: five rows are rewritten, the rest kept.
    EXPECT_EQ(w.load(jclusterFixture(QStringLiteral("jc_cutoff.html"))).blocks, 5);
    EXPECT_EQ(gridSerials(w.grid), serialRange(100012, 25));

    SubWindow sub;
    sub.load(jclusterFixture(QStringLiteral("jc_30.html")));
    EXPECT_EQ(sub.load(jclusterFixture(QStringLiteral("jc_cutoff.html"))).blocks, 5);
    // Unlike the main window, the sub-window clears every row after the last block it read: five
    // serials, then 20 empty rows.
    EXPECT_EQ(gridSerials(sub.grid), serialRange(100012, 5) + QStringList(20, QString()));
    EXPECT_EQ(sub.grid.rowTexts(6), QStringList(9, QString()));
}

TEST(JClusterPage, EveryCutOfAPageParses)
{
    // The announcement page followed by the 25-block page, so the cuts pass through both.
    const QString page
        = jclusterFixture(QStringLiteral("jc_announce.html")) + jclusterFixture(QStringLiteral("jc_25.html"));
    MainWindow w;
    SubWindow sub;
    // Each prefix in steps of three characters must parse without reporting more than 25 blocks;
    // the main parser is called directly here, without a hand-off.
    for (qsizetype n = 0; n <= page.size(); n += 3) {
        const QString cut = page.left(n);
        EXPECT_LE(ParseJClusterPage(cut, w.grid, w.state, QString()).blocks, 25);
        EXPECT_LE(sub.load(cut).blocks, 25);
    }
    EXPECT_EQ(gridSerials(w.grid).value(0), QStringLiteral("100012"));
}

TEST(JClusterPage, AnnouncementRowAndQtcPage)
{
    MainWindow w;
    w.load(jclusterFixture(QStringLiteral("jc_announce.html")));
    // The announcement row fills only the date, remarks, reporter and serial cells.
    EXPECT_EQ(w.grid.rowTexts(3),
        (QStringList { QStringLiteral("05/03 12:38"), {}, {}, {}, {}, {},
            QStringLiteral("管理者よりのQTCです Click Here!"), QStringLiteral("JA1JCL"),
            QStringLiteral("100010") }));
    EXPECT_EQ(w.grid.TextMatrix(4, 2), QStringLiteral("JA8AAA/8"));

    // The main parser writes QTC.HTML into the harness's temporary folder, encoded in CP932.
    const QString qtcPath = w.folder.filePath(QStringLiteral("QTC.HTML"));
    QFile qtc(qtcPath);
    ASSERT_TRUE(qtc.open(QIODevice::ReadOnly));
    EXPECT_EQ(fromCp932(qtc.readAll()),
        QStringLiteral("<html>\r\n<head>\r\n<link rel=\"stylesheet\" href=\"jqtc.css\" type=\"Text/css\">\r\n"
                       "</head>\r\n<body>\r\n<p class=\"jqtc\">\r\n"
                       "2024/05/03 12:38【お知らせ】    5月5日 02:00-04:00 JST はサーバ保守のため停止します。"
                       "    ご迷惑をおかけしますが &AMP; よろしくお願いします。JA1JCL\r\n"
                       "</p>\r\n</body>\r\n</html>\r\n"));
    qtc.close();

    // Rewritten on every load that still holds the announcement; the sub-window never writes it
    // and reads the block as an ordinary spot.
    ASSERT_TRUE(QFile::remove(qtcPath));
    w.load(jclusterFixture(QStringLiteral("jc_announce.html")));
    EXPECT_TRUE(QFile::exists(qtcPath));

    SubWindow sub;
    sub.load(jclusterFixture(QStringLiteral("jc_announce.html")));
    // In the sub-window the announcement's remarks cell is empty, but its reporter is kept.
    EXPECT_EQ(sub.grid.TextMatrix(3, 6), QString());
    EXPECT_EQ(sub.grid.TextMatrix(3, 7), QStringLiteral("JA1JCL"));
}

TEST(JClusterBlock, Fields)
{
    using jcluster::field;
    struct Case {
        const char *name;
        QString block, open, close;
        int skip;
        QString value;
    };
    // The skip count drops leading characters from the value: 5 drops "2024/" from a date, and a
    // value shorter than that comes out empty.
    const QList<Case> cases = {
        { "date drops the year", "<DATE>2024/05/03</DATE>", "<DATE>", "</DATE>", 5, "05/03" },
        { "date too short", "<DATE>5/3</DATE>", "<DATE>", "</DATE>", 5, "" },
        { "first occurrence counts", "<MODE>CW</MODE><MODE>FM</MODE>", "<MODE>", "</MODE>", 0, "CW" },
        { "closing tag missing", "<COMMENTS>599 TNX", "<COMMENTS>", "</COMMENTS>", 0, "" },
        { "opening tag missing: fixed start", "ABCDEFGHIJ</FREQ>", "<FREQ>", "</FREQ>", 0, "FGHIJ" },
        { "place, not its code", "<QTH>JCC#1003</QTH><QTHNAME>立川市</QTHNAME>", "<QTHNAME>", "</QTHNAME>", 0,
            "立川市" },
    };
    for (const Case &c : cases)
        EXPECT_EQ(field(c.block, c.open, c.close, c.skip), c.value) << c.name;

    // A short date leaves the cell starting with the blank before the time.
    EXPECT_EQ(jcluster::spotCells(QStringLiteral("<DATE>5/3</DATE><TIME>12:34</TIME>")).value(0),
        QStringLiteral(" 12:34"));
}

} // namespace
} // namespace qolt
