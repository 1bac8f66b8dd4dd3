#pragma once
// A framed panel that floats over its window's client area and follows the mouse when the user
// drags it by its frame; its place is kept in twips. The posting panel of the main window and the
// send panel of the QRV board window are such panels.

#include <QGroupBox>
#include <QPoint>

namespace qolt {

class FloatingPanel : public QGroupBox
{
    Q_OBJECT
public:
    explicit FloatingPanel(const QString &title, QWidget *parent = nullptr);

    // Position in twips within the window's client area.
    int topTwips() const;
    int leftTwips() const;
    void moveToTwips(int top, int left);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    bool m_dragging = false;
    QPoint m_pressPoint;
};

} // namespace qolt
