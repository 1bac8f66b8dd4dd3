#pragma once
// The synchronous GET behind Transfer::OpenUrl. The caller is blocked outright: no event of the
// calling thread runs while it waits (timers, clicks and network replies of that thread stay
// queued). The request runs on a short-lived worker thread with its own network manager, which
// gives up at the deadline, so the wait never lasts much longer than the timeout.

#include <QByteArray>
#include <QUrl>

class QNetworkReply;

class QNetworkRequest;

namespace qolt {

// Why a fetch brought no whole answer.
enum class FetchFailure {
    None,
    NoAnswer, // refused, or closed before an answer began
    TimedOut, // no whole answer within the time allowed (also a server trickling it)
    TooManyRedirects, // the redirects went round (or on) further than a page may
    BrokenOff, // the connection closed in the middle of the answer
};

struct FetchResult {
    bool ok = false; // an HTTP answer arrived in time (any status)
    int status = 0; // HTTP status code, 0 without an answer
    QByteArray body; // the answer's body, also for error statuses; empty when !ok
    bool cut = false; // the answer was longer than kMaxPageBytes: body is its first part
    FetchFailure failure = FetchFailure::None;
};

inline FetchResult failedFetch(FetchFailure why)
{
    FetchResult result;
    result.failure = why;
    return result;
}

// No page is read beyond this: spot pages are tens of kilobytes, a longer answer is cut here.
inline constexpr qsizetype kMaxPageBytes = 4 * 1024 * 1024;

// Takes what the reply has to read into body, up to kMaxPageBytes; answers false (and sets cut)
// once the cap is reached, when the caller stops the reply.
bool readCapped(QNetworkReply &reply, QByteArray &body, bool &cut);

FetchResult blockingFetch(const QUrl &url, int timeoutMs);

// What a finished reply's error means for its page.
FetchFailure fetchFailure(const QNetworkReply &reply);

// A GET of a page as the browser reads it: redirects are followed to any host or port, as the
// browser follows them, but never from https down to http and never more than a few in a row.
QNetworkRequest pageRequest(const QUrl &url);

} // namespace qolt
