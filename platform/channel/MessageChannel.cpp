#include "platform/channel/MessageChannel.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QEventLoop>
#include <QStringList>
#include <QTimer>

#include <algorithm>
#include <memory>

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
    m_lastTimedOut = false;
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
    if (!pending.isFinished()) {
        m_lastTimedOut = true;
        return QDBusMessage::createError(QDBusError::Timeout, QStringLiteral("no answer in time"));
    }
    const QDBusMessage reply = pending.reply();
    m_lastTimedOut = reply.type() == QDBusMessage::ErrorMessage
        && (reply.errorName() == QDBusError::errorString(QDBusError::Timeout)
            || reply.errorName() == QDBusError::errorString(QDBusError::NoReply));
    return reply;
}

QList<MessageChannel::Description> MessageChannel::describeAll(const std::vector<WindowHandle> &windows) const
{
    // Answered by the owners' helper threads, so normally at once; a stopped process answers
    // never, and costs the lookup no more than its bound.
    const int bound = std::min(m_timeoutMs, LookupTimeoutMs);
    QList<QDBusPendingCall> calls;
    for (const WindowHandle window : windows) {
        const QDBusMessage call = QDBusMessage::createMethodCall(channel::serviceName(window),
            channel::infoPath(window), QLatin1String(channel::InfoInterface), QStringLiteral("Describe"));
        calls << m_bus.asyncCall(call, bound);
    }
    QEventLoop loop;
    QTimer limit;
    const auto allDone = [&] {
        return std::all_of(
            calls.begin(), calls.end(), [](const QDBusPendingCall &c) { return c.isFinished(); });
    };
    std::vector<std::unique_ptr<QDBusPendingCallWatcher>> watchers;
    for (const QDBusPendingCall &call : calls) {
        watchers.push_back(std::make_unique<QDBusPendingCallWatcher>(call));
        QObject::connect(watchers.back().get(), &QDBusPendingCallWatcher::finished, &loop, [&] {
            if (allDone())
                loop.quit();
        });
    }
    QObject::connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
    limit.setSingleShot(true);
    limit.start(bound + 100);
    if (!allDone())
        loop.exec(QEventLoop::ExcludeUserInputEvents);

    QList<Description> out;
    for (const QDBusPendingCall &call : calls) {
        Description found;
        const QVariant value = call.isFinished() ? replyValue(call.reply()) : QVariant();
        if (value.metaType() == QMetaType::fromType<QStringList>()) {
            const QStringList fields = value.toStringList();
            if (fields.size() == 3)
                found = { fields[0], fields[1], fields[2] };
        }
        out << found;
    }
    return out;
}

bool MessageChannel::describe(WindowHandle window, Description &out) const
{
    if (window == 0)
        return false;
    const Description found = describeAll({ window }).constFirst();
    if (found.className.isEmpty() && found.title.isEmpty() && found.programPath.isEmpty())
        return false;
    out = found;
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
    const QList<Description> found = describeAll(windows);
    for (std::size_t i = 0; i < windows.size(); ++i) {
        const Description &d = found[qsizetype(i)];
        if (d.className.isEmpty() && d.title.isEmpty() && d.programPath.isEmpty())
            continue; // gone, or did not answer in time
        if ((className.isEmpty() || d.className == className) && (title.isEmpty() || d.title == title))
            return windows[i];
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
