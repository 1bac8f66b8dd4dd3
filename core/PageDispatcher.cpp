/*
 * Routes each finished page to its site's parser and decides whether the page counts as changed.
 * dispatchDxOrBoard parses first, then compares the page's excerpt with the one stored for that
 * source, and calls the alert hand-off only on a change. dispatchJCluster leaves that judgement to
 * the J-Cluster parser. The previous excerpts, MainPageState and JClusterState persist across
 * calls, so switchSource() must clear them, and sourceState() and adoptSourceState() copy them to
 * and from a background watcher.
 */
#include "core/PageDispatcher.h"

#include "model/SourceKeys.h"
#include "parsers/AlertHandoff.h"
#include "parsers/boards/BandBoardParser.h"
#include "parsers/boards/CwBoardParser.h"
#include "parsers/dx/DxPageParser.h"
#include "platform/text/VbString.h"
#include "settings/IniSections.h"
#include "settings/IniStore.h"

namespace qolt {

using namespace vb;

namespace {
// Both sides must be non-empty: the first load after a switch (previous empty) and a page without
// an excerpt never count.
bool counts(const QString &excerpt, const QString &previous)
{
    return !excerpt.isEmpty() && !previous.isEmpty() && excerpt != previous;
}
} // namespace

// Clears everything tied to the old source, so a new source's page is never compared with the old
// source's.
void PageDispatcher::switchSource()
{
    m_previousDx.clear();
    m_previous50.clear();
    m_previous144.clear();
    m_previousCw.clear();
    m_state.rawLines.clear();
    m_state.previousTop.clear();
    m_state.newRowCount = 1;
    m_state.freshSource = 1;
    m_jcluster.lastTopSerial = 0;
    m_jcluster.newRowCount = 0;
}

PageDispatcher::Outcome PageDispatcher::dispatchDxOrBoard(
    Source source, const QString &page, SpotGrid &grid, AlertHandoff &alerts)
{
    Outcome outcome;
    if (page.isEmpty())
        return outcome;
    QString excerpt;
    QString *previous = nullptr;
    // Only board pages can be somebody else's page; every other source is taken as its own.
    bool own = true;
    if (source == Source::Dxscape || source == Source::DxSummit) {
        excerpt = PageText::DxExcerpt(PageText::PreText(page));
        if (source == Source::Dxscape)
            ParseDxscapePage(page, grid, m_state);
        else
            ParseDxSummitPage(page, grid, m_state);
        previous = &m_previousDx;
        outcome.sourceKey = source == Source::Dxscape ? SourceKey::DXSCAPE : SourceKey::DXSUMIT;
    } else if (source == Source::Board50 || source == Source::Board144) {
        excerpt = PageText::BoardExcerpt(page);
        ParseBandBoardPage(page, grid, m_state);
        // A board's error or notice page is still parsed, but with own false it never counts as
        // changed.
        own = PageText::IsBoardOwnPage(source, page);
        // Each board keeps its own excerpt, so 50 MHz and 144 MHz pages are never compared with
        // each other, while the two DX sites share one.
        previous = source == Source::Board50 ? &m_previous50 : &m_previous144;
        outcome.sourceKey = source == Source::Board50 ? SourceKey::IN50M : SourceKey::IN144M;
    } else if (source == Source::CwBoard) {
        excerpt = PageText::CwExcerpt(page);
        ParseCwBoardPage(page, grid, m_state);
        previous = &m_previousCw;
        outcome.sourceKey = SourceKey::CWIDO;
    } else {
        // Any other source leaves the outcome all false and the stored excerpts untouched.
        return outcome;
    }
    outcome.parsed = true;
    outcome.changed = own && counts(excerpt, *previous);
    *previous = excerpt; // stored before the cycle: a switch during it empties it again
    if (outcome.changed)
        alerts.pageChanged(outcome.sourceKey, m_state.newRowCount);
    return outcome;
}

PageDispatcher::Outcome PageDispatcher::dispatchJCluster(
    const QString &page, SpotGrid &grid, AlertHandoff &alerts, const QString &programFolder)
{
    Outcome outcome;
    if (page.isEmpty())
        return outcome;
    // The parser keeps its own serial state in m_jcluster and is given the fresh-source flag by
    // pointer.
    const JClusterResult result
        = ParseJClusterPage(page, grid, m_jcluster, programFolder, &m_state.freshSource);
    outcome.parsed = true;
    outcome.changed = result.changed;
    outcome.sourceKey = SourceKey::JCLUSTER;
    // Unlike DX and board pages, the cycle is started on every parsed J-Cluster page, with the
    // parser's result.
    alerts.startAlertCycle(result.change);
    return outcome;
}

// Returns a pointer to member so that sourceState and adoptSourceState read and write the right
// excerpt through one mapping; DX Scape and DX Summit share m_previousDx.
QString PageDispatcher::*PageDispatcher::previousExcerpt(Source source)
{
    if (source == Source::Dxscape || source == Source::DxSummit)
        return &PageDispatcher::m_previousDx;
    if (source == Source::Board50)
        return &PageDispatcher::m_previous50;
    if (source == Source::Board144)
        return &PageDispatcher::m_previous144;
    if (source == Source::CwBoard)
        return &PageDispatcher::m_previousCw;
    return nullptr;
}

PageDispatcher::SourceState PageDispatcher::sourceState(Source source) const
{
    SourceState state { m_state, m_jcluster, {} };
    // The copy handed out always carries freshSource 0, so the receiver's own flag decides.
    state.page.freshSource = 0;
    if (QString PageDispatcher::*excerpt = previousExcerpt(source))
        state.previousExcerpt = this->*excerpt;
    return state;
}

void PageDispatcher::adoptSourceState(Source source, const SourceState &state)
{
    // This dispatcher's fresh-source flag survives the overwrite of m_state, so a switchSource()
    // made before adoption still applies.
    const int fresh = m_state.freshSource;
    m_state = state.page;
    m_state.freshSource = fresh;
    // J-Cluster takes over its parser state; the other sources take their excerpt, so the first
    // load is compared with the watcher's last one instead of an empty string and can alert.
    if (source == Source::JCluster)
        m_jcluster = state.jcluster;
    else if (QString PageDispatcher::*excerpt = previousExcerpt(source))
        this->*excerpt = state.previousExcerpt;
}

bool PageDispatcher::rememberJClusterPage(const QString &url, QString &lastUrl, IniStore &ini)
{
    // Only a spot page of the site is worth coming back to: never an active page, the top page,
    // an index, or a local page (the notice shown after an error).
    const QString upper = url.toUpper();
    // The scheme is checked case-insensitively through the upper-cased copy; any address that is
    // not http or https fails here.
    const bool web
        = upper.startsWith(QStringLiteral("HTTP://")) || upper.startsWith(QStringLiteral("HTTPS://"));
    if (!web || upper.contains(QStringLiteral(".ASP")) || PageText::IsNonSpotPage(Source::JCluster, upper))
        return false;
    // The settings are written only after every check passes, so a rejected address leaves both
    // the stored and the in-memory last address unchanged.
    lastUrl = url;
    ini.write(IniSection::JClustcfg, QStringLiteral("LastURL"), url);
    return true;
}

} // namespace qolt
