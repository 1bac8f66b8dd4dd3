/*
 * Runs one page GET at a time on the caller's thread and reports it through a stored callback.
 * start() drops any earlier fetch and routes the reply to finish() three ways: readyRead once the
 * size cap is reached, finished, and the deadline through the abort it causes. finish() builds the
 * result and calls the callback once. cancel() and the destructor drop the reply and its
 * connections, so no callback follows.
 */
#include "platform/transfer/PageFetch.h"

#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>

namespace qolt {

PageFetch::PageFetch(QObject *parent)
    : QObject(parent)
{
    m_manager.setProxy(QNetworkProxy::NoProxy);
    m_deadline.setSingleShot(true);
    // The timer only aborts; finish() then comes through the finished signal.
    connect(&m_deadline, &QTimer::timeout, this, [this] {
        if (m_reply)
            m_reply->abort(); // finished follows, without an answer
    });
}

PageFetch::~PageFetch()
{
    cancel();
}

void PageFetch::start(const QUrl &url, int timeoutMs, std::function<void(const FetchResult &)> done)
{
    // cancel() clears the earlier callback, so a replaced fetch never reports.
    cancel();
    m_body.clear();
    m_cut = false;
    m_done = std::move(done);
    if (!url.isValid() || url.isEmpty()) {
        // Answered from the event loop all the same, so a caller never sees its callback early.
        QTimer::singleShot(0, this, [this] {
            // Skipped if a cancel or a start with a valid address came in between.
            if (m_done && !m_reply)
                finish();
        });
        return;
    }
    m_reply = m_manager.get(pageRequest(url));
    connect(m_reply, &QNetworkReply::readyRead, this, [this] {
        if (!readCapped(*m_reply, m_body, m_cut))
            finish();
    });
    connect(m_reply, &QNetworkReply::finished, this, &PageFetch::finish);
    m_deadline.start(timeoutMs);
}

void PageFetch::cancel()
{
    m_deadline.stop();
    m_done = nullptr;
    if (!m_reply)
        return;
    QNetworkReply *reply = m_reply;
    m_reply = nullptr;
    // Disconnecting before the abort keeps its finished signal from reaching finish().
    reply->disconnect(this);
    reply->abort();
    reply->deleteLater();
}

void PageFetch::finish()
{
    m_deadline.stop();
    // NoAnswer stays only on the invalid-address path, where no reply was made.
    FetchResult result = failedFetch(FetchFailure::NoAnswer);
    if (QNetworkReply *reply = m_reply) {
        m_reply = nullptr;
        reply->disconnect(this);
        const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        const QNetworkReply::NetworkError error = reply->error();
        // A cut body counts as an answer, or else headers that came without an abort or broken
        // close.
        if (m_cut
            || (status.isValid() && error != QNetworkReply::OperationCanceledError
                && error != QNetworkReply::RemoteHostClosedError)) {
            readCapped(*reply, m_body, m_cut);
            result = { true, status.toInt(), m_body, m_cut, FetchFailure::None };
        }
        // An HTTP error status maps to None; so does a cut answer.
        result.failure = m_cut ? FetchFailure::None : fetchFailure(*reply);
        if (!reply->isFinished())
            reply->abort();
        // Deleted later because finish() runs inside the reply's own signals.
        reply->deleteLater();
    }
    m_body.clear();
    // The callback may start the next fetch.
    const auto done = std::move(m_done);
    m_done = nullptr;
    if (done)
        done(result);
}

} // namespace qolt
