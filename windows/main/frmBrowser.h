#pragma once
// frmBrowser: the program's main window and the owner of every other window. It holds the source
// toolbar, the embedded browser showing the current source page, the floating posting panel
// Frame1, the data panel Frame2 with the spot grid MSFlexGrid1, the status bar and the menus.
//
// Its code is split by job:
//   frmBrowser.cpp         building the controls, the resize layout, painting, drag-over, closing
//   frmBrowserStartup.cpp  start-up (Form_Load: settings into the shared state) and shutdown
//   frmBrowserMenus.cpp    the menu bar and the menus that open windows, pages and dialogs
//   frmBrowserPages.cpp    the source pages' part (SourcePages: the source buttons, the browser's
//                          events, the page dispatch and the timers; MainGridLayout, MainGridMouse)
//   frmBrowserKeys.cpp     the window's event filter and the keys it takes before its controls
//   frmBrowserBridge.cpp   the window's registration on the message channel, the logger bridge's
//                          menus, grid double click and scrolling
//   frmBrowserSound.cpp    the sound test items
//   frmBrowserAlerts.cpp   what the alert outputs show in the window, the alert settings window
//   frmBrowserDesktop.cpp  the tray icon (MainTray) and the alerts' desktop notifications
//   MenuItems.h            every menu item as a name the compiler checks
//   frmBrowserCluster.cpp  the live cluster source (Source::Cluster, ClusterPart)
//   frmBrowserAlertCenter.cpp, frmBrowserHistory.cpp, frmBrowserBandMap.cpp, frmBrowserBoards.cpp,
//   frmBrowserBoardWindows.cpp, frmBrowserSubWindows.cpp: the windows and panels of those features
//                          as the main window opens and shows them
//   frmBrowserRig.cpp      rig control: tuning on a double click, the rig in the status bar and
//                          the posting panel, the rig settings dialog
//   PostingPart            the posting panel at work: post, withdraw, clear, its boxes and keys
//   PostingPanel, SpotGridView, SpotGridModel: the panel and grid widgets
//
// Menu items and controls carry their control names as QObject object names ("sndon", "Frame2"),
// so tools and tests find them with findChild; the code reaches menu items through
// menu(MenuItem) (windows/main/MenuItems.h).
//
// The program's services (alerting, bridge, rig, spot stream, history...) come in through the
// constructor and outlive the window. Single user-interface thread.

#include "model/SpotGrid.h"
#include "settings/IniStore.h"
#include "windows/ProgramServices.h"
#include "windows/alerts/MAILcfg.h"
#include "windows/boards/BoardMonitor.h"
#include "windows/boards/OnajimiURL.h"
#include "windows/main/MenuItems.h"
#include "windows/rig/RigSettingsDialog.h"
#include "windows/sub/SubWindowHost.h"
#include "windows/viewers/ViewBeacon.h"
#include "windows/viewers/ViewClusIn.h"
#include "windows/viewers/ViewDenriso.h"
#include "windows/viewers/ViewQSOdata.h"

#include <QMainWindow>
#include <QPointer>

#include <array>
#include <memory>

class QAbstractButton;
class QAction;
class QGroupBox;
class QLabel;
class QMenu;
class QStatusBar;
class QToolBar;
class QWebEngineView;
class QKeyEvent;

namespace qolt {

class AppContext;
struct AlertHistoryEntry;
class Browser;
class Transfer;
class Desktop;
class LoggerBridge;
class MessageHook;
class MessageWindow;
class PostingPanel;
class SoundPlayer;
class MainAlertCycle;
class PostingPart;
class SpotGridView;
class AwardProgressWindow;
class CountrySettingsWindow;
class SubWindowFrame;
class frmSubWindow;
class frmSubWindowin;
class ClusterPart;
class DesktopNotifier;
class MainTray;
class BackgroundWatchPart;
class RigControl;
class RigStatusLabel;
class AlertCenter;
class AlertHistoryWindow;
struct BoardItems;
class GridFilterBar;
class GridFilterPart;
class WaitListEditor;
class HistoryWindow;
namespace history {
class SpotHistory;
}
class BandMapPart;
class SourcePages;

// The address the 50MHz beacon item opens: the local page at `path`, or, while it is not
// installed, a Japanese notice saying where to put it.
QString beaconPageAddress(const QString &path);

class frmBrowser : public QMainWindow, public SubWindowHost
{
    Q_OBJECT
public:
    // `commandLine`: the program's arguments after the executable, without "--home DIR".
    frmBrowser(ProgramServices &services, const QStringList &commandLine, QWidget *parent = nullptr);
    ~frmBrowser() override;

    // Start-up steps 2 to 22: reads the settings, lays the window out for the saved source,
    // asks the browser for the page and shows the window.
    void Form_Load();

    // Controls, for the other parts of the program and for tests.
    Browser &browser() { return *m_browser; }
    SpotGrid &grid() { return m_grid; }
    SpotGridView *MSFlexGrid1() const { return m_gridView; }
    PostingPanel *Frame1() const { return m_frame1; }
    QGroupBox *Frame2() const { return m_frame2; }
    QToolBar *Toolbar1() const { return m_toolbar; }
    QAction *menu(MenuItem item) const { return m_menuItems[std::size_t(item)]; }
    QLabel *statusPanel(int number) const; // 1 to 5
    QStatusBar *StatusBar1() const { return m_statusBar; }

    // The source pages: the source buttons, the page dispatch and the timers (SourcePages.h).
    SourcePages &pages() { return *m_pages; }
    // The live cluster source (toolbar button 7).
    ClusterPart &cluster() { return *m_cluster; }
    // The background watch of the sources not shown (BackgroundWatchPart.h).
    BackgroundWatchPart &backgroundWatch() { return *m_backgroundWatch; }

    // Viewer windows that exist now (null when never opened or closed since).
    ViewDenriso *viewDenriso() const
    {
        return m_viewDenriso;
    }
    ViewBeacon *viewBeacon() const
    {
        return m_viewBeacon;
    }
    ViewClusIn *viewClusIn() const
    {
        return m_viewClusIn;
    }
    ViewQSOdata *viewQSOdata() const
    {
        return m_viewQSOdata;
    }

    // The QRV board window while it is open (jx2bbb), null otherwise.
    OnajimiURL *onajimiURL() const
    {
        return m_onajimiURL;
    }

    // The SSB board window (jx2bbbSSB) and the board monitors while they are open, null otherwise.
    OnajimiURLSSB *onajimiURLSSB() const
    {
        return m_onajimiURLSSB;
    }
    BoardMonitor *boardMonitor(BoardMonitor::Kind kind) const
    {
        return m_boardMonitors[static_cast<int>(kind)];
    }
    // The tray icon's part, and where alerts go as desktop notifications.
    MainTray &tray() const
    {
        return *m_tray;
    }
    DesktopNotifier &desktopNotifier() const
    {
        return *m_desktopNotifier;
    }

    // The alert settings window while it is open (setMAIL), null otherwise.
    MAILcfg *mailConfig() const
    {
        return m_mailcfg;
    }

    // The sub-windows of the ＭultiMoni menu: the menu items, and the windows while they are open
    // (null when never opened or closed since).
    QAction *subWinDXIN() const
    {
        return menu(MenuItem::subWinDXIN);
    }
    QAction *subWin_IN() const
    {
        return menu(MenuItem::subWin_IN);
    }
    frmSubWindow *subWindow() const;
    frmSubWindowin *subWindowIn() const;

    // SubWindowHost (frmBrowserSubWindows.cpp)
    void showSubWindowHelp() override;
    void resetMainCounts(bool jclusterTopToo) override;
    void takeBackFromSubWindow() override;

    // Another window owned by the main window (sub-windows, boards, settings): closed at shutdown.
    void adoptWindow(QWidget *window)
    {
        m_otherWindows << window;
    }

    // The version text of the VERDSP menu ("QOLT Ver 0.01" ...).
    static QString versionText(int major, int minor, int revision);

    // The transfer control Inet1 (posts, withdrawals and the second fetch of every page).
    Transfer &Inet1()
    {
        return *m_inet1;
    }
    // The posting panel at work (PostingPart.h), and its flags.
    PostingPart &posting()
    {
        return *m_posting;
    }
    bool postSent() const;
    void clearPostSent();
    int insertFlag() const;
    // The window's registration on the message channel (MainHwnd); null when there is no bus.
    MessageWindow *messageWindow() const
    {
        return m_messageWindow.get();
    }
    LoggerBridge &loggerBridge()
    {
        return m_services.bridge;
    }
    SoundPlayer &soundPlayer()
    {
        return m_services.soundPlayer;
    }
    // The alert center: the alert history, repeats held back, the grid filter's alerts.
    AlertCenter &alertCenter()
    {
        return m_services.alertCenter;
    }
    // The alert history window and the wait-list editor (opening them when asked), the status-bar
    // panel with the count of unacknowledged alerts, and the main grid's filter toolbar.
    AlertHistoryWindow *openAlertHistory();
    WaitListEditor *openWaitListEditor();
    QAbstractButton *alertCountPanel() const
    {
        return m_alertCountPanel;
    }
    GridFilterBar *gridFilterBar() const;
    // The rig: windows with spot grids tune it on a double click, before the logger hand-off.
    RigControl &rigControl()
    {
        return m_services.rig;
    }
    RigStatusLabel *rigStatus() const
    {
        return m_rigStatus;
    }
    // The rig settings dialog while it is open, null otherwise.
    RigSettingsDialog *rigSettingsDialog() const
    {
        return m_rigDialog;
    }

    // Every source's new spots, as values: what the band map, the spot history and the country
    // lookup listen to (the wait-list scan keeps reading the grids).
    SpotStream &spotStream()
    {
        return m_services.spots;
    }
    // The program's one way to act on a spot shown outside a grid (band map, spot history): tune
    // the rig when rig control is on, then hand the spot to the logger or the award table. A spot
    // without a call does nothing.
    void actOnSpot(const Spot &spot);
    // Only the rig part of it (a single click on a band map).
    void tuneToSpot(const Spot &spot);
    // The spot history (frmBrowserHistory.cpp): null when [History] Record=0. Its window, opened
    // when asked.
    history::SpotHistory *spotHistory() const
    {
        return m_services.history;
    }
    HistoryWindow *openHistory();
    // The band maps (frmBrowserBandMap.cpp).
    BandMapPart &bandMaps()
    {
        return *m_bandMaps;
    }

    // Window position and size in twips.
    int topTwips() const;
    int leftTwips() const;
    int widthTwips() const;
    int heightTwips() const;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void settingsWritten(IniStore::WriteEvent event);
    // frmBrowser.cpp
    void buildControls();
    void Form_Resize();
    void setTopmost(bool on);

    // frmBrowserStartup.cpp
    void readPanelSettings();
    void showSiteAddresses();
    void showBoardItems(const BoardItems &items);
    void readLoggerAndCall();
    void readReloadAndSound();
    void placeWindow();
    // The size of a window without a stored place.
    QSize firstStartSize() const;
    // Heights of the bars inside the client area, in twips; the resize rules leave 620 twips of
    // the client height to them.
    static constexpr int kToolbarTwips = 360;
    static constexpr int kStatusBarTwips = 300;
    void readTopmost();
    void chooseSource();
    void Form_Unload();

    // frmBrowserMenus.cpp
    void buildMenus();
    // An item of `menu` (of the menu bar itself when null); "-" makes a separator.
    QAction *addItem(QMenu *menu, MenuItem item, const QString &caption);
    void disableItemsWithoutAction();
    QMenu *addSubmenu(QMenu *menu, const char *name, const QString &caption);
    void openViewer(const QString &url, const QString &caption);
    void setSound(int item);
    // `section`: the help page's part to open at ("" its top).
    void showHelp(const QString &section = {});
    void alwsfrnt_Click();
    void minwait_Click();
    void beepoff_Click();
    void sndon_Click();
    void hlwind_Click();

    // frmBrowser.cpp: Inet1 and the posting panel's part.
    void buildPosting();
    // frmBrowserKeys.cpp: the keys the window takes before its controls; with act false only
    // tells whether it would.
    bool windowKey(QKeyEvent *event, bool act = true);
    void endAtOnce();

    // frmBrowserBridge.cpp
    void buildBridge();
    void Command4_Click();
    void MSFlexGrid1_DblClick(int mouseRow);
    // The status bar's note of a spot handed to the logger or the award table ("" : none).
    void noteHandOff(const QString &call);
    bool gridEvent(QEvent *event);

    // frmBrowserRig.cpp
    void buildRig();
    void applyRigSettings(const RigSettings &settings);
    void showRigState();
    void rigSetup_Click();
    bool rigKey(bool act);
    void fillFrequencyFromRig();

    // frmBrowserSound.cpp
    void buildSoundTests();

    // frmBrowserPages.cpp
    void buildPages();

    // frmBrowserBoards.cpp
    void jx2bbb_Click();
    // frmBrowserBoardWindows.cpp: the SSB board window, the board monitors.
    BoardWindowServices boardServices();
    void jx2bbbSSB_Click();
    void connectBoardWindowItems();
    void openBoardMonitor(BoardMonitor::Kind kind, const QString &caption);
    // frmBrowserSubWindows.cpp
    void buildSubWindows();
    // subWinDXIN (domesticAndDx) and subWin_IN: the other sub-window closes, the main window rests.
    void openSubWindow(bool domesticAndDx);
    // frmBrowserCluster.cpp
    void buildCluster();

    // frmBrowserAlerts.cpp
    void buildAlerts();
    void setMAIL_Click();
    // The alert center's parts in the main window (frmBrowserAlertCenter.cpp).
    void buildAlertCenter();
    void showAlertCount(int count);
    void handOverAlert(const AlertHistoryEntry &entry);
    // The source keys of the grids on screen now.
    QStringList shownSourceKeys() const;
    void AwardProgress_Click();
    void countrySetup_Click();
    void refreshWaitListIndicator();
    // frmBrowserDesktop.cpp
    void buildDesktop();
    // frmBrowserHistory.cpp
    void buildHistory();
    void showLastSpotted(AwardProgressWindow *window);
    // frmBrowserBandMap.cpp
    void buildBandMaps();

    ProgramServices &m_services;
    AppContext &m_context;
    Desktop &m_desktop;
    QStringList m_commandLine;

    SpotGrid m_grid;
    Browser *m_browser = nullptr;
    QWidget *m_client = nullptr;
    QToolBar *m_toolbar = nullptr;
    QWebEngineView *m_webView = nullptr;
    PostingPanel *m_frame1 = nullptr;
    QGroupBox *m_frame2 = nullptr;
    SpotGridView *m_gridView = nullptr;
    QStatusBar *m_statusBar = nullptr;
    QList<QLabel *> m_panels;
    std::array<QAction *, kMenuItemCount> m_menuItems {};
    // Tests reach the message channel through it (tests/windows/main/frmBrowserTestAccess.h).
    friend struct frmBrowserTestAccess;

    QPointer<ViewDenriso> m_viewDenriso;
    QPointer<ViewBeacon> m_viewBeacon;
    QPointer<ViewClusIn> m_viewClusIn;
    QPointer<ViewQSOdata> m_viewQSOdata;
    QPointer<MAILcfg> m_mailcfg;
    QAction *m_awardProgressAction = nullptr; // opens the award progress table
    QPointer<AwardProgressWindow> m_awardProgress;
    QPointer<CountrySettingsWindow> m_countrySettings;
    QPointer<OnajimiURL> m_onajimiURL;
    QPointer<OnajimiURLSSB> m_onajimiURLSSB;
    std::array<QPointer<BoardMonitor>, 3> m_boardMonitors; // by BoardMonitor::Kind
    QPointer<RigSettingsDialog> m_rigDialog;

    QList<QPointer<QWidget>> m_otherWindows;

    QPointer<frmSubWindow> m_subWindow;
    QPointer<frmSubWindowin> m_subWindowIn;
    // Every sub-window made, so none outlives the main window even when its own deletion never ran.
    QList<QPointer<SubWindowFrame>> m_subWindowsMade;

    bool m_toldSettingsWriteFailed = false; // once per run
    bool m_unloaded = false; // shutdown done
    bool m_tearingDown = false; // the destructor runs: events of dying controls are not looked at
    QString m_loggerPath;

    // The transfer control, the posting panel's part, the bridge (frmBrowserBridge.cpp).
    Transfer *m_inet1 = nullptr;
    std::unique_ptr<PostingPart> m_posting;
    std::unique_ptr<SourcePages> m_pages;
    std::unique_ptr<MessageWindow> m_messageWindow;
    MessageHook *m_hook = nullptr;

    // Rig control's parts in the window (frmBrowserRig.cpp).
    RigStatusLabel *m_rigStatus = nullptr;
    QAction *m_rigSetup = nullptr;
    // The band maps (frmBrowserBandMap.cpp).
    BandMapPart *m_bandMaps = nullptr;

    // The alert center's parts in the window (frmBrowserAlertCenter.cpp).
    GridFilterPart *m_gridFilter = nullptr;
    QAbstractButton *m_alertCountPanel = nullptr;
    QPointer<AlertHistoryWindow> m_alertHistory;
    QPointer<WaitListEditor> m_waitListEditor;
    MainTray *m_tray = nullptr;
    DesktopNotifier *m_desktopNotifier = nullptr;
    std::unique_ptr<ClusterPart> m_cluster;
    std::unique_ptr<BackgroundWatchPart> m_backgroundWatch;
    QPointer<HistoryWindow> m_historyWindow;
};

} // namespace qolt
