#pragma once
// Desktop notifications through the desktop's notification server (org.freedesktop.Notifications
// on the session bus): a title, the lines, the program's icon and one action, "Open". Each new
// notification replaces this program's previous one instead of stacking beside it. The lines are
// plain text: characters the server would read as markup are escaped.
//
// Never waits: the call goes out and its answer (the notification's id) comes back through the
// event loop. Without a server the notification is simply not shown. User-interface thread only.

#include <QDBusConnection>
#include <QObject>
#include <QString>

namespace qolt {

class DesktopNotifier : public QObject
{
    Q_OBJECT
public:
    DesktopNotifier(const QDBusConnection &bus, const QString &appName, const QString &iconName,
        QObject *parent = nullptr);

    // `lines`: separated by CR LF or LF.
    void show(const QString &title, const QString &lines);

    // The body as the server gets it.
    static QString bodyText(const QString &lines);

signals:
    // The server has taken a notification (`id` stays the same while it is replaced).
    void shown(uint id);
    // The user chose "Open" (or clicked) on one of this program's notifications.
    void openRequested();

private slots:
    void actionInvoked(uint id, const QString &key);

private:
    QDBusConnection m_bus;
    QString m_appName;
    QString m_iconName;
    uint m_lastId = 0;
};

} // namespace qolt
