#pragma once
// frmBrowser: the program's main window and the owner of every other window. It holds the source
// toolbar, the embedded browser showing the current source page, the floating posting panel
// Frame1, the data panel Frame2 with the spot grid MSFlexGrid1, the status bar and the menus.
//
// Its code is split by job:
//   frmBrowser.cpp         building the controls, the resize layout, painting, drag-over, closing
//   frmBrowserStartup.cpp  start-up (Form_Load: settings into the shared state) and shutdown
//   frmBrowserMenus.cpp    the menu bar and the menus that open windows, pages and dialogs
//   frmBrowserGrid.cpp     the grid layouts per source and the data panel
//   frmBrowserPages.cpp    the source buttons and the browser's events (page dispatch goes there)
//   PostingPanel, SpotGridView: the panel and grid widgets
//
// Menu items and controls carry their control names as QObject object names ("sndon", "Frame2"),
// so tools and tests find them with findChild.
//
// Services come in through the constructor: the process-wide context and the desktop dialogs.
// Single user-interface thread.

#include "model/SpotGrid.h"
#include "windows/main/PageDispatcher.h"
#include "windows/misc/ViewBeacon.h"
#include "windows/misc/ViewClusIn.h"
#include "windows/misc/ViewDenriso.h"
#include "windows/misc/ViewQSOdata.h"

#include <QMainWindow>
#include <QPointer>

class QAction;
class QActionGroup;
class QGroupBox;
class QLabel;
class QMenu;
class QStatusBar;
class QTimer;
class QToolBar;
class QWebEngineView;

namespace qolt {

class AppContext;
class AlertHandoff;
class Browser;
class Transfer;
class Desktop;
class PostingPanel;
class SpotGridView;

class frmBrowser : public QMainWindow
{
    Q_OBJECT
public:
    // `commandLine`: the program's arguments after the executable, without "--home DIR".
    frmBrowser(AppContext &context, Desktop &desktop, const QStringList &commandLine, QWidget *parent = nullptr);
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
    QAction *menu(const QString &name) const;
    QLabel *statusPanel(int number) const; // 1 to 5
    QTimer *timTimer() const { return m_timTimer; }
    QTimer *reLoadTimer() const { return m_reLoadTimer; }
    PageDispatcher &dispatcher() { return m_dispatcher; }
    // Where changed pages hand their alert cycle; pages are parsed without alerts while unset.
    void setAlertHandoff(AlertHandoff *alerts) { m_alerts = alerts; }
    // The reload interval of the 60-second mode (shorter in tests).
    void setReloadInterval(int ms) { m_reloadIntervalMs = ms; }
    // The transfer control Inet1.
    Transfer &Inet1() { return *m_inet1; }

    // Viewer windows that exist now (null when never opened or closed since).
    ViewDenriso *viewDenriso() const { return m_viewDenriso; }
    ViewBeacon *viewBeacon() const { return m_viewBeacon; }
    ViewClusIn *viewClusIn() const { return m_viewClusIn; }
    ViewQSOdata *viewQSOdata() const { return m_viewQSOdata; }

    // Another window owned by the main window (sub-windows, boards, settings): closed at shutdown.
    void adoptWindow(QWidget *window) { m_otherWindows << window; }

    // The version text of the VERDSP menu ("QOLT Ver 0.01" ...).
    static QString versionText(int major, int minor, int revision);

    // Window position and size in twips.
    int topTwips() const;
    int leftTwips() const;
    int widthTwips() const;
    int heightTwips() const;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;

private:
    // frmBrowser.cpp
    void buildControls();
    void Form_Resize();
    void setTopmost(bool on);

    // frmBrowserStartup.cpp
    void readAlertSettings();
    void readPanelSettings();
    void readSiteAddresses();
    void readBoardAddresses();
    void fillPostingLists();
    void readLoggerAndCall();
    void readReloadAndSound();
    void placeWindow();
    void placePostingPanel();
    void readSoundFiles();
    void readTopmost();
    void chooseSource();
    void Form_Unload();

    // frmBrowserMenus.cpp
    void buildMenus();
    QAction *addItem(QMenu *menu, const char *name, const QString &caption);
    QMenu *addSubmenu(QMenu *menu, const char *name, const QString &caption);
    void openViewer(const QString &url, const QString &caption);
    void setSound(int item);
    void showHelp();
    void alwsfrnt_Click();
    void minwait_Click();
    void beepoff_Click();
    void sndon_Click();
    void hlwind_Click();

    // frmBrowserGrid.cpp
    void layOutGrid(const QString &sourceNumber);
    void setGridSize(int heightTwips, int widthTwips, int frameWidthTwips);

    // frmBrowserPages.cpp
    void buildToolbar();
    void Toolbar1_ButtonClick(int button);
    void pressSourceButton(const QString &sourceNumber);
    QString startAddress(const QString &sourceNumber) const;
    void connectBrowserEvents();
    void timTimer_Timer();
    void reLoadTimer_Timer();
    void DocumentComplete();
    void Inet1_StateChanged(int state);
    void connectPageMenus();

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
    AlertHandoff *m_alerts = nullptr;
    NoAlerts m_silentAlerts;
    int m_reloadIntervalMs = 60000;
    bool m_transferBusy = false;

    QPointer<ViewDenriso> m_viewDenriso;
    QPointer<ViewBeacon> m_viewBeacon;
    QPointer<ViewClusIn> m_viewClusIn;
    QPointer<ViewQSOdata> m_viewQSOdata;

    QList<QPointer<QWidget>> m_otherWindows;

    bool m_loaded = false;      // start-up done
    bool m_unloaded = false;    // shutdown done
    bool m_freshSource = false; // a source button was just pressed
    QString m_previousSource;
    QString m_loggerPath;

    Transfer *m_inet1 = nullptr;
    bool m_postSent = false;
};

} // namespace qolt
