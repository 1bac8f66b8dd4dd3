#pragma once
// BCRM: the board operator's chat room on an outside chat service. Shows the room in a browser
// pane, chimes when a new message arrives (the newest block of the room's log changed; the first
// page after opening only records it), and signs the user out of the room when the user closes
// the window (close box or "閉じる/退室") with the chat name the room's entry form holds.
// Closing by the program (at shutdown) does not sign out.
//
// The sign-out is posted before the window goes; the window waits for its answer at most
// kSignOutWaitMs, hidden, so that a slow service neither loses the post nor keeps the window.
//
// The status bar says what went wrong with the message log when it did not come as it should.
//
// Paths under the chat service's base address (which ends in "/"):
//   chat1.cgi?jx2bbb                   room page shown
//   chat_a.cgi?room=jx2bbb             message log (fetched on every finished page)
//   chat_a.cgi?room=jx2bbb&mode=form   entry form (the chat name)
//   chat_a.cgi                         sign-out (POST)

#include "windows/boards/BoardWindowServices.h"

#include <QMainWindow>

#include <memory>

class QAction;
class QWebEngineView;

namespace qolt {

class AppContext;
class Browser;
class PageNote;
class Transfer;

class BCRM : public QMainWindow
{
    Q_OBJECT
public:
    static constexpr int kSignOutWaitMs = 5000;

    BCRM(const BoardWindowServices &services, const QString &chatBase, QWidget *parent = nullptr);
    ~BCRM() override;

    Browser &browser() { return *m_browser; }
    Transfer &Inet1() { return *m_inet1; }
    const QString &newestBlock() const { return m_newestBlock; }
    bool chimeOn() const { return m_chime; }
    const QString &soundFile() const { return m_soundFile; }

    // The sign-out, as "閉じる/退室" and the close box do it.
    void SignOut();
    // True from the sign-out on: the window is going (it deletes itself once the sign-out is
    // answered), so the room opened again is a new window.
    bool signingOut() const { return m_signingOut; }

    QAction *outRoom = nullptr, *soundfget = nullptr, *soundtest = nullptr, *soundONOFF = nullptr;

protected:
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void buildMenus();
    void Form_Load();
    void Form_Unload();
    void DocumentComplete();
    void soundfget_Click();
    void soundONOFF_Click();

    BoardWindowServices m_services;
    AppContext &m_context;
    QString m_base;
    Browser *m_browser = nullptr;
    QWebEngineView *m_view = nullptr;
    Transfer *m_inet1 = nullptr;
    std::unique_ptr<PageNote> m_pageNote; // what went wrong with the last message log
    QString m_roomPage;
    QString m_newestBlock;
    QString m_soundFile;
    bool m_chime = false;
    bool m_unloaded = false;
    bool m_signingOut = false;
};

} // namespace qolt
