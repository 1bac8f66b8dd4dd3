// BoardMonitor: building the monitor windows, load and unload, the change check, the reload
// timers, the navigation-error retry and the AJAnet monitor's send panel.

#include "windows/boards/BoardMonitor.h"

#include "core/PageProblem.h"
#include "model/AppContext.h"
#include "parsers/qrvboard/MonitorKeys.h"
#include "platform/browser/Browser.h"
#include "platform/desktop/Desktop.h"
#include "platform/desktop/Twips.h"
#include "platform/text/Cp932.h"
#include "platform/text/DecodeEuc.h"
#include "platform/text/VbString.h"
#include "platform/transfer/Transfer.h"
#include "posting/QrvBoardPost.h"
#include "posting/SsbBoardPost.h"
#include "settings/IniSections.h"
#include "windows/boards/BoardWindowParts.h"
#include "windows/boards/PageNote.h"
#include "windows/boards/ReloadClock.h"
#include "windows/boards/ServerNotReached.h"
#include "windows/main/FloatingPanel.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QStatusBar>
#include <QTimer>
#include <QWebEngineView>

namespace qolt {

// Shown in the second status panel once the immediate retries of an unreachable server run out.
const QString BoardMonitor::NoAnswer = QStringLiteral("サーバからの応答がありません");

namespace {

// Put in the second panel whenever the tick counter is reset.
const QString kNoChange = QStringLiteral("変化なし");
// After a post m_counter is 1 and each fast tick adds one; the tick that finds 11, the eleventh,
// resets it to 0 and restores the chosen interval.
constexpr int kCounterEnd = 11;
// The timer's interval right after a post or a reload from the send button.
constexpr int kFastPostMs = 1000;

// Per-kind names: the window's object name, its title, the settings section for its place and the
// key of its sound file.
struct KindFacts {
    const char *form;
    const char *caption;
    const char *positionSection;
    const char *soundKey;
};

const KindFacts &facts(BoardMonitor::Kind kind)
{
    static const KindFacts table[] = {
        { "OnajimiURLBBB2", "BBBsNEW掲示版", "VIEWClusPOS10", "WAVFPOS_sps3" },
        { "OnajimiURLSSB2", "お馴染みURL", "VIEWClusPOS9", "WAVFPOS_sps2" },
        { "OnajimiURLBBB3", "BBBsAJAnet", "VIEWClusPOS11", "WAVFPOS_sps4" },
    };
    // The kind's value indexes the rows directly, so the rows must stay in the order of Kind's
    // values.
    return table[static_cast<int>(kind)];
}

} // namespace

BoardMonitor::BoardMonitor(Kind kind, const BoardWindowServices &services, QWidget *parent)
    : QMainWindow(parent)
    , m_kind(kind)
    , m_services(services)
    , m_context(*services.context)
{
    setObjectName(QLatin1String(facts(kind).form));
    setWindowTitle(QString::fromUtf8(facts(kind).caption));
    setAttribute(Qt::WA_DeleteOnClose);
    // Controls and menus come before Form_Load, which sets the interval checks, starts the clock
    // and fills Text5.
    buildControls();
    buildMenus();
    if (m_kind == Kind::AjanetBoard)
        buildSendPanel();
    Form_Load();
}

BoardMonitor::~BoardMonitor()
{
    // Takes back the application-wide filter installed in buildControls.
    qApp->removeEventFilter(this);
}

QString BoardMonitor::watchedUrl() const
{
    // Read from the context on every call, so a changed address is used at the next fetch.
    switch (m_kind) {
    case Kind::NewBoard:
        return m_context.main.Board3Url;
    case Kind::RealtimeBoard:
        return m_context.main.Board2Url;
    case Kind::AjanetBoard:
        return m_context.main.AjanetUrl;
    }
    return {};
}

QString BoardMonitor::positionSection() const
{
    return QLatin1String(facts(m_kind).positionSection);
}

QString BoardMonitor::soundKey() const
{
    return QLatin1String(facts(m_kind).soundKey);
}

void BoardMonitor::buildControls()
{
    auto *client = new QWidget(this);
    client->setObjectName(QStringLiteral("client"));
    setCentralWidget(client);
    m_browser = new Browser(this);
    m_view = new QWebEngineView(client);
    m_view->setObjectName(QStringLiteral("WebBrowser1"));
    m_view->setPage(m_browser->page());

    QStatusBar *bar = statusBar();
    bar->setObjectName(QStringLiteral("StatusBar1"));
    m_pageNote = std::make_unique<PageNote>(*bar);
    // Three panels, the first stretching; each is filtered so a mouse press on it reaches
    // StatusBar1_PanelClick.
    for (int i = 0; i < 3; ++i) {
        m_panels[i] = new QLabel(this);
        m_panels[i]->setObjectName(QStringLiteral("Panel%1").arg(i + 1));
        m_panels[i]->setMinimumWidth(120);
        m_panels[i]->installEventFilter(this);
        bar->addWidget(m_panels[i], i == 0 ? 1 : 0);
    }

    // The clock drives the first two panels and owns the reload timer; its timeout is
    // Timer1_Timer.
    m_clock = new ReloadClock(this, m_panels[0], m_panels[1]);
    m_timer1 = m_clock->timer1();
    connect(m_timer1, &QTimer::timeout, this, &BoardMonitor::Timer1_Timer);

    m_inet1 = new Transfer(this);
    m_inet1->setObjectName(QStringLiteral("Inet1"));
    connect(m_inet1, &Transfer::StateChanged, this, &BoardMonitor::Inet1_StateChanged);

    connect(m_browser, &Browser::DocumentComplete, this, &BoardMonitor::DocumentComplete);
    // The failed address is dropped; only the status code decides the retry.
    connect(m_browser, &Browser::NavigateError, this,
        [this](const QString &, int statusCode) { NavigateError(statusCode); });
    // The Insert key belongs to the window before its controls.
    qApp->installEventFilter(this);
}

void BoardMonitor::buildMenus()
{
    QMenuBar *bar = menuBar();
    end = namedItem(*bar, "end", QStringLiteral("閉じる(&X)"));
    connect(end, &QAction::triggered, this, &QWidget::close);
    QMenu *oset = bar->addMenu(QStringLiteral("設定"));
    oset->setObjectName(QStringLiteral("Oset"));
    QMenu *interval = oset->addMenu(QStringLiteral("タイマ間隔"));
    interval->setObjectName(QStringLiteral("TmInterv"));
    s30 = namedItem(*interval, "s30", QStringLiteral("30秒"));
    s45 = namedItem(*interval, "s45", QStringLiteral("45秒"));
    s60 = namedItem(*interval, "s60", QStringLiteral("60秒"));
    // The three intervals behave as one choice: chooseInterval checks the picked one and clears
    // the others.
    for (QAction *a : { s30, s45, s60 })
        a->setCheckable(true);
    connect(s30, &QAction::triggered, this, [this] { chooseInterval(30000); });
    connect(s45, &QAction::triggered, this, [this] { chooseInterval(45000); });
    connect(s60, &QAction::triggered, this, [this] { chooseInterval(60000); });
    oset->addSeparator()->setObjectName(QStringLiteral("line_1"));
    Osound = namedItem(*oset, "Osound", QStringLiteral("サウンド設定"));
    connect(Osound, &QAction::triggered, this, &BoardMonitor::Osound_Click);
    sTestply = namedItem(*oset, "sTestply", QStringLiteral("サウンド試聴"));
    connect(sTestply, &QAction::triggered, this, [this] {
        if (m_services.playSound)
            m_services.playSound(m_soundFile);
    });
    // Kept from the board window's menu bar; they do nothing here.
    toHL = namedItem(*bar, "toHL", QStringLiteral("to HAMLOG(&H)"));
    TESTH = namedItem(*bar, "TESTH",
        m_kind == Kind::AjanetBoard ? QStringLiteral("カキコ(&S)") : QStringLiteral("SendInfo(&S)"));
}

void BoardMonitor::buildSendPanel()
{
    Frame1 = new FloatingPanel(
        QStringLiteral(
            "QRV情報 Send Data (Esc でこのウィンドウを消去できます。　ﾏｳｽﾄﾞﾗｯｸﾞで表示位置移動可能です。）"),
        centralWidget());
    Frame1->setObjectName(QStringLiteral("Frame1"));
    const auto box = [this](const char *name, int widthTwips) {
        auto *edit = new QLineEdit(Frame1);
        edit->setObjectName(QLatin1String(name));
        edit->setFixedWidth(toPixels(widthTwips));
        return edit;
    };
    const auto button = [this](const char *name, const QString &caption) {
        auto *b = new QPushButton(caption, Frame1);
        b->setObjectName(QLatin1String(name));
        return b;
    };
    Text4 = box("Text4", 6600);
    Text5 = box("Text5", 1400);
    Text6 = box("Text6", 1100);
    // Text6 holds the delete key, so its text is hidden.
    Text6->setEchoMode(QLineEdit::Password);
    Command1 = button("Command1", QStringLiteral("書き込み/Reload(&W)"));
    Command2 = button("Command2", QStringLiteral("ALL Clear(&C)"));
    Command3 = button("Command3", QStringLiteral("情報取り消し"));
    auto *grid = new QGridLayout(Frame1);
    grid->setContentsMargins(6, 4, 6, 6);
    grid->addWidget(new QLabel(QStringLiteral("Infomation"), Frame1), 0, 0, 1, 3);
    grid->addWidget(Text4, 1, 0, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("My Call"), Frame1), 2, 0);
    grid->addWidget(new QLabel(QStringLiteral("削除ｷｰ"), Frame1), 2, 1);
    grid->addWidget(Text5, 3, 0);
    grid->addWidget(Text6, 3, 1);
    grid->addWidget(Command1, 4, 0);
    grid->addWidget(Command2, 4, 1);
    grid->addWidget(Command3, 4, 2);
    // Wide enough for its caption.
    Frame1->setMinimumWidth(Frame1->fontMetrics().horizontalAdvance(Frame1->title()) + toPixels(300));
    Frame1->resize(Frame1->sizeHint());
    connect(Command1, &QPushButton::clicked, this, &BoardMonitor::Command1_Click);
    // Clearing touches only the message box; call and delete key stay.
    connect(Command2, &QPushButton::clicked, Text4, &QLineEdit::clear);
    Frame1->show();
}

void BoardMonitor::Form_Load()
{
    IniStore &ini = m_context.ini;
    placeFromSettings(*this, m_context, positionSection(), QStringLiteral("OKEIJIsPOS"), 10);

    m_soundFile = ini.read(IniSection::WAVPOS, soundKey(), m_context.sound.WAVFPOS);
    // Text5 exists only on the kind that has the send panel.
    if (Text5)
        Text5->setText(ini.read(IniSection::MyCall, QStringLiteral("MyCall")));

    // A fresh window is not timer-driven, so the first check only records the key; the menu starts
    // with 60 s checked.
    m_timerDriven = false;
    m_counter = 0;
    s30->setChecked(false);
    s45->setChecked(false);
    s60->setChecked(true);
    m_clock->start();
    // The label eventFilter gives to m_insertFlag 0.
    m_panels[2]->setText(QStringLiteral("上書き"));
}

void BoardMonitor::Navigate(const QString &url)
{
    m_browser->Navigate(url);
}

void BoardMonitor::Check()
{
    // A server's error page counts as no page (empty), as "NOT FOUND" does.
    const FetchResult fetched = m_inet1->FetchPage(watchedUrl());
    const QByteArray bytes = fetched.status >= 400 ? QByteArray() : fetched.body;
    const QString problem = pageProblemText(fetched);
    std::optional<QString> key;
    if (m_kind == Kind::NewBoard) {
        // This kind's page is EUC, the others are CP932; the others are upper-cased, so their "NOT
        // FOUND" test and key parsing ignore case.
        const QString page = DecodeEuc(bytes);
        if (!page.contains(QStringLiteral("NOT FOUND")))
            key = monitorkeys::newBoardKey(page);
    } else {
        const QString page = vb::UCase(fromCp932(bytes));
        if (!page.contains(QStringLiteral("NOT FOUND")))
            key = m_kind == Kind::RealtimeBoard ? monitorkeys::realtimeBoardKey(page)
                                                : monitorkeys::ajanetBoardKey(page);
    }
    // The note shows the fetch's problem, or UnreadablePage when the fetch went through but no key
    // was found.
    m_pageNote->show(problem.isEmpty() && !key ? UnreadablePage : problem);
    // A page without the key, or whose key is cut short, keeps the key it had.
    const QString current = key.value_or(m_previousKey);
    // Only a change seen under the timer counts; a check after the user's own navigation just
    // records the key. Resetting m_counter makes the next tick restore the interval.
    if (current != m_previousKey && m_timerDriven) {
        m_counter = 0;
        // This kind is checked by fetch, not by the pane, so the pane is reloaded to show the
        // change.
        if (m_kind == Kind::RealtimeBoard)
            m_browser->Navigate(watchedUrl());
        // The chime also waits while an alert is showing or when board chimes are off.
        if (m_context.main.WWWBeepon && m_context.alert.AlertShowing == 0 && m_services.playSound) {
            m_services.playSound(m_soundFile);
            QCoreApplication::processEvents();
        }
    }
    m_previousKey = current;
}

void BoardMonitor::Timer1_Timer()
{
    m_timerDriven = true;
    // A tick is a fresh try for a server that was out of reach.
    m_retries = 0;
    // This kind fetches directly on each tick; the others reload the pane and are checked when it
    // finishes loading.
    if (m_kind == Kind::RealtimeBoard) {
        Check();
    } else {
        // The pane's last load never finished (a server sending a byte now and then): said, and
        // the page asked for again.
        if (m_browser->Busy())
            m_pageNote->show(pageProblemText(FetchFailure::TimedOut, 0, false));
        m_browser->Navigate(watchedUrl());
    }
    // Counter 0 means no post is pending; from 1 it counts fast ticks up to kCounterEnd, so a post
    // sets ten increments before the interval comes back.
    if (m_counter == 0 || m_counter >= kCounterEnd) {
        m_panels[1]->setText(kNoChange);
        QCoreApplication::processEvents();
        m_clock->restoreInterval();
        m_counter = 0;
    } else {
        ++m_counter;
    }
}

void BoardMonitor::chooseInterval(int ms)
{
    s30->setChecked(ms == 30000);
    s45->setChecked(ms == 45000);
    s60->setChecked(ms == 60000);
    m_clock->choose(ms);
}

void BoardMonitor::StatusBar1_PanelClick(int panel)
{
    // Panel numbers start at 1. When the clock takes the click, the window stops counting as
    // timer-driven until the next tick.
    if (m_clock->panelClick(m_panels[panel - 1]))
        m_timerDriven = false;
}

void BoardMonitor::DocumentComplete()
{
    m_retries = 0;
    // Under the timer this kind was already checked by the tick's fetch, so its page loads are not
    // checked again.
    if (m_kind != Kind::RealtimeBoard || !m_timerDriven)
        Check();
}

void BoardMonitor::NavigateError(int statusCode)
{
    if (!serverNotReached(statusCode)) {
        // A server that answered badly (an error page, redirects that go round, a connection cut
        // off): the page itself is read to say what happened.
        if (m_kind != Kind::RealtimeBoard)
            Check();
        return;
    }
    // Tried again at once, but not without end: a server that stays away is told in the status
    // bar, and the next timer tick tries again.
    if (m_retries >= kMaxRetries) {
        m_panels[1]->setText(NoAnswer);
        return;
    }
    ++m_retries;
    m_browser->Navigate(watchedUrl());
}

void BoardMonitor::Inet1_StateChanged(int state)
{
    // Only a finished transfer is read, and only its first 4096 bytes.
    if (state != Transfer::Completed)
        return;
    // The board's answer to a post is not looked at: the board itself shows the result.
    m_pageText = vb::UCase(fromCp932(m_inet1->GetChunk(4096)));
}

void BoardMonitor::Osound_Click()
{
    const QString chosen = chooseSoundFile(*m_services.desktop, m_context, m_soundFile, kWavFilesFilter);
    if (chosen.isEmpty())
        return;
    m_soundFile = chosen;
    m_context.ini.write(IniSection::WAVPOS, soundKey(), chosen);
}

void BoardMonitor::Command1_Click()
{
    const QString message = ssbpost::ajanetMessage(Text4->text());
    const QString deleteKey = Text6->text();
    const QString name = Text5->text();
    // Too long a message is refused before the timer is stopped, so reloading goes on as before.
    if (message.size() > ssbpost::kMaxAjanetMessage) {
        m_services.desktop->MsgBox(qrvpost::TooLong, QStringLiteral("QOLT"));
        return;
    }
    m_timer1->stop();
    // Missing message, delete key or call (blanks count as missing) turns the button into a reload
    // with the fast timer.
    if (message.isEmpty() || vb::Trim(deleteKey).isEmpty() || vb::Trim(name).isEmpty()) {
        // Nothing to post: the button only reloads.
        m_browser->Navigate(watchedUrl());
        m_timer1->start(kFastPostMs);
        Text4->setFocus();
        return;
    }
    if (!m_inet1->Execute(ssbpost::postingUrl(watchedUrl()), QStringLiteral("POST"),
            ssbpost::ajanetBody(deleteKey, name, message))) {
        // The number shown depends on whether the transfer is still busy with an earlier request;
        // the timer goes back to the chosen interval.
        const int error = m_inet1->StillExecuting() ? 35764 : 35750;
        m_services.desktop->MsgBox(QString::number(error) + qrvpost::BusySuffix, QStringLiteral("QOLT"));
        m_timer1->start(m_clock->interval());
        return;
    }
    // Starts the fast period that Timer1_Timer counts down.
    m_counter = 1;
    m_timer1->start(kFastPostMs);
    Text4->setFocus();
}

void BoardMonitor::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    const QSize inner = centralWidget()->size();
    m_view->setGeometry(0, 0, qMax(0, inner.width() - toPixels(25)), qMax(0, inner.height() - toPixels(280)));
    if (Frame1)
        Frame1->move(toPixels(40), qMax(0, inner.height() - Frame1->height() - toPixels(40)));
}

void BoardMonitor::closeEvent(QCloseEvent *event)
{
    // Unlike the chat room, every close is accepted; unloading stops the transfer, the pane and
    // the clock.
    Form_Unload();
    event->accept();
}

void BoardMonitor::Form_Unload()
{
    // m_unloaded also switches eventFilter off for the rest of the window's life.
    if (m_unloaded)
        return;
    m_unloaded = true;
    m_inet1->Cancel();
    m_browser->Stop();
    storePlace(*this, m_context, positionSection(), QStringLiteral("OKEIJIsPOS"));
    m_clock->stop();
}

bool BoardMonitor::eventFilter(QObject *watched, QEvent *event)
{
    // Once unloaded, events pass through untouched.
    if (m_unloaded)
        return QMainWindow::eventFilter(watched, event);
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        // The filter sees the whole application, so only key presses aimed at widgets of this
        // window count; other key presses pass on.
        const bool mine = watched->isWidgetType() && static_cast<QWidget *>(watched)->window() == this;
        // Insert without modifiers flips the flag and its panel label and is consumed, so the
        // focused control never sees it.
        if (mine && key->key() == Qt::Key_Insert && key->modifiers() == Qt::NoModifier) {
            m_insertFlag = m_insertFlag == 0 ? 1 : 0;
            m_panels[2]->setText(m_insertFlag == 0 ? QStringLiteral("上書き") : QStringLiteral("挿入"));
            return true;
        }
        return false;
    }
    if (event->type() == QEvent::MouseButtonPress) {
        for (int i = 0; i < 3; ++i) {
            // A press on one of the panels is consumed after the click is handled; presses
            // elsewhere pass on.
            if (watched == m_panels[i]) {
                StatusBar1_PanelClick(i + 1);
                return true;
            }
        }
    }
    return false;
}

} // namespace qolt
