#pragma once
// Transfer: the Internet transfer control of a window, on Qt Network.
//
// Asynchronous use: Execute(url, "GET" or "POST", body, headers) starts one request; its progress
// is reported through StateChanged with the control's state numbers:
//    7  receiving the response (once, when the first bytes arrive)
//    8  response received (all of it)
//   12  response completed (after 8; the data is ready for GetChunk)
//   11  error (refused, connection closed without an answer, no data for the timeout, or the
//       whole answer not there within kWholeAnswerTimeouts timeouts: a server trickling a byte now
//       and then cannot hold the window's turn for ever)
//   10  disconnected (Cancel stopped a running request)
// An answer longer than kMaxPageBytes is read that far and completed as it is (the rest is not
// read). An answer with an HTTP error status is still a response: 7, 8, 12, its page readable with
// GetChunk and its status in ResponseCode. Execute while a request runs does nothing and answers
// false, as the control refuses a second request while it is still executing.
//
// Synchronous use: OpenUrl / OpenUrlBytes GET an address and return its body (text decoded from
// CP932, or the raw bytes). The caller is blocked without running any other event, and the call
// gives up after RequestTimeout (default 20 s) with an empty result. OpenPage / OpenPageBytes do
// the same for a caller that reads the answer as the site's page: an answer with an HTTP error
// status (400 and up, a server's error page) counts as no page and is empty too.
//
// After a request, Failure and WasCut say what became of its answer (for the window's status):
// why it broke off, or that it was read only up to kMaxPageBytes. FetchPage is OpenPageBytes with
// all it learnt: status, body, cut and failure.
//
// Request texts (address, body, headers) go out as CP932 bytes as given; see requestUrl(). No
// proxy is ever looked up. Works on the thread that owns it; signals are emitted on that thread.

#include "platform/transfer/BlockingFetch.h"

#include <QByteArray>
#include <QNetworkAccessManager>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

class QNetworkReply;

namespace qolt {

class Transfer : public QObject
{
    Q_OBJECT

public:
    enum State { Receiving = 7, ResponseReceived = 8, Disconnected = 10, Error = 11, Completed = 12 };

    static constexpr int kDefaultTimeoutMs = 20000;
    static constexpr int kWholeAnswerTimeouts = 3;

    explicit Transfer(QObject *parent = nullptr);
    ~Transfer() override;

    bool Execute(const QString &url, const QString &operation = QStringLiteral("GET"),
        const QString &data = {}, const QString &headers = {});
    bool StillExecuting() const;
    // Takes up to size bytes of the received response from the front; empty once all are taken.
    QByteArray GetChunk(qsizetype size);
    void Cancel();
    // HTTP status of the last response, 0 when none arrived.
    int ResponseCode() const { return m_responseCode; }

    QString OpenUrl(const QString &url) const;
    QByteArray OpenUrlBytes(const QString &url) const;
    QString OpenPage(const QString &url) const;
    QByteArray OpenPageBytes(const QString &url) const;
    FetchResult FetchPage(const QString &url) const;

    // What became of the last request's answer.
    FetchFailure Failure() const { return m_failure; }
    bool WasCut() const { return m_cut; }

    int RequestTimeout() const { return m_timeoutMs; }
    void setRequestTimeout(int ms) { m_timeoutMs = ms > 0 ? ms : kDefaultTimeoutMs; }

signals:
    void StateChanged(int state);

private:
    void onReadyRead();
    void onFinished();
    void markReceiving();
    void dropReply();
    void complete(bool answered, int status);

    QNetworkAccessManager m_manager;
    QPointer<QNetworkReply> m_reply;
    QByteArray m_buffer;
    bool m_receiving = false;
    int m_responseCode = 0;
    quint64 m_generation = 0;
    int m_timeoutMs = kDefaultTimeoutMs;
    FetchFailure m_failure = FetchFailure::None;
    bool m_cut = false;
    QTimer m_wholeAnswer;
};

} // namespace qolt
