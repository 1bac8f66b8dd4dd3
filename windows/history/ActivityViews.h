#pragma once
// The band activity pictures, painted: spots per band and hour of day (Japan time) as a heat map,
// and one call's or code's sightings on a time line (a row per band, a bar from first to last
// spot). Both draw only what they are given; the history window asks the spot history.

#include "history/HistoryTypes.h"

#include <QWidget>

namespace qolt {

class HeatMapView : public QWidget
{
    Q_OBJECT
public:
    explicit HeatMapView(QWidget *parent = nullptr);
    void setMap(const history::ActivityMap &map);
    const history::ActivityMap &map() const { return m_map; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    history::ActivityMap m_map;
};

class TimelineView : public QWidget
{
    Q_OBJECT
public:
    explicit TimelineView(QWidget *parent = nullptr);
    // Sightings between `sinceUtc` and `untilUtc` (seconds).
    void setSightings(const QList<history::Sighting> &sightings, qint64 sinceUtc, qint64 untilUtc);
    int count() const { return int(m_sightings.size()); }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QList<history::Sighting> m_sightings;
    qint64 m_since = 0;
    qint64 m_until = 1;
};

// Writes a picture of the widget as a PNG file; false when the file cannot be written.
bool savePicture(QWidget &view, const QString &path);

} // namespace qolt
