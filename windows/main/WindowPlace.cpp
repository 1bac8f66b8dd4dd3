/*
 * Computes where a window should open by counting the program's shown windows and passing that
 * count to staggeredPlace. It also pulls an existing place back onto the screen with
 * placeOnScreen.
 */
#include "windows/main/WindowPlace.h"

#include "platform/desktop/ScreenPlace.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace qolt {

QRect newWindowPlace(const QWidget &window, const QSize &size)
{
    // Only other visible plain windows and dialogs are counted; that count sets how far the new
    // window is stepped.
    int others = 0;
    for (const QWidget *w : QApplication::topLevelWidgets()) {
        const Qt::WindowType type = w->windowType();
        if (w != &window && w->isVisible() && (type == Qt::Window || type == Qt::Dialog))
            ++others;
    }
    const QScreen *screen = QGuiApplication::primaryScreen();
    // With no primary screen, an area of 1024 by 768 at the origin is assumed.
    const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    return staggeredPlace(size, area, others);
}

void placeNewWindow(QWidget &window)
{
    const QRect place = newWindowPlace(window, window.size());
    window.move(place.topLeft());
    window.resize(place.size());
}

void keepOnScreen(QWidget &window)
{
    const QRect place = placeOnScreen(QRect(window.pos(), window.size()));
    window.move(place.topLeft());
    window.resize(place.size());
}

} // namespace qolt
