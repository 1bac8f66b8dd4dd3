#pragma once
// OnajimiURL: the QRV board window. It shows the operator's QRV board in its browser pane, cuts the
// newest posts into a ten-row grid (source key "BBB"), hands new rows to the alert cycle, reloads
// the board on its own timer and carries the send panel for the user's own announcements. The
// grid's CODE cells carry the operator's log marks; a double click tunes the rig, then hands the
// post to the logger.
//
// Fetching: the browser's first finished page fetches the board once; from the reload timer's
// first tick on only the timer fetches. After a post (1 s) or a delete (1.5 s) the board is fetched
// at that pace until a new newest post shows or ten ticks have passed, then the chosen interval
// (30, 45 or 60 s) applies again. A new newest post reloads the browser pane and plays the board's
// sound. A board page that did not come as it should (an error status, no whole answer, a page
// larger than is read, a page without a post) is said in the status bar until a good one comes.
//
// OnajimiURLSSB is the same window on the operator's SSB board (source key "BBBSSB", watch switch
// KS): its own settings keys, the SSB board's post and delete forms, a 64-character limit, up to
// eleven fast fetches after a post, and no CW board buttons.
//
// The window's code is split by job:
//   OnajimiURL.cpp      building, load and unload, fetching, timers, grid, menus, browser events
//   OnajimiURLSend.cpp  the send panel: post, delete, CW board, keys, typing rules, colours
//
// Menu actions are members and carry their control names as object names. The main window creates
// the window, navigates it to the board and shows it; it closes it at shutdown. Single
// user-interface thread; fetches block the window (bounded by the transfer's timeout).

#include "model/SpotGrid.h"
#include "parsers/qrvboard/QrvBoard.h"
#include "windows/boards/BCRM.h"
#include "windows/boards/BoardWindowServices.h"
#include "windows/boards/ReloadClock.h"

#include <QMainWindow>
#include <QPointer>

#include <array>
#include <functional>
#include <memory>
#include <optional>

class QAction;
class QGroupBox;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QTimer;
class QWebEngineView;

namespace qolt {

class AlertHandoff;
class AppContext;
class Browser;
class Desktop;
class LoggerBridge;
class PageNote;
class QrvSendPanel;
class GridFilterPart;
class SpotGridView;
class Transfer;

class OnajimiURL : public QMainWindow
{
    Q_OBJECT
public:
    enum class Board { Qrv, Ssb };

    explicit OnajimiURL(const BoardWindowServices &services, QWidget *parent = nullptr)
        : OnajimiURL(Board::Qrv, services, parent)
    {
    }
    ~OnajimiURL() override;

    // Shows a page in the browser pane (the main window points it at the board).
    void Navigate(const QString &url);
    // The message hook's refresh request: the board is fetched again and the pane reloaded.
    void RefreshRequested();
    // The transfer target changed: the import button follows it (disabled for the award table).
    void SetTransferTarget(bool toAwardTable);
    // The alert settings window closed in wait-list mode: panel 4 follows ListCheck and KQ.
    void RefreshWaitListIndicator();

    // Chooses a reload interval as the interval menu does (any length: shorter ones in tests).
    void setReloadInterval(int ms) { chooseInterval(ms); }

    // Controls and state, for the main window and tests.
    Browser &browser() { return *m_browser; }
    SpotGrid &grid() { return m_grid; }
    QrvBoard &board() { return m_board; }
    QrvSendPanel *Frame1() const { return m_frame1; }
    QGroupBox *Frame2() const { return m_frame2; }
    SpotGridView *MSFlexGrid1() const { return m_gridView; }
    // The grid's band/mode filter and pause ("設定" > "絞り込み・一時停止").
    GridFilterPart &gridFilter() const { return *m_gridFilter; }
    QLabel *statusPanel(int number) const { return m_panels[number - 1]; } // 1 to 4
    QTimer *Timer1() const { return m_timer1; }
    QTimer *Timer2() const { return m_clock->timer2(); }
    Transfer &Inet1() { return *m_inet1; }
    Transfer &Inet3() { return *m_inet3; }
    int fastReloadCounter() const { return m_fastCounter; }
    int reloadInterval() const { return m_clock->interval(); }
    int countdown() const { return m_clock->countdown(); }
    int colourIndex() const { return m_colourIndex; }
    const QString &deleteKey() const { return m_deleteKey; }
    const QString &soundFile() const { return m_soundFile; }

    // Menu items.
    QAction *end = nullptr, *s30 = nullptr, *s45 = nullptr, *s60 = nullptr, *Osound = nullptr,
            *sTestply = nullptr, *toHL = nullptr, *TESTH = nullptr, *BBBhp = nullptr, *bcrmv = nullptr;
    std::array<QAction *, 7> SendCLR {};

    // Process-wide values the window chose: the chat service of the chat room (1 or 2).
    int chatService() const { return m_chatService; }
    // The chat room while it is open from bcrmv.
    BCRM *chatRoom() const { return m_chatRoom; }

protected:
    OnajimiURL(Board board, const BoardWindowServices &services, QWidget *parent);

    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // OnajimiURL.cpp
    void buildControls();
    void buildMenus();
    void Form_Load();
    void Form_Unload();
    void placeWindow();
    void LayoutBoardGrid();
    void FetchBoard();
    void Timer1_Timer();
    void chooseInterval(int ms);
    void StatusBar1_PanelClick(int panel);
    void DocumentComplete();
    void NavigateError(int statusCode);
    void Inet1_StateChanged(int state);
    void toHL_Click();
    void Osound_Click();
    void bcrmv_Click();
    void MSFlexGrid1_DblClick(int row);
    void Form_Resize();

    // OnajimiURLSend.cpp
    void buildSendPanel();
    void Command1_Click();
    void Command2_Click();
    void Command3_Click();
    void Command4_Click();
    void Command5_Click();
    void Command6_Click();
    void TESTH_Click();
    void SendCLR_Click(int index);
    void Text6_LostFocus();
    void clearFields();
    void showBusy(Transfer &transfer);
    bool windowKey(QKeyEvent *event, bool act);
    bool boxKey(QLineEdit *box, QKeyEvent *event);

    QString boardUrl() const;
    // The settings key of this board: the QRV board's name, or the SSB board's.
    QString key(const char *qrv, const char *ssb) const { return QLatin1String(m_ssb ? ssb : qrv); }
    void postToSsbBoard(const QString &message, const QString &name);
    // A post went out: fast reloads start and the send panel is made ready for the next one.
    void afterPostSent();

    const bool m_ssb;
    BoardWindowServices m_services;
    AppContext &m_context;
    SpotGrid m_grid;
    QrvBoard m_board;

    QWidget *m_client = nullptr;
    Browser *m_browser = nullptr;
    QWebEngineView *m_view = nullptr;
    QGroupBox *m_frame2 = nullptr;
    SpotGridView *m_gridView = nullptr;
    GridFilterPart *m_gridFilter = nullptr;
    QrvSendPanel *m_frame1 = nullptr;
    std::array<QLabel *, 4> m_panels {};
    QTimer *m_timer1 = nullptr;
    ReloadClock *m_clock = nullptr;
    Transfer *m_inet1 = nullptr;
    Transfer *m_inet3 = nullptr;
    std::unique_ptr<PageNote> m_pageNote; // what went wrong with the last board page

    bool m_timerDriven = false;
    QString m_soundFile;
    int m_fastCounter = 0;
    int m_chatService = 2;
    QPointer<BCRM> m_chatRoom;

    // Send panel.
    QString m_deleteKey;
    int m_insertFlag = 0; // 0 overwrite, 1 insert
    bool m_panelShown = false;
    int m_colourIndex = 0;
    bool m_postedQrv = false;
    bool m_postOut = false; // a post went out on Inet1 and its answer has not come
    static constexpr int kPostNoteMs = 30000;
    bool m_postedCw = false;

    bool m_unloaded = false;
};

// The SSB board window.
class OnajimiURLSSB : public OnajimiURL
{
    Q_OBJECT
public:
    explicit OnajimiURLSSB(const BoardWindowServices &services, QWidget *parent = nullptr)
        : OnajimiURL(Board::Ssb, services, parent)
    {
    }
};

} // namespace qolt
