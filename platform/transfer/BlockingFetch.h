#pragma once
// The synchronous GET behind Transfer::OpenUrl. The caller is blocked outright: no event of the
// calling thread runs while it waits (timers, clicks and network replies of that thread stay
// queued). The request runs on a short-lived worker thread with its own network manager, which
// gives up at the deadline, so the wait never lasts much longer than the timeout.

#include <QByteArray>
#include <QUrl>

namespace qolt {

struct FetchResult {
    bool ok = false; // an HTTP answer arrived in time (any status)
    int status = 0; // HTTP status code, 0 without an answer
    QByteArray body; // the answer's body, also for error statuses; empty when !ok
};

FetchResult blockingFetch(const QUrl &url, int timeoutMs);

} // namespace qolt
