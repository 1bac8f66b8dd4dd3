/*
 * Delays page refills of the grid while it is under a pressed button or was clicked less than
 * kGridHoldMs ago, and handles header and right-button clicks. see is fed every filtered event and
 * keeps m_buttonDown and m_clicked current from the grid viewport's mouse events. dispatchWhenFree
 * runs a refill at once when free, or parks it and arms a single-shot timer. releaseHeld then
 * re-arms until the hold ends. At most one refill waits: a newer one reports the older one's
 * address to the dropped callback.
 */
#include "windows/main/MainGridMouse.h"

#include "core/SubWindowRules.h"
#include "model/AppContext.h"
#include "model/SourceKeys.h"
#include "windows/main/SpotGridView.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QTimer>

namespace qolt {

namespace {
// How long after a click the grid keeps its rows: longer than a double click takes.
constexpr int kGridHoldMs = 1000;
} // namespace

MainGridMouse::MainGridMouse(const MainWindowState &main, SpotGrid &grid, SpotGridView *view,
    std::function<void(const QString &url)> dropped, QObject *parent)
    : QObject(parent)
    , m_main(main)
    , m_grid(grid)
    , m_view(view)
    , m_dropped(std::move(dropped))
{
}

bool MainGridMouse::held() const
{
    // An invalid m_clicked (no click yet) never holds; otherwise the hold ends kGridHoldMs after
    // the last release or double click.
    return m_buttonDown || (m_clicked.isValid() && m_clicked.elapsed() < kGridHoldMs);
}

void MainGridMouse::dispatchWhenFree(const QString &url, std::function<void()> dispatch)
{
    if (m_heldDispatch) {
        // Only the newest page waits; the one it replaces counts as dropped.
        const QString dropped = m_heldDispatchUrl;
        m_heldDispatch = nullptr;
        m_dropped(dropped);
    }
    if (!held()) {
        dispatch();
        return;
    }
    m_heldDispatch = std::move(dispatch);
    m_heldDispatchUrl = url;
    if (!m_holdTimer) {
        m_holdTimer = new QTimer(this);
        m_holdTimer->setSingleShot(true);
        connect(m_holdTimer, &QTimer::timeout, this, &MainGridMouse::releaseHeld);
    }
    m_holdTimer->start(kGridHoldMs);
}

void MainGridMouse::releaseHeld()
{
    if (!m_heldDispatch)
        return;
    if (held()) {
        // Still held: with a button down, wait a full period again; after a click wait only the
        // rest, so 300 ms elapsed gives 700, always positive since held() saw less than
        // kGridHoldMs.
        m_holdTimer->start(m_buttonDown ? kGridHoldMs : kGridHoldMs - int(m_clicked.elapsed()));
        return;
    }
    // Moved out and cleared before running, so a dispatch that calls dispatchWhenFree again finds
    // no older refill to drop.
    const std::function<void()> dispatch = std::move(m_heldDispatch);
    m_heldDispatch = nullptr;
    dispatch();
}

void MainGridMouse::see(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease
        && type != QEvent::MouseButtonDblClick)
        return;
    const auto *mouse = static_cast<QMouseEvent *>(event);

    if (watched == m_view->horizontalHeader()->viewport()) {
        if (type == QEvent::MouseButtonRelease && mouse->button() == Qt::LeftButton
            && m_main.SourceNumber == Source::Dxscape) {
            for (int row = 1; row < m_grid.Rows(); ++row)
                m_grid.setTextMatrix(row, 0, toggledTimeCell(m_grid.TextMatrix(row, 0)));
        }
        return;
    }
    if (watched != m_view->viewport())
        return;

    if (type == QEvent::MouseButtonPress)
        m_buttonDown = true;
    else if (type == QEvent::MouseButtonRelease)
        m_buttonDown = (mouse->buttons() & ~mouse->button()) != Qt::NoButton;
    // The hold is timed from release and double click, not from press.
    if (type != QEvent::MouseButtonPress)
        m_clicked.start();
    if (mouse->button() == Qt::RightButton && type != QEvent::MouseButtonDblClick) {
        // The clicked cell in lower case while the button is down, in upper case once released.
        const QPoint at = mouse->position().toPoint();
        const int viewRow = m_view->rowAt(at.y());
        const int col = m_view->columnAt(at.x());
        if (type == QEvent::MouseButtonPress && viewRow >= 0 && col >= 0) {
            // View row r is grid row r+1; the point keeps grid row in x and column in y, and a
            // press outside any cell leaves it as it was.
            m_rightCell = { viewRow + 1, col };
            m_grid.setTextMatrix(m_rightCell.x(), col, m_grid.TextMatrix(m_rightCell.x(), col).toLower());
        } else if (type == QEvent::MouseButtonRelease && m_rightCell.x() > 0) {
            m_grid.setTextMatrix(m_rightCell.x(), m_rightCell.y(),
                m_grid.TextMatrix(m_rightCell.x(), m_rightCell.y()).toUpper());
            // Row 0 marks no pending cell, so a release without a matching press in a cell changes
            // nothing.
            m_rightCell = {};
        }
    }
}

} // namespace qolt
