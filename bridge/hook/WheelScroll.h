#pragma once
// Wheel scrolling of a spot grid: each wheel message moves the grid's top visible row by exactly
// one, whatever the number of notches it carries (rolling away from the user moves towards the
// top), and only while the grid's wheel flag (it has the focus) is 1. A move past either end of the
// grid changes nothing.

namespace qolt {

class SpotGrid;

// wheelDelta: the vertical wheel delta of the message (120 per notch, positive away from the
// user); 0 (no vertical movement) does nothing. True when the top row moved. The message still
// goes on to the window's normal handling.
bool WheelScroll(SpotGrid &grid, int wheelFlag, int wheelDelta);

} // namespace qolt
