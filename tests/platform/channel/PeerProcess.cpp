/*
 * Runs a peer program as a child process for the channel tests. It learns the peer's window handle
 * from the first line the peer prints, "ready <handle>". Every peer gets --stdin, a 120-second
 * lifetime and a log path in its own temporary directory; log() reads that file back as one JSON
 * object per line. The destructor kills the child and waits up to five seconds for it. waitUntil
 * polls a condition while running this process's event loop in 20 ms slices.
 */
#include "PeerProcess.h"

#include "tests/support/ChildEnds.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QFile>
#include <QJsonDocument>
#include <QTimer>

namespace qolt::test {

bool waitUntil(const std::function<bool()> &done, int milliseconds)
{
    const QDeadlineTimer deadline(milliseconds);
    // The condition is checked before the deadline, so a condition already true returns true even
    // with zero milliseconds.
    while (!done()) {
        if (deadline.hasExpired())
            return false;
        QEventLoop loop;
        QTimer::singleShot(20, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return true;
}

PeerProcess::PeerProcess(const QString &program, const QStringList &arguments)
{
    m_process.setProgram(program);
    m_process.setArguments(arguments
        + QStringList { QStringLiteral("--stdin"), QStringLiteral("--lifetime"), QStringLiteral("120"),
            QStringLiteral("--log"), m_dir.filePath(QStringLiteral("peer.log")) });
    // The peer's stderr goes straight to the test's stderr, and only stdout is kept for reading.
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    endWithTest(m_process);
    m_process.start();
    const QDeadlineTimer deadline(10000);
    while (!m_output.contains(u'\n') && !deadline.hasExpired()
        && m_process.waitForReadyRead(int(qMax<qint64>(1, deadline.remainingTime()))))
        m_output += QString::fromUtf8(m_process.readAllStandardOutput());
    const qsizetype end = m_output.indexOf(u'\n');
    // "ready " is six characters: for "ready 42\n", end is 8 and mid(6, 2) gives "42". Any other
    // first line leaves the handle unset, and a bad number gives 0.
    if (m_output.startsWith(QLatin1String("ready ")) && end > 0)
        m_handle = m_output.mid(6, end - 6).toUInt();
    // With no newline, end is -1 and nothing is removed. Otherwise the ready line goes and any
    // output after it is kept.
    m_output.remove(0, end + 1);
}

PeerProcess::~PeerProcess()
{
    m_process.kill();
    m_process.waitForFinished(5000);
}

void PeerProcess::command(const QString &line)
{
    // The peer was started with --stdin, so each call sends one line to its standard input.
    m_process.write((line + u'\n').toUtf8());
}

QString PeerProcess::output()
{
    // New stdout is added to what was kept, so the result holds all output since the ready line.
    m_output += QString::fromUtf8(m_process.readAllStandardOutput());
    return m_output;
}

QList<QJsonObject> PeerProcess::log() const
{
    QList<QJsonObject> events;
    QFile file(m_dir.filePath(QStringLiteral("peer.log")));
    if (!file.open(QIODevice::ReadOnly))
        return events;
    for (const QByteArray &line : file.readAll().split('\n')) {
        // Blank lines are skipped. A line that is not a JSON object yields an empty object.
        if (!line.isEmpty())
            events.append(QJsonDocument::fromJson(line).object());
    }
    return events;
}

QList<QJsonObject> PeerProcess::log(const QString &event) const
{
    QList<QJsonObject> matching;
    for (const QJsonObject &e : log()) {
        if (e.value(QStringLiteral("event")).toString() == event)
            matching.append(e);
    }
    return matching;
}

} // namespace qolt::test
