#pragma once
// The running program on the session bus: takes the program folder's well-known name and exports
// the desktop's application interface and the action list there (see ApplicationBus.h for the
// names). Calls go to an ApplicationActions; an unknown or disabled action answers a D-Bus error
// naming it. The answer goes out before the action runs, so an action that opens a modal dialog
// never holds up its caller.
//
// User-interface thread only (calls arrive through its event loop).

#include <QDBusConnection>
#include <QObject>
#include <QString>

namespace qolt {

class ApplicationActions;

class ApplicationService : public QObject
{
    Q_OBJECT
public:
    explicit ApplicationService(ApplicationActions &actions, QObject *parent = nullptr);
    ~ApplicationService() override;

    // Exports the interfaces on `bus` and takes the folder's name; false with `error` set when the
    // bus is missing or the name is held by another process.
    bool publish(const QDBusConnection &bus, const QString &programFolder, QString *error = nullptr);

private:
    ApplicationActions &m_actions;
    QDBusConnection m_bus; // the adaptors answer on it

    QString m_name;
};

} // namespace qolt
