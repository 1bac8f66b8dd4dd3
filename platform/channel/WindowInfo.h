#pragma once
// What a MessageWindow is found by (class name, title, owner program path), answered on the bus
// (org.qolt.WindowInfo, MessageChannel.h) from a helper thread, so it answers while the window's
// own thread is busy. Reads and writes are guarded by a mutex.

#include <QMutex>
#include <QObject>
#include <QString>
#include <QStringList>

namespace qolt {

class WindowInfo : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.qolt.WindowInfo")
public:
    WindowInfo(const QString &className, const QString &title, const QString &programPath);

    QString className() const;
    QString title() const;
    void setTitle(const QString &title);
    QString programPath() const;

public slots:
    QStringList Describe() const;

private:
    mutable QMutex m_mutex;
    const QString m_className;
    QString m_title;
    const QString m_programPath;
};

} // namespace qolt
