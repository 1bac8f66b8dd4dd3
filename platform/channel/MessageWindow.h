#pragma once
// A window's registration on the desktop message channel (protocol in MessageChannel.h): the
// window that owns one is found by its class name, title and owner program, and receives
// copy-data messages, activation requests and keystrokes.
//
// The registration lives exactly as long as this object (and never beyond its process). Messages
// are handled on the thread that created the object; the class name, title and program path are
// also answered from a small helper thread of their own, so the window is found even while that
// thread is busy or hung.

#include "platform/channel/CopyDataRecord.h"
#include "platform/channel/WindowHandle.h"

#include <QDBusConnection>
#include <QObject>
#include <QString>
#include <QThread>

#include <functional>
#include <memory>

namespace qolt {

class WindowEndpoint;
class WindowInfo;

class MessageWindow : public QObject
{
    Q_OBJECT
public:
    // Answers one copy-data message; runs on the window's thread, may itself send messages.
    using CopyDataHandler = std::function<qint32(const CopyDataRecord &)>;

    MessageWindow(const QString &className, const QString &title, const QString &programPath,
        QDBusConnection bus = QDBusConnection::sessionBus(), QObject *parent = nullptr);
    ~MessageWindow() override;

    // 0 when the window could not be registered (no bus).
    WindowHandle handle() const { return m_handle; }
    QString className() const;
    QString title() const;
    void setTitle(const QString &title);
    QString programPath() const;

    // Without a handler every copy-data message is answered 0.
    void setCopyDataHandler(CopyDataHandler handler) { m_handler = std::move(handler); }

signals:
    // Asked to come to the front; the request is confirmed once the slots have run.
    void activated();
    // Keys typed into the window (notation in MessageChannel.h); confirmed once the slots have run.
    void keysReceived(const QString &keys);

private:
    friend class WindowEndpoint;
    qint32 receiveCopyData(const CopyDataRecord &record);

    QDBusConnection m_bus;
    WindowHandle m_handle = 0;
    CopyDataHandler m_handler;
    std::unique_ptr<WindowEndpoint> m_endpoint;
    std::unique_ptr<WindowInfo> m_info;
    QThread m_infoThread;
};

} // namespace qolt
