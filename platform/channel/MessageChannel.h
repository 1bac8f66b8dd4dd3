#pragma once
// The desktop message channel: how QOLT's windows and the outside desktop programs (the logger, the
// award table, the notification tool) find each other and exchange window messages, carried on the
// D-Bus session bus.
//
// Protocol
// --------
// Window handle: a non-zero 32-bit number (0 means "no window"). A window of process P takes the
// first free handle (P << 8 | n), n = 1, 2, ...; the handle names everything below.
//
// Registration: a window owns the bus name "org.qolt.Window.H<handle>" (decimal handle) and serves
// two objects on its connection:
//   /org/qolt/Window/H<handle>       interface org.qolt.Window
//       CopyData(u sender, u dwData, u cbData, ay bytes) -> i answer
//           one WM_COPYDATA: the sender's window handle (wParam) and the copy-data record
//           (dwData, cbData, the bytes of lpData). The answer is the receiver's result. The
//           receiver takes min(cbData, size of bytes) bytes: never more than were sent.
//       Activate() -> b
//           bring the window to the front; the reply is the receiver's confirmation.
//       Keys(s keys) -> b
//           type keys into the window, in key notation: "%X" is Alt+X, "^X" Ctrl+X, "+X" Shift+X,
//           "{DOWN}", "{UP}", "{ENTER}", "{TAB}" ... name a key, any other character types itself.
//           The reply comes once the keys have been processed.
//   /org/qolt/Window/H<handle>/Info  interface org.qolt.WindowInfo
//       Describe() -> as [class name, title, owner program path]
//           answered by a helper thread of the owner, so a window whose thread hangs is still
//           found, as a hung window is on the desktop.
// The bus drops a name when its owner disconnects, so the window of a program that ended or
// crashed is never found. A window that closes releases its name itself.
//
// Finding: list the bus names with the prefix above and ask each one Describe(), all at once; the
// first match in order of handle wins. Class and title compare exactly; an empty one matches any.
// A window that does not describe itself within LookupTimeoutMs (its process is stopped) is
// passed over, so a lookup never holds the caller longer than that.
//
// Sending: every call is synchronous with a timeout (5 s unless set otherwise). While a send waits,
// the sender's own windows keep receiving messages (the logger answers a field read with a
// CopyData of its own to the sender's window before the read returns), but user input waits.
// A timeout, a receiver that vanished (answered at once by the bus) or any error gives the
// negative answer NoAnswer.
//
// Threading: use from the thread that owns the connection's windows (the user-interface thread).
//
// Windows inside Wine: with a relay attached (WineRelay.h), a window not found on the bus is
// looked for inside the Wine desktop as well. Such a window's handle is its Wine handle with
// WineWindowBit set (bus handles never have it), and every call to it goes through the relay with
// the same bounds. A copy-data message to it is sent in the name of the relay's hidden window;
// what that window receives meanwhile (a logger's field replies) is handed to the sender's own
// window on the bus before the send returns, as a reply sent directly would be.

#include "platform/channel/WindowHandle.h"
#include "platform/channel/WineRelay.h"

#include <QByteArray>
#include <QDBusConnection>
#include <QList>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace qolt {

class MessageChannel
{
public:
    static constexpr qint32 NoAnswer = -1;
    static constexpr int DefaultTimeoutMs = 5000;
    static constexpr int LookupTimeoutMs = 1000;
    static constexpr WindowHandle WineWindowBit = 0x80000000u;

    static bool isWineWindow(WindowHandle window) { return (window & WineWindowBit) != 0; }

    explicit MessageChannel(QDBusConnection bus = QDBusConnection::sessionBus());

    // Zero or less restores the default.
    void setTimeout(int milliseconds) { m_timeoutMs = milliseconds > 0 ? milliseconds : DefaultTimeoutMs; }
    int timeout() const { return m_timeoutMs; }

    // Reach windows inside Wine through this relay too (not owned; nullptr: the bus only). With
    // `wanted`, the relay is used (and started) only while it answers true.
    void setWineRelay(WineRelay *relay, std::function<bool()> wanted = {})
    {
        m_relay = relay;
        m_relayWanted = std::move(wanted);
    }
    // The relay in use now, nullptr when none.
    WineRelay *wineRelay() const
    {
        return m_relay && (!m_relayWanted || m_relayWanted()) ? m_relay : nullptr;
    }

    // The first window whose class and title match (empty = any), 0 when there is none.
    WindowHandle FindWindow(const QString &className, const QString &title) const;
    // The same, inside Wine only (0 without a relay or when the relay cannot be reached).
    WindowHandle FindWindowInWine(const QString &className, const QString &title) const;
    // The window's title, "" when it is gone.
    QString GetWindowText(WindowHandle window) const;
    // Full path of the program that owns the window, "" when it is gone.
    QString OwnerProgramPath(WindowHandle window) const;

    // Sends one WM_COPYDATA and waits for the answer (see the protocol above).
    qint32 SendCopyData(WindowHandle target, WindowHandle sender, quint32 dwData, const QByteArray &bytes,
        quint32 cbData) const;

    // Brings the window with this title (any class) to the front and waits until it confirms.
    // Returns its handle, or 0 when no such window confirmed in time. The window becomes the one
    // that SendKeys(keys) types into.
    WindowHandle ActivateWindow(const QString &title);
    // Types keys into a window and waits until they are processed; false when they were not.
    bool SendKeys(WindowHandle window, const QString &keys) const;
    // Types keys into the window activated last through this channel.
    bool SendKeys(const QString &keys) const { return SendKeys(m_activeWindow, keys); }

    // The last send, activation or key call got no answer in time (rather than a refusal or a
    // receiver that is gone).
    bool lastCallTimedOut() const { return m_lastTimedOut; }

private:
    struct Description {
        QString className, title, programPath;
    };
    bool describe(WindowHandle window, Description &out) const;
    // Describe() of every window at once, waiting at most LookupTimeoutMs for all of them; a
    // window without an answer by then gets an empty class name.
    QList<Description> describeAll(const std::vector<WindowHandle> &windows) const;
    // A call to a window: the caller waits in a local event loop (messages to its own windows are
    // handled meanwhile, user input waits) for at most the timeout, whatever the bus does.
    QDBusMessage callWindow(const QDBusMessage &call) const;
    // One relay request with the channel's timeout; nothing when the relay gave no answer (then
    // m_lastTimedOut tells whether it was in time).
    std::optional<QStringList> relayCall(const QString &line) const;
    qint32 sendCopyDataInWine(WindowHandle target, WindowHandle sender, quint32 dwData,
        const QByteArray &bytes, quint32 cbData) const;
    bool describeInWine(WindowHandle window, Description &out) const;

    QDBusConnection m_bus;
    int m_timeoutMs = DefaultTimeoutMs;
    WindowHandle m_activeWindow = 0;
    WineRelay *m_relay = nullptr;
    std::function<bool()> m_relayWanted;
    mutable bool m_lastTimedOut = false;
};

} // namespace qolt
