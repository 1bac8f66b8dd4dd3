/*
 * Implements the channel's calls: a call to a bus window goes to that window's service and object
 * path and waits in a local event loop bounded by the channel timeout, while a lookup lists the
 * bus names, turns them into handles and describes all of them at once before falling back to the
 * Wine relay. A handle with WineWindowBit set is sent instead as a text request line through the
 * relay, with text arguments encoded by relayHex and answers decoded by relayBytes. callWindow and
 * relayCall clear m_lastTimedOut at the start of each call and set it from the outcome, so
 * lastCallTimedOut always reflects the most recent one. ActivateWindow stores m_activeWindow,
 * which the one-argument SendKeys then uses.
 */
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

// Maps a bus name back to its window handle: 0 for a name without ServicePrefix, or for a rest
// that does not parse as an unsigned number or overflows it.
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

// Builds a call to the window's main object and interface; callers append its arguments with
// operator<<.
QDBusMessage windowCall(WindowHandle window, const char *method)
{
    return QDBusMessage::createMethodCall(channel::serviceName(window), channel::objectPath(window),
        QLatin1String(channel::WindowInterface), QLatin1String(method));
}

// The single argument of a proper reply, or an invalid QVariant.
QVariant replyValue(const QDBusMessage &reply)
{
    // An error, or a reply with zero or several arguments, gives an invalid QVariant, whose type
    // matches nothing the callers expect, so they fall back to NoAnswer, 0 or false.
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
    // Cleared first so that a timeout left from an earlier call never carries over to this one.
    m_lastTimedOut = false;
    QDBusPendingCall pending = m_bus.asyncCall(call, m_timeoutMs);
    // A call that is already finished here, such as an error the bus returns at once for a
    // receiver that is gone, skips the loop.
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
        // Checked again because the reply may have come in while the watcher, loop and timer were
        // being set up.
        if (!pending.isFinished())
            loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    // Still unfinished after the loop means the local bound fired first, so the caller gets a
    // Timeout error message and lastCallTimedOut reports true.
    if (!pending.isFinished()) {
        m_lastTimedOut = true;
        return QDBusMessage::createError(QDBusError::Timeout, QStringLiteral("no answer in time"));
    }
    const QDBusMessage reply = pending.reply();
    // Only bus errors named Timeout or NoReply count as timeouts; any other error, such as a
    // service that no longer exists, leaves the flag false.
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
        // Every call is sent before any is awaited, so N windows cost one bound in total, not N.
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
        // Each watcher quits the loop only once the last outstanding call has finished, whatever
        // order the replies arrive in.
        QObject::connect(watchers.back().get(), &QDBusPendingCallWatcher::finished, &loop, [&] {
            if (allDone())
                loop.quit();
        });
    }
    QObject::connect(&limit, &QTimer::timeout, &loop, &QEventLoop::quit);
    limit.setSingleShot(true);
    // One overall limit backs up the per-call timeouts, so the loop always ends.
    limit.start(bound + 100);
    if (!allDone())
        loop.exec(QEventLoop::ExcludeUserInputEvents);

    QList<Description> out;
    for (const QDBusPendingCall &call : calls) {
        Description found;
        // A call still pending here, an error reply, or a reply that is not exactly one list of
        // three strings gives an all-empty Description at the same index, which keeps out parallel
        // to windows.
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

std::optional<QStringList> MessageChannel::relayCall(const QString &line) const
{
    m_lastTimedOut = false;
    WineRelay *relay = wineRelay();
    if (!relay)
        return std::nullopt;
    // Returns nothing both when no relay is in use (the flag stays false) and when the relay gave
    // no answer; only the second case can set the flag, and only through relay->timedOut().
    std::optional<QStringList> answer = relay->request(line, m_timeoutMs);
    m_lastTimedOut = !answer && relay->timedOut();
    return answer;
}

namespace {

QString hexText(const QString &text)
{
    return QString::fromLatin1(relayHex(text.toUtf8()));
}

QString textOfHex(const QString &hex)
{
    return QString::fromUtf8(relayBytes(hex.toLatin1()).value_or(QByteArray()));
}

} // namespace

bool MessageChannel::describeInWine(WindowHandle window, Description &out) const
{
    const std::optional<QStringList> answer
        = relayCall(QStringLiteral("describe %1").arg(window & ~WineWindowBit));
    // Expects exactly "ok" followed by three encoded fields: the class name, the title and the
    // program path.
    if (!answer || answer->size() != 4 || answer->constFirst() != QLatin1String("ok"))
        return false;
    out = { textOfHex(answer->at(1)), textOfHex(answer->at(2)), textOfHex(answer->at(3)) };
    return true;
}

WindowHandle MessageChannel::FindWindowInWine(const QString &className, const QString &title) const
{
    if (!wineRelay())
        return 0;
    const std::optional<QStringList> answer
        = relayCall(QStringLiteral("find %1 %2").arg(hexText(className), hexText(title)));
    if (!answer || answer->size() != 2 || answer->constFirst() != QLatin1String("ok"))
        return 0;
    // An answer that does not parse reads as 0 and is rejected below; a valid one comes back with
    // WineWindowBit set, so Wine handle 0x10010 becomes 0x80010010.
    const WindowHandle window = answer->at(1).toUInt();
    // Wine's handles are small numbers; one that would collide with the marker is not reachable.
    return window != 0 && !isWineWindow(window) ? window | WineWindowBit : 0;
}

bool MessageChannel::describe(WindowHandle window, Description &out) const
{
    if (window == 0)
        return false;
    // Marked handles are answered by the relay; any other handle is described over the bus as a
    // one-window describeAll.
    if (isWineWindow(window))
        return describeInWine(window, out);
    const Description found = describeAll({ window }).constFirst();
    // A window counts as found when any field is non-empty, the same rule FindWindow uses; all
    // three empty means it is gone or did not answer in time.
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
    // A failed ListNames gives an invalid QVariant, whose string list is empty, so the search goes
    // straight to Wine.
    const QVariant names = replyValue(m_bus.call(list, QDBus::Block, m_timeoutMs));
    std::vector<WindowHandle> windows;
    for (const QString &name : names.toStringList()) {
        if (const WindowHandle window = channel::handleOfService(name))
            windows.push_back(window);
    }
    // Sorted ascending so that the match with the lowest handle wins.
    std::sort(windows.begin(), windows.end());
    const QList<Description> found = describeAll(windows);
    for (std::size_t i = 0; i < windows.size(); ++i) {
        const Description &d = found[qsizetype(i)];
        if (d.className.isEmpty() && d.title.isEmpty() && d.programPath.isEmpty())
            continue; // gone, or did not answer in time
        // For example, FindWindow("", "Log") returns the first window titled exactly "Log",
        // whatever its class.
        if ((className.isEmpty() || d.className == className) && (title.isEmpty() || d.title == title))
            return windows[i];
    }
    // Wine is searched only when no bus window matched.
    return FindWindowInWine(className, title);
}

QString MessageChannel::GetWindowText(WindowHandle window) const
{
    Description found;
    // Each of these getters runs a full describe; a window that is gone or did not answer gives an
    // empty string.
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
    // Handle 0 means no window, so nothing is sent.
    if (target == 0)
        return NoAnswer;
    if (isWineWindow(target))
        return sendCopyDataInWine(target, sender, dwData, bytes, cbData);
    QDBusMessage call = windowCall(target, "CopyData");
    call << uint(sender) << uint(dwData) << uint(cbData) << bytes;
    // Messages to this program's own windows (the logger's field replies) are handled while the
    // send waits; user input is not.
    const QVariant answer = replyValue(callWindow(call));
    // Only an int reply counts; an error, a timeout or a reply of any other type becomes NoAnswer
    // (-1).
    return answer.metaType() == QMetaType::fromType<int>() ? answer.toInt() : NoAnswer;
}

qint32 MessageChannel::sendCopyDataInWine(
    WindowHandle target, WindowHandle sender, quint32 dwData, const QByteArray &bytes, quint32 cbData) const
{
    if (!wineRelay())
        return NoAnswer;
    // Replies to the relay's hidden window go on to the sender's own window, in the middle of the
    // send as a direct reply would.
    m_relay->setCopyDataHandler([this, sender](const CopyDataRecord &record) {
        // What the relay's window receives is forwarded only to a bus sender; with sender 0 or a
        // Wine sender it is dropped.
        if (sender == 0 || isWineWindow(sender))
            return;
        QDBusMessage call = windowCall(sender, "CopyData");
        // The record's Wine sender gets WineWindowBit, as every Wine handle does on this channel;
        // sender 0 stays 0.
        const WindowHandle from = record.sender == 0 ? 0 : record.sender | WineWindowBit;
        call << uint(from) << uint(record.dwData) << uint(record.cbData) << record.bytes;
        // The forward blocks on the bus without a local event loop, and its reply is ignored.
        m_bus.call(call, QDBus::Block, m_timeoutMs);
    });
    // The relay's hidden window stands for the sender inside Wine; it is known once the relay runs.
    if (m_relay->mainWindow() == 0 && !relayCall(QStringLiteral("hello")))
        return NoAnswer;
    // The target's marker bit is cleared, the relay's hidden window is named as the sender, and
    // the channel timeout goes along in the request.
    const std::optional<QStringList> answer = relayCall(QStringLiteral("send %1 %2 %3 %4 %5 %6")
                                                            .arg(target & ~WineWindowBit)
                                                            .arg(m_relay->mainWindow())
                                                            .arg(dwData)
                                                            .arg(cbData)
                                                            .arg(m_timeoutMs)
                                                            .arg(QString::fromLatin1(relayHex(bytes))));
    // Cleared once the request is over, so later copy-data reaching the relay window is no longer
    // forwarded to this sender.
    m_relay->setCopyDataHandler({});
    if (!answer)
        return NoAnswer;
    // A "timeout" answer sets the timed-out flag, even though NoAnswer is returned just below.
    if (answer->constFirst() == QLatin1String("timeout"))
        m_lastTimedOut = true;
    if (answer->size() != 2 || answer->constFirst() != QLatin1String("ok"))
        return NoAnswer;
    bool ok = false;
    // Parsed as 64-bit and then narrowed to qint32; "-1" gives -1, the same value as NoAnswer.
    const qint64 value = answer->at(1).toLongLong(&ok);
    return ok ? qint32(value) : NoAnswer;
}

WindowHandle MessageChannel::ActivateWindow(const QString &title)
{
    // An empty title would match any window in FindWindow, so it is refused.
    if (title.isEmpty())
        return 0;
    const WindowHandle window = FindWindow(QString(), title);
    if (window == 0)
        return 0;
    if (isWineWindow(window)) {
        const std::optional<QStringList> answer
            = relayCall(QStringLiteral("activate %1 %2").arg(window & ~WineWindowBit).arg(m_timeoutMs));
        // Only the exact answer "ok 1" counts as a confirmation.
        if (!answer || *answer != QStringList { QStringLiteral("ok"), QStringLiteral("1") })
            return 0;
        // m_activeWindow changes only on a confirmed activation, so a failed attempt leaves the
        // previous target for SendKeys(keys).
        m_activeWindow = window;
        return window;
    }
    const QVariant confirmed = replyValue(callWindow(windowCall(window, "Activate")));
    // A missing, failed or non-bool reply converts to false, and the active window is left
    // unchanged.
    if (!confirmed.toBool())
        return 0;
    m_activeWindow = window;
    return window;
}

bool MessageChannel::SendKeys(WindowHandle window, const QString &keys) const
{
    if (window == 0)
        return false;
    if (isWineWindow(window)) {
        const std::optional<QStringList> answer = relayCall(
            QStringLiteral("keys %1 %2 %3").arg(window & ~WineWindowBit).arg(m_timeoutMs).arg(hexText(keys)));
        // Only the exact answer "ok 1" counts as success.
        return answer && *answer == QStringList { QStringLiteral("ok"), QStringLiteral("1") };
    }
    QDBusMessage call = windowCall(window, "Keys");
    call << keys;
    // Returns once the receiver's slots have run; an invalid reply converts to false.
    return replyValue(callWindow(call)).toBool();
}

} // namespace qolt
