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

namespace PageText {
// The part of the page between "<PRE>" and "</PRE>" (or "/CENTER"), as the excerpts read it: it
// starts after the first "<PRE>" (at the 5th character without one) and is as many characters
// long as the end position; the whole page when there is no end.
QString PreText(const QString &page);
// The first 71 characters of a DX page's list with links, entities and long blank runs cleaned.
QString DxExcerpt(const QString &preText);
// A real-time board's first entry: from the first "(" up to the next one, tags made blanks.
QString BoardExcerpt(const QString &page);
// The CW board's first entry: from the first class "NEW" mark up to the next entry mark or "<BR>".
QString CwExcerpt(const QString &page);
// A page that is not a spot page: a J-Cluster address without "HTML", or any address with
// "INDEX", "LIST" or "LASTONAIR". `upperUrl` is upper-cased.
bool IsNonSpotPage(Source sourceNumber, const QString &upperUrl);
// The board's delete form (the withdraw button of a post) is on the page.
bool HasDeleteMarker(const QString &page);
// The page is the board's own page: its title names the band ("６Ｍ" for 50 MHz, "144MHZ" for
// 144 MHz), so an error or notice page from the same address never alerts.
bool IsBoardOwnPage(Source sourceNumber, const QString &page);
// Settings key (section WAVPOS) of a source key's arrival sound; "" for keys without one. The
// sub-window keys share their source's key; the sub-window's board is always the 50 MHz board.
QString ArrivalSoundKey(const QString &sourceKey);
} // namespace PageText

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

    // Remembers `url` as the J-Cluster page to show next time (in `lastUrl` and in the settings),
    // unless it is an active ".asp" page, which is never shown again. Answers whether it did.
    static bool rememberJClusterPage(const QString &url, QString &lastUrl, IniStore &ini);

    MainPageState &pageState() { return m_state; }
    JClusterState &jclusterState() { return m_jcluster; }
    int freshSource() const { return m_state.freshSource; }
    void setFreshSource(int flag) { m_state.freshSource = flag; }
    const QString &previousDx() const { return m_previousDx; }

private:
    MainPageState m_state;
    JClusterState m_jcluster;
    QString m_previousDx, m_previous50, m_previous144, m_previousCw;
};

} // namespace qolt
