#pragma once
// BandMapWindow: one band's map in a window of its own ("バンドマップ 7 MHz"): the band and zoom
// on top, the map (BandMapView), the colour legend below. Several can be open at once; one may
// follow the rig, switching to the rig's band whenever the rig changes band.

#include "bandmap/BandMapSettings.h"
#include "windows/bandmap/BandMapView.h"

#include <QWidget>

class QCheckBox;
class QLabel;

namespace qolt {

class BandMapWindow : public QWidget
{
    Q_OBJECT
public:
    BandMapWindow(bandmap::SpotMarks &marks, const bandmap::BandPlan &plan, BandMapActions actions, int band,
        bool followRig, QWidget *parent = nullptr);

    BandMapView &map() { return *m_view; }
    int band() const { return m_view->band(); }
    bool followsRig() const { return m_followRig; }
    void setRigHz(std::optional<qint64> hz);

    // What the settings keep of it, and back.
    bandmap::MapState state() const;
    void applyState(const bandmap::MapState &state);

signals:
    // Zoom, place, band or size changed (the settings are written a moment later).
    void stateChanged();
    void closed(qolt::BandMapWindow *window);

protected:
    void closeEvent(QCloseEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void showCaption();

    BandMapView *m_view;
    QLabel *m_band;
    QLabel *m_zoom;
    bool m_followRig;
};

} // namespace qolt
