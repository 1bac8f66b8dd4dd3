/*
 * The constructor gives each poller its own grid in the source's layout, registered under the
 * source key so its own matcher scans that grid and nothing of the window's. fetch starts a
 * PageFetch whose completion calls finished, which either records a failure and its reason or
 * decodes the body and passes it to the dispatcher, then always emits fetched. adopt and forget
 * both put the dispatcher back through switchSource, and they set or clear the primed flag that
 * BackgroundWatch reads to decide whether a state is worth handing over.
 */
#include "watch/SourcePoller.h"

#include "model/AppContext.h"
#include "model/GridLayouts.h"
#include "model/SourceKeys.h"
#include "platform/text/Cp932.h"
#include "platform/transfer/RequestUrl.h"

namespace qolt {

SourcePoller::SourcePoller(
    AppContext &context, AlertOutputs &outputs, const WatchedSource &source, QObject *parent)
    : QObject(parent)
    , m_context(context)
    , m_source(source)
    , m_intervalMs(source.intervalMs)
    , m_outputs(outputs, source.caption)
    , m_matcher(context.alert, m_grids, m_outputs, context.homeFile(LocalFile::WaitList), &context.awardLog)
{
    m_matcher.setEntityNeeds(&context.countries);
    applyLayout(m_grid, layoutForSourceKey(source.key));
    m_grids.add(source.key, &m_grid);
    // The poller starts as a fresh start, so its first page counts nothing as new.
    m_dispatcher.switchSource();
}

void SourcePoller::fetch(const QString &address, int timeoutMs)
{
    m_fetch.start(requestUrl(address), timeoutMs, [this](const FetchResult &result) { finished(result); });
    emit fetchStarted();
}

void SourcePoller::cancel()
{
    m_fetch.cancel();
}

PageDispatcher::SourceState SourcePoller::state() const
{
    return m_dispatcher.sourceState(m_source.source);
}

void SourcePoller::adopt(const PageDispatcher::SourceState &state)
{
    m_dispatcher.switchSource();
    m_dispatcher.adoptSourceState(m_source.source, state);
    m_primed = true;
}

void SourcePoller::forget()
{
    m_dispatcher.switchSource();
    m_primed = false;
}

void SourcePoller::finished(const FetchResult &result)
{
    // The reasons are checked in order: no answer first, then the status, then an empty body, so a
    // 404 with a body is recorded as "HTTP 404".
    if (!result.ok || result.status >= 400 || result.body.isEmpty()) {
        ++m_failures;
        m_lastError = !result.ok   ? QStringLiteral("応答なし")
            : result.status >= 400 ? QStringLiteral("HTTP %1").arg(result.status)
                                   : QStringLiteral("空のページ");
        emit fetched(false);
        return;
    }
    // A success clears the failure count, so nextDelayMs falls back to the plain interval.
    m_failures = 0;
    m_lastError.clear();
    m_lastFetch = QDateTime::currentDateTime();
    // The page as the main window reads it: upper-cased text, never a "not found" notice.
    const QString page = fromCp932(result.body).toUpper();
    // A "NOT FOUND" page still counts as a success, but it leaves m_primed and the dispatcher
    // state as they were.
    if (!page.contains(QStringLiteral("NOT FOUND"))) {
        m_primed = true;
        // The scan may let events run: the poller's state is final before it starts.
        if (m_source.source == Source::JCluster)
            m_dispatcher.dispatchJCluster(page, m_grid, m_publishing, QString());
        else
            m_dispatcher.dispatchDxOrBoard(m_source.source, page, m_grid, m_publishing);
    }
    emit fetched(true);
}

} // namespace qolt
