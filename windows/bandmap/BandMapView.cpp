/*
 * Draws one band as a vertical frequency scale with that band's spot marks as labels beside it,
 * and turns mouse, wheel and key input into panning, zooming, selecting, tuning and acting. m_view
 * converts between kHz and pixel rows; every change to it goes through viewMoved(), which marks
 * the label layout stale and emits viewChanged. Layout is recomputed lazily at the next paint:
 * marks outside the label area are counted above or below, and the rest go to placeLabels. The
 * resulting boxes also serve hit-testing for clicks and tooltips, and the selection is kept by
 * mark id.
 */
#include "windows/bandmap/BandMapView.h"

#include "awards/Bands.h"
#include "bandmap/LabelLayout.h"
#include "bandmap/MarkText.h"
#include "windows/bandmap/BandMapColours.h"

#include <QApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QToolTip>
#include <QWheelEvent>

#include <cmath>

namespace qolt {

using namespace bandmap;

namespace {

// Orders the classes for label placement: watch hits, needed, worked-only, plain, then worked; any
// other value ranks 5.
int classRank(MarkClass kind)
{
    switch (kind) {
    case MarkClass::WatchHit:
        return 0;
    case MarkClass::Needed:
        return 1;
    case MarkClass::WorkedOnly:
        return 2;
    case MarkClass::Plain:
        return 3;
    case MarkClass::Worked:
        return 4;
    }
    return 5;
}

} // namespace

BandMapView::BandMapView(SpotMarks &marks, const BandPlan &plan, BandMapActions actions, QWidget *parent)
    : QWidget(parent)
    , m_marks(marks)
    , m_plan(plan)
    , m_actions(std::move(actions))
{
    setObjectName(QStringLiteral("bandMapView"));
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMinimumSize(220, 200);
    m_singleClick.setSingleShot(true);
    // Fires after the double-click interval; the mark is looked up again by id, so one removed in
    // the meantime is not tuned.
    connect(&m_singleClick, &QTimer::timeout, this, [this] {
        if (const Mark *mark = m_marks.mark(m_clicked); mark && m_actions.tune)
            m_actions.tune(mark->spot);
    });
    connect(&m_marks, &SpotMarks::changed, this, &BandMapView::marksChanged);
    // One zoom step spans 1.6 line heights; this is recomputed when the font changes.
    m_view.setPixelsPerStep(fontMetrics().height() * 1.6);
}

void BandMapView::setBand(int band)
{
    // The same band again keeps the view, zoom and selection as they are.
    if (band == m_band)
        return;
    m_band = band;
    double lowMhz = 0, highMhz = 0;
    // An unknown band still becomes m_band but leaves the view where it was.
    if (!awards::bandEdgesMhz(band, &lowMhz, &highMhz))
        return;
    // Band edges in MHz become kHz, the view's unit (7.0 to 7.2 MHz gives 7000 to 7200), before
    // the plan's edges call rewrites them.
    double low = lowMhz * 1000, high = highMhz * 1000;
    m_plan.edges(low, high, &low, &high);
    m_view.setBand(low, high);
    m_view.setCentre((low + high) / 2);
    // The selection belonged to the old band's marks.
    m_selected = 0;
    viewMoved();
}

void BandMapView::setZoomAndCentre(double kHzPerStep, double centreKHz)
{
    m_view.setKHzPerStep(kHzPerStep);
    m_view.setCentre(centreKHz);
    viewMoved();
}

void BandMapView::setRigHz(std::optional<qint64> hz)
{
    // A zero or negative frequency is treated as no rig.
    if (hz && *hz <= 0)
        hz.reset();
    if (hz == m_rigHz)
        return;
    // Whether the rig was on this band before and after the change; for example, 7,074,000 Hz is
    // tested as 7.074 MHz and placed at 7074 kHz.
    const bool wasHere = m_rigHz && awards::bandForMhz(double(*m_rigHz) / 1e6) == m_band;
    m_rigHz = hz;
    const bool here = m_rigHz && awards::bandForMhz(double(*m_rigHz) / 1e6) == m_band;
    // followRig reports whether it moved the view; a move lays out again through viewMoved.
    if (here && m_view.followRig(double(*m_rigHz) / 1000.0)) {
        viewMoved();
        return;
    }
    // Even without a move, the rig line and near-rig outlines need redrawing when the rig enters,
    // leaves or moves within this band.
    if (here || wasHere) {
        m_layoutStale = true; // the mark near the rig may be another one
        update();
    }
}

void BandMapView::select(quint64 id)
{
    if (id == m_selected)
        return;
    m_selected = id;
    update();
}

void BandMapView::marksChanged(const QSet<int> &bands)
{
    // Changes on other bands leave this view untouched.
    if (!bands.contains(m_band))
        return;
    // A selection whose mark has gone is dropped, so neither Enter nor the highlight points at it.
    if (m_selected && !m_marks.mark(m_selected))
        m_selected = 0;
    m_layoutStale = true;
    update();
}

void BandMapView::viewMoved()
{
    m_layoutStale = true;
    update();
    emit viewChanged();
}

double BandMapView::scaleX() const
{
    const QFontMetricsF fm(font());
    // Leaves room for the widest tick text, laid out for up to 430,000.0, plus an 8-pixel gap and
    // the segment strip, which is one line height wide and sits 2 pixels left of the scale.
    return fm.horizontalAdvance(QStringLiteral("430,000.0")) + 8 + fm.height() + 4;
}

double BandMapView::labelX() const
{
    // The 26 pixels between the scale and the labels hold the 8-pixel mark ticks and the leader
    // lines.
    return scaleX() + 26;
}

void BandMapView::layOut()
{
    m_layoutStale = false;
    m_labels.clear();
    m_ticks.clear();
    m_above = m_below = 0;
    const QFontMetricsF fm(font());
    // A label row is the font height rounded up plus 2 pixels.
    const double lineHeight = std::ceil(fm.height()) + 2;
    m_view.setHeight(height());

    const std::vector<const Mark *> marks = m_marks.marksOf(m_band);
    std::vector<LabelWant> wants;
    std::vector<const Mark *> wanted;
    wants.reserve(marks.size());
    wanted.reserve(marks.size());
    // One line is kept free at the top and bottom for the above and below counters; marks whose
    // rows fall there are counted, not labelled.
    const double top = lineHeight, bottom = height() - lineHeight;
    for (const Mark *mark : marks) {
        const double y = m_view.yFor(double(mark->hz) / 1000.0);
        // Every mark inside the widget gets a tick on the scale, including those counted at the
        // edges.
        if (y >= 0 && y <= height())
            m_ticks.append({ y, mark->id });
        if (y < top) {
            ++m_above;
            continue;
        }
        if (y > bottom) {
            ++m_below;
            continue;
        }
        // Priority is class rank times ten plus age step, so a fresh watch hit gives 0 and the
        // oldest worked mark 43; each class's ages stay within their own decade.
        wants.push_back({ y, classRank(mark->colour) * 10 + m_marks.ageStepOf(*mark) });
        wanted.push_back(mark);
    }
    const QList<LabelPlace> places = placeLabels(wants, top, bottom, lineHeight);
    const double x = labelX();
    for (const LabelPlace &place : places) {
        // place.index points back into wants, whose entries line up one to one with wanted.
        const Mark *mark = wanted[std::size_t(place.index)];
        QString text = markLabel(*mark);
        // When placeLabels folds other marks into this one, their count is appended, for example "
        // +3".
        if (place.more > 0)
            text += QStringLiteral("  +%1").arg(place.more);
        // The 8 extra pixels cover the 4-pixel left inset the text gets when painted.
        const double width = fm.horizontalAdvance(text) + 8;
        m_labels.append({ mark->id, text, QRectF(x, place.y - lineHeight / 2, width, lineHeight),
            place.leader, place.more, m_rigHz && nearRig(mark->hz, *m_rigHz) });
    }
}

void BandMapView::paintEvent(QPaintEvent *)
{
    ++m_paints;
    // A height change also invalidates the layout, since m_view was given the old height.
    if (m_layoutStale || m_view.height() != height())
        layOut();
    // Colours are rebuilt from the current palette on every paint, so a palette change shows on
    // the next repaint.
    const BandMapColours colours(palette());
    const QFontMetricsF fm(font());
    QPainter painter(this);
    painter.fillRect(rect(), colours.background());
    const double w = width(), h = height();
    const double sx = scaleX();
    const double topKHz = m_view.topKHz(), bottomKHz = m_view.bottomKHz();

    // Out of band: every stretch of the view no allocation covers.
    {
        // Walks the allocations from the top of the view, hatching each gap before an allocation
        // and finally from the last allocation's end to the bottom. max keeps overlapping
        // allocations from moving the start back.
        double from = topKHz;
        const QBrush hatch(colours.outOfBand(), Qt::BDiagPattern);
        const auto shade = [&](double a, double b) {
            if (b > a)
                painter.fillRect(QRectF(0, m_view.yFor(a), w, m_view.yFor(b) - m_view.yFor(a)), hatch);
        };
        for (const PlanRange &range : m_plan.allocations(topKHz, bottomKHz)) {
            shade(from, range.lowKHz);
            from = std::max(from, range.highKHz);
        }
        shade(from, bottomKHz);
    }

    // Band-plan segments: a strip beside the scale, the caption along it where it fits.
    const double stripWidth = fm.height();
    const double stripX = sx - stripWidth - 2;
    for (const PlanRange &segment : m_plan.segments(topKHz, bottomKHz)) {
        // Segment ends are clipped to the widget, so a segment reaching beyond the view fills only
        // its visible part.
        const double y1 = std::max(0.0, m_view.yFor(segment.lowKHz));
        const double y2 = std::min(h, m_view.yFor(segment.highKHz));
        if (y2 <= y1)
            continue;
        const QColor colour = colours.segment(segment.kind);
        painter.fillRect(QRectF(stripX, y1, stripWidth, y2 - y1), colour);
        QColor faint = colour;
        // The same colour at a quarter of its alpha tints the map area right of the scale; for
        // example, 80 becomes 20.
        faint.setAlpha(colour.alpha() / 4);
        painter.fillRect(QRectF(sx, y1, w - sx, y2 - y1), faint);
        // The caption is drawn rotated along the strip only when the segment is taller than the
        // caption is long plus 6 pixels.
        if (y2 - y1 > fm.horizontalAdvance(segment.caption) + 6) {
            painter.save();
            painter.translate(stripX + stripWidth / 2, (y1 + y2) / 2);
            painter.rotate(-90);
            painter.setPen(colours.text());
            painter.drawText(QRectF(-(y2 - y1) / 2, -stripWidth / 2, y2 - y1, stripWidth), Qt::AlignCenter,
                segment.caption);
            painter.restore();
        }
    }

    // The scale.
    painter.setPen(colours.scale());
    painter.drawLine(QPointF(sx, 0), QPointF(sx, h));
    const int decimals = m_view.tickDecimals();
    // Tick text is right-aligned to end 6 pixels before the segment strip.
    const double tickTextWidth = stripX - 6;
    for (double kHz : m_view.ticks()) {
        const double y = m_view.yFor(kHz);
        painter.drawLine(QPointF(sx - 5, y), QPointF(sx, y));
        painter.drawText(QRectF(0, y - fm.height() / 2, tickTextWidth, fm.height()),
            Qt::AlignRight | Qt::AlignVCenter, kHzText(kHz, decimals));
    }

    // Every mark's place on the scale.
    for (const auto &[y, id] : std::as_const(m_ticks))
        if (const Mark *mark = m_marks.mark(id)) {
            // Each tick takes its mark's text colour at its current age; ids whose mark has gone
            // since the layout draw nothing.
            painter.setPen(colours.mark(mark->colour, m_marks.ageStepOf(*mark)).text);
            painter.drawLine(QPointF(sx, y), QPointF(sx + 8, y));
        }

    const double lx = labelX();
    // The rig, under the labels so its line never runs through one.
    if (m_rigHz && awards::bandForMhz(double(*m_rigHz) / 1e6) == m_band) {
        // The rig is drawn only when it lies on this band and inside the view; the arrow points at
        // the scale and the frequency is written at the right edge, just above the line.
        const double y = m_view.yFor(double(*m_rigHz) / 1000.0);
        if (y >= 0 && y <= h) {
            painter.setPen(QPen(colours.rig(), 1, Qt::DashLine));
            painter.drawLine(QPointF(0, y), QPointF(w, y));
            painter.setPen(Qt::NoPen);
            painter.setBrush(colours.rig());
            const QPointF arrow[] = { { sx, y }, { sx - 8, y - 5 }, { sx - 8, y + 5 } };
            painter.drawPolygon(arrow, 3);
            painter.setBrush(Qt::NoBrush);
            painter.setPen(colours.rig());
            painter.drawText(QRectF(lx, y - fm.height(), w - lx - 4, fm.height()),
                Qt::AlignRight | Qt::AlignBottom,
                QStringLiteral("リグ ") + kHzText(double(*m_rigHz) / 1000.0));
        }
    }

    // The labels, with leader lines to their frequency when pushed away.
    for (const Label &label : std::as_const(m_labels)) {
        // Labels keep only ids, so a mark removed since the layout is skipped.
        const Mark *mark = m_marks.mark(label.id);
        if (!mark)
            continue;
        MarkColours look = colours.mark(mark->colour, m_marks.ageStepOf(*mark));
        const double wantY = m_view.yFor(double(mark->hz) / 1000.0);
        painter.setPen(look.text);
        // The leader line runs from the tick's end at the mark's true row to the label's middle,
        // and shows when placement pushed the label away.
        painter.drawLine(QPointF(sx + 8, wantY), QPointF(lx - 2, label.box.center().y()));
        // Selection replaces both colours only after the leader line, which keeps the class
        // colour.
        if (label.id == m_selected)
            look = { colours.selection(), colours.selectionText() };
        // A label without a chip is backed by the map's own colour, so no line runs through it.
        painter.fillRect(label.box, look.fill.isValid() ? look.fill : colours.background());
        painter.setPen(look.text);
        painter.drawText(label.box.adjusted(4, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, label.text);
        // Marks a label near the rig with a 2-pixel outline in the rig colour, inset one pixel
        // inside the box.
        if (label.nearRig) {
            painter.save();
            painter.setPen(QPen(colours.rig(), 2));
            painter.setBrush(Qt::NoBrush);
            painter.drawRect(label.box.adjusted(1, 1, -1, -1));
            painter.restore();
        }
    }

    // Marks beyond the view are counted at its edges.
    painter.setPen(colours.text());
    if (m_above > 0)
        painter.drawText(QRectF(lx, 0, w - lx, fm.height() + 2), Qt::AlignLeft | Qt::AlignVCenter,
            QStringLiteral("▲ %1 件").arg(m_above));
    if (m_below > 0)
        painter.drawText(QRectF(lx, h - fm.height() - 2, w - lx, fm.height() + 2),
            Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("▼ %1 件").arg(m_below));
    // The empty notice appears only when the band has no mark at all, either in or beyond the
    // view.
    if (m_labels.isEmpty() && m_above == 0 && m_below == 0)
        painter.drawText(
            QRectF(lx, 0, w - lx, h), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("スポットなし"));
}

void BandMapView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Only marks the layout stale; the repaint that follows the resize lays out again.
    m_layoutStale = true;
}

void BandMapView::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::FontChange) {
        // Keeps one zoom step proportional to the new line height.
        m_view.setPixelsPerStep(fontMetrics().height() * 1.6);
        m_layoutStale = true;
    }
    QWidget::changeEvent(event);
}

void BandMapView::wheelEvent(QWheelEvent *event)
{
    // One notch is 120 units; smaller deltas, such as partial touchpad scrolls, truncate to zero
    // and are ignored without accepting the event.
    const int notches = event->angleDelta().y() / 120;
    if (notches == 0)
        return;
    if (event->modifiers() & Qt::ControlModifier) {
        // Ctrl zooms about the pointer's row; zoom returns false when nothing changed, and then no
        // redraw follows.
        if (m_view.zoom(notches, event->position().y()))
            viewMoved();
    } else {
        // Without Ctrl, the wheel pans by whole steps, one per notch.
        m_view.panSteps(notches);
        viewMoved();
    }
    event->accept();
}

void BandMapView::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // Remembers the press for the click-or-drag decision made on move and release.
    m_pressAt = event->position();
    m_lastDragY = event->position().y();
    m_dragging = false;
}

void BandMapView::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_pressAt || !(event->buttons() & Qt::LeftButton))
        return;
    // Movement under the platform's drag distance still counts as a click; once dragging starts,
    // every move pans.
    if (!m_dragging && (event->position() - *m_pressAt).manhattanLength() < QApplication::startDragDistance())
        return;
    m_dragging = true;
    // Pans by the vertical distance since the last move, so the content follows the pointer.
    m_view.panPixels(event->position().y() - m_lastDragY);
    m_lastDragY = event->position().y();
    viewMoved();
}

void BandMapView::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const bool click = m_pressAt && !m_dragging;
    m_pressAt.reset();
    m_dragging = false;
    // The release after a double click belongs to it and must not start a single-click tune.
    if (m_swallowRelease) {
        m_swallowRelease = false;
        return;
    }
    // A drag, or a release without its press, selects nothing.
    if (!click)
        return;
    const quint64 id = markAt(event->position());
    if (!id)
        return;
    select(id);
    // Tuned only once the double-click time is over: a double click tunes through its own path.
    m_clicked = id;
    m_singleClick.start(QApplication::doubleClickInterval());
}

void BandMapView::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // Cancels the pending single-click tune so only the double-click action runs.
    m_singleClick.stop();
    m_swallowRelease = true;
    m_pressAt.reset();
    // A double click off any mark still swallows its release.
    if (const quint64 id = markAt(event->position())) {
        select(id);
        actOn(id);
    }
}

void BandMapView::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_Up:
        stepSelection(-1); // up the map: lower frequencies
        return;
    case Qt::Key_Down:
        stepSelection(1);
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // actOn looks the id up and does nothing unless a mark and an act action exist.
        actOn(m_selected);
        return;
    case Qt::Key_PageUp:
        // Pans half a widget height per key press, in opposite directions for PageUp and PageDown.
        m_view.panPixels(height() / 2.0);
        viewMoved();
        return;
    case Qt::Key_PageDown:
        m_view.panPixels(-height() / 2.0);
        viewMoved();
        return;
    case Qt::Key_Plus:
        // Keyboard zoom is anchored at the middle row.
        if (m_view.zoom(1, height() / 2.0))
            viewMoved();
        return;
    case Qt::Key_Minus:
        if (m_view.zoom(-1, height() / 2.0))
            viewMoved();
        return;
    default:
        QWidget::keyPressEvent(event);
    }
}

bool BandMapView::event(QEvent *event)
{
    // Tooltips are answered per position here; returning true stops the default handling.
    if (event->type() == QEvent::ToolTip) {
        auto *help = static_cast<QHelpEvent *>(event);
        const QString text = toolTipAt(help->pos());
        // Nothing under the pointer hides any tooltip still shown.
        if (text.isEmpty())
            QToolTip::hideText();
        else
            QToolTip::showText(help->globalPos(), text, this);
        return true;
    }
    return QWidget::event(event);
}

QString BandMapView::toolTipAt(const QPointF &pos) const
{
    const Mark *mark = m_marks.mark(markAt(pos));
    if (!mark)
        return {};
    // The describe text, when present, goes on a line below the mark's own tooltip.
    const QString more = m_actions.describe ? m_actions.describe(mark->spot) : QString();
    return more.isEmpty() ? markToolTip(*mark) : markToolTip(*mark) + u'\n' + more;
}

quint64 BandMapView::markAt(const QPointF &pos) const
{
    // Label boxes are tried first, in layout order.
    for (const Label &label : m_labels)
        if (label.box.contains(pos))
            return label.id;
    // Near a mark's place on the scale.
    if (pos.x() < scaleX() - 2 || pos.x() > labelX())
        return 0;
    // Between the scale and the labels, the nearest tick strictly within 5 pixels wins: ticks 3
    // and 4 pixels away give the 3-pixel one, and a tick exactly 5 away gives 0.
    quint64 best = 0;
    double bestDistance = 5;
    for (const auto &[y, id] : m_ticks)
        if (std::abs(y - pos.y()) < bestDistance) {
            bestDistance = std::abs(y - pos.y());
            best = id;
        }
    return best;
}

void BandMapView::stepSelection(int direction)
{
    // Works on all marks of the band in marksOf order, not only those labelled; with no selection,
    // stepMark is given no current index.
    const std::vector<const Mark *> marks = m_marks.marksOf(m_band);
    std::optional<int> current;
    for (int i = 0; i < int(marks.size()); ++i)
        if (marks[std::size_t(i)]->id == m_selected)
            current = i;
    const std::optional<int> next = stepMark(int(marks.size()), current, direction);
    // No next mark leaves the selection as it is.
    if (!next)
        return;
    const Mark *mark = marks[std::size_t(*next)];
    select(mark->id);
    // reveal reports whether it had to scroll the mark into view.
    if (m_view.reveal(double(mark->hz) / 1000.0))
        viewMoved();
}

void BandMapView::actOn(quint64 id)
{
    // Runs the act action only when the id still names a mark and the action is set.
    if (const Mark *mark = m_marks.mark(id); mark && m_actions.act)
        m_actions.act(mark->spot);
}

} // namespace qolt
