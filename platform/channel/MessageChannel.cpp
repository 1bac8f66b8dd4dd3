#include "platform/channel/MessageChannel.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QEventLoop>
#include <QStringList>
#include <QTimer>

#include <algorithm>

namespace qolt {

namespace channel {

WindowHandle handleOfService(const QString &service)
{
    const QLatin1String prefix(ServicePrefix);
    if (!service.startsWith(prefix))
        return 0;
    bool ok = false;
    const WindowHandle window = service.mid(prefix.size()).toUInt(&ok);
    // Only the canonical spelling names a window ("H007" or "H+7" do not).
    return ok && serviceName(window) == service ? window : 0;
}

} // namespace channel

namespace {

QDBusMessage windowCall(WindowHandle window, const char *method)
{
    return QDBusMessage::createMethodCall(channel::serviceName(window), channel::objectPath(window),
        QLatin1String(channel::WindowInterface), QLatin1String(method));
}

// The single argument of a proper reply, or an invalid QVariant.
QVariant replyValue(const QDBusMessage &reply)
{
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().size() != 1)
        return {};
    return reply.arguments().constFirst();
}

} // namespace

MessageChannel::MessageChannel(QDBusConnection bus)
    : m_bus(std::move(bus))
{
}

QDBusMessage MessageChannel::callWindow(const QDBusMessage &call) const
{
    QDBusPendingCall pending = m_bus.asyncCall(call, m_timeoutMs);
    if (!pending.isFinished()) {
        // The bus ends an unanswered call after the timeout itself; the timer is the caller's own
        // bound, so a reply or a timeout that never gets through cannot hold the program.
        QDBusPendingCallWatcher watcher(pending);
        QEventLoop loop;
        QTimer bound;
        bound.setSingleShot(true);
        QObject::connect(&watcher, &QDBusPendingCallWatcher::finished, &loop, &QEventLoop::quit);
        QObject::connect(&bound, &QTimer::timeout, &loop, &QEventLoop::quit);
        bound.start(m_timeoutMs + 250);
        if (!pending.isFinished())
            loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    if (!pending.isFinished())
        return QDBusMessage::createError(QDBusError::Timeout, QStringLiteral("no answer in time"));
    return pending.reply();
}

bool MessageChannel::describe(WindowHandle window, Description &out) const
{
    if (window == 0)
        return false;
    const QDBusMessage call = QDBusMessage::createMethodCall(channel::serviceName(window),
        channel::infoPath(window), QLatin1String(channel::InfoInterface), QStringLiteral("Describe"));
    // Answered by the owner's helper thread: no need to let other events run meanwhile.
    const QVariant value = replyValue(m_bus.call(call, QDBus::Block, m_timeoutMs));
    if (value.metaType() != QMetaType::fromType<QStringList>())
        return false;
    const QStringList fields = value.toStringList();
    if (fields.size() != 3)
        return false;
    out = { fields[0], fields[1], fields[2] };
    return true;
}

WindowHandle MessageChannel::FindWindow(const QString &className, const QString &title) const
{
    const QDBusMessage list = QDBusMessage::createMethodCall(QStringLiteral("org.freedesktop.DBus"),
        QStringLiteral("/org/freedesktop/DBus"), QStringLiteral("org.freedesktop.DBus"),
        QStringLiteral("ListNames"));
    const QVariant names = replyValue(m_bus.call(list, QDBus::Block, m_timeoutMs));
    std::vector<WindowHandle> windows;
    for (const QString &name : names.toStringList()) {
        if (const WindowHandle window = channel::handleOfService(name))
            windows.push_back(window);
    }
    std::sort(windows.begin(), windows.end());
    for (const WindowHandle window : windows) {
        Description found;
        if (!describe(window, found))
            continue;
        if ((className.isEmpty() || found.className == className)
            && (title.isEmpty() || found.title == title))
            return window;
    }
    return 0;
}

QString MessageChannel::GetWindowText(WindowHandle window) const
{
    Description found;
    return describe(window, found) ? found.title : QString();
}

QString MessageChannel::OwnerProgramPath(WindowHandle window) const
{
    Description found;
    return describe(window, found) ? found.programPath : QString();
}

qint32 MessageChannel::SendCopyData(
    WindowHandle target, WindowHandle sender, quint32 dwData, const QByteArray &bytes, quint32 cbData) const
{
    if (target == 0)
        return NoAnswer;
    QDBusMessage call = windowCall(target, "CopyData");
    call << uint(sender) << uint(dwData) << uint(cbData) << bytes;
    // Messages to this program's own windows (the logger's field replies) are handled while the
    // send waits; user input is not.
    const QVariant answer = replyValue(callWindow(call));
    return answer.metaType() == QMetaType::fromType<int>() ? answer.toInt() : NoAnswer;
}

WindowHandle MessageChannel::ActivateWindow(const QString &title)
{
    if (title.isEmpty())
        return 0;
    const WindowHandle window = FindWindow(QString(), title);
    if (window == 0)
        return 0;
    const QVariant confirmed = replyValue(callWindow(windowCall(window, "Activate")));
    if (!confirmed.toBool())
        return 0;
    m_activeWindow = window;
    return window;
}

bool MessageChannel::SendKeys(WindowHandle window, const QString &keys) const
{
    if (window == 0)
        return false;
    QDBusMessage call = windowCall(window, "Keys");
    call << keys;
    return replyValue(callWindow(call)).toBool();
}

} // namespace qolt
