/*
 * Checks SpotGrid, the cell model behind every spot window. Writes and reads outside the grid are
 * harmless, and growing the grid keeps existing cells. While redraw is off, every change is held
 * back and announced once when redraw is turned on again. A numeric descending sort moves whole
 * rows, colours included, below a fixed header row.
 */
#include "model/SpotGrid.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace qolt;

TEST(SpotGridTest, CellsOutsideTheGridReadEmptyAndIgnoreWrites)
{
    SpotGrid grid;
    grid.setCols(7);
    grid.setRows(11);
    // With 7 columns and 11 rows, the last valid cell is (10, 6). Row 11 and row -1 fall outside
    // the grid.
    grid.setTextMatrix(10, 6, QStringLiteral("JA1ABC"));
    grid.setTextMatrix(11, 0, QStringLiteral("lost"));
    grid.setTextMatrix(-1, 0, QStringLiteral("lost"));
    grid.setCellBackColor(3, 99, 0xC0FFFF);
    EXPECT_EQ(grid.TextMatrix(10, 6), u"JA1ABC");
    EXPECT_EQ(grid.TextMatrix(11, 0), u"");
    // A cell outside the grid reads as white (0xFFFFFF), the same as an unpainted cell.
    EXPECT_EQ(grid.CellBackColor(3, 99), 0xFFFFFFu);

    grid.setRows(26); // growing keeps what was there
    EXPECT_EQ(grid.TextMatrix(10, 6), u"JA1ABC");
}

TEST(SpotGridTest, ChangesWhileRedrawIsOffAreAnnouncedOnce)
{
    SpotGrid grid;
    grid.setCols(2);
    grid.setRows(4);
    QSignalSpy cells(&grid, &SpotGrid::cellsChanged);
    QSignalSpy view(&grid, &SpotGrid::viewChanged);
    grid.setRedraw(false);
    for (int r = 1; r <= 3; ++r)
        grid.setTextMatrix(r, 0, QString::number(r));
    // The painted range includes both ends, so rows 1 and 2 change colour and row 3 stays white.
    grid.paintRows(1, 2, 0xC0FFFF);
    grid.setTopRow(1);
    EXPECT_EQ(cells.count(), 0);
    grid.setRedraw(true);
    // Three text writes and one paint produce a single cellsChanged signal. setTopRow produces a
    // single viewChanged signal.
    EXPECT_EQ(cells.count(), 1);
    EXPECT_EQ(view.count(), 1);
    EXPECT_EQ(grid.CellBackColor(2, 1), 0xC0FFFFu);
    EXPECT_EQ(grid.CellBackColor(3, 1), 0xFFFFFFu);
}

TEST(SpotGridTest, NumericDescendingSortMovesWholeRowsWithTheirColours)
{
    SpotGrid grid;
    grid.setCols(2);
    grid.setRows(6);
    grid.setTextMatrix(0, 1, QStringLiteral("Spot-ID"));
    // The test data holds an empty Spot-ID in row 3 and a duplicate 1002 in rows 2 and 5.
    const char16_t *ids[] = { u"98", u"1002", u"", u"999", u"1002" };
    for (int r = 1; r <= 5; ++r) {
        grid.setTextMatrix(r, 0, QString::number(r));
        grid.setTextMatrix(r, 1, QString::fromUtf16(ids[r - 1]));
    }
    grid.setCellBackColor(4, 0, 0xC0FFFF);
    grid.sortNumericDescending(1);
    EXPECT_EQ(grid.TextMatrix(0, 1), u"Spot-ID"); // the header stays
    QStringList order;
    for (int r = 1; r <= 5; ++r)
        order << grid.TextMatrix(r, 0);
    // The rows are ordered by number, not by text: 1002 (row 2), 1002 (row 5), 999, 98, then the
    // empty ID last. The two equal IDs keep their old order.
    EXPECT_EQ(order,
        QStringList({ QStringLiteral("2"), QStringLiteral("5"), QStringLiteral("4"), QStringLiteral("1"),
            QStringLiteral("3") }));
    // The old row 4 now sits at row 3, and its coloured cell moved with it.
    EXPECT_EQ(grid.CellBackColor(3, 0), 0xC0FFFFu); // row "4" took its colour along
}
