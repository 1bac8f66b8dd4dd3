#include "tools/peers/StandInPeer.h"

#include "platform/text/Cp932.h"

#include <QCoreApplication>
#include <QJsonObject>
#include <QSocketNotifier>
#include <QThread>
#include <QTimer>

#include <cstdio>
#include <unistd.h>

namespace qolt::peers {

// "hang" and "stdin" take no value; they are flags.
void addPeerOptions(QCommandLineParser &parser)
{
    parser.addOptions({
        { QStringLiteral("log"), QStringLiteral("Record of received messages."), QStringLiteral("file") },
        { QStringLiteral("class"), QStringLiteral("Window class."), QStringLiteral("name") },
        { QStringLiteral("title"), QStringLiteral("Window title."), QStringLiteral("text") },
        { QStringLiteral("program-path"), QStringLiteral("Owner program path."), QStringLiteral("path") },
        { QStringLiteral("answer"), QStringLiteral("Answer to copy-data messages."), QStringLiteral("n") },
        { QStringLiteral("delay"), QStringLiteral("Answer after this many ms."), QStringLiteral("ms") },
        { QStringLiteral("hang"), QStringLiteral("Never answer copy-data messages.") },
        { QStringLiteral("lifetime"), QStringLiteral("Quit after this many seconds."), QStringLiteral("s") },
        { QStringLiteral("stdin"), QStringLiteral("Take commands from standard input.") },
    });
}

// The defaults arrive by value, and each option only overwrites its field when it is set: the
// logger's default answer of 1 becomes -1 with "--answer -1".
PeerSettings readPeerOptions(const QCommandLineParser &parser, PeerSettings s)
{
    const auto text = [&](const char *name, QString &into) {
        if (parser.isSet(QLatin1String(name)))
            into = parser.value(QLatin1String(name));
    };
    // Takes auto& so the same lambda fills both the qint32 answer and the int fields; a value that
    // is not a number gives 0.
    const auto number = [&](const char *name, auto &into) {
        if (parser.isSet(QLatin1String(name)))
            into = parser.value(QLatin1String(name)).toInt();
    };
    text("class", s.className);
    text("title", s.title);
    text("program-path", s.programPath);
    text("log", s.logPath);
    number("answer", s.answer);
    number("delay", s.delayMs);
    number("lifetime", s.lifetimeSeconds);
    // Unlike the other fields, these two always come from the command line, so a default of true
    // would be lost.
    s.hang = parser.isSet(QStringLiteral("hang"));
    s.stdinControl = parser.isSet(QStringLiteral("stdin"));
    // Finders see this executable as the owner program unless --program-path is given.
    if (s.programPath.isEmpty())
        s.programPath = QCoreApplication::applicationFilePath();
    return s;
}

// m_lifetime is armed here, so the lifetime counts from construction, and start() only schedules
// the quit for whatever time is left.
StandInPeer::StandInPeer(const PeerSettings &settings, QObject *parent)
    : QObject(parent)
    , m_settings(settings)
    , m_log(settings.logPath)
    , m_window(settings.className, settings.title, settings.programPath)
    , m_lifetime(std::chrono::seconds(settings.lifetimeSeconds))
{
    // The handler's return value is the answer the sender receives.
    m_window.setCopyDataHandler([this](const CopyDataRecord &record) { return onCopyData(record); });
    connect(&m_window, &MessageWindow::activated, this, [this] {
        m_log.write({ { QStringLiteral("event"), QStringLiteral("activate") } });
    });
    connect(&m_window, &MessageWindow::keysReceived, this, [this](const QString &keys) {
        m_log.write(
            { { QStringLiteral("event"), QStringLiteral("keys") }, { QStringLiteral("keys"), keys } });
    });
}

bool StandInPeer::start()
{
    // A zero handle means the window did not register; no timer, reader or ready line is set up
    // then.
    if (m_window.handle() == 0)
        return false;
    QTimer::singleShot(m_lifetime.remainingTime(), qApp, &QCoreApplication::quit);
    if (m_settings.stdinControl) {
        // Parented to the peer, so the notifier goes away with it.
        m_stdin = new QSocketNotifier(STDIN_FILENO, QSocketNotifier::Read, this);
        connect(m_stdin, &QSocketNotifier::activated, this, &StandInPeer::readCommands);
    }
    // Flushed at once so that a test reading the pipe sees the handle without waiting for the
    // buffer to fill.
    std::printf("ready %u\n", m_window.handle());
    std::fflush(stdout);
    return true;
}

// The message is logged before any hang, delay or reaction, so a test sees it even when the answer
// never comes.
qint32 StandInPeer::onCopyData(const CopyDataRecord &record)
{
    m_log.write({ { QStringLiteral("event"), QStringLiteral("copydata") },
        { QStringLiteral("sender"), qint64(record.sender) },
        { QStringLiteral("dwData"), qint64(record.dwData) },
        { QStringLiteral("cbData"), qint64(record.cbData) },
        { QStringLiteral("size"), qint64(record.bytes.size()) },
        { QStringLiteral("hex"), QString::fromLatin1(record.bytes.toHex()) },
        { QStringLiteral("text"), record.text() } });
    if (m_settings.hang) {
        // A hung window: its thread is stuck until the stand-in's lifetime is over.
        QThread::msleep(quint64(qMax<qint64>(0, m_lifetime.remainingTime())));
        QCoreApplication::quit();
        return m_settings.answer;
    }
    if (m_settings.delayMs > 0)
        QThread::msleep(quint64(m_settings.delayMs));
    // A negative answer means a refusal, so the reaction, such as the logger's field reply, is
    // skipped.
    if (m_settings.answer >= 0 && m_reaction)
        m_reaction(record);
    return m_settings.answer;
}

qint32 StandInPeer::send(WindowHandle target, quint32 dwData, const QString &text)
{
    const QByteArray bytes = toCp932(text);
    // cbData is the byte count of the CP932 text; no closing NUL is added here.
    const qint32 answer
        = m_channel.SendCopyData(target, m_window.handle(), dwData, bytes, quint32(bytes.size()));
    m_log.write({ { QStringLiteral("event"), QStringLiteral("sent") },
        { QStringLiteral("to"), qint64(target) }, { QStringLiteral("dwData"), qint64(dwData) },
        { QStringLiteral("text"), text }, { QStringLiteral("answer"), answer } });
    return answer;
}

void StandInPeer::readCommands()
{
    char buffer[4096];
    // Reads whatever is available, up to 4096 bytes; a line may be split across reads.
    const ssize_t got = ::read(STDIN_FILENO, buffer, sizeof buffer);
    if (got <= 0) {
        m_stdin->setEnabled(false);
        QCoreApplication::quit();
        return;
    }
    m_pending.append(buffer, got);
    qsizetype end;
    // Each complete line is removed together with its newline before it runs; a partial line waits
    // in m_pending for the next read.
    while ((end = m_pending.indexOf('\n')) >= 0) {
        const QString line = QString::fromUtf8(m_pending.left(end)).trimmed();
        m_pending.remove(0, end + 1);
        runCommand(line);
    }
}

void StandInPeer::runCommand(const QString &line)
{
    if (line == QLatin1String("quit")) {
        QCoreApplication::quit();
        return;
    }
    const QLatin1String sendWord("send "), toWord(" to ");
    // The split is at the first " to ", so "send A to B to C" sends "A" to the title "B to C".
    const qsizetype to = line.indexOf(toWord);
    // A line that is neither "quit" nor a well-formed send is ignored, and nothing is printed for
    // it.
    if (!line.startsWith(sendWord) || to < 0)
        return;
    const QString text = line.mid(sendWord.size(), to - sendWord.size());
    const QString title = line.mid(to + toWord.size());
    // The target is found by title alone, with an empty class name, and the text is sent with
    // dwData 0.
    const qint32 answer = send(m_channel.FindWindow(QString(), title), 0, text);
    std::printf("sent %d\n", answer);
    std::fflush(stdout);
}

} // namespace qolt::peers
