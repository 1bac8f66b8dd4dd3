#pragma once
// A stand-in desktop program running as its own process for a test: started with its log in a
// temporary folder and commands on its standard input, waited for until its window is
// registered, killed when the test ends.

#include "platform/channel/WindowHandle.h"

#include <QJsonObject>
#include <QList>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

#include <functional>

namespace qolt::test {

// Lets events run (sleeping in the event loop) until done() or the time is up.
bool waitUntil(const std::function<bool()> &done, int milliseconds = 5000);

class PeerProcess
{
public:
    PeerProcess(const QString &program, const QStringList &arguments);
    ~PeerProcess();

    // 0 when the stand-in did not come up.
    WindowHandle handle() const { return m_handle; }
    QProcess &process() { return m_process; }
    // One command line to the stand-in (StandInPeer.h).
    void command(const QString &line);
    // The stand-in's output so far (its "sent N" lines).
    QString output();
    // Every event the stand-in logged so far; "event" names its kind.
    QList<QJsonObject> log() const;
    QList<QJsonObject> log(const QString &event) const;

private:
    QTemporaryDir m_dir;
    QProcess m_process;
    QString m_output;
    WindowHandle m_handle = 0;
};

} // namespace qolt::test
