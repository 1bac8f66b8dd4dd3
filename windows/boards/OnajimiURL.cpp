// OnajimiURL: building the window, load and unload, fetching the board, the reload timers, the
// grid panel, the menus and the browser's events.

#include "windows/boards/OnajimiURL.h"

#include "core/PageProblem.h"
#include "core/SpotAct.h"
#include "model/AppContext.h"
#include "model/GridLayouts.h"
#include "model/SourceKeys.h"
#include "platform/browser/Browser.h"
#include "platform/desktop/Desktop.h"
#include "platform/desktop/Twips.h"
#include "platform/text/Cp932.h"
#include "platform/transfer/Transfer.h"
#include "posting/PostTexts.h"
#include "settings/IniSections.h"
#include "windows/boards/BCRM.h"
#include "windows/boards/BoardWindowParts.h"
#include "windows/boards/PageNote.h"
#include "windows/boards/QrvSendPanel.h"
#include "windows/boards/ReloadClock.h"
#include "windows/boards/ServerNotReached.h"
#include "windows/main/GridFilterPart.h"
#include "windows/main/SpotGridView.h"

#include <QActionGroup>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <QVBoxLayout>
#include <QWebEngineView>

namespace qolt {

namespace {

// Settings section shared by the window's place, chat service and post colour keys.
const QString kPositionSection = IniSection::VIEWClusPOS;
// Fast fetches after a post end when the counter reaches this (the SSB board allows one more).
constexpr int kFastCounterEnd = 10, kSsbFastCounterEnd = 11;

} // namespace

// Form_Load runs last because it uses controls, menu items and the clock created by the build
// steps before it.
OnajimiURL::OnajimiURL(Board board, const BoardWindowServices &services, QWidget *parent)
    : QMainWindow(parent)
    , m_ssb(board == Board::Ssb)
    , m_services(services)
    , m_context(*services.context)
    , m_board(m_grid, *services.alerts, m_ssb ? QrvBoard::Format::Ssb : QrvBoard::Format::Qrv)
{
    setObjectName(m_ssb ? QStringLiteral("OnajimiURLSSB") : QStringLiteral("OnajimiURL"));
    setWindowTitle(QStringLiteral("お馴染みURL"));
    // The window is deleted after closing, so closeEvent and Form_Unload are the last chance to
    // save its settings.
    setAttribute(Qt::WA_DeleteOnClose);
    buildControls();
    buildMenus();
    buildSendPanel();
    Form_Load();
}

OnajimiURL::~OnajimiURL()
{
    // Removes the application-wide filter installed in buildControls, so no later event reaches a
    // half-destroyed window.
    qApp->removeEventFilter(this);
    // The grid view shows m_grid, a member that dies before the base class deletes the controls.
    delete m_client;
    // Cleared so that eventFilter's guard on m_client takes the base-class path from here on.
    m_client = nullptr;
}

QString OnajimiURL::boardUrl() const
{
    // The SSB and QRV boards each have their own URL setting; every fetch, refetch and reload
    // reads it here.
    return m_ssb ? m_context.main.SsbBoardUrl : m_context.main.BoardUrl;
}

void OnajimiURL::buildControls()
{
    m_client = new QWidget(this);
    m_client->setObjectName(QStringLiteral("client"));
    setCentralWidget(m_client);

    m_browser = new Browser(this);
    m_view = new QWebEngineView(m_client);
    m_view->setObjectName(QStringLiteral("WebBrowser1"));
    // The pane shows the Browser's page, so DocumentComplete and NavigateError describe what the
    // pane itself loaded.
    m_view->setPage(m_browser->page());

    m_frame2 = new QGroupBox(m_client);
    m_frame2->setObjectName(QStringLiteral("Frame2"));
    m_frame2->setAutoFillBackground(true);
    m_gridView = new SpotGridView(m_grid, m_frame2);
    m_gridView->setObjectName(QStringLiteral("MSFlexGrid1"));
    m_gridView->showCodeMarks(m_context.awardLog);
    auto *frameLayout = new QVBoxLayout(m_frame2);
    frameLayout->setContentsMargins(4, 2, 4, 4);
    frameLayout->addWidget(m_gridView);
    // The viewport is watched for double clicks, which eventFilter turns into a row hand-over.
    m_gridView->viewport()->installEventFilter(this);
    m_gridFilter = new GridFilterPart(m_context.ini, key("QrvBoard", "QrvBoardSSB"), *m_gridView, this,
        QStringLiteral("gridFilter"), QStringLiteral("絞り込み・一時停止"));
    addToolBar(Qt::BottomToolBarArea, m_gridFilter->bar());

    m_frame1 = new QrvSendPanel(m_client);

    QStatusBar *bar = statusBar();
    bar->setObjectName(QStringLiteral("StatusBar1"));
    m_pageNote = std::make_unique<PageNote>(*bar);
    // Four panels: panel 1 stretches, panels 2 and 3 are at least 120 pixels wide, and panel 4 is
    // a narrow mark. Panels 1 and 2 go to ReloadClock, and clicks on any of them reach
    // StatusBar1_PanelClick through eventFilter.
    for (int i = 0; i < 4; ++i) {
        m_panels[i] = new QLabel(m_client);
        m_panels[i]->setObjectName(QStringLiteral("Panel%1").arg(i + 1));
        m_panels[i]->setMinimumWidth(i == 3 ? 24 : 120);
        m_panels[i]->installEventFilter(this);
        bar->addWidget(m_panels[i], i == 0 ? 1 : 0);
    }
    // The alert indicator: a small mark shown while the wait list watches this board.
    m_panels[3]->setText(QStringLiteral("●"));
    m_panels[3]->setStyleSheet(QStringLiteral("color: #d00000;"));
    m_panels[3]->setToolTip(QStringLiteral("待ち受け中"));

    m_clock = new ReloadClock(this, m_panels[0], m_panels[1]);
    m_timer1 = m_clock->timer1();
    connect(m_timer1, &QTimer::timeout, this, &OnajimiURL::Timer1_Timer);

    m_inet1 = new Transfer(this);
    m_inet1->setObjectName(QStringLiteral("Inet1"));
    m_inet3 = new Transfer(this);
    m_inet3->setObjectName(QStringLiteral("Inet3"));
    // Only Inet1's state changes are handled. They end a post or a manual refresh with a refetch
    // of the board.
    connect(m_inet1, &Transfer::StateChanged, this, &OnajimiURL::Inet1_StateChanged);

    connect(m_browser, &Browser::DocumentComplete, this, &OnajimiURL::DocumentComplete);
    connect(m_browser, &Browser::NavigateError, this,
        [this](const QString &, int statusCode) { NavigateError(statusCode); });

    // The window's keys come before its controls see them.
    qApp->installEventFilter(this);
}

void OnajimiURL::buildMenus()
{
    QMenuBar *bar = menuBar();
    // Both the menu and its menu action get the name, so a lookup by object name finds either one.
    const auto submenu = [bar](QMenu *parent, const char *name, const QString &caption) {
        QMenu *menu = parent ? parent->addMenu(caption) : bar->addMenu(caption);
        menu->setObjectName(QLatin1String(name));
        menu->menuAction()->setObjectName(QLatin1String(name));
        return menu;
    };

    end = namedItem(*bar, "end", QStringLiteral("閉じる(&X)"));
    connect(end, &QAction::triggered, this, &QWidget::close);

    QMenu *oset = submenu(nullptr, "Oset", QStringLiteral("設定"));
    QMenu *interval = submenu(oset, "TmInterv", QStringLiteral("タイマ間隔"));
    s30 = namedItem(*interval, "s30", QStringLiteral("30秒"));
    s45 = namedItem(*interval, "s45", QStringLiteral("45秒"));
    s60 = namedItem(*interval, "s60", QStringLiteral("60秒"));
    // chooseInterval keeps exactly one of the three checked, matching the interval given to the
    // clock.
    for (QAction *a : { s30, s45, s60 })
        a->setCheckable(true);
    connect(s30, &QAction::triggered, this, [this] { chooseInterval(30000); });
    connect(s45, &QAction::triggered, this, [this] { chooseInterval(45000); });
    connect(s60, &QAction::triggered, this, [this] { chooseInterval(60000); });
    if (m_gridFilter)
        oset->addAction(m_gridFilter->toggle());
    oset->addSeparator()->setObjectName(QStringLiteral("line_1"));
    Osound = namedItem(*oset, "Osound", QStringLiteral("サウンド設定"));
    connect(Osound, &QAction::triggered, this, &OnajimiURL::Osound_Click);
    sTestply = namedItem(*oset, "sTestply", QStringLiteral("サウンド試聴"));
    connect(sTestply, &QAction::triggered, this, [this] {
        if (m_services.playSound)
            m_services.playSound(m_soundFile);
    });
    QMenu *colours = submenu(oset, "SendColor", QStringLiteral("書込文字色"));
    static const char *const colourNames[] = { "黒", "赤", "青", "ピンク", "緑", "灰", "紫" };
    for (int i = 0; i < 7; ++i) {
        SendCLR[i] = namedItem(*colours, "SendCLR", QString::fromUtf8(colourNames[i]));
        // Renamed to SendCLR0 to SendCLR6. The index is the colour number that Form_Load reads and
        // checks.
        SendCLR[i]->setObjectName(QStringLiteral("SendCLR%1").arg(i));
        SendCLR[i]->setCheckable(true);
        connect(SendCLR[i], &QAction::triggered, this, [this, i] { SendCLR_Click(i); });
    }

    toHL = namedItem(*bar, "toHL", QStringLiteral("to HAMLOG(&H)"));
    connect(toHL, &QAction::triggered, this, &OnajimiURL::toHL_Click);
    TESTH = namedItem(*bar, "TESTH", QStringLiteral("SendInfo(&S)"));
    connect(TESTH, &QAction::triggered, this, &OnajimiURL::TESTH_Click);
    BBBhp = namedItem(*bar, "BBBhp", QStringLiteral("JX2BBB's HomePage"));
    connect(BBBhp, &QAction::triggered, this, [this] {
        if (m_services.openPage)
            m_services.openPage(m_context.sites.boardOperatorHome());
    });
    bcrmv = namedItem(*bar, "bcrmv", QStringLiteral("BBB's ChatRoom(&C)"));
    connect(bcrmv, &QAction::triggered, this, &OnajimiURL::bcrmv_Click);
}

void OnajimiURL::bcrmv_Click()
{
    // A room signing out is on its way out: the room opened again is a new window.
    if (!m_chatRoom || m_chatRoom->signingOut()) {
        // A stored chat service of 1 picks the first service; any other value picks the second.
        const QString base
            = m_chatService == 1 ? m_context.sites.chatService1() : m_context.sites.chatService2();
        m_chatRoom = new BCRM(m_services, base);
        // Handed to the main window, so the room is closed with the program even if this board
        // closes first.
        if (m_services.adoptWindow)
            m_services.adoptWindow(m_chatRoom);
    }
    m_chatRoom->show();
    m_chatRoom->raise();
}

void OnajimiURL::Form_Load()
{
    IniStore &ini = m_context.ini;
    // 1. Nothing fetched yet; the panel 4 indicator waits for the first page.
    m_panels[3]->hide();
    if (!m_ssb)
        m_context.main.QrvBoardOpen = true;
    // The SSB board has no CW board buttons.
    m_frame1->Frame3->setVisible(!m_ssb);

    // 3. Position and size.
    placeWindow();

    // 4. This board's sound; the import button by the transfer target.
    m_soundFile = ini.read(IniSection::WAVPOS, key("WAVFPOS_sp", "WAVFPOS_sps"), m_context.sound.WAVFPOS);

    // 5. The chat room item and the chat service.
    bcrmv->setVisible(ini.read(IniSection::tgURL, QStringLiteral("JX2BBBsChat")).toUpper() == u"ON");
    // Only "1" selects service 1; a missing or other value selects service 2.
    m_chatService = ini.read(kPositionSection, QStringLiteral("ch")) == u"1" ? 1 : 2;

    // 6. The colour of posts.
    m_colourIndex = ini.readNumber(kPositionSection, key("SendCLR", "SendCLRs")).value_or(0);
    // Values outside 0 to 6 fall back to 0, since there are only seven colour items.
    if (m_colourIndex < 0 || m_colourIndex > 6)
        m_colourIndex = 0;
    for (int i = 0; i < 7; ++i)
        SendCLR[i]->setChecked(i == m_colourIndex);

    // 7. The grid panel.
    m_frame2->setVisible(ini.read(IniSection::HLwindow, QStringLiteral("HLwindowonk")) == u"1");

    // 8. The user's call sign, the reload timer at 60 s and the countdown clock.
    m_frame1->Text5->setText(ini.read(IniSection::MyCall, QStringLiteral("MyCall")));
    // Not timer-driven yet, so the first page the pane completes is fetched and parsed without
    // signalling a new post.
    m_timerDriven = false;
    s30->setChecked(false);
    s45->setChecked(false);
    s60->setChecked(true);
    m_clock->start();

    // 9. The send panel's place (hidden until SendInfo is chosen).
    const std::optional<int> panelTop
        = ini.readNumber(IniSection::BBBsSIwindowPos, key("SendInfoY", "SendInfosY"));
    const std::optional<int> panelLeft
        = ini.readNumber(IniSection::BBBsSIwindowPos, key("SendInfoX", "SendInfosX"));
    // The stored left is used only when a top is stored. Top 1500 with left 900 gives (1500, 900).
    // No top at all gives (2600, 40) whatever left is stored.
    m_frame1->moveToTwips(panelTop.value_or(2600), panelTop ? panelLeft.value_or(40) : 40);
    m_frame1->hide();

    // 10. Captions by the transfer target, then the grid's layout.
    SetTransferTarget(m_context.bridge.toAwardTable);
    LayoutBoardGrid();

    m_panels[2]->setText(QStringLiteral("上書き"));
    // Registers the grid under this board's source key, and the filter's alert coverage uses the
    // same key.
    m_context.grids.add(m_board.sourceKey(), &m_grid);
    m_gridFilter->coverAlerts(m_services.alertCenter, { m_board.sourceKey() });
}

void OnajimiURL::placeWindow()
{
    // The SSB board window keeps its place under OKEIJIsPOS... instead of OKEIJIPOS...
    placeFromSettings(*this, m_context, kPositionSection, key("OKEIJIPOS", "OKEIJIsPOS"), 10);
}

void OnajimiURL::SetTransferTarget(bool toAwardTable)
{
    // When the target is the award table, the import button is disabled and the captions name
    // AJAPA instead of HAMLOG.
    m_frame1->Command4->setEnabled(!toAwardTable);
    toHL->setText(toAwardTable ? QStringLiteral("to AJAPA(&H)") : QStringLiteral("to HAMLOG(&H)"));
    m_frame2->setTitle(toAwardTable
            ? QStringLiteral("移動情報 Last 10 for AJAPA(ALT+MH で 開/閉 できます)")
            : QStringLiteral("移動情報 Last 10 for Hamlog(ALT+MH で 開/閉 できます)"));
}

void OnajimiURL::LayoutBoardGrid()
{
    applyLayout(m_grid, layoutForSourceKey(m_board.sourceKey()));
    // Fixed sizes in twips, converted to pixels; the frame is sized to fit the grid after it.
    m_gridView->setFixedSize(toPixels(10405), toPixels(3100));
    m_frame2->setFixedWidth(toPixels(10600));
    m_frame2->adjustSize();
    SetTransferTarget(m_context.bridge.toAwardTable);
}

void OnajimiURL::RefreshWaitListIndicator()
{
    const int watch = m_ssb ? m_context.alert.KS : m_context.alert.KQ;
    // The mark is shown only when the wait-list check is on and this board's watch flag is 1: KS
    // for the SSB board, KQ for the other.
    m_panels[3]->setVisible(m_context.alert.ListCheck == 1 && watch == 1);
}

void OnajimiURL::Navigate(const QString &url)
{
    m_browser->Navigate(url);
}

void OnajimiURL::FetchBoard()
{
    // A server's error page is no board page: it counts as none, as "NOT FOUND" does, so an
    // outage neither signals a new post nor the recovery after it.
    const FetchResult fetched = m_inet1->FetchPage(boardUrl());
    // An error status of 400 or more counts as an empty page, like a page with no board in it.
    const QString page = fetched.status >= 400 ? QString() : fromCp932(fetched.body);
    // The page is parsed and its new rows scanned before the change signal acts.
    const bool newPost = m_board.takePage(page);
    const QString problem = pageProblemText(fetched);
    // With no transfer problem but no board found in the page, the note says the page was
    // unreadable. An empty problem clears the note.
    m_pageNote->show(problem.isEmpty() && !m_board.tookBoard() ? UnreadablePage : problem);
    // A fetch started from DocumentComplete before the first tick only records the board; it never
    // beeps or reloads the pane.
    if (!newPost || !m_timerDriven)
        return;
    m_fastCounter = 0;
    // This reload also ends in DocumentComplete, but m_timerDriven is set, so it does not fetch
    // again and cannot loop.
    m_browser->Navigate(boardUrl());
    // The sound plays only when beeping is on, no alert is showing, and a player was supplied.
    if (m_context.main.WWWBeepon && m_context.alert.AlertShowing == 0 && m_services.playSound) {
        m_services.playSound(m_soundFile);
        QCoreApplication::processEvents();
    }
}

void OnajimiURL::Timer1_Timer()
{
    m_timerDriven = true;
    // At 0, or at the end count, the chosen interval comes back and the counter resets. Between
    // them each tick adds one. For the QRV board a counter at 1 goes 1→2 … 9→10 over nine ticks,
    // and the tenth tick restores the interval; the SSB board allows one tick more.
    if (m_fastCounter == 0 || m_fastCounter >= (m_ssb ? kSsbFastCounterEnd : kFastCounterEnd)) {
        m_clock->restoreInterval();
        m_fastCounter = 0;
    } else {
        ++m_fastCounter;
    }
    FetchBoard();
}

void OnajimiURL::chooseInterval(int ms)
{
    s30->setChecked(ms == 30000);
    s45->setChecked(ms == 45000);
    s60->setChecked(ms == 60000);
    m_clock->choose(ms);
}

void OnajimiURL::StatusBar1_PanelClick(int panel)
{
    // A panel click that ReloadClock handles drops the window out of timer-driven mode. The next
    // completed page is then fetched from DocumentComplete again.
    if (m_clock->panelClick(m_panels[panel - 1]))
        m_timerDriven = false;
}

void OnajimiURL::DocumentComplete()
{
    // Pane loads before the first tick, or after a panel click, are fetched and parsed here.
    // Timer-driven loads were already fetched by Timer1_Timer.
    if (!m_timerDriven)
        FetchBoard();
    RefreshWaitListIndicator();
}

void OnajimiURL::NavigateError(int statusCode)
{
    // Other navigation errors are left to the pane. Only a server that was not reached closes the
    // window.
    if (!serverNotReached(statusCode))
        return;
    // Both transfers and the pane are stopped before the modal message, so nothing completes
    // behind it. Closing then runs Form_Unload.
    m_inet1->Cancel();
    m_inet3->Cancel();
    m_browser->Stop();
    m_services.desktop->MsgBox(
        QStringLiteral("サーバからの応答がありません\r\n因ってこのフォームを閉じます\r\n"
                       "暫くしてから再トライしてみてください"),
        QStringLiteral("QOLT"));
    close();
}

void OnajimiURL::Inet1_StateChanged(int state)
{
    // Read before it is cleared, so a post's completion or error is still reported below.
    const bool posted = m_postOut;
    if (state == Transfer::Completed || state == Transfer::Error)
        m_postOut = false;
    // A failed post is reported with no response code and no answer.
    if (posted && state == Transfer::Error)
        statusBar()->showMessage(posting::postAnswerText(0, {}), kPostNoteMs);
    if (state != Transfer::Completed)
        return;
    // The board itself shows the result; the status bar says whether the board took a post.
    const QByteArray answer = m_inet1->GetChunk(4096);
    if (posted)
        statusBar()->showMessage(posting::postAnswerText(m_inet1->ResponseCode(), answer), kPostNoteMs);
    // No page (nothing, or an error page) leaves the grid as it was.
    const QString page = m_inet1->OpenPage(boardUrl());
    if (!page.isEmpty())
        m_board.takeRefetch(page);
    // The pane reloads whether or not the refetch gave a page.
    m_browser->Refresh();
}

void OnajimiURL::RefreshRequested()
{
    // The GET finishes in Inet1_StateChanged. No post is pending, so only the refetch and pane
    // refresh run there.
    m_inet1->Execute(boardUrl(), QStringLiteral("GET"));
}

void OnajimiURL::toHL_Click()
{
    if (m_frame2->isVisible()) {
        m_frame2->hide();
    } else {
        // The grid is filled from the board before the panel is shown, so it opens with current
        // rows.
        m_board.parse();
        m_frame2->show();
        m_frame2->raise();
    }
    // Stored so that Form_Load step 7 reopens the panel as it was left.
    m_context.ini.write(IniSection::HLwindow, QStringLiteral("HLwindowonk"),
        m_frame2->isVisible() ? QStringLiteral("1") : QStringLiteral("0"));
}

void OnajimiURL::Osound_Click()
{
    const QString chosen = chooseSoundFile(*m_services.desktop, m_context, m_soundFile, kSoundFilesFilter);
    // A cancelled dialog keeps the previous sound and writes nothing.
    if (chosen.isEmpty())
        return;
    m_soundFile = chosen;
    m_context.ini.write(IniSection::WAVPOS, key("WAVFPOS_sp", "WAVFPOS_sps"), chosen);
}

void OnajimiURL::MSFlexGrid1_DblClick(int row)
{
    // The row clicked, in the grid on screen (a paused grid's copy, or the live one).
    if (m_services.spotAct)
        m_services.spotAct->actOnRow(m_gridView->shownGrid(), row, SourceKey::BBB);
}

void OnajimiURL::Form_Resize()
{
    const QSize inner = m_client->size();
    // The pane leaves margins on the right and at the bottom; sizes are clamped at 0 for a very
    // small window.
    m_view->setGeometry(0, 0, qMax(0, inner.width() - toPixels(25)), qMax(0, inner.height() - toPixels(280)));
    m_frame2->move(0, qMax(0, inner.height() - m_frame2->height()));
    // A send panel left outside the window comes back near its edge.
    const int margin = toPixels(240);
    QPoint at = m_frame1->pos();
    // With less than 40 pixels of the panel inside the width, or a negative x, it is moved back.
    // For an inner width of 800 and x of 790, x becomes 800 minus the panel width minus the
    // margin, but never below 0.
    if (at.x() + 40 > inner.width() || at.x() < 0)
        at.setX(qMax(0, inner.width() - m_frame1->width() - margin));
    if (at.y() + 20 > inner.height() || at.y() < 0)
        at.setY(qMax(0, inner.height() - m_frame1->height() - margin));
    m_frame1->move(at);
}

void OnajimiURL::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    Form_Resize();
}

void OnajimiURL::paintEvent(QPaintEvent *event)
{
    QMainWindow::paintEvent(event);
    m_gridView->viewport()->update();
}

void OnajimiURL::closeEvent(QCloseEvent *event)
{
    Form_Unload();
    event->accept();
}

void OnajimiURL::Form_Unload()
{
    // Guards against a second unload, as when NavigateError closes the window.
    if (m_unloaded)
        return;
    m_unloaded = true;
    m_inet1->Cancel();
    m_inet3->Cancel();
    m_browser->Stop();
    m_context.alert.ScanBusy = 0;
    IniStore &ini = m_context.ini;
    // Saved under the same keys placeWindow reads, and the send panel's place under the keys
    // Form_Load step 9 reads.
    storePlace(*this, m_context, kPositionSection, key("OKEIJIPOS", "OKEIJIsPOS"));
    // Cleared only for the non-SSB board, matching Form_Load, which sets it only for that board.
    if (!m_ssb)
        m_context.main.QrvBoardOpen = false;
    m_clock->stop();
    ini.write(
        IniSection::BBBsSIwindowPos, key("SendInfoY", "SendInfosY"), QString::number(m_frame1->topTwips()));
    ini.write(
        IniSection::BBBsSIwindowPos, key("SendInfoX", "SendInfosX"), QString::number(m_frame1->leftTwips()));
}

bool OnajimiURL::eventFilter(QObject *watched, QEvent *event)
{
    // After unload, or before the client exists, events take the base path, since the controls
    // used below may be gone.
    if (m_unloaded || !m_client)
        return QMainWindow::eventFilter(watched, event);
    const auto widgetOf = [](QObject *o) { return o->isWidgetType() ? static_cast<QWidget *>(o) : nullptr; };
    switch (event->type()) {
    case QEvent::ShortcutOverride: {
        QWidget *widget = widgetOf(watched);
        // The filter is application-wide, so only widgets in this window count. Accepting the
        // override makes Qt deliver the key as a KeyPress instead of firing a menu shortcut.
        if (widget && widget->window() == this && windowKey(static_cast<QKeyEvent *>(event), false)) {
            event->accept();
            return true;
        }
        return false;
    }
    case QEvent::KeyPress: {
        auto *key = static_cast<QKeyEvent *>(event);
        QWidget *widget = widgetOf(watched);
        if (widget && widget->window() == this && windowKey(key, true))
            return true;
        // The four send-panel boxes give their remaining keys to boxKey, which decides whether
        // each key is consumed.
        for (QLineEdit *box : { m_frame1->Text1, m_frame1->Text2, m_frame1->Text3, m_frame1->Text4 })
            if (watched == box)
                return boxKey(box, key);
        return false;
    }
    case QEvent::FocusOut:
        if (watched == m_frame1->Text6)
            Text6_LostFocus();
        return false;
    case QEvent::MouseButtonPress:
        for (int i = 0; i < 4; ++i) {
            if (watched == m_panels[i]) {
                // Panels are numbered from 1. The press is consumed so the label does nothing else
                // with it.
                StatusBar1_PanelClick(i + 1);
                return true;
            }
        }
        return false;
    case QEvent::MouseButtonDblClick:
        if (watched == m_gridView->viewport()) {
            const auto *mouse = static_cast<QMouseEvent *>(event);
            // A click below the last row gives -1 and is ignored; a column outside the grid is
            // clamped to 0.
            const int viewRow = m_gridView->rowAt(mouse->position().toPoint().y());
            if (viewRow >= 0) {
                const int col = qMax(0, m_gridView->columnAt(mouse->position().toPoint().x()));
                // The selection the rig reads, in the grid on screen (a paused grid's still copy).
                m_gridView->shownGrid().setSelection(viewRow + 1, col, viewRow + 1, col);
                MSFlexGrid1_DblClick(viewRow + 1);
                // Taken here: the application-wide filter and the viewport's own filter both see
                // the event, and a post is handed over once.
                return true;
            }
        }
        return false;
    default:
        return false;
    }
}

} // namespace qolt
