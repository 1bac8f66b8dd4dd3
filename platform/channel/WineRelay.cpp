/*
 * Runs the relay program under wine as a child process and talks to it in lines over its standard
 * input and output. start launches it and waits for its "ready" line. request writes one line and
 * reads back the first line that is not an event; nextLine passes "copydata" events to the handler
 * on the way. stop clears the process, the read buffer and the main window together. m_starts
 * allows at most two starts in the object's life.
 */
#include "platform/channel/WineRelay.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QEventLoop>
#include <QTimer>

namespace qolt {

QByteArray relayHex(const QByteArray &bytes)
{
    // Empty bytes become "-" so that no field is ever empty and splitting a line on spaces keeps
    // its field count. For example, the bytes 0x01 0xff give "01ff".
    return bytes.isEmpty() ? QByteArrayLiteral("-") : bytes.toHex();
}

std::optional<QByteArray> relayBytes(const QByteArray &hex)
{
    // "-" maps back to empty bytes, so relayBytes(relayHex(x)) gives x again.
    if (hex == "-")
        return QByteArray();
    // An odd length or any non-hex character is refused here, so only whole, well-formed hex
    // reaches fromHex.
    if (hex.size() % 2 != 0)
        return std::nullopt;
    for (const char c : hex) {
        if (!std::isxdigit(static_cast<unsigned char>(c)))
            return std::nullopt;
    }
    return QByteArray::fromHex(hex);
}

WineRelay::WineRelay(WineSettings settings, QObject *parent)
    : QObject(parent)
    , m_settings(std::move(settings))
{
}

WineRelay::~WineRelay()
{
    stop();
}

void WineRelay::stop()
{
    // Returns at once when no relay exists, so stop may run again later, for example after request
    // and then from the destructor.
    if (!m_process)
        return;
    if (m_process->state() == QProcess::Running) {
        // A running relay is first asked to quit and its input is closed; it is killed only if it
        // has not finished within a second.
        m_process->write("quit\n");
        m_process->closeWriteChannel();
        if (!m_process->waitForFinished(1000)) {
            m_process->kill();
            m_process->waitForFinished(1000);
        }
    }
    delete m_process;
    m_process = nullptr;
    // Leftover output belonged to the ended process and goes with it, and mainWindow() reads 0
    // again.
    m_buffer.clear();
    m_mainWindow = 0;
}

bool WineRelay::start()
{
    // Counted before anything can fail, so a failed start still uses up one of the two that
    // ensureRunning allows.
    ++m_starts;
    m_process = new QProcess(this);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    if (!m_settings.prefix.isEmpty())
        environment.insert(QStringLiteral("WINEPREFIX"), QDir::cleanPath(m_settings.prefix));
    if (!environment.contains(QStringLiteral("WINEDEBUG")))
        environment.insert(QStringLiteral("WINEDEBUG"), QStringLiteral("-all"));
    m_process->setProcessEnvironment(environment);
    m_process->setProcessChannelMode(QProcess::SeparateChannels);
    m_process->setStandardErrorFile(QProcess::nullDevice());
    m_process->start(m_settings.wineCommand, { m_settings.relayPath });
    if (!m_process->waitForStarted(5000)) {
        m_failure = QStringLiteral("%1 could not be started").arg(m_settings.wineCommand);
        stop();
        return false;
    }
    // The first line must be "ready N" with N not 0; "ready 65552" sets m_mainWindow to 65552.
    // Anything else, or no line within StartTimeoutMs, is a failed start.
    const std::optional<QByteArray> ready = nextLine(StartTimeoutMs);
    const QList<QByteArray> fields = ready ? ready->split(' ') : QList<QByteArray>();
    if (fields.size() != 2 || fields[0] != "ready" || fields[1].toUInt() == 0) {
        m_failure = QStringLiteral("the relay %1 did not start under %2")
                        .arg(m_settings.relayPath, m_settings.wineCommand);
        stop();
        return false;
    }
    m_mainWindow = fields[1].toUInt();
    m_failure.clear();
    return true;
}

bool WineRelay::ensureRunning()
{
    if (m_process && m_process->state() == QProcess::Running)
        return true;
    // A process that exists but no longer runs has ended on its own. It is cleared, and the reason
    // is kept in case no restart is left.
    if (m_process) {
        stop();
        m_failure = QStringLiteral("the relay ended");
    }
    // The first start, then one restart; after that the relay stays failed.
    if (m_starts >= 2) {
        if (m_failure.isEmpty())
            m_failure = QStringLiteral("the relay ended");
        return false;
    }
    // With m_starts at 0, a failed first start gets one retry, reaching 2. After a good first
    // start and a later crash, one restart brings it to 2. From then on every call fails.
    return start() || (m_starts < 2 && start());
}

std::optional<QByteArray> WineRelay::nextLine(int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    for (;;) {
        // Lines already buffered are served before any more is read, so several lines from one
        // read are taken one at a time.
        const qsizetype end = m_buffer.indexOf('\n');
        if (end >= 0) {
            QByteArray line = m_buffer.left(end).trimmed();
            m_buffer.remove(0, end + 1);
            // A "copydata" line with exactly five fields and valid hex goes to the handler, if one
            // is set. Any other "copydata" line is dropped, and the wait for the answer goes on
            // either way.
            if (line.startsWith("copydata ")) {
                const QList<QByteArray> f = line.split(' ');
                const std::optional<QByteArray> bytes = f.size() == 5 ? relayBytes(f[4]) : std::nullopt;
                if (bytes && m_handler)
                    m_handler(CopyDataRecord { f[1].toUInt(), f[2].toUInt(), f[3].toUInt(), *bytes });
                continue;
            }
            return line;
        }
        // This is checked only after the buffer, so lines an ended process left behind are still
        // returned.
        if (!m_process || m_process->state() != QProcess::Running || deadline.hasExpired())
            return std::nullopt;
        // Wait in the event loop (no user input) for more output, the relay's end or the bound.
        QEventLoop loop;
        QTimer bound;
        bound.setSingleShot(true);
        connect(&bound, &QTimer::timeout, &loop, &QEventLoop::quit);
        connect(m_process, &QProcess::readyReadStandardOutput, &loop, &QEventLoop::quit);
        connect(m_process, &QProcess::finished, &loop, &QEventLoop::quit);
        // At least 1 ms, so the timer is started even when the deadline has just run out.
        bound.start(int(std::max<qint64>(1, deadline.remainingTime())));
        // Output that arrived before the connections were made sends no new signal, so the loop is
        // skipped when bytes are already waiting.
        if (m_process->bytesAvailable() == 0)
            loop.exec(QEventLoop::ExcludeUserInputEvents);
        if (m_process)
            m_buffer += m_process->readAllStandardOutput();
    }
}

std::optional<QStringList> WineRelay::request(const QString &line, int timeoutMs)
{
    m_timedOut = false;
    if (!ensureRunning())
        return std::nullopt;
    m_process->write(line.toUtf8() + '\n');
    const std::optional<QByteArray> answer = nextLine(timeoutMs + MarginMs);
    if (!answer) {
        // No answer within the bound: the relay is stuck or gone; it is restarted on the next call.
        m_timedOut = m_process && m_process->state() == QProcess::Running;
        m_failure = m_timedOut ? QStringLiteral("the relay did not answer in time")
                               : QStringLiteral("the relay ended");
        stop();
        return std::nullopt;
    }
    return QString::fromUtf8(*answer).split(u' ');
}

} // namespace qolt
