#pragma once
// The bus-facing object of a MessageWindow: turns the org.qolt.Window calls (MessageChannel.h)
// into calls on its window. Lives on the window's thread.

#include <QByteArray>
#include <QObject>
#include <QString>

namespace qolt {

class MessageWindow;

class WindowEndpoint : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.qolt.Window")
public:
    explicit WindowEndpoint(MessageWindow &window)
        : m_window(window)
    {
    }

public slots:
    int CopyData(uint sender, uint dwData, uint cbData, const QByteArray &bytes);
    bool Activate();
    bool Keys(const QString &keys);

private:
    MessageWindow &m_window;
};

} // namespace qolt
