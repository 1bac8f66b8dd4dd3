#pragma once
// QOLT's side of the relay that reaches windows inside a Wine prefix (the relay's line protocol is
// written down in platform/wine/relay/Relay.h). The relay is started when first needed, with the
// prefix and wine command of the settings, and ends with this object.
//
// Every request is bounded: the relay's own send or key wait gets the caller's timeout, and this
// side waits at most that plus a small margin. A relay that does not answer in time is ended; a
// relay that ended (or could not start) is started once more, after which it counts as failed and
// every call fails at once with failure() telling why.
//
// User-interface thread only; while a request waits, the event loop runs without user input, and
// copy-data events the relay's hidden window received go to the copy-data handler before the
// request's answer is returned.

#include "platform/channel/CopyDataRecord.h"

#include <QObject>
#include <QProcess>
#include <QStringList>

#include <functional>
#include <optional>

namespace qolt {

struct WineSettings {
    QString wineCommand = QStringLiteral("wine");
    QString prefix; // "" leaves WINEPREFIX as it is (Wine then uses ~/.wine)
    QString relayPath; // the relay's program file
};

class WineRelay : public QObject
{
    Q_OBJECT
public:
    static constexpr int StartTimeoutMs = 20000; // a cold prefix starts its Wine server first
    static constexpr int MarginMs = 1000;

    using CopyDataHandler = std::function<void(const CopyDataRecord &)>;

    explicit WineRelay(WineSettings settings, QObject *parent = nullptr);
    ~WineRelay() override;

    const WineSettings &settings() const { return m_settings; }
    void setCopyDataHandler(CopyDataHandler handler) { m_handler = std::move(handler); }

    // One request line (without '\n'); the answer's fields, or nothing when no answer came in
    // time or the relay is not running. timedOut() tells which.
    std::optional<QStringList> request(const QString &line, int timeoutMs);
    bool timedOut() const { return m_timedOut; }
    // The relay's hidden window (0 before it started).
    quint32 mainWindow() const { return m_mainWindow; }
    // The running relay's process id, 0 when none runs.
    qint64 processId() const { return m_process ? m_process->processId() : 0; }
    // Why the relay is not available; "" while it is.
    QString failure() const { return m_failure; }

private:
    bool ensureRunning();
    bool start();
    void stop();
    // Waits for the next line that is not an event; events met on the way go to the handler.
    std::optional<QByteArray> nextLine(int timeoutMs);

    WineSettings m_settings;
    CopyDataHandler m_handler;
    QProcess *m_process = nullptr;
    QByteArray m_buffer;
    quint32 m_mainWindow = 0;
    int m_starts = 0;
    bool m_timedOut = false;
    QString m_failure;
};

// Texts and bytes on the relay's lines: lower-case hex, "-" for none.
QByteArray relayHex(const QByteArray &bytes);
std::optional<QByteArray> relayBytes(const QByteArray &hex);

} // namespace qolt
