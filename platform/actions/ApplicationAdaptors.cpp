#include "platform/actions/ApplicationAdaptors.h"

#include "platform/actions/ApplicationActions.h"
#include "platform/actions/ApplicationBus.h"

namespace qolt {

FreedesktopApplicationAdaptor::FreedesktopApplicationAdaptor(QObject *service, ApplicationActions &actions)
    : QDBusAbstractAdaptor(service)
    , m_actions(actions)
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

void FreedesktopApplicationAdaptor::ActivateAction(const QString &name, const QVariantList &, const QVariantMap &)
{
    switch (m_actions.start(name)) {
    case ApplicationActions::Outcome::Started:
        return;
    case ApplicationActions::Outcome::Unknown:
        sendErrorReply(QLatin1String(kUnknownActionError), QStringLiteral("unknown action \"%1\"").arg(name));
        return;
    case ApplicationActions::Outcome::Disabled:
        sendErrorReply(QLatin1String(kDisabledActionError),
            QStringLiteral("the action \"%1\" is disabled now").arg(name));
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
