/*
 * Builds one map window around a BandMapView: a caption row with the band and the zoom on top, the
 * map taking the spare height, and a legend of the mark colours below. The view's viewChanged
 * signal refreshes the captions and is passed on as stateChanged, as are moves and resizes, so the
 * settings can be written from state(). applyState puts band, zoom, centre and place back, pulling
 * a saved place onto the primary screen when no screen holds its centre. setRigHz first switches a
 * rig-following window to the rig's band and centres it there, then hands the frequency to the
 * view.
 */
#include "windows/bandmap/BandMapWindow.h"

#include "awards/Bands.h"
#include "bandmap/MarkText.h"
#include "windows/bandmap/BandMapColours.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScreen>
#include <QVBoxLayout>

namespace qolt {

using namespace bandmap;

namespace {

// The colours of the legend, drawn as the labels are.
class BandMapLegend : public QWidget
{
public:
    explicit BandMapLegend(QWidget *parent)
        : QWidget(parent)
    {
        setObjectName(QStringLiteral("legend"));
        setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    }
    // Two rows, each a text line plus 4 pixels, plus 4 pixels of margin, so all four classes show
    // without wrapping.
    QSize sizeHint() const override
    {
        const QFontMetrics fm(font());
        return { 200, (fm.height() + 4) * 2 + 4 };
    }
    // Two rows of two: the four classes fit a narrow window.
    static constexpr MarkClass kOrder[]
        = { MarkClass::WatchHit, MarkClass::Needed, MarkClass::WorkedOnly, MarkClass::Worked };

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        const BandMapColours colours(palette());
        const QFontMetrics fm(font());
        const int rowHeight = fm.height() + 4;
        const int column = width() / 2;
        for (int i = 0; i < 4; ++i) {
            const QString text = markClassName(kOrder[i]);
            const MarkColours look = colours.mark(kOrder[i], 0);
            // Entry i goes to column i % 2 and row i / 2, so i = 3 lands in the right column at y
            // = 2 + rowHeight; the box is the text's width plus 10 pixels.
            const QRect box((i % 2) * column + 4, 2 + (i / 2) * rowHeight, fm.horizontalAdvance(text) + 10,
                rowHeight - 2);
            // A class without a fill colour gets an outline instead; the adjusted rectangle keeps
            // that outline inside the box.
            if (look.fill.isValid())
                painter.fillRect(box, look.fill);
            else
                painter.drawRect(box.adjusted(0, 0, -1, -1));
            painter.setPen(look.text);
            painter.drawText(box, Qt::AlignCenter, text);
        }
    }
};

// A place kept from another screen (a monitor since unplugged, a smaller desktop) is moved onto
// the screen where the desktop has room, so the map never opens out of sight.
QRect onScreen(QRect place)
{
    // A place whose centre lies on any screen is left exactly as saved.
    if (QGuiApplication::screenAt(place.center()))
        return place;
    const QScreen *primary = QGuiApplication::primaryScreen();
    if (!primary)
        return place;
    const QRect room = primary->availableGeometry();
    // The size is cut to the free area first, so the bounds below never cross: with room 0..1919
    // and a 400 px wide place at left 1800, the largest left is 1919 - 400 + 1 = 1520 and the
    // window moves there.
    place.setSize(place.size().boundedTo(room.size()));
    place.moveLeft(qBound(room.left(), place.left(), room.right() - place.width() + 1));
    place.moveTop(qBound(room.top(), place.top(), room.bottom() - place.height() + 1));
    return place;
}

} // namespace

BandMapWindow::BandMapWindow(
    SpotMarks &marks, const BandPlan &plan, BandMapActions actions, int band, bool followRig, QWidget *parent)
    : QWidget(parent, Qt::Window)
    , m_view(new BandMapView(marks, plan, std::move(actions), this))
    , m_band(new QLabel(this))
    , m_zoom(new QLabel(this))
    , m_followRig(followRig)
{
    // The object name tells the rig-following window apart from each fixed band's window.
    setObjectName(
        followRig ? QStringLiteral("bandMapRig") : QStringLiteral("bandMap_") + awards::bandKey(band));
    setAttribute(Qt::WA_DeleteOnClose);
    m_band->setObjectName(QStringLiteral("bandCaption"));
    m_zoom->setObjectName(QStringLiteral("zoomCaption"));
    QFont bold = m_band->font();
    bold.setBold(true);
    m_band->setFont(bold);

    auto *top = new QHBoxLayout;
    top->setContentsMargins(6, 4, 6, 0);
    top->addWidget(m_band);
    top->addStretch();
    top->addWidget(m_zoom);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 4);
    layout->setSpacing(2);
    layout->addLayout(top);
    layout->addWidget(m_view, 1);
    layout->addWidget(new BandMapLegend(this));

    // The band is set before viewChanged is connected, so any viewChanged from this first setBand
    // does not reach stateChanged.
    m_view->setBand(band);
    connect(m_view, &BandMapView::viewChanged, this, [this] {
        showCaption();
        emit stateChanged();
    });
    showCaption();
    resize(360, 640);
    m_view->setFocus();
}

void BandMapWindow::showCaption()
{
    const QString band = awards::bandDisplay(m_view->band());
    setWindowTitle(
        QStringLiteral("バンドマップ ") + band + (m_followRig ? QStringLiteral(" (リグに追従)") : QString()));
    m_band->setText(band + (m_followRig ? QStringLiteral("  リグに追従") : QString()));
    m_zoom->setText(QStringLiteral("1目盛 %1 kHz")
                        .arg(kHzText(m_view->view().kHzPerStep(), m_view->view().tickDecimals())));
    m_zoom->setToolTip(QStringLiteral("Ctrl+ホイールで拡大・縮小、ホイールかドラッグで移動"));
}

void BandMapWindow::setRigHz(std::optional<qint64> hz)
{
    if (m_followRig && hz) {
        // A frequency outside every band (kNoBand) or on the shown band leaves band and centre
        // alone; otherwise 7 074 000 Hz becomes band 7 MHz with the centre at 7074.0 kHz.
        const int band = awards::bandForMhz(double(*hz) / 1e6);
        if (band != awards::kNoBand && band != m_view->band()) {
            m_view->setBand(band);
            m_view->view().setCentre(double(*hz) / 1000.0);
            showCaption();
            emit stateChanged();
        }
    }
    // Passed on after any band switch, and also when it is empty, so the view drops its marker
    // while rig control is off.
    m_view->setRigHz(hz);
}

MapState BandMapWindow::state() const
{
    MapState state;
    state.band = m_view->band();
    state.followRig = m_followRig;
    state.kHzPerStep = m_view->view().kHzPerStep();
    state.centreKHz = m_view->view().centre();
    state.geometry = geometry();
    return state;
}

void BandMapWindow::applyState(const MapState &state)
{
    // Band first, then zoom and centre, so the restored zoom and centre are set on the restored
    // band.
    m_view->setBand(state.band);
    m_view->setZoomAndCentre(state.kHzPerStep, state.centreKHz);
    // An empty saved geometry keeps the window's current place and size.
    if (!state.geometry.isEmpty())
        setGeometry(onScreen(state.geometry));
    showCaption();
}

void BandMapWindow::closeEvent(QCloseEvent *event)
{
    // Emitted before the close is accepted; with WA_DeleteOnClose the window is deleted only
    // afterwards, so receivers get a live pointer.
    emit closed(this);
    event->accept();
}

void BandMapWindow::moveEvent(QMoveEvent *event)
{
    QWidget::moveEvent(event);
    emit stateChanged();
}

void BandMapWindow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    emit stateChanged();
}

} // namespace qolt
