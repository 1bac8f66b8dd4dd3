#pragma once
// The background watch: with the switch "全ソースを待ち受け" of the alert settings on (MailConfig
// key WatchAllSources "1"), every source whose watch switch is ticked and that nobody reads now is
// fetched on its site's interval by a SourcePoller of its own, and its new rows are scanned.
// Nobody reads a source when the main window does not show it and no open sub-window fetches it
// (the domestic-and-DX one reads J-Cluster and DXSCAPE, the domestic-only one the CW and 50 MHz
// boards).
//
// Fetches of one site never overlap: a source whose site is busy waits for that fetch to end, and
// the waiting sources go in the order they came, so a quick source never starves a slow one. A
// failed fetch (no answer, an HTTP error, an empty page) is tried again after a wait that doubles
// with each failure up to five minutes; nothing is shown but the status (statusChanged). The
// window hands a source over when it starts or stops showing it (handOver, takeOver), so a spot is
// alerted once, by whichever side reads it first.
//
// Each source has one coarse timer; a source not watched costs a timer tick per interval and no
// fetch. User-interface thread only.

#include "watch/SourcePoller.h"

#include <QObject>
#include <QTimer>

#include <memory>
#include <optional>
#include <vector>

namespace qolt {

class AppContext;
class IniStore;

class BackgroundWatch : public QObject
{
    Q_OBJECT
public:
    // The settings key of the switch, in section MailConfig.
    inline static const QString kSwitchKey = QStringLiteral("WatchAllSources");
    static bool switchOn(const IniStore &ini);
    static void setSwitch(IniStore &ini, bool on);

    BackgroundWatch(AppContext &context, AlertOutputs &outputs, QObject *parent = nullptr);
    ~BackgroundWatch() override;

    // Whether the source is watched in the background now.
    bool watches(Source sourceNumber) const;

    // The poller of a page source, null for another one.
    SourcePoller *poller(Source sourceNumber) const;
    const std::vector<std::unique_ptr<SourcePoller>> &pollers() const { return m_pollers; }

    // A source's interval (tests shorten it); its next look comes one new interval from now.
    void setInterval(Source sourceNumber, int ms);
    // How long one fetch may take.
    void setFetchTimeout(int ms) { m_timeoutMs = ms; }

    // The main window starts showing the source: its fetch stops, and when the background had
    // read it, the state of its last page is the window's to go on from.
    std::optional<PageDispatcher::SourceState> handOver(Source sourceNumber);
    // The main window stops showing the source: the background goes on from the window's state.
    void takeOver(Source sourceNumber, const PageDispatcher::SourceState &state);

    // Looks at every source at once (after the settings changed): a newly watched one is fetched
    // now, one no longer watched stops.
    void refresh();

signals:
    // A watched source's new spots (pane Watch), as each page brings them.
    void spotsRead(const qolt::SpotList &spots);
    // A source's status changed: watched or not, a fetch done or failed.
    void statusChanged(Source sourceNumber);

private:
    struct Slot {
        SourcePoller *poller = nullptr;
        QTimer *timer = nullptr;
        quint64 waiting = 0; // due since this turn of m_turns while its site was busy; 0: not waiting
    };
    Slot *slotOf(Source sourceNumber);
    // The source's timer fired (or it is its turn on its site).
    void due(Slot &slot);
    void fetched(Slot &slot, bool ok);
    // A fetch of the site ended: the first source waiting for it goes.
    void siteFreed(const QString &site);
    bool siteBusy(const QString &site) const;
    QString siteOf(const SourcePoller &poller) const;

    AppContext &m_context;
    std::vector<std::unique_ptr<SourcePoller>> m_pollers;
    std::vector<Slot> m_slots;
    int m_timeoutMs = 20000;
    quint64 m_turns = 0; // sources waiting for a site go in the order they came
};

} // namespace qolt
