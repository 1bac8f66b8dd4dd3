#pragma once
// Where the program's windows open: a window without a stored place opens stepped down and right
// from the windows already open, so that none covers another; a stored place that is (partly)
// off the screen, or larger than it, is brought wholly onto it.

#include <QRect>

class QWidget;

namespace qolt {

// A place of `size` for `window`, which has no stored place: staggered after the other windows of
// the program that are shown now, wholly on the screen.
QRect newWindowPlace(const QWidget &window, const QSize &size);

// Places `window`, never shown before and without a stored place, at newWindowPlace for its size.
void placeNewWindow(QWidget &window);

// Moves and shrinks `window` so that it lies wholly on the screen it is mostly on.
void keepOnScreen(QWidget &window);

} // namespace qolt
