/*
 * Connects the background watch to the main window: its indicators sit in the status bar, the
 * spots it reads go into the window's spot stream, and a source's dispatcher state moves between
 * window and watch. pageDispatched keeps a copy of that state after each page the window parsed
 * itself, and sourceSwitched uses it when the source changes.
 */
#include "windows/main/BackgroundWatchPart.h"

#include "model/AppContext.h"
#include "model/SpotStream.h"
#include "windows/main/SourcePages.h"
#include "windows/main/WatchIndicators.h"
#include "windows/main/frmBrowser.h"

#include <QStatusBar>

namespace qolt {

BackgroundWatchPart::BackgroundWatchPart(AppContext &context, AlertOutputs &outputs, frmBrowser &window)
    : m_context(context)
    , m_window(window)
    , m_watch(context, outputs)
{
    m_indicators = new WatchIndicators(m_watch, &window);
    m_indicators->setObjectName(QStringLiteral("WatchIndicators"));
    // The guard turns null if the indicators are deleted with the window before this part, so
    // indicators() then answers null.
    m_indicatorsAlive = m_indicators;
    window.StatusBar1()->addPermanentWidget(m_indicators);
    connect(&m_watch, &BackgroundWatch::spotsRead, &window.spotStream(), &SpotStream::publish);
    connect(&window.pages(), &SourcePages::pageDispatched, this, &BackgroundWatchPart::pageDispatched);
    connect(&window.pages(), &SourcePages::sourceSwitched, this, &BackgroundWatchPart::sourceSwitched);
}

BackgroundWatchPart::~BackgroundWatchPart()
{
    // Deleting a null pointer does nothing, so this deletes the indicators only while they still
    // exist.
    delete m_indicatorsAlive.data();
}

WatchIndicators *BackgroundWatchPart::indicators() const
{
    return m_indicatorsAlive ? m_indicators : nullptr;
}

void BackgroundWatchPart::settingsChanged()
{
    m_watch.refresh();
    if (WatchIndicators *shown = indicators())
        shown->refresh();
}

void BackgroundWatchPart::pageDispatched()
{
    const MainWindowState &main = m_context.main;
    // Only a page the window parsed itself: a sub-window reads the sites meanwhile otherwise.
    if (main.SubWindowMode != 0 || !m_watch.poller(main.SourceNumber))
        return;
    m_shownSource = main.SourceNumber;
    m_shownState = m_window.pages().dispatcher().sourceState(main.SourceNumber);
}

void BackgroundWatchPart::sourceSwitched(Source previous, Source current)
{
    // The copy goes to the watch only if it belongs to the source just left; it is cleared either
    // way, so an old state never reaches another source.
    if (m_shownState && m_shownSource == previous)
        m_watch.takeOver(previous, *m_shownState);
    m_shownState.reset();
    m_shownSource = Source::None;
    if (const auto state = m_watch.handOver(current))
        m_window.pages().dispatcher().adoptSourceState(current, *state);
    settingsChanged();
}

} // namespace qolt
