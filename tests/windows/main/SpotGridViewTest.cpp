// The spot grid on screen paints its selection in the grid's own selection colour, also after the
// grid changes that colour, while the rows around keep their own colours.

#include "windows/main/SpotGridView.h"
#include "model/GridLayouts.h"
#include "model/SourceKeys.h"
#include "model/SpotGrid.h"
#include "windows/main/SpotGridModel.h"

#include <gtest/gtest.h>

#include <QTest>

using namespace qolt;

namespace {

// The style shades a selection a little; the default highlight is far from any grid colour.
bool near(const QColor &painted, const QColor &expected)
{
    return qAbs(painted.red() - expected.red()) <= 12 && qAbs(painted.green() - expected.green()) <= 12
        && qAbs(painted.blue() - expected.blue()) <= 12;
}

TEST(SpotGridView, SelectionIsPaintedInTheGridsSelectionColour)
{
    SpotGrid grid;
    applyLayout(grid, layoutForSourceKey(SourceKey::JCLUSTER));
    grid.setTextMatrix(1, 2, QStringLiteral("JA1AAA"));
    grid.setTextMatrix(2, 2, QStringLiteral("JA1BBB"));
    grid.paintRows(2, 2, 0xC0FFFF);
    SpotGridView view(grid);
    view.resize(700, 200);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    grid.setSelection(1, 0, 1, grid.Cols() - 1);

    // A corner of the first cell of `row`, clear of its text.
    const auto colourAt = [&](int row) {
        const QRect cell = view.visualRect(view.model()->index(row - 1, 0));
        return view.viewport()->grab().toImage().pixelColor(cell.topLeft() + QPoint(2, 2));
    };
    EXPECT_PRED2(near, colourAt(1), SpotGridModel::colorFor(grid.BackColorSel()));
    EXPECT_EQ(colourAt(2), SpotGridModel::colorFor(0xC0FFFF));

    grid.setBackColorSel(0x80FF80);
    EXPECT_PRED2(near, colourAt(1), SpotGridModel::colorFor(0x80FF80));
}

} // namespace
