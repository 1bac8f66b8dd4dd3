/*
 * Drives one asynchronous request at a time and reports its progress through StateChanged. The
 * answer collects in a buffer that the caller drains with GetChunk. Execute resets the state and
 * starts the reply. onFinished, and onReadyRead once the cap is hit, call dropReply and then
 * complete, which emits the closing states. Each Execute bumps a generation counter, so complete
 * can tell that a handler started a new request. The OpenUrl and OpenPage calls block through
 * blockingFetch and never touch this state.
 */
#include "platform/transfer/Transfer.h"

#include "platform/text/Cp932.h"
#include "platform/transfer/BlockingFetch.h"
#include "platform/transfer/RequestUrl.h"

#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>

namespace qolt {

namespace {

// Header lines "Name: value" separated by CR LF (or LF), as the control takes them.
void addHeaders(QNetworkRequest &request, const QString &headers)
{
    const QByteArray bytes = toCp932(headers);
    for (QByteArray line : bytes.split('\n')) {
        // The trim removes the CR before LF, so "Referer: x\r\n" gives header "Referer" with value
        // "x".
        line = line.trimmed();
        const qsizetype colon = line.indexOf(':');
        // Lines without a colon, or starting with one, are skipped.
        if (colon <= 0)
            continue;
        request.setRawHeader(line.left(colon).trimmed(), line.mid(colon + 1).trimmed());
    }
}

} // namespace

Transfer::Transfer(QObject *parent)
    : QObject(parent)
{
    m_manager.setProxy(QNetworkProxy::NoProxy);
    m_wholeAnswer.setSingleShot(true);
    connect(&m_wholeAnswer, &QTimer::timeout, this, [this] {
        // A timeout that fires after the reply has ended does nothing.
        if (!StillExecuting())
            return;
        dropReply();
        m_failure = FetchFailure::TimedOut;
        emit StateChanged(Error);
    });
}

Transfer::~Transfer()
{
    dropReply();
}

bool Transfer::Execute(
    const QString &url, const QString &operation, const QString &data, const QString &headers)
{
    // A second Execute while one runs is refused, not queued.
    if (StillExecuting())
        return false;
    const QUrl address = requestUrl(url);
    if (!address.isValid() || address.isEmpty())
        return false;
    m_buffer.clear();
    m_receiving = false;
    m_responseCode = 0;
    m_failure = FetchFailure::None;
    m_cut = false;
    ++m_generation;

    QNetworkRequest request(address);
    // Unlike pageRequest, redirects here must keep the scheme, host and port.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::SameOriginRedirectPolicy);
    // A site that stops sending for this long counts as an error (state 11).
    request.setTransferTimeout(m_timeoutMs);
    addHeaders(request, headers);
    const QByteArray body = toCp932(data);
    // The verb ignores case and an empty one means GET; any verb other than GET or POST goes out
    // as a custom request carrying the body.
    const QByteArray verb = operation.trimmed().toUpper().toLatin1();
    if (verb.isEmpty() || verb == "GET") {
        m_reply = m_manager.get(request);
    } else if (verb == "POST") {
        // A Content-Type the caller gave is kept.
        if (!request.hasRawHeader("Content-Type"))
            request.setHeader(
                QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/x-www-form-urlencoded"));
        m_reply = m_manager.post(request, body);
    } else {
        m_reply = m_manager.sendCustomRequest(request, verb, body);
    }
    connect(m_reply, &QNetworkReply::readyRead, this, &Transfer::onReadyRead);
    connect(m_reply, &QNetworkReply::finished, this, &Transfer::onFinished);
    // The transfer timeout fires only when no bytes flow for that long. This longer overall limit
    // also ends a server that trickles data.
    m_wholeAnswer.start(m_timeoutMs * kWholeAnswerTimeouts);
    return true;
}

bool Transfer::StillExecuting() const
{
    // False once the reply is dropped, which lets Execute run again.
    return m_reply && !m_reply->isFinished();
}

QByteArray Transfer::GetChunk(qsizetype size)
{
    if (size <= 0)
        return {};
    const QByteArray chunk = m_buffer.left(size);
    // Taken bytes leave the buffer: with 10 bytes buffered, GetChunk(4) returns the first 4 and
    // leaves 6.
    m_buffer.remove(0, chunk.size());
    return chunk;
}

void Transfer::Cancel()
{
    if (!m_reply)
        return;
    const bool running = !m_reply->isFinished();
    dropReply();
    // Disconnected is emitted only for a reply still under way.
    if (running)
        emit StateChanged(Disconnected);
}

QString Transfer::OpenUrl(const QString &url) const
{
    return fromCp932(OpenUrlBytes(url));
}

QByteArray Transfer::OpenUrlBytes(const QString &url) const
{
    // A separate blocking fetch with the same timeout; the body comes back even for an error
    // status, and no answer gives an empty result.
    return blockingFetch(requestUrl(url), m_timeoutMs).body;
}

QString Transfer::OpenPage(const QString &url) const
{
    return fromCp932(OpenPageBytes(url));
}

QByteArray Transfer::OpenPageBytes(const QString &url) const
{
    const FetchResult fetched = FetchPage(url);
    // Error statuses (400 and up) give an empty page here, unlike OpenUrlBytes.
    return fetched.status >= 400 ? QByteArray() : fetched.body;
}

FetchResult Transfer::FetchPage(const QString &url) const
{
    return blockingFetch(requestUrl(url), m_timeoutMs);
}

void Transfer::onReadyRead()
{
    if (!m_reply)
        return;
    m_buffer += m_reply->read(kMaxPageBytes - m_buffer.size());
    if (m_buffer.size() < kMaxPageBytes) {
        markReceiving();
        return;
    }
    // Long enough: the first part is the answer, the rest is not read.
    const QVariant status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    dropReply();
    m_cut = true;
    // A cut answer with no headers yet still reports Error.
    complete(status.isValid(), status.toInt());
}

void Transfer::markReceiving()
{
    if (m_receiving)
        return;
    // Receiving is emitted once per request; Execute resets the flag.
    m_receiving = true;
    emit StateChanged(Receiving);
}

void Transfer::onFinished()
{
    if (!m_reply)
        return;
    const QVariant status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    const QNetworkReply::NetworkError error = m_reply->error();
    // An HTTP error status is an answer like any other; a broken or missing answer is not.
    const bool answered = status.isValid() && error != QNetworkReply::RemoteHostClosedError
        && error != QNetworkReply::OperationCanceledError && error != QNetworkReply::TimeoutError;
    if (answered)
        m_buffer += m_reply->read(kMaxPageBytes - m_buffer.size());
    // An HTTP error status gives None here, since its headers came.
    m_failure = fetchFailure(*m_reply);
    // With the reply dropped first, StillExecuting is false inside the handlers, so a handler may
    // call Execute.
    dropReply();
    complete(answered, status.toInt());
}

void Transfer::complete(bool answered, int status)
{
    // Without an answer, m_responseCode stays at the 0 that Execute set.
    if (answered)
        m_responseCode = status;
    // A handler may start the next request; the states of this one end there.
    const quint64 generation = m_generation;
    if (!answered) {
        emit StateChanged(Error);
        return;
    }
    // Receiving is emitted here if no data came earlier, so handlers see Receiving,
    // ResponseReceived and Completed in that order.
    markReceiving();
    // A changed generation means a handler started a new request; the remaining states of this one
    // are not emitted.
    if (generation != m_generation)
        return;
    emit StateChanged(ResponseReceived);
    if (generation != m_generation)
        return;
    emit StateChanged(Completed);
}

void Transfer::dropReply()
{
    if (!m_reply)
        return;
    m_wholeAnswer.stop();
    QNetworkReply *reply = m_reply;
    m_reply = nullptr;
    // Disconnecting before the abort keeps its finished signal from reaching onFinished.
    reply->disconnect(this);
    if (!reply->isFinished())
        reply->abort();
    // Deleted later because dropReply runs inside the reply's own readyRead and finished slots.
    reply->deleteLater();
}

} // namespace qolt
