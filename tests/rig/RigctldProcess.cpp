/*
 * Starts a rigctld child on a loopback port and ends it with the object. The constructor takes its
 * port from freePort unless one is given. It counts rigctld as up once readBack, run through a
 * separate rigctl process, reports a frequency, and m_listening keeps that result. pause and
 * resume send STOP and CONT through the system kill command. The destructor resumes and then
 * kills.
 */
#include "RigctldProcess.h"

#include "tests/support/ChildEnds.h"

#include <QDeadlineTimer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

namespace qolt::test {

// Listening on port 0 lets the system choose an unused loopback port, and the server closes on
// return. If listen fails, serverPort gives 0.
quint16 RigctldProcess::freePort()
{
    QTcpServer server;
    server.listen(QHostAddress::LocalHost, 0);
    return server.serverPort();
}

// A port of 0 asks freePort for one.
RigctldProcess::RigctldProcess(quint16 port)
    : m_port(port ? port : freePort())
{
    m_process.setProgram(QStringLiteral("rigctld"));
    m_process.setArguments({ QStringLiteral("-m"), QStringLiteral("1"), QStringLiteral("-T"),
        QStringLiteral("127.0.0.1"), QStringLiteral("-t"), QString::number(m_port) });
    // rigctld's stderr goes to the test's own stderr, and only its stdout stays on a pipe.
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    endWithTest(m_process);
    m_process.start();
    // A rigctld that does not start within 5 s leaves m_listening false.
    if (!m_process.waitForStarted(5000))
        return;
    // Ready when it answers a frequency read, not merely when its port takes a connection.
    const QDeadlineTimer deadline(10000);
    // The loop also stops as soon as rigctld has exited.
    while (!deadline.hasExpired() && m_process.state() == QProcess::Running) {
        QTcpSocket probe;
        probe.connectToHost(QHostAddress::LocalHost, m_port);
        // A plain TCP connect comes first, so the slower rigctl read is tried only once the port
        // takes a connection.
        if (probe.waitForConnected(200)) {
            probe.disconnectFromHost();
            // readBack leaves hz at 0 when rigctl gave no usable answer, so any positive frequency
            // means rigctld serves the rig.
            if (readBack().hz > 0) {
                m_listening = true;
                return;
            }
        }
        QThread::msleep(50);
    }
}

RigctldProcess::~RigctldProcess()
{
    resume();
    kill();
}

QString RigctldProcess::address() const
{
    return QStringLiteral("127.0.0.1:%1").arg(m_port);
}

// Runs rigctl with commands f and m and takes the first two non-blank output lines as frequency
// and mode. A timeout, or fewer than two lines, leaves hz 0 and mode empty. A first line that is
// not a number also gives 0.
RigctldProcess::State RigctldProcess::readBack() const
{
    QProcess client;
    endWithTest(client);
    client.start(QStringLiteral("rigctl"),
        { QStringLiteral("-m"), QStringLiteral("2"), QStringLiteral("-r"), address(), QStringLiteral("f"),
            QStringLiteral("m") });
    State state;
    if (!client.waitForFinished(10000))
        return state;
    const QStringList lines
        = QString::fromLatin1(client.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    if (lines.size() >= 2) {
        state.hz = lines[0].trimmed().toLongLong();
        state.mode = lines[1].trimmed();
    }
    return state;
}

// Does nothing when not running. Otherwise it sends SIGKILL and waits up to 5 s for the exit.
void RigctldProcess::kill()
{
    if (m_process.state() == QProcess::NotRunning)
        return;
    m_process.kill();
    m_process.waitForFinished(5000);
}

void RigctldProcess::pause()
{
    // Signals go to processId only while Running, so a finished process is never targeted.
    if (m_process.state() == QProcess::Running)
        QProcess::execute(
            QStringLiteral("kill"), { QStringLiteral("-STOP"), QString::number(m_process.processId()) });
}

void RigctldProcess::resume()
{
    if (m_process.state() == QProcess::Running)
        QProcess::execute(
            QStringLiteral("kill"), { QStringLiteral("-CONT"), QString::number(m_process.processId()) });
}

} // namespace qolt::test
