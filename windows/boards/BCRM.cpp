/*
 * Shows the chat room in a web pane and watches its message log for new messages. The constructor
 * builds the pane, a Transfer for direct fetches and the menus, then Form_Load restores place and
 * sound settings and opens the room page. Every finished page load runs DocumentComplete, which
 * fetches the log itself, compares its newest block with the one kept and chimes on a change.
 * SignOut reads the chat name from the entry form, stores the place, hides the window and posts
 * the sign-out, deleting the window on the post's answer or after kSignOutWaitMs; a user close is
 * routed into SignOut, and Form_Unload runs once.
 */
#include "windows/boards/BCRM.h"

#include "core/PageProblem.h"
#include "model/AppContext.h"
#include "parsers/qrvboard/MonitorKeys.h"
#include "platform/browser/Browser.h"
#include "platform/desktop/Desktop.h"
#include "platform/desktop/Twips.h"
#include "platform/text/Cp932.h"
#include "platform/transfer/Transfer.h"
#include "posting/SsbBoardPost.h"
#include "settings/IniSections.h"
#include "windows/boards/BoardWindowParts.h"
#include "windows/boards/PageNote.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QMenuBar>
#include <QStatusBar>
#include <QTimer>
#include <QWebEngineView>

namespace qolt {

namespace {
const QString kPositionSection = IniSection::VIEWClusPOS;

} // namespace

BCRM::BCRM(const BoardWindowServices &services, const QString &chatBase, QWidget *parent)
    : QMainWindow(parent)
    , m_services(services)
    , m_context(*services.context)
    , m_base(chatBase)
{
    setObjectName(QStringLiteral("BCRM"));
    setWindowTitle(QStringLiteral("BBB's ChatRoom"));
    setAttribute(Qt::WA_DeleteOnClose);
    m_browser = new Browser(this);
    // The view shows the Browser's page and sits on the central widget without a layout;
    // resizeEvent sizes it.
    m_view = new QWebEngineView(this);
    m_view->setObjectName(QStringLiteral("WebBrowser1"));
    m_view->setPage(m_browser->page());
    setCentralWidget(new QWidget(this));
    m_view->setParent(centralWidget());
    m_inet1 = new Transfer(this);
    m_inet1->setObjectName(QStringLiteral("Inet1"));
    statusBar()->setObjectName(QStringLiteral("StatusBar1"));
    m_pageNote = std::make_unique<PageNote>(*statusBar());
    connect(m_browser, &Browser::DocumentComplete, this, &BCRM::DocumentComplete);
    buildMenus();
    Form_Load();
}

BCRM::~BCRM() = default;

void BCRM::buildMenus()
{
    QMenuBar *bar = menuBar();
    outRoom = bar->addAction(QStringLiteral("閉じる/退室"));
    outRoom->setObjectName(QStringLiteral("outRoom"));
    connect(outRoom, &QAction::triggered, this, &BCRM::SignOut);
    QMenu *kcfg = bar->addMenu(QStringLiteral("設定"));
    kcfg->setObjectName(QStringLiteral("kcfg"));
    soundfget = kcfg->addAction(QStringLiteral("サウンドファイルの設定"));
    soundfget->setObjectName(QStringLiteral("soundfget"));
    connect(soundfget, &QAction::triggered, this, &BCRM::soundfget_Click);
    soundtest = kcfg->addAction(QStringLiteral("サウンドの試聴"));
    soundtest->setObjectName(QStringLiteral("soundtest"));
    // The test plays the chosen file whether or not the chime is on.
    connect(soundtest, &QAction::triggered, this, [this] {
        if (m_services.playSound)
            m_services.playSound(m_soundFile);
    });
    soundONOFF = kcfg->addAction(QStringLiteral("サウンド機能on/off"));
    soundONOFF->setObjectName(QStringLiteral("soundONOFF"));
    // soundONOFF_Click flips m_chime itself and then sets the check mark from it, so mark and flag
    // stay equal.
    soundONOFF->setCheckable(true);
    connect(soundONOFF, &QAction::triggered, this, &BCRM::soundONOFF_Click);
}

void BCRM::Form_Load()
{
    IniStore &ini = m_context.ini;
    placeFromSettings(*this, m_context, kPositionSection, QStringLiteral("BCRMPOS"), 100);
    m_soundFile = ini.read(IniSection::WAVPOS, QStringLiteral("WAVFPOS_ksp"), m_context.sound.WAVFPOS);
    // Only a stored "1" turns the chime on; anything else leaves it off.
    m_chime = ini.read(IniSection::WWWBeep, QStringLiteral("BCRMBeepon")) == u"1";
    soundONOFF->setChecked(m_chime);
    m_browser->Navigate(m_base + u"chat1.cgi?jx2bbb");
}

void BCRM::DocumentComplete()
{
    // The log is fetched apart from the pane on every finished page, and the result is used
    // directly.
    const FetchResult fetched = m_inet1->FetchPage(m_base + u"chat_a.cgi?room=jx2bbb");
    const QString problem = pageProblemText(fetched);
    // An error page or noise is no room log: the newest message stays as it was, so neither that
    // page nor the good log after it chimes. A log without messages is still a log.
    const QString log = fetched.status >= 400 ? QString() : fromCp932(fetched.body);
    const bool isLog = IsHtmlPage(log) || log.contains(QStringLiteral("<hr>"), Qt::CaseInsensitive);
    // The note shows the fetch's own problem, or UnreadablePage when the fetch went through but
    // the text is no log, and clears when both are fine.
    m_pageNote->show(problem.isEmpty() && !isLog ? UnreadablePage : problem);
    if (!isLog)
        return;
    m_roomPage = log;
    const QString block = monitorkeys::newestChatBlock(m_roomPage);
    // The first log after opening only records its block (m_newestBlock is still empty); later
    // logs chime only when the block differs and the chime is on.
    if (!m_newestBlock.isEmpty() && block != m_newestBlock) {
        if (m_chime && m_services.playSound)
            m_services.playSound(m_soundFile);
        QCoreApplication::processEvents();
    }
    m_newestBlock = block;
}

void BCRM::SignOut()
{
    // A second sign-out (menu then close box, say) does nothing; the flag also lets closeEvent
    // accept from now on.
    if (m_signingOut)
        return;
    m_signingOut = true;
    const QString name
        = monitorkeys::chatName(m_inet1->OpenUrl(m_base + u"chat_a.cgi?room=jx2bbb&mode=form"));
    // The place is stored while the window still has it, before it is hidden.
    Form_Unload();
    hide();
    // The post must leave before the window (and its transfer) goes; its answer is awaited, hidden,
    // for a few seconds at most.
    if (m_inet1->Execute(m_base + u"chat_a.cgi", QStringLiteral("POST"), ssbpost::chatSignOutBody(name))) {
        // Deleting on Completed or Error and again on the timeout is harmless, as deleteLater may
        // be asked more than once; the timer is tied to this window and dies with it.
        connect(m_inet1, &Transfer::StateChanged, this, [this](int state) {
            if (state == Transfer::Completed || state == Transfer::Error)
                deleteLater();
        });
        QTimer::singleShot(kSignOutWaitMs, this, &QObject::deleteLater);
    } else {
        // A post that could not start leaves nothing to wait for, so the window goes at once.
        deleteLater();
    }
}

void BCRM::closeEvent(QCloseEvent *event)
{
    // The user's close box signs out; the program closing the window does not.
    if (event->spontaneous() && !m_signingOut) {
        event->ignore();
        SignOut();
        return;
    }
    Form_Unload();
    event->accept();
}

void BCRM::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    const QSize inner = centralWidget()->size();
    // The pane keeps margins of 25 twips at the right and 280 at the bottom of the central widget;
    // qMax stops a small window from giving a negative size.
    m_view->setGeometry(0, 0, qMax(0, inner.width() - toPixels(25)), qMax(0, inner.height() - toPixels(280)));
}

void BCRM::Form_Unload()
{
    // m_unloaded makes this run once, whether SignOut or closeEvent gets here first.
    if (m_unloaded)
        return;
    m_unloaded = true;
    storePlace(*this, m_context, kPositionSection, QStringLiteral("BCRMPOS"));
}

void BCRM::soundfget_Click()
{
    const QString chosen = chooseSoundFile(*m_services.desktop, m_context, m_soundFile, kSoundFilesFilter);
    // An empty choice means the dialog was cancelled; the old file stays.
    if (chosen.isEmpty())
        return;
    m_soundFile = chosen;
    m_context.ini.write(IniSection::WAVPOS, QStringLiteral("WAVFPOS_ksp"), chosen);
}

void BCRM::soundONOFF_Click()
{
    m_chime = !m_chime;
    soundONOFF->setChecked(m_chime);
    // Stored as "1" or "0", the form Form_Load reads back.
    m_context.ini.write(IniSection::WWWBeep, QStringLiteral("BCRMBeepon"),
        m_chime ? QStringLiteral("1") : QStringLiteral("0"));
}

} // namespace qolt
