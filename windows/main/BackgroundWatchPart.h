#pragma once
// The background watch in the main window: the watch itself (alerting through the window's
// outputs), its status-bar indicators, and the hand-over of a source's page state between the
// window and the watch whenever the window changes its source, so a spot already alerted by one
// side is not alerted again by the other.

#include "core/PageDispatcher.h"
#include "watch/BackgroundWatch.h"

#include <QObject>
#include <QPointer>

#include <optional>

namespace qolt {

class AlertOutputs;
class AppContext;
class WatchIndicators;
class frmBrowser;

class BackgroundWatchPart : public QObject
{
    Q_OBJECT
public:
    // The window owns the part and destroys it before the outputs.
    BackgroundWatchPart(AppContext &context, AlertOutputs &outputs, frmBrowser &window);
    ~BackgroundWatchPart() override;

    BackgroundWatch &watch() { return m_watch; }
    WatchIndicators *indicators() const;
    // The alert settings closed: a source newly watched is read at once, one no longer watched stops.
    void settingsChanged();

private:
    void pageDispatched();
    void sourceSwitched(Source previous, Source current);

    AppContext &m_context;
    frmBrowser &m_window;
    BackgroundWatch m_watch;
    WatchIndicators *m_indicators = nullptr; // in the window's status bar
    QPointer<QObject> m_indicatorsAlive;
    // The window's state after its last page, and the source it belongs to.
    Source m_shownSource = Source::None;
    std::optional<PageDispatcher::SourceState> m_shownState;
};

} // namespace qolt
