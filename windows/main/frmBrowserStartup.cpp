// frmBrowser start-up and shutdown: every setting the main window needs, read into the shared
// state with its default, in the order the window has always done it; and the settings written
// back when it closes.

#include "windows/main/frmBrowser.h"

#include "windows/main/ClusterPart.h"

#include "alerting/sound/SoundPlayer.h"
#include "core/StartupSettings.h"
#include "model/AppContext.h"
#include "model/GridLayouts.h"
#include "model/SourceKeys.h"
#include "platform/browser/Browser.h"
#include "platform/channel/MessageWindow.h"
#include "platform/desktop/Twips.h"
#include "platform/transfer/Transfer.h"
#include "settings/IniSections.h"
#include "windows/alerts/QOLTMSG.h"
#include "windows/alerts/WindowAlertOutputs.h"
#include "windows/main/PostingPanel.h"
#include "windows/main/PostingPart.h"
#include "windows/main/SourcePages.h"
#include "windows/main/SpotGridView.h"
#include "windows/main/WindowPlace.h"
#include "windows/viewers/ViewBeacon.h"
#include "windows/viewers/ViewClusIn.h"
#include "windows/viewers/ViewDenriso.h"
#include "windows/viewers/ViewQSOdata.h"

#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QToolBar>

#include <algorithm>

namespace qolt {

namespace {

// A window without a stored place opens at the screen's corner at a size that shows the menus,
// the toolbar, the page and the widest data panel (J-Cluster's, 13675 by 3455 twips with its
// margins) below at least this much of the page.
constexpr int kWidestPanelTwips = 13675 + 2 * 60;
constexpr int kTallestPanelTwips = 3100 + 400;
constexpr int kFirstPageTwips = 5400;
// A stored width or height that is no number.
constexpr int kDefaultWidth = 7875;
constexpr int kDefaultHeight = 5640;

// A stored whole number; nothing when the text is no number.
std::optional<int> number(const QString &text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

} // namespace

void frmBrowser::Form_Load()
{
    MainWindowState &main = m_context.main;

    // 2. The window's handle is what the message hook and the logger's replies use: its
    // registration on the message channel.
    main.MainHwnd = m_messageWindow ? static_cast<qintptr>(m_messageWindow->handle()) : 0;

    // 3. This desktop counts as the NT family for the logger bridge.
    main.OsPlatform = 2;
    m_panels[4]->hide();

    readAlertSettings(m_context.ini, m_context.alert, m_context.sound); // 4
    readPanelSettings(); // 5
    readSiteAddresses(m_context.ini, m_context.main, m_context.sites); // 6, 7, 9, 10
    showSiteAddresses();
    showBoardItems(readBoardAddresses(m_context.ini, m_context.main)); // 8
    m_posting->fillLists(); // 11
    readLoggerAndCall(); // 12
    readReloadAndSound(); // 13, 14
    placeWindow(); // 15
    m_posting->placePanel(); // 16
    readSoundFiles(m_context.ini, m_context.sound); // 17
    menu(MenuItem::SoundLooploop)->setChecked(m_context.sound.WAVLOOP);
    readTopmost(); // 18
    chooseSource(); // 19, 20

    // 21. The alert settings window can be opened; the command line sets the log mode.
    menu(MenuItem::setMAIL)->setEnabled(true);
    const QString line = m_commandLine.join(QLatin1Char(' ')).toUpper();
    m_context.alert.LogMode = line == QStringLiteral("-L") ? 1 : line == QStringLiteral("-LL") ? 2 : 0;

    // 22. Ask for the page, wait for the browser to go idle, show the window.
    m_pages->loadFirstPage();
    show();
    // Placed again now that the window has its size: a client area still at its first size would
    // send a panel stored further down or right back to its home corner.
    m_posting->placePanel();
    Form_Resize();
    m_cluster->start(); // the live cluster runs whichever source is shown
}

void frmBrowser::readPanelSettings()
{
    IniStore &ini = m_context.ini;
    m_context.main.dataPanelShown
        = ini.read(IniSection::HLwindow, QStringLiteral("HLwindowon"), QStringLiteral("1")) == u"1";
    menu(MenuItem::hlwind)->setChecked(m_context.main.dataPanelShown);

    const bool ajapa = ini.read(IniSection::AjapaLink, QStringLiteral("AjapaLinkon")) == QStringLiteral("1");
    m_context.bridge.toAwardTable = ajapa;
    menu(MenuItem::AjapaLink)->setChecked(ajapa);
    m_gridView->setToolTip(ajapa ? QStringLiteral("ﾀﾞﾌﾞﾙｸﾘｯｸで選択ﾃﾞｰﾀをAJAPAへ転送します。")
                                 : QStringLiteral("ﾀﾞﾌﾞﾙｸﾘｯｸで選択ﾃﾞｰﾀをHamlogへ転送します。"));
    m_frame1->Command4->setEnabled(!ajapa);
}

void frmBrowser::showSiteAddresses()
{
    const bool japan = m_context.main.DxscapeUrl == m_context.sites.dxscapeJapanPage();
    menu(MenuItem::JA25)->setChecked(japan);
    menu(MenuItem::WW25)->setChecked(!japan);
}

void frmBrowser::showBoardItems(const BoardItems &items)
{
    const auto showItem = [this](MenuItem name, bool on) {
        QAction *item = menu(name);
        item->setVisible(on);
        item->setEnabled(on);
    };
    showItem(MenuItem::jx2bbbAJAnet, items.ajanet);
    showItem(MenuItem::jx2bbb, items.qrvBoard);
    if (!items.qrvBoard)
        showItem(MenuItem::jx2bbbSSB, false);
    menu(MenuItem::BBB_line)->setVisible(items.qrvBoard);
    showItem(MenuItem::jx2bbbSSB2, items.realtimeBoard);
    showItem(MenuItem::jx2bbbNK, items.newBoard);
}

void frmBrowser::readLoggerAndCall()
{
    readLoggerSettings(m_context.ini, m_context.bridge);
    menu(MenuItem::CODECHKonoff)->setChecked(m_context.bridge.CodeCheckOn == 1);
    m_posting->readOwnCallAndPlace();
}

void frmBrowser::readReloadAndSound()
{
    IniStore &ini = m_context.ini;
    // 13. Reload every 60 seconds, or leave it to the site.
    const bool every60 = ini.read(IniSection::WWWTimer, QStringLiteral("WWWTM60")) == QStringLiteral("True");
    menu(MenuItem::sec60)->setChecked(every60);
    menu(MenuItem::sec00)->setChecked(!every60);
    m_pages->reLoadTimer()->stop();
    if (every60)
        m_pages->reLoadTimer()->setInterval(60000);

    // 14. Only "2" plays the arrival sound; the old beep setting "1" counts as off.
    const bool sound = ini.read(IniSection::WWWBeep, QStringLiteral("WWWBeepon")) == u"2";
    menu(MenuItem::sndon)->setChecked(sound);
    menu(MenuItem::beepoff)->setChecked(!sound);
    m_context.main.WWWBeepon = sound;
}

void frmBrowser::placeWindow()
{
    IniStore &ini = m_context.ini;
    const QString section = IniSection::WWWPOS;
    const auto storedTop = ini.readOptional(section, QStringLiteral("WWWPOSTop"));
    const QString storedLeft = ini.read(section, QStringLiteral("WWWPOSLeft"));
    const QString storedWidth = ini.read(section, QStringLiteral("WWWPOSWidth"), QStringLiteral("7755"));
    const QString storedHeight = ini.read(section, QStringLiteral("WWWPOSHeight"));

    const QScreen *screen = QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->geometry() : QRect(0, 0, 1024, 768);
    const int screenHeight = toTwips(area.height());
    const int screenWidth = toTwips(area.width());

    int top = 0, left = 0;
    std::optional<QSize> stored;
    if (storedTop) {
        top = number(*storedTop).value_or(0);
        if (top < 0 || top >= screenHeight)
            top = 0;
        const auto l = number(storedLeft);
        if (l && *l >= 0 && *l < screenWidth) {
            left = *l;
            stored = QSize(toPixels(number(storedWidth).value_or(kDefaultWidth)),
                toPixels(number(storedHeight).value_or(kDefaultHeight)));
        }
    }
    move(toPixels(left), toPixels(top));
    resize(stored ? stored->expandedTo(QSize(1, 1)) : firstStartSize());
    // A stored place partly off the screen (a smaller screen now) comes wholly onto it.
    keepOnScreen(*this);
}

QSize frmBrowser::firstStartSize() const
{
    const int width = std::max(
        { menuBar()->sizeHint().width(), m_toolbar->sizeHint().width(), toPixels(kWidestPanelTwips) });
    const int height = menuBar()->sizeHint().height()
        + toPixels(kToolbarTwips + kFirstPageTwips + kTallestPanelTwips + kStatusBarTwips);
    return { width, height };
}

void frmBrowser::readTopmost()
{
    IniStore &ini = m_context.ini;
    const bool topmost = ini.read(IniSection::WWWPOS, QStringLiteral("WWWWinpos")) == QStringLiteral("True");
    menu(MenuItem::alwsfrnt)->setChecked(topmost);
    setTopmost(topmost);
}

void frmBrowser::chooseSource()
{
    IniStore &ini = m_context.ini;
    MainWindowState &main = m_context.main;
    // 19. The source chosen last, or DXSCAPE.
    const Source source = sourceFromNumber(
        ini.read(IniSection::LastURL, QStringLiteral("LastURL"), sourceNumberText(Source::Dxscape)));
    main.SourceNumber = source;
    m_pages->pressSourceButton(source);
    // The live cluster (7) shows its console and grid at once; it has no page of its own.
    if (source == Source::Cluster) {
        m_pages->chooseCluster();
        return;
    }

    // 20. A number outside 1 to 6 chooses nothing: no layout and an empty address.
    main.CurrentURL = main.startAddress(source);
    if (sourceKeyFor(source).isEmpty())
        return;
    m_pages->gridLayout().layOut(source);
    menu(MenuItem::sendDxspot)->setEnabled(true);
    menu(MenuItem::hlwind)->setEnabled(true);
    if (source != Source::JCluster && main.dataPanelShown)
        m_frame2->show();
}

void frmBrowser::Form_Unload()
{
    if (m_unloaded || !m_pages->loaded())
        return;
    m_unloaded = true;
    IniStore &ini = m_context.ini;
    MainWindowState &main = m_context.main;

    // 1. The message hook goes with the window; the cluster node gets its "bye".
    m_messageWindow.reset();
    m_cluster->leave();

    // 2. Position and size, the posting panel's place, the logger path.
    const QString position = IniSection::WWWPOS;
    ini.write(position, QStringLiteral("WWWPOSTop"), QString::number(topTwips()));
    ini.write(position, QStringLiteral("WWWPOSLeft"), QString::number(leftTwips()));
    ini.write(position, QStringLiteral("WWWPOSWidth"), QString::number(widthTwips()));
    ini.write(position, QStringLiteral("WWWPOSHeight"), QString::number(heightTwips()));
    m_posting->savePanelPlace();
    ini.write(IniSection::HAMLOGpos, QStringLiteral("HAMLOGの場所"), m_context.bridge.HamlogPath);

    // 3. J-Cluster: the column widths (the last spot page was kept when it came in).
    if (main.SourceNumber == Source::JCluster) {
        saveJClusterWidths(ini, m_grid, main.JClusterEnglish ? kColWidthEng : kColWidth);
    }

    // 4, 5. Nothing more is fetched, scanned, reloaded or played.
    m_inet1->Cancel();
    m_browser->Stop();
    m_context.alert.ScanBusy = 0;
    m_pages->stopTimers();
    m_services.soundPlayer.CloseSoundFile();
    m_services.soundPlayer.StopCd();

    // 6. Every other window goes too: the alert pop-up, the alert settings window (it writes its
    // settings as it closes), the viewers and the windows adopted from the menus.
    m_services.alertOutputs.closePopup();
    for (QWidget *w : { static_cast<QWidget *>(m_viewBeacon), static_cast<QWidget *>(m_viewClusIn),
             static_cast<QWidget *>(m_viewDenriso), static_cast<QWidget *>(m_viewQSOdata) })
        if (w)
            w->close();
    for (const QPointer<QWidget> &w : std::as_const(m_otherWindows))
        if (w)
            w->close();
}

} // namespace qolt
