#pragma once
// frmBrowser: the program's main window and the owner of every other window. It holds the source
// toolbar, the embedded browser showing the current source page, the floating posting panel
// Frame1, the data panel Frame2 with the spot grid MSFlexGrid1, the status bar and the menus.
//
// Its code is split by job:
//   frmBrowser.cpp         building the controls, the resize layout, painting, drag-over, closing
//   frmBrowserStartup.cpp  start-up (Form_Load: settings into the shared state) and shutdown
//   frmBrowserMenus.cpp    the menu items that open windows, pages and dialogs
//   MainMenuBar            the menu bar: every menu and item with its name and caption
//   WindowSettings         the window's place, always on top, the data panel, what the menus
//                          show of the stored settings
//   SoundMenus             the sound items: arrival sound, sound files, test play
//   frmBrowserPages.cpp    the source pages' part (SourcePages: the source buttons, the browser's
//                          events, the page dispatch and the timers; MainGridLayout, MainGridMouse)
//   frmBrowserKeys.cpp     the window's event filter and the keys it takes before its controls
//   LoggerHandOffPart      the window's registration on the message channel, the logger bridge's
//                          menus, grid double click and scrolling
//   frmBrowserWindows.cpp  the parts that keep the windows the main window opens, what the alert
//                          outputs show in the window, what the sub-windows ask of it
//   DesktopPresence        the tray icon (MainTray) and the alerts' desktop notifications
//   MenuItems.h            every menu item as a name the compiler checks
//   frmBrowserCluster.cpp  the live cluster source (Source::Cluster, ClusterPart)
//   OpenWindows            the viewers, the sub-windows and every window the main window keeps
//   BoardWindows, AlertWindows, SpotWindows: the board windows, the alert windows, the spot
//                          history window and the band maps
//   RigPart                rig control: the rig in the status bar and the posting panel, the rig
//                          settings dialog
//   PostingPart            the posting panel at work: post, withdraw, clear, its boxes and keys
//   PostingPanel, SpotGridView, SpotGridModel: the panel and grid widgets
//
// Menu items and controls carry their control names as QObject object names ("sndon", "Frame2"),
// so tools and tests find them with findChild; the code reaches menu items through
// menu(MenuItem) (windows/main/MenuItems.h, MainMenuBar).
//
// The program's services (alerting, bridge, rig, spot stream, history...) come in through the
// constructor and outlive the window. Single user-interface thread.

#include "model/SpotGrid.h"
#include "settings/IniStore.h"
#include "windows/ProgramServices.h"
#include "windows/main/AlertWindows.h"
#include "windows/main/BoardWindows.h"
#include "windows/main/LoggerHandOffPart.h"
#include "windows/main/MainMenuBar.h"
#include "windows/main/MenuItems.h"
#include "windows/main/OpenWindows.h"
#include "windows/main/SpotWindows.h"
#include "windows/sub/SubWindowHost.h"

#include <QMainWindow>
#include <QPointer>

#include <array>
#include <memory>

class QAction;
class QGroupBox;
class QLabel;
class QStatusBar;
class QToolBar;
class QWebEngineView;
class QKeyEvent;

namespace qolt {

class AppContext;
class Browser;
class Transfer;
class Desktop;
class LoggerBridge;
class PostingPanel;
class SoundPlayer;
class MainAlertCycle;
class PostingPart;
class SpotGridView;
class ClusterPart;
class DesktopPresence;
class BackgroundWatchPart;
class RigControl;
class RigPart;
class SoundMenus;
class WindowSettings;
class AlertCenter;
namespace history {
class SpotHistory;
}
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
    QAction *menu(MenuItem item) const { return m_menuBar->item(item); }
    QLabel *statusPanel(int number) const; // 1 to 5
    QStatusBar *StatusBar1() const { return m_statusBar; }

    // The source pages: the source buttons, the page dispatch and the timers (SourcePages.h).
    SourcePages &pages() { return *m_pages; }
    // The live cluster source (toolbar button 7).
    ClusterPart &cluster() { return *m_cluster; }
    // The background watch of the sources not shown (BackgroundWatchPart.h).
    BackgroundWatchPart &backgroundWatch() { return *m_backgroundWatch; }

    // The windows the main window opens and keeps: viewers, sub-windows, boards, alert windows,
    // the spot history window and the band maps.
    OpenWindows &windows() { return *m_windows; }
    BoardWindows &boards() { return *m_boards; }
    AlertWindows &alertWindows() { return *m_alertWindows; }
    SpotWindows &spotWindows() { return *m_spotWindows; }

    // SubWindowHost (frmBrowserWindows.cpp)
    void showSubWindowHelp() override;
    void resetMainCounts(bool jclusterTopToo) override;
    void takeBackFromSubWindow() override;

    // The version text of the VERDSP menu ("QOLT Ver 0.01" ...).
    static QString versionText(int major, int minor, int revision);

    // The transfer control Inet1 (posts, withdrawals and the second fetch of every page).
    Transfer &Inet1() { return *m_inet1; }
    // The posting panel at work (PostingPart.h), and its flags.
    PostingPart &posting() { return *m_posting; }
    bool postSent() const;
    void clearPostSent();
    int insertFlag() const;
    // The logger hand-off: the window's registration on the message channel (MainHwnd), the grid's
    // double click, the logger's fields into the posting panel.
    LoggerHandOffPart &handOff() { return *m_handOff; }
    LoggerBridge &loggerBridge() { return m_services.bridge; }
    SoundPlayer &soundPlayer() { return m_services.soundPlayer; }
    // The alert center: the alert history, repeats held back, the grid filter's alerts.
    AlertCenter &alertCenter() { return m_services.alertCenter; }
    // The rig: windows with spot grids tune it on a double click, before the logger hand-off.
    RigControl &rigControl() { return m_services.rig; }
    // The rig in the window: its status-bar label and settings dialog.
    RigPart &rig() { return *m_rig; }

    // Every source's new spots, as values: what the band map, the spot history and the country
    // lookup listen to (the wait-list scan keeps reading the grids).
    SpotStream &spotStream() { return m_services.spots; }
    // The spot history: null when [History] Record=0.
    history::SpotHistory *spotHistory() const { return m_services.history; }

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

    // frmBrowserStartup.cpp
    void chooseSource();
    void Form_Unload();

    // frmBrowserMenus.cpp: the parts that act on menu items, and the items that open windows.
    void buildMenus();
    void connectMenuWindows();
    // `section`: the help page's part to open at ("" its top).
    void showHelp(const QString &section = {});

    // frmBrowser.cpp: Inet1 and the posting panel's part.
    void buildPosting();
    // frmBrowserKeys.cpp: the keys the window takes before its controls; with act false only
    // tells whether it would.
    bool windowKey(QKeyEvent *event, bool act = true);
    void endAtOnce();

    // frmBrowserPages.cpp
    void buildPages();

    // frmBrowserWindows.cpp: the parts that keep the windows the main window opens.
    void buildOpenWindows();
    void buildSpotWindows();
    void refreshWaitListIndicator();
    // frmBrowserCluster.cpp
    void buildCluster();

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
    std::unique_ptr<MainMenuBar> m_menuBar;
    std::unique_ptr<WindowSettings> m_settings;
    std::unique_ptr<SoundMenus> m_sound;
    // Tests reach the message channel through it (tests/windows/main/frmBrowserTestAccess.h).
    friend struct frmBrowserTestAccess;

    std::unique_ptr<OpenWindows> m_windows;
    std::unique_ptr<BoardWindows> m_boards;
    std::unique_ptr<AlertWindows> m_alertWindows;
    std::unique_ptr<SpotWindows> m_spotWindows;

    bool m_toldSettingsWriteFailed = false; // once per run
    bool m_unloaded = false; // shutdown done
    bool m_tearingDown = false; // the destructor runs: events of dying controls are not looked at
    QString m_loggerPath;

    // The transfer control, the posting panel's part, the logger hand-off, the rig.
    Transfer *m_inet1 = nullptr;
    std::unique_ptr<PostingPart> m_posting;
    std::unique_ptr<SourcePages> m_pages;
    std::unique_ptr<LoggerHandOffPart> m_handOff;
    std::unique_ptr<RigPart> m_rig;
    std::unique_ptr<DesktopPresence> m_desktopPresence;
    std::unique_ptr<ClusterPart> m_cluster;
    std::unique_ptr<BackgroundWatchPart> m_backgroundWatch;
};

} // namespace qolt
