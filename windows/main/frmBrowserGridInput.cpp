// frmBrowser grid input: the mouse on MSFlexGrid1 beyond the double click. A reload never refills
// the grid under a pressed button or within a second of a click, so the row double-clicked is the
// row the user saw; the header's left button switches the DXSCAPE time column between UTC and
// Japan time; the right button shows the cell in lower case while it is pressed.

#include "windows/main/frmBrowser.h"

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

bool frmBrowser::gridHeld() const
{
    return m_gridButtonDown || (m_gridClicked.isValid() && m_gridClicked.elapsed() < kGridHoldMs);
}

void frmBrowser::dispatchWhenGridFree(const QString &url, std::function<void()> dispatch)
{
    if (m_heldDispatch) {
        // Only the newest page waits; the one it replaces counts as dropped.
        const QString dropped = m_heldDispatchUrl;
        m_heldDispatch = nullptr;
        emit pageDispatched(dropped);
    }
    if (!gridHeld()) {
        dispatch();
        return;
    }
    m_heldDispatch = std::move(dispatch);
    m_heldDispatchUrl = url;
    if (!m_gridHoldTimer) {
        m_gridHoldTimer = new QTimer(this);
        m_gridHoldTimer->setSingleShot(true);
        connect(m_gridHoldTimer, &QTimer::timeout, this, &frmBrowser::releaseHeldDispatch);
    }
    m_gridHoldTimer->start(kGridHoldMs);
}

void frmBrowser::releaseHeldDispatch()
{
    if (!m_heldDispatch)
        return;
    if (gridHeld()) {
        m_gridHoldTimer->start(m_gridButtonDown ? kGridHoldMs : kGridHoldMs - int(m_gridClicked.elapsed()));
        return;
    }
    const std::function<void()> dispatch = std::move(m_heldDispatch);
    m_heldDispatch = nullptr;
    dispatch();
}

bool frmBrowser::gridMouse(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease
        && type != QEvent::MouseButtonDblClick)
        return false;
    const auto *mouse = static_cast<QMouseEvent *>(event);

    if (watched == m_gridView->horizontalHeader()->viewport()) {
        if (type == QEvent::MouseButtonRelease && mouse->button() == Qt::LeftButton
            && m_context.main.SourceNumber == Source::Dxscape) {
            for (int row = 1; row < m_grid.Rows(); ++row)
                m_grid.setTextMatrix(row, 0, toggledTimeCell(m_grid.TextMatrix(row, 0)));
        }
        return false;
    }
    if (watched != m_gridView->viewport())
        return false;

    if (type == QEvent::MouseButtonPress)
        m_gridButtonDown = true;
    else if (type == QEvent::MouseButtonRelease)
        m_gridButtonDown = (mouse->buttons() & ~mouse->button()) != Qt::NoButton;
    if (type != QEvent::MouseButtonPress)
        m_gridClicked.start();
    if (mouse->button() == Qt::RightButton && type != QEvent::MouseButtonDblClick) {
        // The clicked cell in lower case while the button is down, in upper case once released.
        const QPoint at = mouse->position().toPoint();
        const int viewRow = m_gridView->rowAt(at.y());
        const int col = m_gridView->columnAt(at.x());
        if (type == QEvent::MouseButtonPress && viewRow >= 0 && col >= 0) {
            m_rightCell = { viewRow + 1, col };
            m_grid.setTextMatrix(m_rightCell.x(), col, m_grid.TextMatrix(m_rightCell.x(), col).toLower());
        } else if (type == QEvent::MouseButtonRelease && m_rightCell.x() > 0) {
            m_grid.setTextMatrix(m_rightCell.x(), m_rightCell.y(),
                m_grid.TextMatrix(m_rightCell.x(), m_rightCell.y()).toUpper());
            m_rightCell = {};
        }
    }
    return false;
}

} // namespace qolt
