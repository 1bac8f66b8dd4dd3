#pragma once
// The two D-Bus interfaces of ApplicationService, as Qt D-Bus adaptors of its object.

#include <QDBusAbstractAdaptor>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

namespace qolt {

class ApplicationActions;

// org.freedesktop.Application
class FreedesktopApplicationAdaptor : public QDBusAbstractAdaptor
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Application")
public:
    FreedesktopApplicationAdaptor(QObject *service, ApplicationActions &actions, const QDBusConnection &bus);

public slots:
    void Activate(const QVariantMap &platformData);
    // The program opens no documents: the window comes to the front.
    void Open(const QStringList &uris, const QVariantMap &platformData);
    // `call`: the call itself, for answering it with an error.
    void ActivateAction(const QString &name, const QVariantList &parameter, const QVariantMap &platformData,
        const QDBusMessage &call);

private:
    ApplicationActions &m_actions;
    const QDBusConnection &m_bus;
};

// jp.qolt.Actions: the names ActivateAction takes now.
class ActionListAdaptor : public QDBusAbstractAdaptor
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "jp.qolt.Actions")
public:
    ActionListAdaptor(QObject *service, ApplicationActions &actions);

public slots:
    QStringList ListActions();

private:
    ApplicationActions &m_actions;
};

} // namespace qolt
