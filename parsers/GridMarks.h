#pragma once
// The last steps every spot parser takes on its grid: paint the new rows and bring the view back
// to the newest spot.

#include "model/SourceKeys.h"
#include "model/SpotGrid.h"

namespace qolt {

// Rows 1..count light yellow, rows count+1..lastRow white, in every column.
inline void markNewRows(SpotGrid &grid, int count, int lastRow)
{
    grid.paintRows(1, count, kNewRowColor);
    grid.paintRows(count + 1, lastRow, kOldRowColor);
}

// Top row 1, current cell row 1 column 0, selection row 1 across every column.
inline void resetGridView(SpotGrid &grid)
{
    grid.setTopRow(1);
    grid.setCurrentCell(1, 0);
    grid.setSelection(1, 0, 1, grid.Cols() - 1);
}

} // namespace qolt
