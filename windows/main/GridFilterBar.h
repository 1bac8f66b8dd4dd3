#pragma once
// The toolbar over a spot grid: one toggle per band and per mode group (pressed: shown, released:
// hidden in the grid; the grid still holds the rows), and "一時停止", which holds the view still
// while the operator picks a spot (new spots go on arriving and alerting).

#include <QToolBar>

namespace qolt {

class SpotFilter;
class SpotGridView;

class GridFilterBar : public QToolBar
{
    Q_OBJECT
public:
    GridFilterBar(SpotGridView &view, SpotFilter &filter, QWidget *parent = nullptr);

    // The toggle of a band key ("7", "他") or mode name ("CW"); nullptr for none.
    QAction *bandToggle(const QString &bandKey) const;
    QAction *modeToggle(const QString &modeName) const;
    QAction *pauseToggle() const { return m_pause; }

    // The toggles anew from the filter (after it was read from the settings).
    void showFilter();

private:
    SpotFilter &m_filter;
    QAction *m_pause;
};

} // namespace qolt
