#pragma once
// Where a window goes on the screen: wholly inside the screen's free area (the desktop's panels
// left out), with room for the title bar and frame that the window manager adds around it. A place
// is a window's position as QWidget::move takes it (the frame's top-left corner) with its inner
// size as QWidget::resize takes it, in pixels. Plain rectangles, so the rules can be checked
// without a display; only availableAreaFor asks the screens.

#include <QRect>
#include <QSize>

namespace qolt {

// What a window manager adds to a window's inner size: a title bar and a thin frame.
inline constexpr QSize kWindowFrame { 8, 34 };
// The step between windows opened one after another without a stored place.
inline constexpr int kStaggerStep = 32;

// The place shrunk to the area when it is larger, then moved into it, so that the window with its
// frame lies wholly in `area`. A place already inside is kept as it is.
QRect fitInto(const QRect &place, const QRect &area);

// A place of `size` for the `slot`-th window opened without a stored place: the area's corner
// stepped down and right by the slot, starting over when the steps would leave the area; then
// fitted into the area.
QRect staggeredPlace(const QSize &size, const QRect &area, int slot);

// The free area of the screen that holds most of `place`; the primary screen's when it is on none.
QRect availableAreaFor(const QRect &place);

// fitInto(place, availableAreaFor(place)).
QRect placeOnScreen(const QRect &place);

} // namespace qolt
