/*
 * Runs a compact window with two spot grids, upper and lower, each fetched over its own Transfer
 * on one timer whose ticks SubFetchTurns gives to one grid at a time. Form_Load places and shows
 * the window, then starts the timer and fetches both grids at once; each transfer's state changes
 * go to transferStateChanged for its grid. eventFilter handles the mouse, focus and wheel events
 * of both grids and keeps one grid at a time as the wheel's target. Closing runs Form_Unload,
 * which stops fetching, saves the place and hands back to the SubWindowHost; deletion waits until
 * no Running guard is alive.
 */
#include "windows/sub/SubWindowFrame.h"

#include "bridge/hook/WheelScroll.h"
#include "core/PageProblem.h"
#include "core/SpotAct.h"
#include "model/AppContext.h"
#include "platform/desktop/Twips.h"
#include "platform/text/Cp932.h"
#include "platform/transfer/Transfer.h"
#include "settings/IniSections.h"
#include "windows/main/GridFilterBar.h"
#include "windows/main/GridFilterPart.h"
#include "windows/main/SpotGridView.h"
#include "windows/main/WindowPlace.h"
#include "windows/sub/SubWindowHost.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QScreen>
#include <QTimer>
#include <QWheelEvent>

#include <limits>

namespace qolt {

namespace {
const QString kPositionSection = IniSection::subWWWPOS;
const QString kSoundSection = IniSection::WAVONOFF;
const QString kTrue = QStringLiteral("True");
} // namespace

SubWindowFrame::GatedAlerts::GatedAlerts(AlertHandoff &alerts, QAction *&soundSwitch)
    : m_alerts(alerts)
    , m_switch(soundSwitch)
{
}

void SubWindowFrame::GatedAlerts::arrivalSound(const QString &sourceKey)
{
    // The arrival sound passes only while this grid's sound switch exists and is checked; new-row
    // alerts always pass.
    if (m_switch && m_switch->isChecked())
        m_alerts.arrivalSound(sourceKey);
}

void SubWindowFrame::GatedAlerts::newRows(const QString &sourceKey, int newRowCount)
{
    m_alerts.newRows(sourceKey, newRowCount);
}

void SubWindowFrame::GatedAlerts::scanNewRows(const QString &sourceKey, int newRowCount)
{
    m_alerts.scanNewRows(sourceKey, newRowCount);
}

// Counts the handlers in progress; nested guards add up, and the last one to end deletes the
// window if a close asked for that meanwhile.
SubWindowFrame::Running::Running(SubWindowFrame &window)
    : m_window(window)
{
    ++m_window.m_running;
}

SubWindowFrame::Running::~Running()
{
    if (--m_window.m_running == 0 && m_window.m_disposeRequested)
        m_window.deleteLater();
}

// Builds menus, grids, filter bars, labels, transfers and timer but starts nothing; fetching
// begins in Form_Load.
SubWindowFrame::SubWindowFrame(ProgramServices &services, SubWindowHost &host, const QString &name,
    const QString &caption, const SoundSwitch &upper, const SoundSwitch &lower)
    : m_services(services)
    , m_context(services.context)
    , m_host(host)
{
    setObjectName(name);
    setWindowTitle(caption);

    QMenuBar *bar = menuBar();
    m_frmCls = bar->addAction(QStringLiteral("閉じる(&X)"));
    m_frmCls->setObjectName(QStringLiteral("frmCls"));
    connect(m_frmCls, &QAction::triggered, this, &QWidget::close);
    m_sndonoff = bar->addMenu(QStringLiteral("ｻｳﾝﾄﾞon/off"));
    m_sndonoff->setObjectName(QStringLiteral("sndonoff"));
    m_sndKey3 = upper.key;
    m_sndKey4 = lower.key;
    m_snd3 = addSoundSwitch(upper);
    m_snd4 = addSoundSwitch(lower);
    m_subHelp = bar->addAction(QStringLiteral("Help"));
    m_subHelp->setObjectName(QStringLiteral("SubHelp"));
    connect(m_subHelp, &QAction::triggered, this, [this] { m_host.showSubWindowHelp(); });
    // Two empty bar entries that setStatus later fills with each grid's status text.
    m_siteFlg3 = bar->addAction(QString());
    m_siteFlg3->setObjectName(QStringLiteral("SiteFlg3"));
    m_siteFlg4 = bar->addAction(QString());
    m_siteFlg4->setObjectName(QStringLiteral("SiteFlg4"));

    m_area = new QWidget(this);
    m_area->setObjectName(QStringLiteral("client"));
    setCentralWidget(m_area);
    m_view3 = new SpotGridView(m_grid3, m_area);
    m_view3->setObjectName(QStringLiteral("MSFlexGrid3"));
    m_view4 = new SpotGridView(m_grid4, m_area);
    m_view4->setObjectName(QStringLiteral("MSFlexGrid4"));
    // The view, its cell area and its header area all report to eventFilter, and gridOf tells them
    // apart.
    for (SpotGridView *view : { m_view3, m_view4 }) {
        view->showCodeMarks(m_context.awardLog);
        view->showCountryMarks(m_context.countries);
        // Mouse movement over a grid gives it the wheel.
        view->setMouseTracking(true);
        for (QObject *part : { static_cast<QObject *>(view), static_cast<QObject *>(view->viewport()),
                 static_cast<QObject *>(view->horizontalHeader()->viewport()) })
            part->installEventFilter(this);
    }
    // Filter settings are stored under the window's name followed by "Upper" or "Lower", so the
    // two grids keep separate ones.
    m_filter3 = new GridFilterPart(m_context.ini, name + QStringLiteral("Upper"), *m_view3, this,
        QStringLiteral("gridFilter3"), QStringLiteral("上の表の絞り込み・一時停止"));
    m_filter4 = new GridFilterPart(m_context.ini, name + QStringLiteral("Lower"), *m_view4, this,
        QStringLiteral("gridFilter4"), QStringLiteral("下の表の絞り込み・一時停止"));
    QMenu *filters = bar->addMenu(QStringLiteral("絞り込み"));
    filters->setObjectName(QStringLiteral("gridFilters"));
    for (GridFilterPart *part : { m_filter3, m_filter4 }) {
        filters->addAction(part->toggle());
        addToolBar(Qt::BottomToolBarArea, part->bar());
    }
    m_label3 = new QLabel(m_area);
    m_label3->setObjectName(QStringLiteral("Label3"));
    for (QLabel **image : { &m_image3, &m_image4 }) {
        *image = new QLabel(m_area);
        (*image)->setFrameShape(QFrame::Box);
        (*image)->setAlignment(Qt::AlignCenter);
        (*image)->hide();
    }
    m_image3->setObjectName(QStringLiteral("Image3"));
    m_image4->setObjectName(QStringLiteral("Image4"));

    m_inet13 = new Transfer(this);
    m_inet13->setObjectName(QStringLiteral("Inet13"));
    m_inet14 = new Transfer(this);
    m_inet14->setObjectName(QStringLiteral("Inet14"));
    // Each state change runs under a Running guard, so a close during the handler defers deletion
    // until it returns.
    connect(m_inet13, &Transfer::StateChanged, this, [this](int state) {
        Running running(*this);
        transferStateChanged(SubGrid::Upper, state);
    });
    connect(m_inet14, &Transfer::StateChanged, this, [this](int state) {
        Running running(*this);
        transferStateChanged(SubGrid::Lower, state);
    });

    m_timer11 = new QTimer(this);
    m_timer11->setObjectName(QStringLiteral("Timer11"));
    connect(m_timer11, &QTimer::timeout, this, &SubWindowFrame::Timer11_Timer);
}

SubWindowFrame::~SubWindowFrame()
{
    // The controls' last events (focus lost as the window goes) are not the window's any more.
    for (SpotGridView *view : { m_view3, m_view4 })
        for (QObject *part : { static_cast<QObject *>(view), static_cast<QObject *>(view->viewport()),
                 static_cast<QObject *>(view->horizontalHeader()->viewport()) })
            part->removeEventFilter(this);
    // Transfers and timer go before the grids their handlers write; the grid views show the grids,
    // members that die before the base class deletes the child widgets.
    delete m_inet13;
    delete m_inet14;
    delete m_timer11;
    delete m_area;
}

QAction *SubWindowFrame::addSoundSwitch(const SoundSwitch &sound)
{
    // The mark starts unset; Form_Load sets it from the stored setting.
    QAction *item = m_sndonoff->addAction(sound.caption);
    item->setObjectName(QLatin1String(sound.name));
    item->setCheckable(true);
    // The click has flipped the mark; the setting follows at once.
    const QString key = sound.key;
    connect(item, &QAction::triggered, this, [this, key](bool checked) {
        m_context.ini.write(kSoundSection, key, checked ? kTrue : QStringLiteral("False"));
    });
    return item;
}

void SubWindowFrame::setFetchInterval(int ms)
{
    // Zero or a negative value gives 30000 ms. A running timer restarts at the new interval, so
    // the next tick waits a full interval from now; a stopped one keeps the interval for
    // Form_Load's start.
    m_fetchIntervalMs = ms > 0 ? ms : 30000;
    if (m_timer11->isActive())
        m_timer11->start(m_fetchIntervalMs);
    else
        m_timer11->setInterval(m_fetchIntervalMs);
}

void SubWindowFrame::Form_Load()
{
    // Loads once; a second call does nothing.
    if (m_loaded)
        return;
    m_loaded = true;
    // The window may be closed while it shows itself below; it stays until the load is over.
    Running running(*this);
    IniStore &ini = m_context.ini;

    // A stored place off the screen (another display, a smaller one now) opens at the corner.
    const QScreen *screen = QGuiApplication::primaryScreen();
    // Without a primary screen a 1024 by 768 area is assumed. Stored top and left are in twips and
    // are checked against the screen's size in twips, then converted to pixels for the move.
    const QRect area = screen ? screen->geometry() : QRect(0, 0, 1024, 768);
    const int top = subWindowCoordinate(
        ini.readOptional(kPositionSection, QStringLiteral("subWWWPOSTop")), toTwips(area.height()));
    const int left = subWindowCoordinate(
        ini.readOptional(kPositionSection, QStringLiteral("subWWWPOSLeft")), toTwips(area.width()));
    move(toPixels(left), toPixels(top));

    // Only the stored text "True" turns a switch on; a missing or other value leaves it off.
    m_snd3->setChecked(ini.read(kSoundSection, m_sndKey3) == kTrue);
    m_snd4->setChecked(ini.read(kSoundSection, m_sndKey4) == kTrue);

    // The grids are laid out first, so the window has its size before placement and the screen
    // check.
    layOutGrids();
    // Sized to its grids now: never partly off the screen (a tall window, a smaller screen).
    if (!ini.readOptional(kPositionSection, QStringLiteral("subWWWPOSTop")))
        placeNewWindow(*this);
    keepOnScreen(*this);
    show();
    // Lets the window appear; a close handled here sets m_unloaded, and the load stops before any
    // fetch, with the Running guard holding deletion until return.
    QCoreApplication::processEvents();
    if (m_unloaded)
        return;

    // Page state and turn order start fresh at each load; both grids are fetched at once and the
    // timer takes over after that.
    resetPageState();
    m_turns = SubFetchTurns();
    m_timer11->start(m_fetchIntervalMs);
    fetch(SubGrid::Upper);
    fetch(SubGrid::Lower);
}

void SubWindowFrame::fetch(SubGrid which)
{
    // After unload nothing is fetched, including refreshes asked for by the main window.
    if (m_unloaded)
        return;
    Transfer &transfer = which == SubGrid::Upper ? *m_inet13 : *m_inet14;
    // A request that starts is reported as sent at once, through the same handler as the
    // transfer's own state changes.
    if (transfer.Execute(address(which), QStringLiteral("GET")))
        transferStateChanged(which, kRequestSent);
}

void SubWindowFrame::fetchNow(SubGrid which)
{
    fetch(which);
}

void SubWindowFrame::Timer11_Timer()
{
    // Each tick fetches at most one grid, the one whose turn SubFetchTurns gives.
    if (const std::optional<SubGrid> turn = m_turns.tick())
        fetch(*turn);
}

QString SubWindowFrame::responseText(SubGrid which, int maxChars)
{
    Transfer &transfer = which == SubGrid::Upper ? *m_inet13 : *m_inet14;
    // No character takes more than two bytes: the rest of a huge page is not decoded at all.
    const QByteArray bytes = transfer.GetChunk(std::numeric_limits<qsizetype>::max());
    // Example: maxChars 3000 decodes at most the first 6000 bytes, keeps 3000 characters and turns
    // them to capitals.
    return fromCp932(bytes.left(qsizetype(maxChars) * 2)).left(maxChars).toUpper();
}

// The status sits in the grid's menu bar entry, after the grid's statusName and a space.
void SubWindowFrame::setStatus(SubGrid which, const QString &text)
{
    (which == SubGrid::Upper ? m_siteFlg3 : m_siteFlg4)->setText(statusName(which) + u' ' + text);
}

void SubWindowFrame::notePageProblem(SubGrid which, const QString *page)
{
    const Transfer &transfer = which == SubGrid::Upper ? *m_inet13 : *m_inet14;
    // Transfer failure, response code and a cut response come first; only without them is a page
    // that is not HTML called unreadable. With no problem the status stays as it was.
    QString problem = pageProblemText(transfer.Failure(), transfer.ResponseCode(), transfer.WasCut());
    if (problem.isEmpty() && page && !IsHtmlPage(*page))
        problem = UnreadablePage;
    if (!problem.isEmpty())
        setStatus(which, problem);
}

void SubWindowFrame::rightPressed(SubGrid which, int row, int col)
{
    // While the right button is held the cell shows small letters, e.g. "JA1ABC" as "ja1abc";
    // rightReleased gives the capitals back.
    SpotGrid &g = grid(which);
    g.setTextMatrix(row, col, g.TextMatrix(row, col).toLower());
}

void SubWindowFrame::rightReleased(SubGrid which, int row, int col)
{
    SpotGrid &g = grid(which);
    g.setTextMatrix(row, col, g.TextMatrix(row, col).toUpper());
}

void SubWindowFrame::coverAlerts(SubGrid which, const QStringList &sourceKeys)
{
    gridFilter(which).coverAlerts(&m_services.alertCenter, sourceKeys);
}

void SubWindowFrame::doubleClick(SubGrid which, int mouseRow)
{
    // The window outlives the action even if it is closed during it.
    Running running(*this);
    // The row clicked, in the grid on screen (a paused grid's copy, or the live one).
    m_services.spotAct.actOnRow(
        (which == SubGrid::Upper ? m_view3 : m_view4)->shownGrid(), mouseRow, sourceKey(which));
}

void SubWindowFrame::setWheelFlag(SubGrid which, int flag)
{
    // The flags mark which grid the wheel moves. Raising one lowers the other, so at most one is
    // 1, while lowering one leaves the other alone: the mouse moving over the lower grid gives {0,
    // 1}.
    const int i = which == SubGrid::Upper ? 0 : 1;
    m_wheelFlag[i] = flag;
    if (flag == 1)
        m_wheelFlag[1 - i] = 0;
}

void SubWindowFrame::scrollByWheel(int delta)
{
    // wheelScrolls() decides whether the wheel scrolls at all; with both flags at 0 nothing moves,
    // and the upper grid is checked first.
    if (!wheelScrolls())
        return;
    // On from the row the operator sees at the top (the bar may have been dragged).
    if (m_wheelFlag[0] == 1) {
        if (!m_view3->isPaused())
            m_view3->storeShownTopRow();
        WheelScroll(m_grid3, 1, delta);
    } else if (m_wheelFlag[1] == 1) {
        if (!m_view4->isPaused())
            m_view4->storeShownTopRow();
        WheelScroll(m_grid4, 1, delta);
    }
}

// Maps a watched object to its grid: the header's cell area sets *header true, the view or its
// cell area false. header must point to a bool; an object of neither grid gives nothing and leaves
// *header unchanged.
std::optional<SubGrid> SubWindowFrame::gridOf(QObject *watched, bool *header) const
{
    for (SpotGridView *view : { m_view3, m_view4 }) {
        const SubGrid which = view == m_view3 ? SubGrid::Upper : SubGrid::Lower;
        if (watched == view || watched == view->viewport()) {
            *header = false;
            return which;
        }
        if (watched == view->horizontalHeader()->viewport()) {
            *header = true;
            return which;
        }
    }
    return std::nullopt;
}

bool SubWindowFrame::eventFilter(QObject *watched, QEvent *event)
{
    bool header = false;
    const std::optional<SubGrid> which = gridOf(watched, &header);
    // Objects of neither grid go to the base class untouched.
    if (!which)
        return QMainWindow::eventFilter(watched, event);
    SpotGridView *view = *which == SubGrid::Upper ? m_view3 : m_view4;

    switch (event->type()) {
    case QEvent::FocusIn:
    case QEvent::FocusOut:
        // Focus is taken from the view itself: gaining it gives this grid the wheel, losing it
        // lowers only this grid's flag, and the cells are repainted at once.
        if (watched == view) {
            setWheelFlag(*which, event->type() == QEvent::FocusIn ? 1 : 0);
            view->viewport()->update();
        }
        return false;
    case QEvent::MouseMove:
        setWheelFlag(*which, 1);
        return false;
    case QEvent::Wheel:
        // The grids never scroll by themselves; the window moves the flagged grid by one row.
        scrollByWheel(static_cast<QWheelEvent *>(event)->angleDelta().y());
        // Consumed, so the grid's own scrolling never sees the wheel.
        return true;
    case QEvent::KeyPress:
        // Escape inside a grid also releases ScanBusy, and the key still goes on to the grid.
        if (static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape)
            m_context.alert.ScanBusy = 0;
        return false;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease: {
        // The cells' and the header's own events, where the positions are theirs.
        auto *mouse = static_cast<QMouseEvent *>(event);
        // Presses reported by the view itself are left alone, as only cell-area and header
        // positions are mapped to cells; other buttons pass through.
        if (watched == view || mouse->button() != Qt::RightButton)
            return false;
        const QPoint at = mouse->position().toPoint();
        if (event->type() == QEvent::MouseButtonPress) {
            const int col
                = header ? view->horizontalHeader()->logicalIndexAt(at.x()) : view->columnAt(at.x());
            // Grid row 0 is the header row, so the first shown cell row, view row 0, is grid row
            // 1. A click below the last row gets rowAt -1, so row 0, which is consumed without
            // effect; header clicks use row 0 and the column under the pointer.
            const int row = header ? 0 : view->rowAt(at.y()) + 1;
            if (col < 0 || row < 0 || (!header && row == 0))
                return true;
            // The pressed cell is kept with its grid, so the release restores that cell even if
            // the button is let go over the other grid.
            m_rightPressed = std::make_pair(*which, QPoint(col, row));
            rightPressed(*which, row, col);
        } else if (m_rightPressed) {
            // The cell pressed gets its capitals back wherever the button is let go.
            const auto [pressedGrid, cell] = *m_rightPressed;
            m_rightPressed.reset();
            rightReleased(pressedGrid, cell.y(), cell.x());
        }
        return true; // the right button does not move the selection
    }
    case QEvent::MouseButtonDblClick: {
        // Only the cells' own event: one the cells leave goes on to the grid, which is no second
        // double click.
        auto *mouse = static_cast<QMouseEvent *>(event);
        // Only left double clicks on the cells act; the rest pass on.
        if (watched != view->viewport() || mouse->button() != Qt::LeftButton)
            return false;
        // The row becomes the selection of the grid on screen (a paused grid's still copy).
        const std::optional<int> row = view->selectRowAt(mouse->position().toPoint());
        if (!row)
            return false;
        doubleClick(*which, *row);
        // Returns false, so the grid still gets the double click after the action.
        return false;
    }
    default:
        return false;
    }
}

void SubWindowFrame::keyPressEvent(QKeyEvent *event)
{
    // Releases a page handler that waits for a wait-list scan that never ends.
    if (event->key() == Qt::Key_Escape)
        m_context.alert.ScanBusy = 0;
    QMainWindow::keyPressEvent(event);
}

void SubWindowFrame::wheelEvent(QWheelEvent *event)
{
    // Wheel turns that reach the window itself move the flagged grid too, and are accepted so they
    // go no further.
    scrollByWheel(event->angleDelta().y());
    event->accept();
}

void SubWindowFrame::closeEvent(QCloseEvent *event)
{
    // Unloads before the close is accepted; deletion then waits for any running handler.
    Form_Unload();
    event->accept();
    disposeWhenIdle();
}

void SubWindowFrame::disposeWhenIdle()
{
    // With no handler running, the window is deleted on a later turn of the event loop; otherwise
    // the last Running guard to end deletes it.
    if (m_running == 0)
        deleteLater();
    else
        m_disposeRequested = true;
}

void SubWindowFrame::Form_Unload()
{
    // Runs once; later closes or calls skip it.
    if (m_unloaded)
        return;
    m_unloaded = true;
    // The main window's sub-window mode is cleared and a waiting wait-list scan released before
    // fetching stops.
    m_context.main.SubWindowMode = 0;
    m_context.alert.ScanBusy = 0;
    m_timer11->stop();
    m_inet13->Cancel();
    m_inet14->Cancel();
    // The main grid's counts restart; when sharesJCluster() holds, the JCluster top serial is
    // cleared as well.
    m_host.resetMainCounts(sharesJCluster());
    IniStore &ini = m_context.ini;
    // The place is saved in twips, the unit Form_Load reads back.
    ini.write(kPositionSection, QStringLiteral("subWWWPOSTop"), QString::number(toTwips(y())));
    ini.write(kPositionSection, QStringLiteral("subWWWPOSLeft"), QString::number(toTwips(x())));
    saveOnUnload();
    // Last, so the main window takes back with fresh counts and sub-window mode 0, and any reload
    // it restarts counts anew.
    m_host.takeBackFromSubWindow();
}

} // namespace qolt
