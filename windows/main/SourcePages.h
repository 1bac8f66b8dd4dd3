#pragma once
// The main window's source pages: the source buttons on Toolbar1, the browser's events, the page
// dispatch and the two timers.
//
// A source button clears the grid, lays it out for the source and asks the browser for the
// source's page. Once the browser has finished a page, the page is fetched again as text through
// a second fetch and handed to the source's parser (PageDispatcher holds that logic without
// widgets); the part shows or hides the panels the page kind asks for. timTimer waits for the
// browser to go idle and then starts reLoadTimer, the 60-second reload of the boards.
//
// The window owns the part and its widgets; the part asks the window for the rest through the
// callbacks of Window. Single user-interface thread.

#include "core/PageDispatcher.h"
#include "model/SourceKeys.h"
#include "windows/main/MainGridLayout.h"
#include "windows/main/MenuItems.h"

#include <QObject>

#include <functional>

class QAction;
class QActionGroup;
class QGroupBox;
class QLabel;
class QStatusBar;
class QTimer;
class QToolBar;
class QWidget;

namespace qolt {

class AppContext;
class Browser;
class MainGridMouse;
class PageFetch;
class PostingPanel;
class PostingPart;
class SpotGrid;
class SpotGridView;
class Transfer;
struct FetchResult;
struct ProgramServices;

class SourcePages : public QObject
{
    Q_OBJECT
public:
    struct Widgets {
        QWidget *mainWindow = nullptr; // its title follows the page's
        QToolBar *toolbar = nullptr; // Toolbar1: the source buttons go onto it
        Browser *browser = nullptr;
        Transfer *inet1 = nullptr;
        PostingPanel *frame1 = nullptr;
        QGroupBox *frame2 = nullptr;
        SpotGridView *gridView = nullptr;
        QStatusBar *statusBar = nullptr;
        QLabel *addressPanel = nullptr; // status-bar panel 1: the browser's status and the address
        QLabel *waitListPanel = nullptr; // status-bar panel 5: the wait list watches the source shown
    };
    // What the pages ask of the rest of the window.
    struct Window {
        std::function<QAction *(MenuItem)> menu;
        // Lays the window's controls out again.
        std::function<void()> relayout;
        // A source button was pressed: the live cluster and the viewer of the cluster's spots
        // step aside.
        std::function<void()> leaveSource;
        // The live cluster's console and grid take the page's and the grid's places.
        std::function<void()> showCluster;
        // The DXSCAPE page was changed while the domestic-and-DX sub-window shows it.
        std::function<void()> dxscapeChanged;
    };

    SourcePages(ProgramServices &services, SpotGrid &grid, PostingPart &posting, const Widgets &widgets,
        Window window, QObject *parent = nullptr);
    ~SourcePages() override;

    // The source buttons 1 to 6 (the live cluster adds its own).
    QActionGroup *sourceButtons() const { return m_sourceButtons; }
    QTimer *timTimer() const { return m_timTimer; }
    QTimer *reLoadTimer() const { return m_reLoadTimer; }
    PageDispatcher &dispatcher() { return m_dispatcher; }
    MainGridMouse &gridMouse() { return *m_gridMouse; }
    MainGridLayout &gridLayout() { return m_gridLayout; }
    // A page has been asked for: at start-up or by a source button.
    bool loaded() const { return m_loaded; }

    // Shows `source`'s button pressed, every other one released.
    void pressSourceButton(Source source);
    // Start-up: asks the browser for the page of the source chosen and waits for it to go idle.
    void loadFirstPage();
    // The live cluster was chosen: the page machinery of the other sources stops, their page
    // stays loaded behind the console.
    void chooseCluster();
    // The 60-second reload of the boards starts, at its interval.
    void startReload();
    void stopTimers();
    // A post whose answer never came no longer holds up the reload.
    void forgetTransfer();
    // The window goes: the second fetch under way ends without its callback.
    void cancelFetch();

signals:
    // A finished page has been dispatched (or dropped, when its source changed while its second
    // fetch ran): once for every page the browser completed.
    void pageDispatched(const QString &url);
    // The window shows another source now (a toolbar button or the live cluster).
    void sourceSwitched(Source previousSource, Source source);

private:
    void buildToolbar();
    void Toolbar1_ButtonClick(int button);
    void connectBrowserEvents();
    void timTimer_Timer();
    void reLoadTimer_Timer();
    void DocumentComplete();
    // The rest of a page's dispatch, once its second fetch is in.
    void pageFetched(
        Source source, const QString &url, bool nonSpot, bool english, const FetchResult &fetched);
    void Inet1_StateChanged(int state);
    void connectPageMenus();
    QAction *menu(MenuItem item) const { return m_window.menu(item); }

    ProgramServices &m_services;
    AppContext &m_context;
    SpotGrid &m_grid;
    PostingPart &m_posting;
    Widgets m_w;
    Window m_window;
    MainGridLayout m_gridLayout;
    MainGridMouse *m_gridMouse = nullptr;
    QActionGroup *m_sourceButtons = nullptr;
    QTimer *m_timTimer = nullptr;
    QTimer *m_reLoadTimer = nullptr;
    PageFetch *m_pageFetch = nullptr; // the dispatcher's second fetch of a finished page
    PageDispatcher m_dispatcher;
    int m_reloadIntervalMs = 60000;
    // Tests shorten the reload interval through it (tests/windows/main/frmBrowserTestAccess.h).
    friend struct frmBrowserTestAccess;
    bool m_transferBusy = false;
    bool m_loaded = false;
    Source m_previousSource = Source::None;

#ifdef QOLT_BENCH
public:
    // The reload interval of the 60-second mode (measurement builds only).
    void setReloadInterval(int ms)
    {
        m_reloadIntervalMs = ms;
    }
#endif
};

} // namespace qolt
