/*
 * Reaches the QOLT running on a program folder through one blocking helper. The helper addresses
 * the folder's bus name at the fixed object path, waits up to timeoutMs, and turns the reply into
 * an ApplicationAnswer. A normal reply is ok. A name with no owner gives a "no QOLT is running"
 * message; any other error gives the remote message, or the error name when the message is empty.
 * The three public calls differ only in method, interface and arguments; listRunningActions also
 * reads the reply's string list.
 */
#include "platform/actions/ApplicationClient.h"

#include "platform/actions/ApplicationBus.h"

#include <QDBusMessage>
#include <QDir>
#include <QVariantList>
#include <QVariantMap>

namespace qolt {

namespace {

ApplicationAnswer call(const QDBusConnection &bus, const QString &programFolder, const QString &method,
    const QVariantList &arguments, int timeoutMs, const char *interface = kApplicationInterface,
    QDBusMessage *replyOut = nullptr)
{
    ApplicationAnswer answer;
    // Used only in the user messages, as an absolute path with the platform's separators.
    const QString folder = QDir::toNativeSeparators(QDir(programFolder).absolutePath());
    if (!bus.isConnected()) {
        answer.error = QStringLiteral("no session bus to reach a QOLT on the program folder %1").arg(folder);
        return answer;
    }
    QDBusMessage message = QDBusMessage::createMethodCall(
        applicationBusName(programFolder), QLatin1String(kApplicationPath), QLatin1String(interface), method);
    message.setArguments(arguments);
    // Blocks this thread for up to timeoutMs; a timeout comes back as an error reply and falls to
    // the last branch.
    const QDBusMessage reply = bus.call(message, QDBus::Block, timeoutMs);
    if (replyOut)
        *replyOut = reply;
    // ServiceUnknown and NameHasNoOwner both mean that no process holds the folder's name.
    if (reply.type() == QDBusMessage::ReplyMessage) {
        answer.ok = true;
    } else if (reply.errorName() == u"org.freedesktop.DBus.Error.ServiceUnknown"
        || reply.errorName() == u"org.freedesktop.DBus.Error.NameHasNoOwner") {
        answer.error = QStringLiteral("no QOLT is running on the program folder %1").arg(folder);
    } else {
        // Here the program's own errors arrive, such as the UnknownAction or ActionDisabled
        // message naming the action.
        answer.error = reply.errorMessage().isEmpty() ? reply.errorName() : reply.errorMessage();
    }
    return answer;
}

} // namespace

ApplicationAnswer activateRunning(const QDBusConnection &bus, const QString &programFolder, int timeoutMs)
{
    return call(bus, programFolder, QStringLiteral("Activate"), { QVariantMap() }, timeoutMs);
}

ApplicationAnswer startRunningAction(
    const QDBusConnection &bus, const QString &programFolder, const QString &action, int timeoutMs)
{
    // Arguments in ActivateAction's order (s, av, a{sv}): the action name, an empty parameter list
    // and empty platform data.
    return call(bus, programFolder, QStringLiteral("ActivateAction"),
        { action, QVariant::fromValue(QVariantList()), QVariantMap() }, timeoutMs);
}

} // namespace qolt

namespace qolt {

ApplicationAnswer listRunningActions(
    const QDBusConnection &bus, const QString &programFolder, QStringList *names, int timeoutMs)
{
    QDBusMessage reply;
    ApplicationAnswer answer
        = call(bus, programFolder, QStringLiteral("ListActions"), {}, timeoutMs, kActionsInterface, &reply);
    // names is left untouched on failure; the list is the reply's first argument.
    if (answer.ok && names)
        *names = reply.arguments().value(0).toStringList();
    return answer;
}

} // namespace qolt
