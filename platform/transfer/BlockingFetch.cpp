/*
 * Performs a page GET on a worker thread while the calling thread simply waits. blockingFetch
 * starts the thread and waits a bounded time. fetchOnThisThread, on the worker, makes its own
 * network manager and runs a local event loop. The loop ends when the reply finishes, when the
 * deadline aborts it or when the size cap is reached, and the function then fills a result shared
 * with the caller. PageFetch also uses readCapped and fetchFailure, so both fetchers read and
 * judge replies the same way.
 */
#include "platform/transfer/BlockingFetch.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QThread>
#include <QTimer>

#include <memory>

namespace qolt {

namespace {

// Extra time the caller allows the worker beyond the deadline to wind down its reply.
constexpr int kWindDownMs = 3000;

constexpr int kMaxRedirects = 5;

void fetchOnThisThread(const QUrl &url, int timeoutMs, FetchResult &result)
{
    // The manager is created on the worker thread, so its replies and their signals live there.
    // The reply is declared after it and is destroyed first.
    QNetworkAccessManager manager;
    manager.setProxy(QNetworkProxy::NoProxy);
    const QNetworkRequest request = pageRequest(url);
    std::unique_ptr<QNetworkReply> reply(manager.get(request));

    QEventLoop loop;
    QTimer deadline;
    deadline.setSingleShot(true);
    QByteArray body;
    bool cut = false;
    // The body is drained as data arrives. Reaching the cap quits the loop with the reply still
    // running, and the reply is aborted at the end.
    QObject::connect(reply.get(), &QNetworkReply::readyRead, &loop, [&] {
        if (!readCapped(*reply, body, cut))
            loop.quit();
    });
    // The abort makes the reply emit finished, which ends the loop with OperationCanceledError.
    QObject::connect(&deadline, &QTimer::timeout, reply.get(), &QNetworkReply::abort);
    QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
    deadline.start(timeoutMs);
    if (!reply->isFinished())
        loop.exec();

    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // A cut body counts as an answer. Otherwise headers must have come and the reply must not have
    // been aborted or broken off; an HTTP error status still counts.
    const bool answered = cut
        || (status.isValid() && reply->error() != QNetworkReply::OperationCanceledError
            && reply->error() != QNetworkReply::RemoteHostClosedError);
    if (answered) {
        // Takes what arrived after the last readyRead, within the cap.
        readCapped(*reply, body, cut);
        result.ok = true;
        result.status = status.toInt();
        result.body = body;
        result.cut = cut;
    }
    // A cut answer keeps failure None.
    if (!cut)
        result.failure = fetchFailure(*reply);
    if (!reply->isFinished())
        reply->abort();
}

} // namespace

bool readCapped(QNetworkReply &reply, QByteArray &body, bool &cut)
{
    // Once cut, nothing more is read and body stays as it is.
    if (cut)
        return false;
    // Asks only for the bytes left under the cap, so body never grows past kMaxPageBytes.
    body += reply.read(kMaxPageBytes - body.size());
    if (body.size() < kMaxPageBytes)
        return true;
    cut = true;
    return false;
}

FetchFailure fetchFailure(const QNetworkReply &reply)
{
    const bool headersCame = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid();
    switch (reply.error()) {
    case QNetworkReply::NoError:
        return FetchFailure::None;
    case QNetworkReply::OperationCanceledError: // our own deadline
    case QNetworkReply::TimeoutError:
        return FetchFailure::TimedOut;
    case QNetworkReply::TooManyRedirectsError:
        return FetchFailure::TooManyRedirects;
    case QNetworkReply::RemoteHostClosedError:
        // A close after the headers means the body broke off; before them, no answer had begun.
        return headersCame ? FetchFailure::BrokenOff : FetchFailure::NoAnswer;
    default:
        // An HTTP error status is an answer; its status tells what it is.
        return headersCame ? FetchFailure::None : FetchFailure::NoAnswer;
    }
}

FetchResult blockingFetch(const QUrl &url, int timeoutMs)
{
    // An unusable address fails at once, without starting a thread.
    if (!url.isValid() || url.isEmpty())
        return failedFetch(FetchFailure::NoAnswer);
    // The result is shared with the worker, so it stays alive if the worker outlasts the wait
    // below.
    auto result = std::make_shared<FetchResult>();
    QThread *worker
        = QThread::create([url, timeoutMs, result] { fetchOnThisThread(url, timeoutMs, *result); });
    worker->start();
    // The wait allows kWindDownMs beyond the worker's own deadline for its abort to come through.
    if (!worker->wait(QDeadlineTimer(timeoutMs + kWindDownMs))) {
        // Should not happen (the worker keeps its own deadline); never block longer than this.
        QObject::connect(worker, &QThread::finished, worker, &QObject::deleteLater);
        return failedFetch(FetchFailure::TimedOut);
    }
    // The thread has finished, so it is deleted directly.
    delete worker;
    return *result;
}

QNetworkRequest pageRequest(const QUrl &url)
{
    QNetworkRequest request(url);
    // Redirects are followed except from https to http, and at most kMaxRedirects (5) in a row.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setMaximumRedirectsAllowed(kMaxRedirects);
    return request;
}

} // namespace qolt
