#include "platform/desktop/ScreenPlace.h"

#include <QGuiApplication>
#include <QScreen>

#include <algorithm>

namespace qolt {

QRect fitInto(const QRect &place, const QRect &area)
{
    if (area.width() <= kWindowFrame.width() || area.height() <= kWindowFrame.height())
        return place;
    // The whole window: the place with the frame around it.
    QRect outer(place.topLeft(), (place.size() + kWindowFrame).boundedTo(area.size()));
    // Right and bottom edges first, so that the top-left corner (the title bar) wins.
    if (outer.right() > area.right())
        outer.moveRight(area.right());
    if (outer.bottom() > area.bottom())
        outer.moveBottom(area.bottom());
    if (outer.left() < area.left())
        outer.moveLeft(area.left());
    if (outer.top() < area.top())
        outer.moveTop(area.top());
    return QRect(outer.topLeft(), outer.size() - kWindowFrame);
}

QRect staggeredPlace(const QSize &size, const QRect &area, int slot)
{
    const QSize outer = (size + kWindowFrame).boundedTo(area.size());
    // How many steps fit before the window would leave the area; then it starts over.
    const int stepsAcross = std::max(1, (area.width() - outer.width()) / kStaggerStep + 1);
    const int stepsDown = std::max(1, (area.height() - outer.height()) / kStaggerStep + 1);
    const int step = std::max(0, slot) % std::min(stepsAcross, stepsDown);
    return fitInto(QRect(area.topLeft() + QPoint(step, step) * kStaggerStep, size), area);
}

QRect availableAreaFor(const QRect &place)
{
    const QScreen *best = nullptr;
    qint64 bestOverlap = 0;
    for (const QScreen *screen : QGuiApplication::screens()) {
        const QRect overlap = screen->geometry().intersected(place);
        const qint64 size = qint64(overlap.width()) * overlap.height();
        if (size > bestOverlap) {
            bestOverlap = size;
            best = screen;
        }
    }
    if (!best)
        best = QGuiApplication::primaryScreen();
    return best ? best->availableGeometry() : QRect(0, 0, 1024, 768);
}

QRect placeOnScreen(const QRect &place)
{
    return fitInto(place, availableAreaFor(place));
}

} // namespace qolt
