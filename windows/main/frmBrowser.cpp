#include "windows/main/frmBrowser.h"

#include "alerting/center/AlertCenter.h"
#include "alerting/matcher/SpotMatcher.h"
#include "alerting/notify/ToolNotifier.h"
#include "alerting/sound/SoundPlayer.h"
#include "bridge/hook/MessageHook.h"
#include "bridge/logger/LoggerBridge.h"
#include "core/MainAlertCycle.h"
#include "core/SpotAct.h"
#include "history/SpotHistory.h"
#include "model/AppContext.h"
#include "platform/browser/Browser.h"
#include "platform/channel/MessageChannel.h"
#include "platform/channel/MessageWindow.h"
#include "platform/desktop/Desktop.h"
#include "platform/desktop/Twips.h"
#include "platform/media/Media.h"
#include "platform/text/VbNumber.h"
#include "platform/transfer/Transfer.h"
#include "windows/alerts/QOLTMSG.h"
#include "windows/alerts/WindowAlertOutputs.h"
#include "windows/main/BackgroundWatchPart.h"
#include "windows/main/ClusterPart.h"
#include "windows/main/DesktopPresence.h"
#include "windows/main/PostingPanel.h"
#include "windows/main/PostingPart.h"
#include "windows/main/RigPart.h"
#include "windows/main/SoundMenus.h"
#include "windows/main/SourcePages.h"
#include "windows/main/SpotGridView.h"
#include "windows/main/WindowSettings.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QGroupBox>
#include <QLabel>
#include <QStatusBar>
#include <QToolBar>
#include <QWebEngineView>

// The help page is a resource of this static library; it must be registered by hand.
static void initHelpResource()
{
    Q_INIT_RESOURCE(frmBrowserHelp);
}

namespace qolt {

namespace {
constexpr int kFrame2CaptionTwips = 300;
} // namespace

frmBrowser::frmBrowser(ProgramServices &services, const QStringList &commandLine, QWidget *parent)
    : QMainWindow(parent)
    , m_services(services)
    , m_context(services.context)
    , m_desktop(services.desktop)
    , m_commandLine(commandLine)
{
    initHelpResource();
    setObjectName(QStringLiteral("frmBrowser"));
    setWindowTitle(QStringLiteral("QOLT"));
    buildControls();
    buildMenus();
    buildPosting();
    m_handOff = std::make_unique<LoggerHandOffPart>(m_services, *m_menuBar,
        LoggerHandOffPart::Widgets { this, m_frame1, &m_grid, m_gridView, m_statusBar, m_browser });
    m_rig = std::make_unique<RigPart>(m_context, m_services.rig,
        RigPart::Widgets { this, m_frame1, m_statusBar, menu(MenuItem::rigSetup) });
    buildPages();
    buildOpenWindows();
    m_desktopPresence
        = std::make_unique<DesktopPresence>(m_context.ini, m_services.alertOutputs, *this, *m_menuBar);
    buildCluster();
    buildSpotWindows();
    m_backgroundWatch = std::make_unique<BackgroundWatchPart>(m_context, m_services.alertOutputs, *this);
    connect(m_alertWindows.get(), &AlertWindows::mailConfigGone, m_backgroundWatch.get(),
        &BackgroundWatchPart::settingsChanged);
}

frmBrowser::~frmBrowser()
{
    m_tearingDown = true;
    qApp->removeEventFilter(this);
    m_context.ini.setWriteObserver(nullptr);
    m_pages->cancelFetch();
    // The program's services outlive the window: nothing of theirs may call back into it.
    WindowAlertOutputs &outputs = m_services.alertOutputs;
    outputs.setStatusLine({});
    outputs.setWaitListEditor({});
    // Sub-windows use the main window as their host: they go before it.
    m_windows->deleteSubWindows();
    // The alert settings window writes its settings as it goes when it was never closed.
    m_alertWindows.reset();
    // The QRV board window, then the other board windows, the monitors and the chat room opened
    // from the menus.
    m_boards.reset();
    m_windows->deleteAdopted();
    // The grid view shows m_grid, a member that dies before the base class deletes the child
    // widgets: the controls go first.
    delete m_client;
    m_client = nullptr;
    // The viewers go with the main window.
    m_windows.reset();
}

void frmBrowser::buildControls()
{
    // The client area holds every control at its own place, as the resize rules say.
    m_client = new QWidget(this);
    m_client->setObjectName(QStringLiteral("client"));
    setCentralWidget(m_client);

    m_toolbar = new QToolBar(m_client);
    m_toolbar->setObjectName(QStringLiteral("Toolbar1"));
    m_toolbar->setFixedHeight(toPixels(kToolbarTwips));
    m_toolbar->setToolButtonStyle(Qt::ToolButtonTextOnly);

    m_browser = new Browser(this);
    m_webView = new QWebEngineView(m_client);
    m_webView->setObjectName(QStringLiteral("brwWebBrowser"));
    m_webView->setPage(m_browser->page());
    m_webView->move(0, toPixels(kToolbarTwips));

    m_frame2
        = new QGroupBox(QStringLiteral("移動情報 Last 10 for Hamlog(ALT+MH でon/offできます)"), m_client);
    m_frame2->setObjectName(QStringLiteral("Frame2"));
    m_frame2->setAutoFillBackground(true);
    m_frame2->hide();
    m_gridView = new SpotGridView(m_grid, m_frame2);
    m_gridView->move(toPixels(95), toPixels(kFrame2CaptionTwips));

    m_frame1 = new PostingPanel(m_client);
    m_frame1->hide();

    m_statusBar = new QStatusBar(m_client);
    m_statusBar->setObjectName(QStringLiteral("StatusBar1"));
    m_statusBar->setFixedHeight(toPixels(kStatusBarTwips));
    m_statusBar->setSizeGripEnabled(false);
    for (int i = 1; i <= 5; ++i) {
        auto *panel = new QLabel(m_statusBar);
        panel->setObjectName(QStringLiteral("Panel%1").arg(i));
        panel->setFrameShape(QFrame::StyledPanel);
        panel->setFrameShadow(QFrame::Sunken);
        m_statusBar->addWidget(panel, i == 1 ? 1 : 0);
        m_panels << panel;
    }
    m_panels[1]->setText(QStringLiteral("上書き"));
    m_panels[2]->setText(QStringLiteral("60秒リロード"));
    m_panels[3]->setText(QStringLiteral("Hamlog"));
    m_panels[4]->setText(QStringLiteral("待ち受け中"));
    m_context.ini.setWriteObserver([this](IniStore::WriteEvent event) { settingsWritten(event); });

    setAcceptDrops(true);
}

void frmBrowser::buildPosting()
{
    // The one transfer control: posts and withdrawals, and the second fetch of every page.
    m_inet1 = new Transfer(this);
    m_inet1->setObjectName(QStringLiteral("Inet1"));
    // On the live cluster a post goes to the node; the cluster part is built later.
    const auto clusterPost = [this](const QString &frequency, const QString &call, const QString &remarks) {
        return m_cluster->post(frequency, call, remarks);
    };
    m_posting = std::make_unique<PostingPart>(
        m_context, m_desktop, PostingPart::Window { m_frame1, m_statusBar, m_browser, m_inet1 }, clusterPost);
    connect(menu(MenuItem::sendDxspot), &QAction::triggered, this, [this] {
        if (ViewClusIn *viewer = m_windows->viewClusIn())
            viewer->close();
        m_posting->togglePanel();
    });
    // The window's keys come first, whichever control has the focus.
    qApp->installEventFilter(this);
}

bool frmBrowser::postSent() const
{
    return m_posting->postSent();
}

void frmBrowser::clearPostSent()
{
    m_posting->clearPostSent();
}

int frmBrowser::insertFlag() const
{
    return m_posting->insertFlag();
}

void frmBrowser::settingsWritten(IniStore::WriteEvent event)
{
    // Told in the status bar, never in a box: a write may happen in the middle of any handler.
    constexpr int kShownMs = 30000;
    if (event == IniStore::WriteEvent::Converted) {
        m_statusBar->showMessage(
            QStringLiteral("設定ファイル QOLT.INI を Shift-JIS (CP932) に変換して保存しました"), kShownMs);
        return;
    }
    if (m_toldSettingsWriteFailed)
        return;
    m_toldSettingsWriteFailed = true;
    m_statusBar->showMessage(QStringLiteral("設定を QOLT.INI に保存できませんでした（ディスクの空きを確認して"
                                            "ください）。ファイルは元のままです"),
        kShownMs);
}

QLabel *frmBrowser::statusPanel(int number) const
{
    return number >= 1 && number <= m_panels.size() ? m_panels[number - 1] : nullptr;
}

int frmBrowser::topTwips() const
{
    return toTwips(y());
}
int frmBrowser::leftTwips() const
{
    return toTwips(x());
}
int frmBrowser::widthTwips() const
{
    return toTwips(width());
}
int frmBrowser::heightTwips() const
{
    return toTwips(height());
}

QString frmBrowser::versionText(int major, int minor, int revision)
{
    QString text = QStringLiteral("QOLT Ver ") + QString::number(major) + QLatin1Char('.')
        + vb::Format(minor, QStringLiteral("#00"));
    if (revision != 0)
        text += QString::number(revision, 16).toUpper();
    return text;
}

void frmBrowser::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    Form_Resize();
}

void frmBrowser::Form_Resize()
{
    const int clientWidth = toTwips(m_client->width());
    const int clientHeight = toTwips(m_client->height());
    if (clientWidth <= 0 || clientHeight <= 0)
        return; // minimised or not yet shown: nothing to lay out

    m_toolbar->setGeometry(0, 0, m_client->width(), toPixels(kToolbarTwips));
    m_statusBar->setGeometry(
        0, m_client->height() - toPixels(kStatusBarTwips), m_client->width(), toPixels(kStatusBarTwips));

    // 1. The browser fills the client area less the bars.
    m_webView->resize(qMax(0, toPixels(clientWidth - 50)), qMax(0, toPixels(clientHeight - 620)));

    // 3. The grid is as wide as its columns (the eight first), or the window less a margin. The
    // cluster's grid takes the main grid's place while its source is shown.
    const bool cluster = m_cluster && m_cluster->isShown();
    const SpotGrid &shown = cluster ? m_cluster->source().grid() : m_grid;
    int columns = 0;
    for (int c = 0; c < 8 && c < shown.Cols(); ++c)
        columns += shown.ColWidth(c);
    if (cluster || m_gridView->hasScrollBar())
        columns += 256;
    const int windowWidth = widthTwips();
    const int gridWidth = columns + 735 <= windowWidth ? columns + 100 : windowWidth - 635;
    m_gridView->resize(qMax(0, toPixels(gridWidth)), m_gridView->height());
    m_frame2->resize(qMax(0, toPixels(gridWidth + 190)), m_frame2->height());

    // 2. The data panel sits on the status bar.
    const int frame2Height = toTwips(m_frame2->height());
    m_frame2->move(toPixels(60), toPixels(clientHeight - 300 - frame2Height));

    // 4. A posting panel that would leave the client area comes back to its home corner. Only
    // leaving counts: a panel nearer the top or left edge than its own height or width stays
    // where the user dragged it.
    const int panelHeight = toTwips(m_frame1->height());
    const int panelWidth = toTwips(m_frame1->width());
    int top = m_frame1->topTwips();
    int left = m_frame1->leftTwips();
    if (clientHeight - panelHeight < top || top < 0)
        top = 540;
    if (clientWidth - panelWidth < left || left < 0)
        left = 140;
    m_frame1->moveToTwips(top, left);

    if (cluster)
        m_cluster->followGeometry();

    m_frame2->raise();
    m_frame1->raise();
    m_toolbar->raise();
    m_statusBar->raise();
}

void frmBrowser::dragEnterEvent(QDragEnterEvent *event)
{
    // Something dragged over the window brings the program's window to the front, so that the
    // user can drop onto its pages. The drop itself is not taken.
    raise();
    activateWindow();
    event->ignore();
}

void frmBrowser::closeEvent(QCloseEvent *event)
{
    Form_Unload();
    event->accept();
}

} // namespace qolt
