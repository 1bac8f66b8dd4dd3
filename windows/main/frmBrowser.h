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
//   frmBrowserGrid.cpp     the grid layouts per source and the data panel
//   frmBrowserPages.cpp    the source buttons and the browser's events (page dispatch goes there)
//   frmBrowserKeys.cpp     the window's event filter and the keys it takes before its controls
//   LoggerHandOffPart      the window's registration on the message channel, the logger bridge's
//                          menus, grid double click and scrolling
//   frmBrowserWindows.cpp  the parts that keep the windows the main window opens, what the alert
//                          outputs show in the window, what the sub-windows ask of it
//   DesktopPresence        the tray icon (MainTray) and the alerts' desktop notifications
//   MenuItems.h            every menu item as a name the compiler checks
//   frmBrowserCluster.cpp  the live cluster source (Source::Cluster, ClusterPart)
//   frmBrowserGridInput.cpp: the mouse on the grid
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

#include "core/PageDispatcher.h"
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

#include <QElapsedTimer>
#include <QMainWindow>
#include <QPointer>

#include <array>
#include <functional>
#include <memory>

class QAction;
class QActionGroup;
class QGroupBox;
class QLabel;
class QStatusBar;
class QTimer;
class QToolBar;
class QWebEngineView;
class QKeyEvent;

namespace qolt {

class AppContext;
struct Spot;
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
class PageFetch;
struct FetchResult;
class RigControl;
class RigPart;
class SoundMenus;
class WindowSettings;
class AlertCenter;
struct BoardItems;
namespace history {
class SpotHistory;
}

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

signals:
    // A finished page has been dispatched (or dropped, when its source changed while its second
    // fetch ran): once for every page the browser completed.
    void pageDispatched(const QString &url);
    // The window shows another source now (a toolbar button or the live cluster).
    void sourceSwitched(Source previousSource, Source source);

public:
    QTimer *timTimer() const { return m_timTimer; }
    QTimer *reLoadTimer() const { return m_reLoadTimer; }
    PageDispatcher &dispatcher() { return m_dispatcher; }
    // The live cluster source (toolbar button 7).
    ClusterPart &cluster() { return *m_cluster; }
    // The background watch of the sources not shown (BackgroundWatchPart.h).
    BackgroundWatchPart &backgroundWatch() { return *m_backgroundWatch; }
#ifdef QOLT_BENCH
    // The reload interval of the 60-second mode (measurement builds only).
    void setReloadInterval(int ms)
    {
        m_reloadIntervalMs = ms;
    }
#endif

    // The windows the main window opens and keeps: viewers, sub-windows, boards, alert windows,
    // the spot history window and the band maps.
    OpenWindows &windows()
    {
        return *m_windows;
    }
    BoardWindows &boards()
    {
        return *m_boards;
    }
    AlertWindows &alertWindows()
    {
        return *m_alertWindows;
    }
    SpotWindows &spotWindows()
    {
        return *m_spotWindows;
    }

    // SubWindowHost (frmBrowserWindows.cpp)
    void showSubWindowHelp() override;
    void resetMainCounts(bool jclusterTopToo) override;
    void takeBackFromSubWindow() override;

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
    // The logger hand-off: the window's registration on the message channel (MainHwnd), the grid's
    // double click, the logger's fields into the posting panel.
    LoggerHandOffPart &handOff()
    {
        return *m_handOff;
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
    // The rig: windows with spot grids tune it on a double click, before the logger hand-off.
    RigControl &rigControl()
    {
        return m_services.rig;
    }
    // The rig in the window: its status-bar label and settings dialog.
    RigPart &rig()
    {
        return *m_rig;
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
    // The spot history: null when [History] Record=0.
    history::SpotHistory *spotHistory() const
    {
        return m_services.history;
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

    // frmBrowserStartup.cpp
    void chooseSource();
    void Form_Unload();

    // frmBrowserMenus.cpp: the parts that act on menu items, and the items that open windows.
    void buildMenus();
    void connectMenuWindows();
    // `section`: the help page's part to open at ("" its top).
    void showHelp(const QString &section = {});

    // frmBrowserGrid.cpp
    void layOutGrid(Source source);
    void setGridSize(int heightTwips, int widthTwips, int frameWidthTwips);

    // frmBrowser.cpp: Inet1 and the posting panel's part.
    void buildPosting();
    // frmBrowserKeys.cpp: the keys the window takes before its controls; with act false only
    // tells whether it would.
    bool windowKey(QKeyEvent *event, bool act = true);
    void endAtOnce();

    // frmBrowserGridInput.cpp
    bool gridMouse(QObject *watched, QEvent *event);
    bool gridHeld() const;
    // Runs a page's refill of the grid now, or once the mouse has let go of the grid.
    void dispatchWhenGridFree(const QString &url, std::function<void()> dispatch);
    void releaseHeldDispatch();

    // frmBrowserPages.cpp
    void buildToolbar();
    void Toolbar1_ButtonClick(int button);
    void pressSourceButton(Source source);
    void connectBrowserEvents();
    void timTimer_Timer();
    void reLoadTimer_Timer();
    void DocumentComplete();
    // The rest of a page's dispatch, once its second fetch is in.
    void pageFetched(
        Source source, const QString &url, bool nonSpot, bool english, const FetchResult &fetched);
    void Inet1_StateChanged(int state);
    void connectPageMenus();

    // frmBrowserWindows.cpp: the parts that keep the windows the main window opens.
    void buildOpenWindows();
    void buildSpotWindows();
    void refreshWaitListIndicator();
    // frmBrowserCluster.cpp
    void buildCluster();
    void clusterChosen();


    ProgramServices &m_services;
    AppContext &m_context;
    Desktop &m_desktop;
    QStringList m_commandLine;

    SpotGrid m_grid;
    Browser *m_browser = nullptr;
    QWidget *m_client = nullptr;
    QToolBar *m_toolbar = nullptr;
    QActionGroup *m_sourceButtons = nullptr;
    QWebEngineView *m_webView = nullptr;
    PostingPanel *m_frame1 = nullptr;
    QGroupBox *m_frame2 = nullptr;
    SpotGridView *m_gridView = nullptr;
    QStatusBar *m_statusBar = nullptr;
    QList<QLabel *> m_panels;
    QTimer *m_timTimer = nullptr;
    QTimer *m_reLoadTimer = nullptr;
    PageDispatcher m_dispatcher;
    int m_reloadIntervalMs = 60000;
    std::unique_ptr<MainMenuBar> m_menuBar;
    std::unique_ptr<WindowSettings> m_settings;
    std::unique_ptr<SoundMenus> m_sound;
    // Tests shorten the reload interval through it (tests/windows/main/frmBrowserTestAccess.h).
    friend struct frmBrowserTestAccess;
    bool m_transferBusy = false;

    std::unique_ptr<OpenWindows> m_windows;
    std::unique_ptr<BoardWindows> m_boards;
    std::unique_ptr<AlertWindows> m_alertWindows;
    std::unique_ptr<SpotWindows> m_spotWindows;

    // The mouse on the grid (frmBrowserGridInput.cpp).
    bool m_gridButtonDown = false;
    QElapsedTimer m_gridClicked;
    QPoint m_rightCell; // row, column of the cell under the right button
    QTimer *m_gridHoldTimer = nullptr;
    std::function<void()> m_heldDispatch;
    QString m_heldDispatchUrl;

    bool m_loaded = false; // start-up done
    bool m_toldSettingsWriteFailed = false; // once per run
    bool m_unloaded = false; // shutdown done
    bool m_tearingDown = false; // the destructor runs: events of dying controls are not looked at
    bool m_freshSource = false; // a source button was just pressed
    Source m_previousSource = Source::None;
    QString m_loggerPath;

    // The transfer control, the posting panel's part, the logger hand-off, the rig.
    Transfer *m_inet1 = nullptr;
    PageFetch *m_pageFetch = nullptr; // the dispatcher's second fetch of a finished page
    std::unique_ptr<PostingPart> m_posting;
    std::unique_ptr<LoggerHandOffPart> m_handOff;
    std::unique_ptr<RigPart> m_rig;
    std::unique_ptr<DesktopPresence> m_desktopPresence;
    std::unique_ptr<ClusterPart> m_cluster;
    std::unique_ptr<BackgroundWatchPart> m_backgroundWatch;
};

} // namespace qolt
