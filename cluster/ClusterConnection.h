#pragma once
// The telnet session with a cluster node, on the user-interface thread's event loop: nothing here
// blocks and every wait has a timer.
//
// Session: connect; the node's banner ends in a prompt for the call ("login: ", "Please enter
// your call: ", "call: ", "Enter your callsign:"), often without a line end; the login call goes
// out with CR LF, the password when the node asks "password:". The session counts as logged in
// at the node's command prompt (a line ending in ">"), at its first spot, or when the node has
// been quiet for a moment after the login; then the user's commands go out one per line. A node
// that shows no recognisable prompt gets the call anyway after a few seconds; one that has not
// logged us in within the login limit is dropped and tried again.
//
// Keep-alive: after a quiet spell an empty line is sent (the node answers with its prompt); a node
// that stays silent after that is taken for dead and dropped.
//
// A node that misbehaves cannot hold the window up or grow memory: the socket buffers at most
// kReadBufferBytes (the rest waits in the network, so the node is slowed down), each turn of the
// event loop handles at most kReadSliceBytes, and when the buffer is still full after a slice the
// node writes faster than lines can be handled: what waits in it is skipped up to the next line
// end, so the source stays current. Lines of binary noise (control or undecodable characters) are
// dropped; overlong lines are cut. Each of these is counted and the status says so while it
// lasts (and for half a minute after).
//
// Reconnect: any drop that the user did not ask for (refused, timed out, closed by the node, dead)
// is followed by a new attempt after ReconnectBackoff's delay; a session that lasted a while
// before it dropped starts the backoff again from 1 s. After repeated failures the next node of
// the list is tried. leave() sends "bye", closes (bounded) and stays off.

#include "cluster/ClusterSettings.h"
#include "cluster/TelnetLines.h"

#include <QObject>
#include <QTcpSocket>
#include <QTimer>

#include <functional>

namespace qolt {

class ClusterConnection : public QObject
{
    Q_OBJECT
public:
    enum class State { Off, Connecting, LoggingIn, Online, Waiting };

    struct Timings {
        int connectMs = 10000; // TCP connect
        int promptMs = 5000; // no recognisable prompt: send the call anyway
        int loginMs = 30000; // connect to logged in
        int settleMs = 2000; // quiet after the login answer: logged in
        int keepAliveMs = 180000; // quiet: send an empty line
        int deadMs = 60000; // quiet after the keep-alive: drop
        int byeMs = 2000; // leave: wait for the node to close
        int stableMs = 60000; // a session this long resets the backoff
    };

    static constexpr qint64 kReadSliceBytes = 16 * 1024;
    static constexpr qint64 kReadBufferBytes = 256 * 1024;
    static constexpr int kTroubleShownMs = 30000;

    explicit ClusterConnection(QObject *parent = nullptr);
    ~ClusterConnection() override;

    void setTimings(const Timings &timings) { m_timings = timings; }
    // [0, 1) for the backoff's spread; tests pin it.
    void setRandom(std::function<double()> random) { m_random = std::move(random); }

    // Starts (or restarts) with these settings; false when no node or no login call is set.
    bool start(const ClusterSettings &settings);
    // Says "bye" and closes; no reconnect until start() again.
    void leave();

    // Sends one command line (CP932, CR LF); false unless logged in.
    bool sendLine(const QString &line);

    State state() const { return m_state; }
    ClusterNode currentNode() const;
    int failures() const { return m_failures; }
    // Seconds until the next attempt while Waiting (rounded up), else 0.
    int secondsToRetry() const;
    // The status-bar text: "接続中 node", "再接続まで 12 秒（ノードが切断しました）", ... with
    // "（読み捨て 120 行・読めない行 3・長すぎる行 1）" after a misbehaving node.
    QString statusText() const;

    // What the node's misbehaviour cost lately (reset half a minute after the last of it).
    struct Trouble {
        int skippedLines = 0; // left over by a burst faster than lines are handled
        int noiseLines = 0; // binary noise
        int cutLines = 0; // longer than TelnetLines::kMaxLineBytes
        bool any() const { return skippedLines || noiseLines || cutLines; }
    };
    Trouble trouble() const { return m_trouble; }

signals:
    void lineReceived(const QString &line);
    // The session's own words for the console: the node it tries ("127.0.0.2:7300 に接続しています")
    // and why an attempt or a session ended ("127.0.0.2:7300 に接続できません（応答なし）").
    void notice(const QString &text);
    void stateChanged(); // also once a second while Waiting, for the countdown
    void loggedIn();

private:
    void connectNow();
    void onConnected();
    void onReadyRead();
    void onDropped();
    void fail(const QString &reason);
    // The socket's error in the operator's words.
    QString socketReason() const;
    void noteTrouble();
    void setState(State state);
    void scheduleRetry();
    void sendCall();
    void goOnline();
    void handlePrompt(const QString &text);
    void writeRaw(const QString &line);
    void armIdle();

    Timings m_timings;
    std::function<double()> m_random;
    ClusterSettings m_settings;
    QList<ClusterNode> m_nodes;
    int m_nodeIndex = 0;
    int m_failures = 0;
    int m_nodeFailures = 0;
    State m_state = State::Off;
    bool m_callSent = false;
    bool m_passwordSent = false;
    bool m_keepAliveSent = false;
    bool m_readQueued = false; // the rest of a burst is read in the next turn
    bool m_heard = false; // the node said anything since the connect
    QString m_lastDrop; // why the last session ended, for the status
    Trouble m_trouble;
    qint64 m_onlineSince = 0;

    QTcpSocket *m_socket = nullptr;
    TelnetLines m_lines;
    QTimer m_connectTimer, m_promptTimer, m_loginTimer, m_settleTimer, m_idleTimer, m_retryTimer,
        m_countdownTimer, m_byeTimer, m_noticeTimer, m_troubleTimer;
};

} // namespace qolt
