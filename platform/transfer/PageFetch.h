#pragma once
// One GET of a page that does not block its caller: the answer comes later, through a callback on
// the caller's thread, while the caller's events (painting, input, timers) go on. A deadline
// bounds the wait; a new start() or cancel() drops the fetch under way without a callback.
//
// No page is read beyond kMaxPageBytes (the spot pages are tens of kilobytes): past it the
// transfer is stopped and the page is what was read, marked as cut. No proxy is ever looked up.

#include "platform/transfer/BlockingFetch.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <functional>

namespace qolt {

class PageFetch : public QObject
{
    Q_OBJECT

public:
    explicit PageFetch(QObject *parent = nullptr);
    ~PageFetch() override;

    void start(const QUrl &url, int timeoutMs, std::function<void(const FetchResult &)> done);
    void cancel();
    bool running() const { return m_reply != nullptr; }

private:
    void finish();

    QNetworkAccessManager m_manager;
    QPointer<QNetworkReply> m_reply;
    QTimer m_deadline;
    QByteArray m_body;
    bool m_cut = false;
    std::function<void(const FetchResult &)> m_done;
};

} // namespace qolt
