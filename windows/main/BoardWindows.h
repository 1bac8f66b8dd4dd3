#pragma once
// The board windows the main window opens from the 情報サイト menu: the QRV board window
// (jx2bbb), the SSB board window (jx2bbbSSB) and the three board monitors (jx2bbbNK,
// jx2bbbSSB2, jx2bbbAJAnet); one window of each at a time, a second click brings it forward. Also
// what those windows use of the program: the alert cycle, the sound player, the logger's import
// (with the posting panel's texts it leaves), the page viewer.
//
// User-interface thread only.

#include "windows/boards/BoardMonitor.h"
#include "windows/boards/BoardWindowServices.h"
#include "windows/boards/OnajimiURL.h"
#include "windows/main/MenuItems.h"

#include <QObject>
#include <QPointer>

#include <array>
#include <functional>

class QAction;

namespace qolt {

class MessageHook;
class PostingPanel;
struct ProgramServices;

class BoardWindows : public QObject
{
    Q_OBJECT
public:
    // `menu` gives the main window's menu items (the SSB board and monitor items are connected
    // here, AjapaLink chooses the boards' transfer target); `openPage` shows a page in the page
    // viewer; `adopt` hands a new window to the main window, which closes it at shutdown.
    BoardWindows(ProgramServices &services, MessageHook &hook, PostingPanel &postingPanel,
        const std::function<QAction *(MenuItem)> &menu, std::function<void(const QString &url)> openPage,
        std::function<void(QWidget *)> adopt);
    ~BoardWindows() override;

    // The QRV board window (jx2bbb), the SSB board window (jx2bbbSSB), a monitor.
    void openQrvBoard();
    void openSsbBoard();
    void openMonitor(BoardMonitor::Kind kind, const QString &caption);
    // The board windows' wait-list indicators follow the alert settings.
    void refreshWaitListIndicators();

    // The windows while they are open, null otherwise.
    OnajimiURL *onajimiURL() const { return m_onajimiURL; }
    OnajimiURLSSB *onajimiURLSSB() const { return m_onajimiURLSSB; }
    BoardMonitor *boardMonitor(BoardMonitor::Kind kind) const { return m_monitors[static_cast<int>(kind)]; }

private:
    BoardWindowServices windowServices();

    ProgramServices &m_services;
    MessageHook &m_hook;
    PostingPanel &m_postingPanel;
    QAction *m_transferTarget; // AjapaLink
    std::function<void(const QString &)> m_openPage;
    std::function<void(QWidget *)> m_adopt;

    QPointer<OnajimiURL> m_onajimiURL;
    QPointer<OnajimiURLSSB> m_onajimiURLSSB;
    std::array<QPointer<BoardMonitor>, 3> m_monitors; // by BoardMonitor::Kind
};

} // namespace qolt
