/*
 * Paints the two activity pictures from the data last handed to them. HeatMapView lays 24 hour
 * columns beside a fixed label column, with one row per band of the ActivityMap, and colours each
 * cell against the map's maximum. TimelineView maps the span from m_since to m_until linearly onto
 * its width and draws each sighting as a bar in its band's row. The setters only store the data
 * and call update, so drawing happens at the next paint event. savePicture grabs either view as it
 * is currently painted.
 */
#include "windows/history/ActivityViews.h"

#include "awards/Bands.h"

#include <QDateTime>
#include <QPainter>
#include <QPixmap>
#include <QTimeZone>

#include <algorithm>

namespace qolt {

namespace {

// Pixel sizes shared by both views: the band label column, the hour or date header, and one band
// row.
constexpr int kLabelWidth = 70, kHeaderHeight = 20, kRowHeight = 22;

QColor heat(int count, int maximum)
{
    // Empty cells, and a map whose maximum is 0, get light grey, which also keeps the division
    // below away from zero.
    if (count <= 0 || maximum <= 0)
        return QColor(245, 245, 245);
    // White through yellow to red as the count nears the busiest cell.
    const double f = std::clamp(double(count) / double(maximum), 0.0, 1.0);
    // The hue runs from 0.16 toward 0 and the saturation from 0.25 to 1 as f rises. For example, 5
    // spots against a maximum of 10 gives f 0.5, hue 0.08 and saturation 0.625.
    return QColor::fromHsvF(0.16 * (1.0 - f), 0.25 + 0.75 * f, 1.0);
}

} // namespace

HeatMapView::HeatMapView(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("HeatMap"));
    // The minimum allows 16 px per hour: 70 + 384 = 454 wide and 20 + 66 = 86 high.
    setMinimumSize(kLabelWidth + 24 * 16, kHeaderHeight + 3 * kRowHeight);
}

void HeatMapView::setMap(const history::ActivityMap &map)
{
    m_map = map;
    // At least three rows stay reserved, so an empty map keeps room for its message. Five bands
    // give 20 + 110 + 4 = 134 px.
    setMinimumHeight(kHeaderHeight + std::max<int>(3, int(map.bands.size())) * kRowHeight + 4);
    update();
}

QSize HeatMapView::sizeHint() const
{
    return { kLabelWidth + 24 * 28,
        kHeaderHeight + std::max<int>(3, int(m_map.bands.size())) * kRowHeight + 4 };
}

void HeatMapView::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    // Cells take a fractional width from what is left after the labels; a 742 px wide view gives
    // (742 - 70) / 24 = 28 px.
    const double cell = double(width() - kLabelWidth) / 24.0;
    p.setPen(Qt::black);
    for (int h = 0; h < 24; ++h)
        p.drawText(
            QRectF(kLabelWidth + h * cell, 0, cell, kHeaderHeight), Qt::AlignCenter, QString::number(h));
    if (m_map.bands.isEmpty()) {
        p.drawText(rect().adjusted(kLabelWidth, kHeaderHeight, 0, 0), Qt::AlignCenter,
            QStringLiteral("この期間のスポットはありません"));
        return;
    }
    for (int r = 0; r < m_map.bands.size(); ++r) {
        const double y = kHeaderHeight + r * kRowHeight;
        p.setPen(Qt::black);
        p.drawText(QRectF(0, y, kLabelWidth - 4, kRowHeight), Qt::AlignRight | Qt::AlignVCenter,
            awards::bandDisplay(m_map.bands[r]));
        for (int h = 0; h < 24; ++h) {
            // counts is read as [band row][hour], so it must hold 24 entries for each entry in
            // bands.
            const int n = m_map.counts[r][size_t(h)];
            const QRectF box(kLabelWidth + h * cell, y, cell - 1, kRowHeight - 1);
            p.fillRect(box, heat(n, m_map.maximum));
            // Numbers are written only in cells at least 22 px wide, so at the minimum size the
            // map shows colours alone.
            if (n > 0 && cell >= 22) {
                p.setPen(QColor(40, 40, 40));
                p.drawText(box, Qt::AlignCenter, QString::number(n));
            }
        }
    }
}

TimelineView::TimelineView(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("Timeline"));
    setMinimumSize(kLabelWidth + 300, kHeaderHeight + 2 * kRowHeight);
}

void TimelineView::setSightings(const QList<history::Sighting> &sightings, qint64 sinceUtc, qint64 untilUtc)
{
    m_sightings = sightings;
    m_since = sinceUtc;
    // The end is kept at least one second after the start, so x() in paintEvent never divides by
    // zero.
    m_until = std::max(untilUtc, sinceUtc + 1);
    update();
}

QSize TimelineView::sizeHint() const
{
    return { kLabelWidth + 24 * 28, kHeaderHeight + 4 * kRowHeight };
}

void TimelineView::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    // Rows are the distinct bands of the sightings, sorted ascending. A negative band sorts first
    // and is labelled "?".
    QList<int> bands;
    for (const history::Sighting &s : m_sightings)
        if (!bands.contains(s.band))
            bands << s.band;
    std::sort(bands.begin(), bands.end());
    const double plot = width() - kLabelWidth - 8;
    // Linear map from time to pixels. With a span of 86400 s and a 600 px plot, a sighting 43200 s
    // after m_since lands at 70 + 300 = 370.
    const auto x
        = [&](qint64 t) { return kLabelWidth + plot * double(t - m_since) / double(m_until - m_since); };
    // Day marks in Japan time along the top.
    p.setPen(QColor(120, 120, 120));
    // A fixed +9 h turns UTC into Japan wall time. The first mark is the next Japan midnight after
    // m_since, and each mark is shifted back by 9 h before it is placed.
    const QDateTime since = QDateTime::fromSecsSinceEpoch(m_since, QTimeZone::utc()).addSecs(9 * 3600);
    QDateTime day(since.date().addDays(1), QTime(0, 0), QTimeZone::utc());
    // Spans over eight days mark every fifth day, so a 30-day period gets about six marks instead
    // of thirty.
    const int step = (m_until - m_since) > 8 * 86400 ? 5 : 1;
    for (; day.addSecs(-9 * 3600).toSecsSinceEpoch() < m_until; day = day.addDays(step)) {
        const double dx = x(day.addSecs(-9 * 3600).toSecsSinceEpoch());
        p.drawLine(QPointF(dx, kHeaderHeight), QPointF(dx, height()));
        p.drawText(QPointF(dx + 2, kHeaderHeight - 5), day.toString(QStringLiteral("M/d")));
    }
    // The day marks are drawn before this check, so an empty time line still shows its dates.
    if (m_sightings.isEmpty()) {
        p.setPen(Qt::black);
        p.drawText(rect().adjusted(kLabelWidth, kHeaderHeight, 0, 0), Qt::AlignCenter,
            QStringLiteral("この期間の記録はありません"));
        return;
    }
    for (const history::Sighting &s : m_sightings) {
        const int row = int(bands.indexOf(s.band));
        const double y = kHeaderHeight + row * kRowHeight;
        // Bars are clipped to the period and are at least 3 px wide, so a sighting whose first and
        // last spot coincide is still visible.
        const double left = x(std::max(s.firstUtc, m_since));
        const double right = std::max(left + 3, x(std::min(s.lastUtc, m_until)));
        p.fillRect(QRectF(left, y + 4, right - left, kRowHeight - 8), QColor(30, 110, 200));
    }
    p.setPen(Qt::black);
    for (int r = 0; r < bands.size(); ++r)
        p.drawText(QRectF(0, kHeaderHeight + r * kRowHeight, kLabelWidth - 4, kRowHeight),
            Qt::AlignRight | Qt::AlignVCenter,
            bands[r] < 0 ? QStringLiteral("?") : awards::bandDisplay(bands[r]));
}

bool savePicture(QWidget &view, const QString &path)
{
    // grab renders the widget at its current size. save answers false when the PNG cannot be
    // written.
    return view.grab().save(path, "PNG");
}

} // namespace qolt
