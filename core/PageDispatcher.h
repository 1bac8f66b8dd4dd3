#pragma once
// The main window's page dispatch without widgets: what a finished page is, which parser reads
// it, and whether a DX or board page changed since the load before (then the alert cycle runs).
//
// The window does the widget side (panels, menu items, the second fetch) and calls dispatch()
// with the upper-cased page text. Excerpts are small fixed pieces of a page: a page counts as
// changed when its excerpt differs from the previous one and neither is empty, so the first load
// after a source switch (switchSource() empties them) never alerts.
//
// Single user-interface thread. The alert cycle lets events run, so a source switch may happen in
// the middle of dispatch(); the excerpt stored afterwards is then cleared again by that switch.

#include "parsers/AlertHandoff.h"
#include "parsers/MainPageState.h"
#include "parsers/jcluster/JClusterParser.h"

#include "core/PageText.h"
#include "model/SourceKeys.h"

#include <QString>

namespace qolt {

class IniStore;
class SpotGrid;

// Parses without alerting: a window whose alerting is not wired yet.
class NoAlerts : public AlertHandoff
{
public:
    void arrivalSound(const QString &) override { }
    void scanNewRows(const QString &, int) override { }
};

class PageDispatcher
{
public:
    // What the dispatcher did with a page (for the window and for tests).
    struct Outcome {
        bool parsed = false;
        bool changed = false; // DX and board pages: the alert cycle ran
        QString sourceKey; // the key scanned when changed
    };

    // Empties the previous excerpts and the DX raw-line list, resets the J-Cluster top serial
    // and sets the fresh-source flag.
    void switchSource();

    // Parses the upper-cased page text of the DX pages and the boards into the grid and runs the alert
    // cycle when the page changed. An empty page (the fetch failed) is not parsed.
    Outcome dispatchDxOrBoard(Source sourceNumber, const QString &page, SpotGrid &grid, AlertHandoff &alerts);
    // Parses a J-Cluster spot page; the parser runs its own alert cycle.
    Outcome dispatchJCluster(
        const QString &page, SpotGrid &grid, AlertHandoff &alerts, const QString &programFolder);

    // Remembers `url` as the J-Cluster page to show next time (in `lastUrl` and in the settings)
    // when it is a spot page of the site: never an active ".asp" page, a page without "HTML" (the
    // top page), an index or a local page. Answers whether it did. The window calls it only once
    // the page has come in as a spot page, so an error page is never remembered.
    static bool rememberJClusterPage(const QString &url, QString &lastUrl, IniStore &ini);

    // One source's share of the state, handed between the window and a background watcher of
    // that source, so the first load after the hand-over alerts only what is really new.
    struct SourceState {
        MainPageState page; // its fresh-source flag is never handed over
        JClusterState jcluster;
        QString previousExcerpt; // DX and board pages
    };
    SourceState sourceState(Source source) const;
    // Takes over a source's state (after switchSource(), before the source's first page).
    void adoptSourceState(Source source, const SourceState &state);

    MainPageState &pageState() { return m_state; }
    JClusterState &jclusterState() { return m_jcluster; }
    int freshSource() const { return m_state.freshSource; }
    void setFreshSource(int flag) { m_state.freshSource = flag; }
    const QString &previousDx() const { return m_previousDx; }

private:
    // The member holding a source's previous excerpt; null for J-Cluster.
    static QString PageDispatcher::*previousExcerpt(Source source);

    MainPageState m_state;
    JClusterState m_jcluster;
    QString m_previousDx, m_previous50, m_previous144, m_previousCw;
};

} // namespace qolt
