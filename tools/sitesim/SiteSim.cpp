/*
 * Drives the site simulator as a python3 child process. The constructor starts it and reads the
 * two ports it announces on its first output lines. Every other call goes through control(), a
 * single blocking HTTP POST with a JSON body to the simulator's own port. The site calls reduce
 * the answer to success, a serial or a flag, and the cluster calls read a "clients" count. A port
 * of 0 marks a failed start, and control() then refuses every call, so all methods report failure
 * at once. Destruction terminates the process and kills it if it does not end.
 */
#include "tools/sitesim/SiteSim.h"

#include "tests/support/ChildEnds.h"

#include <QJsonDocument>
#include <QTcpSocket>

namespace qolt {

namespace {

// Bounds the start and each wait for one of the port lines.
constexpr int kStartTimeoutMs = 15000;
// Bounds the connect and each wait for more of the answer in control().
constexpr int kControlTimeoutMs = 10000;

} // namespace

SiteSim::SiteSim(const QString &script)
{
    const QString path = script.isEmpty() ? QStringLiteral(QOLT_SITESIM_SCRIPT) : script;
    // The simulator's stderr goes straight to the test's stderr, so only the port lines and
    // nothing else are read from stdout.
    m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    test::endWithTest(m_process);
    m_process.start(QStringLiteral("python3"), { path });
    // Every early return leaves m_port at 0, which makes isRunning() false and control() refuse
    // all calls.
    if (!m_process.waitForStarted(kStartTimeoutMs))
        return;
    // The first line is "PORT <n>".
    while (!m_process.canReadLine()) {
        if (!m_process.waitForReadyRead(kStartTimeoutMs))
            return;
    }
    const QByteArray line = m_process.readLine().trimmed();
    if (!line.startsWith("PORT "))
        return;
    // The second line is "CLUSTER <n>", the cluster node's port.
    while (!m_process.canReadLine()) {
        if (!m_process.waitForReadyRead(kStartTimeoutMs))
            return;
    }
    const QByteArray cluster = m_process.readLine().trimmed();
    // A second line that is not "CLUSTER " leaves the cluster port at 0 while the site still runs.
    if (cluster.startsWith("CLUSTER "))
        m_clusterPort = quint16(cluster.mid(8).toUInt());
    // m_port is set only after the second line has arrived, so a simulator that prints PORT and
    // then stalls counts as not started. For example, "PORT 8123" gives 8123, and a non-number
    // gives 0.
    m_port = quint16(line.mid(5).toUInt());
}

SiteSim::~SiteSim()
{
    // A process that never started or has already ended needs no stopping.
    if (m_process.state() == QProcess::NotRunning)
        return;
    m_process.terminate();
    // terminate only asks the process to stop; after 3 s without exit it is killed and awaited up
    // to 3 s more.
    if (!m_process.waitForFinished(3000)) {
        m_process.kill();
        m_process.waitForFinished(3000);
    }
}

QString SiteSim::baseUrl() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(m_port);
}

std::optional<QByteArray> SiteSim::control(const QString &path, const QJsonObject &args) const
{
    if (!m_port)
        return std::nullopt;
    QTcpSocket socket;
    socket.connectToHost(QStringLiteral("127.0.0.1"), m_port);
    if (!socket.waitForConnected(kControlTimeoutMs))
        return std::nullopt;
    const QByteArray body = QJsonDocument(args).toJson(QJsonDocument::Compact);
    // The request is written by hand on a blocking socket, so the caller's event loop never runs.
    // Content-Length lets the simulator read the whole body, and Connection: close lets it end the
    // exchange after answering.
    socket.write("POST " + path.toUtf8() + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n"
        + "Content-Type: application/json\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\n\r\n"
        + body);
    QByteArray answer;
    // The simulator closes the connection after its answer.
    while (socket.state() == QAbstractSocket::ConnectedState) {
        if (!socket.waitForReadyRead(kControlTimeoutMs))
            break;
        answer += socket.readAll();
    }
    // Collects bytes that arrived together with the close.
    answer += socket.readAll();
    const qsizetype split = answer.indexOf("\r\n\r\n");
    // Only a 200 status counts, and the headers are otherwise ignored. For example, "HTTP/1.1 200
    // OK\r\n...\r\n\r\n{"top":5}" yields {"top":5}.
    if (!answer.startsWith("HTTP/1.1 200") || split < 0)
        return std::nullopt;
    return answer.mid(split + 4);
}

bool SiteSim::setPage(const QString &path, const QString &kind, const QJsonObject &params)
{
    return control(QStringLiteral("/_sim/page"),
        { { QStringLiteral("path"), path }, { QStringLiteral("kind"), kind },
            { QStringLiteral("params"), params } })
        .has_value();
}

int SiteSim::addSpots(const QString &site, int count)
{
    const auto answer = control(QStringLiteral("/_sim/spots"),
        { { QStringLiteral("site"), site }, { QStringLiteral("count"), count } });
    // A missing or non-integer "top" gives -1, the same as a failed call.
    return answer ? QJsonDocument::fromJson(*answer)[QStringLiteral("top")].toInt(-1) : -1;
}

int SiteSim::addSpots(const QString &site, const QJsonArray &spots)
{
    const auto answer = control(QStringLiteral("/_sim/spots"),
        { { QStringLiteral("site"), site }, { QStringLiteral("spots"), spots } });
    return answer ? QJsonDocument::fromJson(*answer)[QStringLiteral("top")].toInt(-1) : -1;
}

bool SiteSim::deleteSpot(const QString &site, int serial)
{
    const auto answer = control(QStringLiteral("/_sim/spots/delete"),
        { { QStringLiteral("site"), site }, { QStringLiteral("serial"), serial } });
    // True only when the call succeeds and the answer holds "deleted": true.
    return answer && QJsonDocument::fromJson(*answer)[QStringLiteral("deleted")].toBool();
}

bool SiteSim::setFailure(const QString &path, Failure mode, double delaySeconds, int status)
{
    // names[int(mode)] indexes by enumerator value, so these nine names must stay in the order of
    // Failure's nine enumerators.
    static const char *const names[]
        = { "none", "slow", "error", "close", "notfound", "stall", "trickle", "cut", "noise" };
    return control(QStringLiteral("/_sim/failure"),
        { { QStringLiteral("path"), path }, { QStringLiteral("mode"), QLatin1String(names[int(mode)]) },
            { QStringLiteral("delay"), delaySeconds }, { QStringLiteral("status"), status } })
        .has_value();
}

bool SiteSim::setRedirect(const QString &path, const QString &location, int status)
{
    // Redirect and huge answers share the failure endpoint, using modes outside the Failure enum.
    return control(QStringLiteral("/_sim/failure"),
        { { QStringLiteral("path"), path }, { QStringLiteral("mode"), QStringLiteral("redirect") },
            { QStringLiteral("location"), location }, { QStringLiteral("status"), status } })
        .has_value();
}

bool SiteSim::setHugeAnswer(const QString &path, qint64 bytes)
{
    return control(QStringLiteral("/_sim/failure"),
        { { QStringLiteral("path"), path }, { QStringLiteral("mode"), QStringLiteral("huge") },
            { QStringLiteral("size"), double(bytes) } })
        .has_value();
}

QList<SimRequest> SiteSim::requests() const
{
    QList<SimRequest> list;
    const auto answer = control(QStringLiteral("/_sim/requests"), {});
    if (!answer)
        return list;
    // Query and body travel as base64 so that any bytes survive the JSON. A missing field decodes
    // to empty.
    const auto bytes = [](const QJsonValue &v) { return QByteArray::fromBase64(v.toString().toLatin1()); };
    for (const QJsonValue &value : QJsonDocument::fromJson(*answer).array()) {
        const QJsonObject o = value.toObject();
        SimRequest r;
        r.seq = o[QStringLiteral("seq")].toInt();
        r.method = o[QStringLiteral("method")].toString();
        r.path = o[QStringLiteral("path")].toString();
        r.query = bytes(o[QStringLiteral("query")]);
        r.queryDecoded = bytes(o[QStringLiteral("query_decoded")]);
        r.body = bytes(o[QStringLiteral("body")]);
        const QJsonObject headers = o[QStringLiteral("headers")].toObject();
        for (auto it = headers.begin(); it != headers.end(); ++it)
            r.headers.insert(it.key(), it.value().toString());
        list.append(r);
    }
    return list;
}

bool SiteSim::clearRequests()
{
    return control(QStringLiteral("/_sim/requests/clear"), {}).has_value();
}

bool SiteSim::reset()
{
    return control(QStringLiteral("/_sim/reset"), {}).has_value();
}

int SiteSim::clusterCall(const QString &path, const QJsonObject &args)
{
    // Both a failed call and an answer without "clients" give -1.
    const auto answer = control(path, args);
    return answer ? QJsonDocument::fromJson(*answer)[QStringLiteral("clients")].toInt(-1) : -1;
}

int SiteSim::clusterLines(const QStringList &lines)
{
    // Raw lines and structured spots go to the same endpoint, told apart by the "lines" or "spots"
    // key.
    return clusterCall(QStringLiteral("/_sim/cluster/spots"),
        { { QStringLiteral("lines"), QJsonArray::fromStringList(lines) } });
}

int SiteSim::clusterSpots(const QJsonArray &spots)
{
    return clusterCall(QStringLiteral("/_sim/cluster/spots"), { { QStringLiteral("spots"), spots } });
}

int SiteSim::clusterAnnounce(const QString &text, const QString &from)
{
    return clusterCall(QStringLiteral("/_sim/cluster/announce"),
        { { QStringLiteral("text"), text }, { QStringLiteral("from"), from } });
}

int SiteSim::clusterRaw(const QByteArray &bytes)
{
    // Base64 carries any byte, including line breaks and non-UTF-8, inside the JSON string.
    return clusterCall(QStringLiteral("/_sim/cluster/raw"),
        { { QStringLiteral("data"), QString::fromLatin1(bytes.toBase64()) } });
}

int SiteSim::clusterHostile(const QString &mode, double seconds, int count)
{
    return clusterCall(QStringLiteral("/_sim/cluster/hostile"),
        { { QStringLiteral("mode"), mode }, { QStringLiteral("seconds"), seconds },
            { QStringLiteral("count"), count } });
}

bool SiteSim::clusterDisconnect()
{
    return control(QStringLiteral("/_sim/cluster/disconnect"), {}).has_value();
}

bool SiteSim::clusterConfig(const QJsonObject &config)
{
    return control(QStringLiteral("/_sim/cluster/config"), config).has_value();
}

QList<SimClusterSession> SiteSim::clusterSessions(int *connects) const
{
    QList<SimClusterSession> list;
    const auto answer = control(QStringLiteral("/_sim/cluster/sessions"), {});
    if (!answer)
        return list;
    const QJsonDocument doc = QJsonDocument::fromJson(*answer);
    // *connects is written only when an answer arrived, so it keeps its old value after a failed
    // call.
    if (connects)
        *connects = doc[QStringLiteral("connects")].toInt();
    for (const QJsonValue &value : doc[QStringLiteral("sessions")].toArray()) {
        const QJsonObject o = value.toObject();
        SimClusterSession session;
        session.login = o[QStringLiteral("login")].toString();
        for (const QJsonValue &line : o[QStringLiteral("lines")].toArray())
            session.lines << line.toString();
        // Missing fields read as false or empty.
        session.open = o[QStringLiteral("open")].toBool();
        session.online = o[QStringLiteral("online")].toBool();
        list.append(session);
    }
    return list;
}

} // namespace qolt
