/*
 * Registers a window on the bus under the first free handle of this process and serves two objects
 * for it: the endpoint, which stays on the creating thread, and the info object, which is moved to
 * its own thread so Describe is answered even while the window's thread is busy. Each candidate
 * handle is registered completely or not at all. The destructor releases the name and both
 * objects, then stops the helper thread.
 */
#include "platform/channel/MessageWindow.h"

#include "platform/channel/WindowEndpoint.h"
#include "platform/channel/WindowInfo.h"

#include <QCoreApplication>

namespace qolt {

MessageWindow::MessageWindow(const QString &className, const QString &title, const QString &programPath,
    QDBusConnection bus, QObject *parent)
    : QObject(parent)
    , m_bus(std::move(bus))
    , m_endpoint(std::make_unique<WindowEndpoint>(*this))
    , m_info(std::make_unique<WindowInfo>(className, title, programPath))
{
    // Moved and started before registration, so a Describe that arrives right after
    // registerService is already served on the helper thread.
    m_info->moveToThread(&m_infoThread);
    m_infoThread.start();
    if (!m_bus.isConnected())
        return;
    // Handles are (pid << 8 | n): unique on the bus while the process lives; n skips the handles
    // that other windows of this process hold already.
    const WindowHandle base = (WindowHandle(QCoreApplication::applicationPid()) & 0x7FFFFFu) << 8;
    for (WindowHandle n = 1; n < 256 && m_handle == 0; ++n) {
        const WindowHandle candidate = base | n;
        // A path that is already taken means another window of this process holds this n, so the
        // next one is tried.
        if (!m_bus.registerObject(
                channel::objectPath(candidate), m_endpoint.get(), QDBusConnection::ExportAllSlots))
            continue;
        if (m_bus.registerObject(channel::infoPath(candidate), m_info.get(), QDBusConnection::ExportAllSlots)
            && m_bus.registerService(channel::serviceName(candidate))) {
            m_handle = candidate;
            break;
        }
        // The object paths of a failed candidate are unregistered before the next n is tried.
        m_bus.unregisterObject(channel::infoPath(candidate));
        m_bus.unregisterObject(channel::objectPath(candidate));
    }
}

MessageWindow::~MessageWindow()
{
    if (m_handle != 0) {
        m_bus.unregisterService(channel::serviceName(m_handle));
        m_bus.unregisterObject(channel::infoPath(m_handle));
        m_bus.unregisterObject(channel::objectPath(m_handle));
    }
    m_infoThread.quit();
    // Joined here so the helper thread has ended before m_info, which lives on it, is destroyed.
    m_infoThread.wait();
}

QString MessageWindow::className() const
{
    return m_info->className();
}

QString MessageWindow::title() const
{
    return m_info->title();
}

void MessageWindow::setTitle(const QString &title)
{
    m_info->setTitle(title);
}

QString MessageWindow::programPath() const
{
    return m_info->programPath();
}

qint32 MessageWindow::receiveCopyData(const CopyDataRecord &record)
{
    return m_handler ? m_handler(record) : 0;
}

} // namespace qolt
