#pragma once
// The mouse on the main grid beyond the double click. A page's refill of the grid never runs under
// a pressed button or within a second of a click, so the row double-clicked is the row the user
// saw; the header's left button switches the DXSCAPE time column between UTC and Japan time; the
// right button shows the cell in lower case while it is pressed.

#include <QElapsedTimer>
#include <QObject>
#include <QPoint>
#include <QString>

#include <functional>

class QEvent;
class QTimer;

namespace qolt {

struct MainWindowState;
class SpotGrid;
class SpotGridView;

class MainGridMouse : public QObject
{
    Q_OBJECT
public:
    // `dropped`: told the address of a page whose refill waited and was replaced by a newer one.
    MainGridMouse(const MainWindowState &main, SpotGrid &grid, SpotGridView *view,
        std::function<void(const QString &url)> dropped, QObject *parent = nullptr);

    // An event of any object, as the window's event filter sees it; only the grid's and its
    // header's mouse events are looked at, and none is taken.
    void see(QObject *watched, QEvent *event);
    // Runs a page's refill of the grid now, or once the mouse has let go of the grid.
    void dispatchWhenFree(const QString &url, std::function<void()> dispatch);

private:
    bool held() const;
    void releaseHeld();

    const MainWindowState &m_main;
    SpotGrid &m_grid;
    SpotGridView *m_view;
    std::function<void(const QString &)> m_dropped;
    bool m_buttonDown = false;
    QElapsedTimer m_clicked;
    QPoint m_rightCell; // row, column of the cell under the right button
    QTimer *m_holdTimer = nullptr;
    std::function<void()> m_heldDispatch;
    QString m_heldDispatchUrl;
};

} // namespace qolt
