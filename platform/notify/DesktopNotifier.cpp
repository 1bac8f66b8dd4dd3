/*
 * Shows this program's notifications through asynchronous Notify calls. The id each reply returns
 * is kept in m_lastId and sent as the replaces id of the next call, so the server swaps the old
 * notification for the new one. ActionInvoked signals from the bus are matched against that id
 * before openRequested is emitted.
 */
#include "platform/notify/DesktopNotifier.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QStringList>
#include <QVariantMap>

namespace qolt {

namespace {

const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
const QString kInterface = QStringLiteral("org.freedesktop.Notifications");
// Clicking the notification is its one action.
const QString kOpenKey = QStringLiteral("default");

} // namespace

DesktopNotifier::DesktopNotifier(
    const QDBusConnection &bus, const QString &appName, const QString &iconName, QObject *parent)
    : QObject(parent)
    , m_bus(bus)
    , m_appName(appName)
    , m_iconName(iconName)
{
    // With no service name, ActionInvoked is taken from any sender; actionInvoked filters by id
    // and key.
    m_bus.connect(QString(), kPath, kInterface, QStringLiteral("ActionInvoked"), this,
        SLOT(actionInvoked(uint, QString)));
}

QString DesktopNotifier::bodyText(const QString &lines)
{
    QString body = lines;
    body.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // CR LF becomes LF and trailing breaks go: "a\r\nb\r\n" gives "a\nb".
    while (body.endsWith(QLatin1Char('\n')))
        body.chop(1);
    return body.toHtmlEscaped();
}

void DesktopNotifier::show(const QString &title, const QString &lines)
{
    // Without a bus connection the notification is simply dropped.
    if (!m_bus.isConnected())
        return;
    QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kInterface, QStringLiteral("Notify"));
    QVariantMap hints;
    hints.insert(QStringLiteral("desktop-entry"), m_iconName);
    // Notify's arguments in order: app name, replaces id (0 before the first reply, meaning a new
    // one), icon, summary, body, action key and label pairs, hints, and a timeout of -1 for the
    // server's default.
    call << m_appName << m_lastId << m_iconName << title << bodyText(lines)
         << QStringList { kOpenKey, QStringLiteral("Open") } << hints << int(-1);
    // The reply may take up to 5000 ms; the watcher is a child of this notifier and is deleted
    // after its answer.
    auto *watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(call, 5000), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher *w) {
        const QDBusPendingReply<uint> reply = *w;
        // On a failed or timed-out call, m_lastId keeps its old value and shown is not emitted.
        if (reply.isValid()) {
            m_lastId = reply.value();
            emit shown(m_lastId);
        }
        w->deleteLater();
    });
}

void DesktopNotifier::actionInvoked(uint id, const QString &key)
{
    // Before the first reply m_lastId is 0, so nothing matches; after that, only clicks on the
    // latest notification count.
    if (id != 0 && id == m_lastId && key == kOpenKey)
        emit openRequested();
}

} // namespace qolt
