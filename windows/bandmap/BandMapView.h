#pragma once
// The drawing of one band map: a vertical kHz scale with the band plan shaded beside it, the
// marks of the band as labels "CALL code" (pushed apart with leader lines, "+N" where a stretch
// holds more than fit, counts of the marks above and below the view), the rig's frequency.
//
// Mouse and keys: Ctrl+wheel zooms around the pointer, the wheel and dragging pan; a single click
// on a label tunes the rig once the double-click time has passed without a second click, a double
// click acts on the spot (tune, then the logger or award table) and never tunes on its own;
// up/down step from mark to mark, Enter acts on the selected one.
//
// It repaints only when its band's marks change (new spots, an ageing step, a mark leaving), the
// view moves, or the rig's marker moves on it.

#include "bandmap/BandPlan.h"
#include "bandmap/BandView.h"
#include "bandmap/SpotMarks.h"

#include <QTimer>
#include <QWidget>

#include <functional>
#include <optional>

namespace qolt {

// What a map does with a spot: the program's rig tuning and its one "act on a spot" path.
struct BandMapActions {
    std::function<void(const Spot &)> tune;
    std::function<void(const Spot &)> act;
    // More about a mark's station for its tooltip (its country); none by default.
    std::function<QString(const Spot &)> describe;
};

class BandMapView : public QWidget
{
    Q_OBJECT
public:
    BandMapView(bandmap::SpotMarks &marks, const bandmap::BandPlan &plan, BandMapActions actions,
        QWidget *parent = nullptr);

    void setBand(int band);
    int band() const { return m_band; }
    bandmap::BandView &view() { return m_view; }
    const bandmap::BandView &view() const { return m_view; }
    // Zoom and place (restored from the settings).
    void setZoomAndCentre(double kHzPerStep, double centreKHz);

    // The rig's frequency, none while rig control is off or not connected.
    void setRigHz(std::optional<qint64> hz);
    std::optional<qint64> rigHz() const { return m_rigHz; }

    // The selected mark (keys, clicks), 0 for none.
    quint64 selected() const { return m_selected; }
    void select(quint64 id);

    // As drawn at the last paint, for tests and tooltips: each label's text and box.
    struct Label {
        quint64 id;
        QString text;
        QRectF box;
        bool leader;
        int more;
        bool nearRig;
    };
    const QList<Label> &labels() const { return m_labels; }
    int hiddenAbove() const { return m_above; }
    int hiddenBelow() const { return m_below; }
    // The tooltip at a point of the view ("" off every mark).
    QString toolTipAt(const QPointF &pos) const;
    // Lays the labels out for the current size without painting (tests, benchmarks).
    void layOut();
    int paints() const { return m_paints; }

signals:
    void viewChanged();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool event(QEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void marksChanged(const QSet<int> &bands);
    void viewMoved();
    quint64 markAt(const QPointF &pos) const;
    void stepSelection(int direction);
    void actOn(quint64 id);
    double scaleX() const;
    double labelX() const;

    bandmap::SpotMarks &m_marks;
    const bandmap::BandPlan &m_plan;
    BandMapActions m_actions;
    int m_band = -1;
    bandmap::BandView m_view;
    std::optional<qint64> m_rigHz;
    quint64 m_selected = 0;

    QList<Label> m_labels;
    QList<QPair<double, quint64>> m_ticks; // every mark's height on the scale
    int m_above = 0;
    int m_below = 0;
    bool m_layoutStale = true;
    int m_paints = 0;

    QTimer m_singleClick; // a click waits out the double-click time before it tunes
    quint64 m_clicked = 0;
    bool m_swallowRelease = false; // the release of a double click
    std::optional<QPointF> m_pressAt;
    bool m_dragging = false;
    double m_lastDragY = 0;
};

} // namespace qolt
