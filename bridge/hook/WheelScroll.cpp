#include "bridge/hook/WheelScroll.h"

#include "model/SpotGrid.h"

namespace qolt {

bool WheelScroll(SpotGrid &grid, int wheelFlag, int wheelDelta)
{
    if (wheelFlag != 1 || wheelDelta == 0)
        return false;
    const int top = grid.TopRow() + (wheelDelta > 0 ? -1 : 1);
    // A row outside the grid is refused, as the grid control refuses it.
    if (top < 1 || top >= grid.Rows())
        return false;
    grid.setTopRow(top);
    return true;
}

} // namespace qolt
