/*
 * Forwards the desktop's D-Bus calls to the program's ApplicationActions. Activate and Open both
 * only bring the window forward. ActivateAction starts a named action and turns a refusal into a
 * D-Bus error that names it. ListActions answers the names that can be started now.
 */
#include "platform/actions/ApplicationAdaptors.h"

#include "platform/actions/ApplicationActions.h"
#include "platform/actions/ApplicationBus.h"

namespace qolt {

FreedesktopApplicationAdaptor::FreedesktopApplicationAdaptor(
    QObject *service, ApplicationActions &actions, const QDBusConnection &bus)
    : QDBusAbstractAdaptor(service)
    , m_actions(actions)
    , m_bus(bus)
{
}

void FreedesktopApplicationAdaptor::Activate(const QVariantMap &)
{
    m_actions.activate();
}

void FreedesktopApplicationAdaptor::Open(const QStringList &, const QVariantMap &)
{
    m_actions.activate();
}

void FreedesktopApplicationAdaptor::ActivateAction(
    const QString &name, const QVariantList &, const QVariantMap &, const QDBusMessage &call)
{
    // Marking the reply delayed keeps Qt D-Bus from also sending an empty reply when the slot
    // returns. The error goes out on m_bus, which refers to the service's connection as publish
    // set it.
    const auto refuse = [&](const char *error, const QString &text) {
        call.setDelayedReply(true);
        m_bus.send(call.createErrorReply(QLatin1String(error), text));
    };
    switch (m_actions.start(name)) {
    case ApplicationActions::Outcome::Started:
        // The slot returns normally and the empty reply goes out; start runs the action only after
        // that answer.
        return;
    case ApplicationActions::Outcome::Unknown:
        refuse(kUnknownActionError, QStringLiteral("unknown action \"%1\"").arg(name));
        return;
    case ApplicationActions::Outcome::Disabled:
        refuse(kDisabledActionError, QStringLiteral("the action \"%1\" is disabled now").arg(name));
        return;
    }
}

ActionListAdaptor::ActionListAdaptor(QObject *service, ApplicationActions &actions)
    : QDBusAbstractAdaptor(service)
    , m_actions(actions)
{
}

QStringList ActionListAdaptor::ListActions()
{
    return m_actions.actionNames();
}

} // namespace qolt
