#pragma once
// One source watched in the background: a page fetch, a grid in the main window's layout for the
// source, the page state and a wait-list scan of its own, so nothing of the window's is touched.
// A page is parsed as the main window parses it (PageDispatcher): the first page after a fresh
// start counts nothing as new, a changed page has its new rows scanned under the source's key,
// and the alert names the source (SourceNamedOutputs). No arrival sound is played for a page
// nobody looks at.
//
// The poller only fetches when told; BackgroundWatch decides when. User-interface thread only;
// the scan may let events run, so a hand-over can come in the middle of a page.

#include "alerting/matcher/SpotMatcher.h"
#include "core/PageDispatcher.h"
#include "core/SpotPublishing.h"
#include "model/GridRegistry.h"
#include "model/SpotGrid.h"
#include "parsers/AlertHandoff.h"
#include "platform/transfer/PageFetch.h"
#include "watch/SourceNamedOutputs.h"
#include "watch/WatchedSources.h"

#include <QDateTime>
#include <QObject>

namespace qolt {

class AppContext;

class SourcePoller : public QObject
{
    Q_OBJECT
public:
    // `outputs`: the window's alert outputs, which outlive the poller.
    SourcePoller(
        AppContext &context, AlertOutputs &outputs, const WatchedSource &source, QObject *parent = nullptr);

    const WatchedSource &source() const { return m_source; }
    int intervalMs() const { return m_intervalMs; }
    void setIntervalMs(int ms) { m_intervalMs = ms; }

    // Starts a GET of the address; fetched() follows unless cancel() comes first.
    void fetch(const QString &address, int timeoutMs);
    void cancel();
    bool busy() const { return m_fetch.running(); }

    // Whether a page has been read since the last fresh start (the state is worth handing over).
    bool primed() const { return m_primed; }
    // The state after the last page read, for the window that shows the source next.
    PageDispatcher::SourceState state() const;
    // Goes on from the window's state: the next page alerts only what came after it.
    void adopt(const PageDispatcher::SourceState &state);
    // Back to a fresh start: the next page counts nothing as new.
    void forget();

    SpotGrid &grid() { return m_grid; }

    // For the indicator: when the last page arrived, how many fetches in a row failed and why
    // the last one did ("" after a success).
    QDateTime lastFetch() const { return m_lastFetch; }
    int failures() const { return m_failures; }
    QString lastError() const { return m_lastError; }
    // The wait before the next fetch: the interval, backed off after failures.
    int nextDelayMs() const { return fetchDelayMs(m_intervalMs, m_failures); }

signals:
    void fetchStarted();
    void fetched(bool ok);
    // The new rows of a changed page as spots (pane Watch), before their scan.
    void spotsRead(const qolt::SpotList &spots);

private:
    // The scan of a changed page: no arrival sound, the new rows through the poller's own matcher.
    class Scan : public AlertHandoff
    {
    public:
        explicit Scan(SpotMatcher &matcher)
            : m_matcher(matcher)
        {
        }
        void arrivalSound(const QString &) override { }
        void scanNewRows(const QString &key, int count) override { m_matcher.ScanNewRows(key, count); }

    private:
        SpotMatcher &m_matcher;
    };

    void finished(const FetchResult &result);

    AppContext &m_context;
    WatchedSource m_source;
    int m_intervalMs;
    SpotGrid m_grid;
    GridRegistry m_grids;
    SourceNamedOutputs m_outputs;
    SpotMatcher m_matcher;
    Scan m_scan { m_matcher };
    SpotPublishing m_publishing { m_grids, [this](const SpotList &spots) { emit spotsRead(spots); },
        [this]() -> AlertHandoff & { return m_scan; }, SpotPane::Watch };
    PageDispatcher m_dispatcher;
    PageFetch m_fetch;
    bool m_primed = false;
    QDateTime m_lastFetch;
    int m_failures = 0;
    QString m_lastError;
};

} // namespace qolt
