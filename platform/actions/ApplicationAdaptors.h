#pragma once
// The two D-Bus interfaces of ApplicationService, as Qt D-Bus adaptors of its object.

#include <QDBusAbstractAdaptor>
#include <QDBusContext>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

namespace qolt {

class ApplicationActions;

// org.freedesktop.Application
class FreedesktopApplicationAdaptor : public QDBusAbstractAdaptor, protected QDBusContext
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Application")
public:
    FreedesktopApplicationAdaptor(QObject *service, ApplicationActions &actions);

public slots:
    void Activate(const QVariantMap &platformData);
    // The program opens no documents: the window comes to the front.
    void Open(const QStringList &uris, const QVariantMap &platformData);
    void ActivateAction(const QString &name, const QVariantList &parameter, const QVariantMap &platformData);

private:
    ApplicationActions &m_actions;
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
