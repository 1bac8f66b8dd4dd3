/*
 * Publishes the running program on the session bus. The constructor attaches both adaptors to this
 * object, and they share m_bus by reference. publish must be called next: it sets that connection,
 * exports the adaptors at the fixed path and then claims the folder's bus name. The destructor
 * undoes both steps, but only after a successful publish.
 */
#include "platform/actions/ApplicationService.h"

#include "platform/actions/ApplicationAdaptors.h"
#include "platform/actions/ApplicationBus.h"

#include <QDBusConnectionInterface>

namespace qolt {

ApplicationService::ApplicationService(ApplicationActions &actions, QObject *parent)
    : QObject(parent)
    , m_actions(actions)
    , m_bus(QString())
{
    // Parented to this object, so they live and die with the service.
    new FreedesktopApplicationAdaptor(this, m_actions, m_bus);
    new ActionListAdaptor(this, m_actions);
}

ApplicationService::~ApplicationService()
{
    // An empty name means publish never succeeded, so nothing was left registered.
    if (m_name.isEmpty())
        return;
    m_bus.unregisterObject(QLatin1String(kApplicationPath));
    m_bus.unregisterService(m_name);
}

bool ApplicationService::publish(const QDBusConnection &bus, const QString &programFolder, QString *error)
{
    const auto fail = [error](const QString &why) {
        if (error)
            *error = why;
        return false;
    };
    if (!bus.isConnected())
        return fail(QStringLiteral("no session bus"));
    const QString name = applicationBusName(programFolder);
    m_bus = bus;
    // ExportAdaptors makes the adaptors' public slots the object's D-Bus methods.
    if (!m_bus.registerObject(QLatin1String(kApplicationPath), this, QDBusConnection::ExportAdaptors))
        return fail(QStringLiteral("the object path %1 is taken").arg(QLatin1String(kApplicationPath)));
    // Never queued behind another owner: the folder's lock says this process is the only one.
    const QDBusReply<QDBusConnectionInterface::RegisterServiceReply> reply
        = m_bus.interface()->registerService(
            name, QDBusConnectionInterface::DontQueueService, QDBusConnectionInterface::DontAllowReplacement);
    if (!reply.isValid() || reply.value() != QDBusConnectionInterface::ServiceRegistered) {
        // The path is given back so that a failed publish leaves nothing exported; m_name stays
        // empty.
        m_bus.unregisterObject(QLatin1String(kApplicationPath));
        return fail(QStringLiteral("the bus name %1 is taken").arg(name));
    }
    m_name = name;
    return true;
}

} // namespace qolt
