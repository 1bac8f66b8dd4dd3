#pragma once
// SiteSim: starts the site simulator (sitesim.py) for a test and talks to its control interface.
//
// The simulator runs as a child process on 127.0.0.1 with a port of its own choosing; baseUrl()
// gives its address. Control calls and requests() are plain blocking HTTP calls with a timeout,
// so they run no events of the caller. The process is stopped when the object is destroyed.

#include <QByteArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <optional>

namespace qolt {

// One request a simulated site received, with its texts as the raw bytes sent.
struct SimRequest {
    int seq = 0;
    QString method;
    QString path; // percent-decoded path, without the query
    QByteArray query; // the query as it travelled (still percent-encoded)
    QByteArray queryDecoded; // the query with every %XX turned back into its byte
    QByteArray body;
    QMap<QString, QString> headers;
};

// One client session of the simulated cluster node: the call it logged in with and every line
// it sent (the call, the password, commands).
struct SimClusterSession {
    QString login;
    QStringList lines;
    bool open = false;
    bool online = false;
};

class SiteSim
{
public:
    // Stall: half of the page at once, the rest after the delay (a response still arriving).
    // Trickle: the page a byte every delay seconds; Cut: half the page, then the connection closed;
    // Noise: 64 kB of binary noise as the page.
    enum class Failure { None, Slow, Error, Close, NotFound, Stall, Trickle, Cut, Noise };

    // script: path of sitesim.py; empty means the copy in the source tree.
    explicit SiteSim(const QString &script = {});
    ~SiteSim();
    SiteSim(const SiteSim &) = delete;
    SiteSim &operator=(const SiteSim &) = delete;

    bool isRunning() const { return m_port != 0; }
    quint16 port() const { return m_port; }
    QString baseUrl() const;
    QString url(const QString &path) const { return baseUrl() + path; }

    // Serves path with the page generator kind ("jcluster.spots", "dxscape.spots", ...).
    bool setPage(const QString &path, const QString &kind, const QJsonObject &params = {});
    // Adds generated spots (or the given ones) on top of a site's list; answers the new top
    // serial, or -1 when the call failed.
    int addSpots(const QString &site, int count);
    int addSpots(const QString &site, const QJsonArray &spots);
    bool deleteSpot(const QString &site, int serial);
    // path "*" applies to every path. delaySeconds is for Slow and Stall, status for Error.
    bool setFailure(const QString &path, Failure mode, double delaySeconds = 30, int status = 500);
    // Answers path with a redirect (301, 302, 307...) to `location`, any address.
    bool setRedirect(const QString &path, const QString &location, int status = 302);
    // Answers path with its page followed by filler, `bytes` in all.
    bool setHugeAnswer(const QString &path, qint64 bytes);
    QList<SimRequest> requests() const;
    bool clearRequests();
    bool reset();

    // The simulated cluster node (a TCP port of its own; 0 when it did not start).
    quint16 clusterPort() const { return m_clusterPort; }
    // Pushes lines as they are to every logged-in client; answers the number of clients, -1 on
    // failure.
    int clusterLines(const QStringList &lines);
    int clusterSpots(const QJsonArray &spots); // {spotter, freq, call, comment, time, locator}
    int clusterAnnounce(const QString &text, const QString &from = QStringLiteral("JA1XYZ"));
    int clusterRaw(const QByteArray &bytes);
    // A misbehaving node in the background ("flood", "noise", "endless", "trickle"; see
    // clusternode.py); the number of clients it writes to.
    int clusterHostile(const QString &mode, double seconds, int count = 0);
    bool clusterDisconnect();
    // {prompt, passwords: {CALL: pw}, refuse, slow, greeting_lines}
    bool clusterConfig(const QJsonObject &config);
    QList<SimClusterSession> clusterSessions(int *connects = nullptr) const;

private:
    std::optional<QByteArray> control(const QString &path, const QJsonObject &args) const;

    int clusterCall(const QString &path, const QJsonObject &args);

    QProcess m_process;
    quint16 m_port = 0;
    quint16 m_clusterPort = 0;
};

} // namespace qolt
