/*
 * Moves a group box by dragging. A press stores the pointer's offset inside the panel, and each
 * move during a drag shifts the panel by the pointer's change from that offset. Release ends the
 * drag, and the twips accessors convert the pixel position both ways.
 */
#include "windows/main/FloatingPanel.h"

#include "platform/desktop/Twips.h"

#include <QMouseEvent>

namespace qolt {

FloatingPanel::FloatingPanel(const QString &title, QWidget *parent)
    : QGroupBox(title, parent)
{
    setAutoFillBackground(true);
}

int FloatingPanel::topTwips() const
{
    return toTwips(y());
}

int FloatingPanel::leftTwips() const
{
    return toTwips(x());
}

void FloatingPanel::moveToTwips(int top, int left)
{
    // move takes x first, so left and top swap places here.
    move(toPixels(left), toPixels(top));
}

void FloatingPanel::mousePressEvent(QMouseEvent *event)
{
    m_dragging = true;
    m_pressPoint = event->position().toPoint();
    event->accept();
}

void FloatingPanel::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_dragging)
        return;
    // The panel follows the pointer by the distance from where the button went down.
    move(pos() + event->position().toPoint() - m_pressPoint);
    event->accept();
}

void FloatingPanel::mouseReleaseEvent(QMouseEvent *event)
{
    m_dragging = false;
    event->accept();
}

} // namespace qolt
