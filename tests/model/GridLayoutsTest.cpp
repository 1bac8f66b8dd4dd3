/*
 * Checks the grid layouts that source keys and window kinds choose, and how J-Cluster column
 * widths are stored. Each layout is applied to an empty SpotGrid, and the test reads back the
 * column count, the row count, the widths, the alignment of column 0 and the selection colour. The
 * width round trip goes through an IniStore in a temporary folder: widths are read into a grid
 * laid out with the defaults, then written back under a different key suffix. Frame captions are
 * checked last, and they need no grid.
 */
#include "model/GridLayouts.h"
#include "model/SourceKeys.h"
#include "model/SpotGrid.h"
#include "settings/IniStore.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace qolt;

namespace {

// Column widths in column order, so one list comparison checks the whole layout.
QList<int> widthsOf(const SpotGrid &grid)
{
    QList<int> out;
    for (int c = 0; c < grid.Cols(); ++c)
        out << grid.ColWidth(c);
    return out;
}

} // namespace

TEST(GridLayoutsTest, EverySourceKeyHasItsLayout)
{
    // align0 is compared as a number with the grid's alignment of column 0. The numbers are taken
    // as the layout gives them.
    struct Case {
        QString key;
        int cols, spotRows;
        QList<int> widths;
        int align0;
    } cases[] = {
        { SourceKey::JCLUSTER, 9, 25, { 1470, 1200, 1200, 900, 3015, 585, 3915, 1090, 0 }, 7 },
        { SourceKey::JCLUSTER1, 9, 25, { 1230, 1200, 1200, 900, 3120, 585, 1395, 1095, 0 }, 7 },
        { SourceKey::DXSCAPE, 7, 25, { 1000, 1200, 1300, 0, 0, 4320, 1200 }, 4 },
        { SourceKey::DXSCAPE2, 7, 15, { 1000, 1200, 1300, 0, 0, 4320, 1200 }, 1 },
        { SourceKey::DXSUMIT, 7, 15, { 1530, 1200, 1300, 0, 0, 3790, 1200 }, 4 },
        { SourceKey::CWIDO, 7, 10, { 1400, 1200, 1200, 1300, 0, 4000, 1200 }, 1 },
        { SourceKey::BBBSSB, 7, 10, { 1400, 1200, 1200, 1300, 0, 4000, 1200 }, 1 },
        { SourceKey::CWIDO2, 7, 10, { 1400, 1200, 1200, 1300, 0, 3910, 1200 }, 3 },
        { SourceKey::IN144M, 7, 10, { 1400, 1200, 1200, 2600, 0, 2720, 1200 }, 4 },
        { SourceKey::IN50M2, 7, 10, { 1400, 1200, 1200, 2600, 0, 2620, 1200 }, 3 },
    };
    for (const Case &c : cases) {
        SpotGrid grid;
        applyLayout(grid, layoutForSourceKey(c.key));
        EXPECT_EQ(grid.Cols(), c.cols) << c.key.toStdString();
        // Every layout adds a header row at row 0, so a 25-spot layout has 26 rows.
        EXPECT_EQ(grid.Rows(), c.spotRows + 1) << c.key.toStdString();
        EXPECT_EQ(widthsOf(grid), c.widths) << c.key.toStdString();
        EXPECT_EQ(grid.ColAlignment(0), c.align0) << c.key.toStdString();
        // The selection colour is the same for every layout, whatever its key.
        EXPECT_EQ(grid.BackColorSel(), kSelectionColor);
    }
    SpotGrid band;
    applyLayout(band, bandBoardLayout(GridWindow::Main));
    EXPECT_EQ(band.rowTexts(0),
        QStringList({ QStringLiteral("Date Time"), QStringLiteral("Frequency"), QStringLiteral("CALL"),
            QStringLiteral("Remarks1"), QStringLiteral("Beam"), QStringLiteral("Remarks2"),
            QStringLiteral("Reporter") }));
    // An unknown key gives a layout with no columns. It is not an error.
    EXPECT_TRUE(layoutForSourceKey(QStringLiteral("NOPE")).columns.isEmpty());
}

TEST(GridLayoutsTest, EnglishJClusterPageHidesQthAndRemarks)
{
    const GridLayout english = jclusterLayout(GridWindow::Main, true);
    // In the English J-Cluster main layout, columns 4 and 6 get width 0, so they are not shown.
    EXPECT_EQ(english.columns[4].width, 0);
    EXPECT_EQ(english.columns[6].width, 0);
    // The English sub layout keeps 1230 for its first column. That is the same value as the
    // JCLUSTER1 row in the table above.
    EXPECT_EQ(jclusterLayout(GridWindow::Sub, true).columns[0].width, 1230);
}

TEST(GridLayoutsTest, JClusterWidthsStopAtTheFirstMissingKeyThenUseAllDefaults)
{
    QTemporaryDir dir;
    IniStore ini(dir.path());
    const GridLayout defaults = jclusterLayout(GridWindow::Main, false);
    SpotGrid grid;
    applyLayout(grid, defaults);

    // Only keys 0 to 3 exist after this loop. The loader finds key 4 missing and keeps every
    // default, so the stored 500s are not used and the grid still holds the default widths.
    for (int c = 0; c <= 3; ++c)
        ini.write(QStringLiteral("JClustcfg"), QString::number(c) + kColWidth, QStringLiteral("500"));
    loadJClusterWidths(ini, grid, kColWidth, defaults);
    EXPECT_EQ(widthsOf(grid), QList<int>({ 1470, 1200, 1200, 900, 3015, 585, 3915, 1090, 0 }));

    // Keys 0 to 7 now exist, with values 0, 400, 500, 600 and 700 for keys 4 to 7. Column 8 was
    // set to 777 by hand, but it comes back as its default 0 while columns 0 to 7 take the stored
    // values.
    for (int c = 4; c <= 7; ++c)
        ini.write(QStringLiteral("JClustcfg"), QString::number(c) + kColWidth, QString::number(100 * c));
    grid.setColWidth(8, 777);
    loadJClusterWidths(ini, grid, kColWidth, defaults);
    EXPECT_EQ(widthsOf(grid), QList<int>({ 500, 500, 500, 500, 400, 500, 600, 700, 0 }));

    grid.setColWidth(2, 1234);
    // Keys are written as the column number followed by the suffix, so column 2 with the English
    // suffix is stored as "2ColWidthEng".
    saveJClusterWidths(ini, grid, kColWidthEng);
    EXPECT_EQ(
        ini.read(QStringLiteral("JClustcfg"), QStringLiteral("2ColWidthEng"), QStringLiteral("JClustcfg")),
        u"1234");
    // The read returns the fallback passed as its third argument, which shows that no key was
    // written for column 8.
    EXPECT_EQ(
        ini.read(QStringLiteral("JClustcfg"), QStringLiteral("8ColWidthEng"), QStringLiteral("JClustcfg")),
        u"JClustcfg");
}

TEST(GridLayoutsTest, FrameCaptionNamesLayoutAndTarget)
{
    // The caption names the spot count of the layout and its target, which depends on the boolean.
    // The Cluster source gets an empty caption.
    EXPECT_EQ(
        gridFrameCaption(Source::JCluster, false), u"J-Cluster Last 25 for AJAPA(ALT+MH で 開/閉 できます)");
    EXPECT_EQ(
        gridFrameCaption(Source::DxSummit, true), u"ＤＸ情報 Last 15 for Hamlog(ALT+MH で 開/閉 できます)");
    EXPECT_EQ(
        gridFrameCaption(Source::Board144, true), u"移動情報 Last 10 for Hamlog(ALT+MH で 開/閉 できます)");
    EXPECT_EQ(gridFrameCaption(Source::Cluster, true), u"");
}
