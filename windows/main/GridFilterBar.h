#pragma once
// The toolbar over a spot grid: one toggle per band and per mode group (pressed: shown, released:
// hidden in the grid; the grid still holds the rows), and "一時停止", which holds the view still
// while the operator picks a spot (new spots go on arriving and alerting).
//
// Its actions are named after the grid ("GridFilter_Main_Band_7", "GridFilter_Main_Mode_CW",
// "GridFilter_Main_Pause"), so two bars in one window never share a desktop action name.

#include <QHash>
#include <QToolBar>

namespace qolt {

class SpotFilter;
class SpotGridView;

class GridFilterBar : public QToolBar
{
    Q_OBJECT
public:
    // `gridKey`: the grid's own key ("Main", "Cluster"), unique in its window.
    GridFilterBar(SpotGridView &view, SpotFilter &filter, const QString &gridKey, QWidget *parent = nullptr);

    // The toggle of a band key ("7", "他") or mode name ("CW"); nullptr for none.
    QAction *bandToggle(const QString &bandKey) const;
    QAction *modeToggle(const QString &modeName) const;
    QAction *pauseToggle() const { return m_pause; }

    // The toggles anew from the filter (after it was read from the settings).
    void showFilter();

private:
    SpotFilter &m_filter;
    QHash<QString, QAction *> m_bandToggles;
    QHash<QString, QAction *> m_modeToggles;
    QAction *m_pause;
};

} // namespace qolt
