#pragma once
// The board monitors: small windows that each watch one more page of the board operator, show it
// in a browser pane, reload it on a timer and play the window's sound when the newest entry
// changed. No grid, no wait-list scan.
//
//   OnajimiURLBBB2  NEW board        EUC-JP page, change key: the date after "投稿日"
//   OnajimiURLSSB2  real-time board  change key: the first delete checkbox; the timer fetches the
//                                    page itself and reloads the pane only on a change
//   OnajimiURLBBB3  AJAnet board     change key: the first delete checkbox; a send panel posts a
//                                    message to the board
//
// NEW and AJAnet boards: every timer tick reloads the pane, and every finished page is checked.
// The first check after opening only records the key (the timer has not ticked yet). After a post
// the AJAnet monitor reloads every second until the key changes, at most eleven times.
//
// A server that is not reached is tried again at once, at most kMaxRetries times in a row; then
// the window says so in its status bar and waits for the next tick of its timer.
//
// The status bar says what went wrong with the watched page (an error status, no whole answer, a
// page larger than is read, a page without the key, or a pane whose last load had not ended by the
// next tick) until a good page comes.
//
// Single user-interface thread; page fetches block the window (bounded by the transfer's timeout).

#include "windows/boards/BoardWindowServices.h"
#include "windows/boards/ReloadClock.h"

#include <QMainWindow>

#include <array>
#include <memory>

class QAction;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;
class QWebEngineView;

namespace qolt {

class AppContext;
class Browser;
class FloatingPanel;
class PageNote;
class Transfer;

class BoardMonitor : public QMainWindow
{
    Q_OBJECT
public:
    enum class Kind { NewBoard, RealtimeBoard, AjanetBoard };

    // Immediate retries after a server that was not reached, before the window gives up until
    // its next timer tick.
    static constexpr int kMaxRetries = 3;

    BoardMonitor(Kind kind, const BoardWindowServices &services, QWidget *parent = nullptr);
    ~BoardMonitor() override;

    void Navigate(const QString &url);
    // Chooses a reload interval as the interval menu does (any length: shorter ones in tests).
    void setReloadInterval(int ms) { chooseInterval(ms); }

    Kind kind() const { return m_kind; }
    QString watchedUrl() const;
    Browser &browser() { return *m_browser; }
    Transfer &Inet1() { return *m_inet1; }
    QTimer *Timer1() const { return m_timer1; }
    QLabel *statusPanel(int number) const { return m_panels[number - 1]; } // 1 to 3
    const QString &changeKey() const { return m_previousKey; }
    const QString &soundFile() const { return m_soundFile; }
    int reloadCounter() const { return m_counter; }
    int retries() const { return m_retries; }

    // Menu items.
    QAction *end = nullptr, *s30 = nullptr, *s45 = nullptr, *s60 = nullptr, *Osound = nullptr,
            *sTestply = nullptr, *toHL = nullptr, *TESTH = nullptr;
    // The AJAnet monitor's send panel (null in the other two).
    FloatingPanel *Frame1 = nullptr;
    QLineEdit *Text4 = nullptr, *Text5 = nullptr, *Text6 = nullptr;
    QPushButton *Command1 = nullptr, *Command2 = nullptr, *Command3 = nullptr;

    // Said in status panel 2 when the server stays out of reach.
    static const QString NoAnswer;

protected:
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildControls();
    void buildMenus();
    void buildSendPanel();
    void Form_Load();
    void Form_Unload();
    void Check();
    void Timer1_Timer();
    void chooseInterval(int ms);
    void StatusBar1_PanelClick(int panel);
    void DocumentComplete();
    void NavigateError(int statusCode);
    void Inet1_StateChanged(int state);
    void Osound_Click();
    void Command1_Click();
    QString positionSection() const;
    QString soundKey() const;

    const Kind m_kind;
    BoardWindowServices m_services;
    AppContext &m_context;

    Browser *m_browser = nullptr;
    QWebEngineView *m_view = nullptr;
    std::array<QLabel *, 3> m_panels {};
    QTimer *m_timer1 = nullptr;
    ReloadClock *m_clock = nullptr;
    Transfer *m_inet1 = nullptr;
    std::unique_ptr<PageNote> m_pageNote; // what went wrong with the last page

    QString m_pageText;
    QString m_previousKey;
    bool m_timerDriven = false;
    int m_counter = 0;
    int m_retries = 0;
    int m_insertFlag = 0;
    QString m_soundFile;
    bool m_unloaded = false;
};

} // namespace qolt
