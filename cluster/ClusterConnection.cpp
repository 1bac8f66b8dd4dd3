/*
 * Keeps one line-based connection to a cluster node. It connects, logs in by answering the node's
 * prompts, stays online with keep-alives, and after a drop waits and retries, moving to the next
 * node after repeated failures. The state runs Off, Connecting, LoggingIn, Online, and on any
 * failure Waiting, then Connecting again from the retry timer. Single-shot timers that are
 * restarted as needed drive every step. m_socket is the only live socket, and each replaced socket
 * is disconnected from this object first. Incoming data is read in slices; lines that are
 * overflowed, cut or noisy are counted as trouble and shown in statusText.
 */
#include "cluster/ClusterConnection.h"

#include "cluster/ReconnectBackoff.h"
#include "platform/text/Cp932.h"

#include <QDateTime>
#include <QRandomGenerator>
#include <QRegularExpression>

namespace qolt {

namespace {

bool isCallPrompt(const QString &text)
{
    // The prompt must end the text, e.g. "login: " or "Please enter your call:", in any letter
    // case.
    static const QRegularExpression re(
        QStringLiteral(R"((login|call|callsign)\s*:\s*$)"), QRegularExpression::CaseInsensitiveOption);
    return re.match(text).hasMatch();
}

bool isPasswordPrompt(const QString &text)
{
    static const QRegularExpression re(
        QStringLiteral(R"(password\s*:\s*$)"), QRegularExpression::CaseInsensitiveOption);
    return re.match(text).hasMatch();
}

// The node's command prompt: "JA1ABC de NODE-1 12-Dec-2026 1234Z dxspider >".
bool isCommandPrompt(const QString &text)
{
    return text.trimmed().endsWith(u'>');
}

// Binary noise rather than text: control characters (tab, BEL and ESC aside, which nodes send)
// or characters that could not be decoded.
bool isNoise(const QString &line)
{
    // One stray control character is tolerated; it takes two or more to drop the line as noise.
    int odd = 0;
    for (const QChar ch : line) {
        const char16_t c = ch.unicode();
        if ((c < 0x20 && c != u'\t' && c != 0x07 && c != 0x1B) || (c >= 0x7F && c < 0xA0) || c == 0xFFFD)
            ++odd;
    }
    return odd >= 2;
}

qint64 nowMs()
{
    return QDateTime::currentMSecsSinceEpoch();
}

// The timers are wired once here and only restarted with start() afterwards.
void singleShot(QTimer &timer, QObject *owner, const std::function<void()> &slot)
{
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, owner, slot);
}

} // namespace

ClusterConnection::ClusterConnection(QObject *parent)
    : QObject(parent)
    , m_random([] { return QRandomGenerator::global()->generateDouble(); })
{
    singleShot(m_connectTimer, this, [this] { fail(QStringLiteral("応答なし")); });
    // A node that never asks for a call within promptMs is sent the login anyway.
    singleShot(m_promptTimer, this, [this] {
        if (m_state == State::LoggingIn && !m_callSent)
            sendCall();
    });
    singleShot(m_loginTimer, this, [this] {
        if (m_state == State::LoggingIn)
            fail(QStringLiteral("ログインできません"));
    });
    // Once the call has been sent, settleMs of quiet counts as being logged in.
    singleShot(m_settleTimer, this, [this] {
        if (m_state == State::LoggingIn && m_callSent)
            goOnline();
    });
    singleShot(m_idleTimer, this, [this] {
        if (m_state != State::Online)
            return;
        // The first expiry sends an empty line and waits deadMs. Any data that arrives clears
        // m_keepAliveSent in onReadyRead; a second expiry with no data fails the connection.
        if (m_keepAliveSent) {
            fail(QStringLiteral("応答がなくなりました")); // silent after the keep-alive: dead
            return;
        }
        m_keepAliveSent = true;
        writeRaw(QString());
        m_idleTimer.start(m_timings.deadMs);
    });
    singleShot(m_retryTimer, this, [this] { connectNow(); });
    m_retryTimer.setTimerType(Qt::PreciseTimer); // the countdown shows whole seconds of it
    m_countdownTimer.setInterval(1000);
    // The tick re-emits stateChanged so the seconds in statusText count down.
    connect(&m_countdownTimer, &QTimer::timeout, this, &ClusterConnection::stateChanged);
    singleShot(m_byeTimer, this, [this] {
        if (m_socket)
            m_socket->abort();
    });
    // Trouble shows at most twice a second, and goes from the status half a minute after its last.
    singleShot(m_noticeTimer, this, [this] { emit stateChanged(); });
    // Counts trouble lines until kTroubleShownMs pass with no new trouble.
    singleShot(m_troubleTimer, this, [this] {
        m_trouble = Trouble();
        emit stateChanged();
    });
}

ClusterConnection::~ClusterConnection()
{
    if (m_socket) {
        // The socket is detached first, so its abort cannot reach onDropped while this object is
        // being destroyed.
        m_socket->disconnect(this);
        m_socket->abort();
    }
}

ClusterNode ClusterConnection::currentNode() const
{
    return m_nodes.isEmpty() ? ClusterNode() : m_nodes.at(m_nodeIndex % m_nodes.size());
}

bool ClusterConnection::start(const ClusterSettings &settings)
{
    // Any old connection goes first. With no nodes or an empty login, the method returns false and
    // the state stays Off.
    leave();
    m_settings = settings;
    m_nodes = settings.allNodes();
    m_nodeIndex = 0;
    m_failures = 0;
    m_nodeFailures = 0;
    m_lastDrop.clear();
    m_trouble = Trouble();
    if (m_nodes.isEmpty() || settings.login.isEmpty())
        return false;
    connectNow();
    return true;
}

void ClusterConnection::leave()
{
    m_retryTimer.stop();
    m_countdownTimer.stop();
    for (QTimer *t : { &m_connectTimer, &m_promptTimer, &m_loginTimer, &m_settleTimer, &m_idleTimer })
        t->stop();
    if (m_socket) {
        QTcpSocket *socket = m_socket;
        // m_socket is cleared before the farewell, so a queued onReadyRead finds no socket and
        // returns.
        m_socket = nullptr;
        socket->disconnect(this);
        if (socket->state() == QAbstractSocket::ConnectedState) {
            socket->write("bye\r\n");
            // The socket goes once the node has closed, or after the bound.
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
            // The socket is the context object, so this bound never runs once the socket has
            // already been deleted after the node closed.
            QTimer::singleShot(m_timings.byeMs, socket, [socket] {
                socket->abort();
                socket->deleteLater();
            });
            socket->disconnectFromHost();
        } else {
            socket->abort();
            socket->deleteLater();
        }
    }
    setState(State::Off);
}

void ClusterConnection::connectNow()
{
    if (m_socket) {
        // The old socket is cut off before its abort, so its error signal cannot start a second
        // fail().
        m_socket->disconnect(this);
        m_socket->abort();
        m_socket->deleteLater();
    }
    m_lines.clear();
    m_callSent = m_passwordSent = m_keepAliveSent = m_heard = false;
    m_socket = new QTcpSocket(this);
    // The bounded buffer is what makes the overflow check in onReadyRead possible.
    m_socket->setReadBufferSize(kReadBufferBytes);
    m_socket->setSocketOption(QAbstractSocket::KeepAliveOption, 1);
    m_socket->setSocketOption(QAbstractSocket::LowDelayOption, 1);
    connect(m_socket, &QTcpSocket::connected, this, &ClusterConnection::onConnected);
    connect(m_socket, &QTcpSocket::readyRead, this, &ClusterConnection::onReadyRead);
    connect(m_socket, &QTcpSocket::disconnected, this, &ClusterConnection::onDropped);
    connect(m_socket, &QTcpSocket::errorOccurred, this, &ClusterConnection::onDropped);
    setState(State::Connecting);
    m_connectTimer.start(m_timings.connectMs);
    const ClusterNode node = currentNode();
    emit notice(QStringLiteral("%1:%2 に接続しています").arg(node.host).arg(node.port));
    m_socket->connectToHost(node.host, node.port);
}

void ClusterConnection::onConnected()
{
    m_connectTimer.stop();
    setState(State::LoggingIn);
    // promptMs governs sending the call unasked; loginMs bounds the whole login.
    m_promptTimer.start(m_timings.promptMs);
    m_loginTimer.start(m_timings.loginMs);
}

void ClusterConnection::onReadyRead()
{
    // Cleared first, so a read that arrives while a call is queued does not queue another.
    m_readQueued = false;
    if (!m_socket)
        return;
    // A burst is read a slice at a time, the rest in a later turn of the event loop, so that a
    // node pouring out thousands of lines never holds the window up.
    const QByteArray bytes = m_socket->read(kReadSliceBytes);
    if (!bytes.isEmpty())
        m_heard = true;
    QStringList lines = m_lines.feed(bytes);
    // If at least a buffer less one slice is still waiting, the buffer is nearly full. All waiting
    // bytes are read and discarded, each newline counted as a skipped line, and skipLine drops the
    // rest of the broken line.
    if (m_socket->bytesAvailable() >= kReadBufferBytes - kReadSliceBytes) {
        // Still full after a slice: the node outruns us. Skip what waits, up to the next line end.
        m_trouble.skippedLines += int(m_socket->read(m_socket->bytesAvailable()).count('\n'));
        m_lines.skipLine();
        noteTrouble();
    }
    if (m_socket->bytesAvailable() > 0 && !m_readQueued) {
        m_readQueued = true;
        QTimer::singleShot(0, this, &ClusterConnection::onReadyRead);
    }
    if (const int cut = m_lines.takeCutLines()) {
        m_trouble.cutLines += cut;
        noteTrouble();
    }
    if (const auto noise = lines.removeIf(isNoise)) {
        m_trouble.noiseLines += int(noise);
        noteTrouble();
    }
    // Any read, even one that yields only noise or a partial line, restarts the keep-alive count.
    if (m_state == State::Online) {
        m_keepAliveSent = false;
        armIdle();
    }
    for (const QString &line : lines) {
        if (m_state == State::LoggingIn)
            handlePrompt(line);
        emit lineReceived(line);
        // A lineReceived handler may call leave(), which clears m_socket, so the loop stops there.
        if (!m_socket) // a handler left
            return;
    }
    // Prompts such as "login: " come without a line end, so the unfinished line is checked as
    // well.
    if (m_state == State::LoggingIn)
        handlePrompt(m_lines.pending());
}

void ClusterConnection::noteTrouble()
{
    m_troubleTimer.start(kTroubleShownMs);
    // The notice timer is not restarted while it runs, so trouble causes at most one stateChanged
    // every 500 ms.
    if (!m_noticeTimer.isActive())
        m_noticeTimer.start(500);
}

void ClusterConnection::handlePrompt(const QString &text)
{
    // The steps go in order: the call first, then the password, and only after the call can the
    // node be taken as online.
    if (!m_callSent && isCallPrompt(text)) {
        sendCall();
    } else if (m_callSent && !m_passwordSent && isPasswordPrompt(text)) {
        m_passwordSent = true;
        writeRaw(m_settings.password);
        m_settleTimer.start(m_timings.settleMs);
    } else if (m_callSent
        && (isCommandPrompt(text) || text.startsWith(QLatin1String("DX de "), Qt::CaseInsensitive))) {
        goOnline();
    } else if (m_callSent && !text.isEmpty()) {
        // Any other text after the call restarts the settle wait, so the state goes Online only
        // after the greeting ends.
        m_settleTimer.start(m_timings.settleMs); // the greeting is still coming
    }
}

void ClusterConnection::sendCall()
{
    m_callSent = true;
    m_promptTimer.stop();
    writeRaw(m_settings.login);
    // A node that has said nothing at all is not taken as logged in by its quiet.
    if (m_heard)
        m_settleTimer.start(m_timings.settleMs);
}

void ClusterConnection::goOnline()
{
    // Both the settle timer and a prompt line can reach this, so it runs only once per login.
    if (m_state != State::LoggingIn)
        return;
    m_promptTimer.stop();
    m_loginTimer.stop();
    m_settleTimer.stop();
    m_onlineSince = nowMs();
    // Only the per-node count resets here. m_failures keeps growing until a connection proves
    // stable in fail().
    m_nodeFailures = 0;
    setState(State::Online);
    // The setting's commands go out in order, right after login.
    for (const QString &command : m_settings.commands)
        writeRaw(command);
    armIdle();
    emit loggedIn();
}

void ClusterConnection::armIdle()
{
    m_idleTimer.start(m_keepAliveSent ? m_timings.deadMs : m_timings.keepAliveMs);
}

void ClusterConnection::onDropped()
{
    // A socket that has already been dropped or disconnected, or a state of Off or Waiting, stops
    // a drop from being reported twice.
    if (m_state == State::Off || m_state == State::Waiting || !m_socket)
        return;
    fail(socketReason());
}

QString ClusterConnection::socketReason() const
{
    if (!m_socket)
        return {};
    switch (m_socket->error()) {
    case QAbstractSocket::ConnectionRefusedError:
        return QStringLiteral("接続を拒否されました");
    case QAbstractSocket::RemoteHostClosedError:
        return QStringLiteral("ノードが切断しました");
    case QAbstractSocket::HostNotFoundError:
        return QStringLiteral("ホストが見つかりません");
    case QAbstractSocket::SocketTimeoutError:
        return QStringLiteral("応答なし");
    case QAbstractSocket::NetworkError:
        return QStringLiteral("ネットワークに届きません");
    default:
        return m_socket->errorString();
    }
}

void ClusterConnection::fail(const QString &reason)
{
    m_lastDrop = reason;
    const ClusterNode node = currentNode();
    const QString where = QStringLiteral("%1:%2").arg(node.host).arg(node.port);
    emit notice(m_state == State::Connecting
            ? QStringLiteral("%1 に接続できません（%2）").arg(where, reason)
            : QStringLiteral("%1 との接続が切れました（%2）").arg(where, reason));
    // A connection that stayed Online for at least stableMs restarts the failure count, so
    // m_failures becomes 1 and the next retry uses the shortest backoff.
    const bool wasStable = m_state == State::Online && nowMs() - m_onlineSince >= m_timings.stableMs;
    for (QTimer *t : { &m_connectTimer, &m_promptTimer, &m_loginTimer, &m_settleTimer, &m_idleTimer })
        t->stop();
    if (m_socket) {
        m_socket->disconnect(this);
        m_socket->abort();
        m_socket->deleteLater();
        m_socket = nullptr;
    }
    if (wasStable)
        m_failures = 0;
    ++m_failures;
    // After kFailuresPerNode unstable failures in a row, the next node is tried, wrapping around
    // the list. A single node is retried as it is, and a stable drop never moves to the next node.
    if (!wasStable && ++m_nodeFailures >= ReconnectBackoff::kFailuresPerNode && m_nodes.size() > 1) {
        m_nodeIndex = (m_nodeIndex + 1) % m_nodes.size();
        m_nodeFailures = 0;
    }
    scheduleRetry();
}

void ClusterConnection::scheduleRetry()
{
    m_retryTimer.start(ReconnectBackoff::delayMs(m_failures, m_random()));
    m_countdownTimer.start();
    setState(State::Waiting);
}

bool ClusterConnection::sendLine(const QString &line)
{
    if (m_state != State::Online)
        return false;
    writeRaw(line);
    return true;
}

void ClusterConnection::writeRaw(const QString &line)
{
    if (!m_socket)
        return;
    QByteArray bytes = toCp932(line);
    // Embedded CR or LF would split one command into two, so they become spaces. An empty text
    // sends a bare line end, which is the keep-alive.
    bytes.replace('\r', ' ').replace('\n', ' '); // one command, one line
    m_socket->write(bytes + "\r\n");
}

int ClusterConnection::secondsToRetry() const
{
    if (m_state != State::Waiting)
        return 0;
    // Rounds up, so 1500 ms left shows as 2 seconds and 1 ms shows as 1.
    return (m_retryTimer.remainingTime() + 999) / 1000;
}

QString ClusterConnection::statusText() const
{
    const QString node = currentNode().name();
    QString text;
    switch (m_state) {
    case State::Off:
        return QStringLiteral("切断");
    case State::Connecting:
    case State::LoggingIn:
        text = QStringLiteral("接続試行 ") + node;
        break;
    case State::Online:
        text = QStringLiteral("接続中 ") + node;
        break;
    case State::Waiting:
        text = QStringLiteral("再接続まで %1 秒").arg(secondsToRetry());
        if (!m_lastDrop.isEmpty())
            text += QStringLiteral("（%1）").arg(m_lastDrop);
        break;
    }
    QStringList notes;
    if (m_trouble.skippedLines)
        notes << QStringLiteral("読み捨て %1 行").arg(m_trouble.skippedLines);
    if (m_trouble.noiseLines)
        notes << QStringLiteral("読めない行 %1").arg(m_trouble.noiseLines);
    if (m_trouble.cutLines)
        notes << QStringLiteral("長すぎる行 %1").arg(m_trouble.cutLines);
    // The trouble counts are joined after the state text, e.g. skipped 3 and noise 1 give both
    // notes in one bracket.
    if (!notes.isEmpty())
        text += QStringLiteral("（%1）").arg(notes.join(u'・'));
    return text;
}

void ClusterConnection::setState(State state)
{
    // The countdown runs only while Waiting, so any other state stops it.
    if (state != State::Waiting)
        m_countdownTimer.stop();
    m_state = state;
    emit stateChanged();
}

} // namespace qolt
