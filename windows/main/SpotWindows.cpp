/*
 * Creates the spot history's window and the band maps, and wires both to the program's services.
 * The constructor builds the history part first and the band maps second. When the history is not
 * kept, the history menu item is disabled and no history signals are connected. The history window
 * is created on first request and reused afterwards. The band maps are built once, with callbacks
 * that tune to or act on a spot. They are then kept up to date through signals from the award log,
 * the alert centre and the rig.
 */
#include "windows/main/SpotWindows.h"

#include "alerting/center/AlertCenter.h"
#include "awards/Bands.h"
#include "cluster/ClusterSource.h"
#include "core/SpotAct.h"
#include "countries/CountryBook.h"
#include "history/SpotHistory.h"
#include "model/AppContext.h"
#include "model/SpotRows.h"
#include "model/SpotStream.h"
#include "rig/RigControl.h"
#include "windows/ProgramServices.h"
#include "windows/bandmap/BandMapPart.h"
#include "windows/history/HistoryWindow.h"
#include "windows/main/OpenWindowActions.h"

#include <QAction>
#include <QMenu>
#include <QStatusBar>

namespace qolt {

SpotWindows::SpotWindows(ProgramServices &services, QWidget &mainWindow, QStatusBar &statusBar,
    ClusterSource &cluster, QAction *historyItem, std::function<void(QWidget *)> adopt)
    : m_services(services)
    , m_mainWindow(mainWindow)
    , m_adopt(std::move(adopt))
{
    buildHistory(statusBar, cluster, historyItem);
    buildBandMaps();
}

void SpotWindows::buildHistory(QStatusBar &statusBar, ClusterSource &cluster, QAction *historyItem)
{
    history::SpotHistory *spotHistory = m_services.history;
    // Without a history, openHistory returns null and the cluster's SH/DX answers are not
    // published.
    if (!spotHistory) {
        historyItem->setEnabled(false);
        historyItem->setToolTip(
            QStringLiteral("スポット履歴は記録しない設定です（QOLT.INI の [History] Record=0）"));
        return;
    }
    // Told once in the status bar (a full disk, a file set aside...); the program goes on.
    connect(spotHistory, &history::SpotHistory::statusMessage, this,
        [bar = &statusBar](const QString &text) { bar->showMessage(text, 30000); });
    // The node's answer to SH/DX after connecting: into the history, never alerted or marked new.
    connect(&cluster, &ClusterSource::showDxSpot, this,
        [this](const Spot &spot) { m_services.spots.publish({ spot }); });
    connect(historyItem, &QAction::triggered, this, &SpotWindows::openHistory);
}

HistoryWindow *SpotWindows::openHistory()
{
    if (!m_services.history)
        return nullptr;
    // m_historyWindow is a QPointer, so it becomes null if the window is deleted, and the next
    // call builds a new one.
    if (!m_historyWindow) {
        AppContext &context = m_services.context;
        m_historyWindow
            = new HistoryWindow(*m_services.history, context.awardLog, m_services.desktop, &m_mainWindow);
        connect(m_historyWindow, &HistoryWindow::spotChosen, this,
            [this](const Spot &spot) { m_services.spotAct.actOnSpot(spot); });
        // The lookup captures the context by reference and reads the current country data each
        // time it is called.
        m_historyWindow->setCountryText([&context](const QString &call, qint64 hz, const QString &mode) {
            return context.countries.countryText(call, hz, mode);
        });
        // From here the main window owns the window's shutdown.
        m_adopt(m_historyWindow);
    }
    bringToFront(*m_historyWindow);
    return m_historyWindow;
}

void SpotWindows::buildBandMaps()
{
    AppContext &context = m_services.context;
    // The three callbacks are, in order, tune to a spot, act on a spot and give a spot's country
    // text.
    BandMapActions actions { [this](const Spot &spot) { m_services.spotAct.tuneToSpot(spot); },
        [this](const Spot &spot) { m_services.spotAct.actOnSpot(spot); },
        [&context](const Spot &spot) {
            return context.countries.countryText(spot.call, spot.frequencyHz, spot.mode);
        } };
    m_bandMaps = new BandMapPart(context.ini, context.programFolder(), m_services.spots, &context.awardLog,
        std::move(actions), m_adopt, &m_mainWindow, &m_mainWindow);
    // A re-imported log recolours the band-map marks.
    connect(
        &context.awardLog, &awards::AwardLog::imported, &m_bandMaps->marks(), &bandmap::SpotMarks::recolour);
    // A wait-list hit colours the station's marks on its band.
    BandMapPart *maps = m_bandMaps;
    // The hit's frequency is text and is converted to Hz before marking.
    connect(&m_services.alertCenter, &AlertCenter::hitRecorded, &maps->marks(),
        [maps](const AlertHit &hit) { maps->marks().markHit(hit.call, frequencyHzOfText(hit.frequency)); });
    connect(&m_services.rig, &RigControl::readingChanged, maps,
        [maps](const RigReading &reading) { maps->setRigHz(reading.hz); });
    connect(&m_services.rig, &RigControl::connectedChanged, maps, [maps](bool connected) {
        // A disconnected rig clears the rig frequency rather than leaving the last reading on the
        // maps.
        if (!connected)
            maps->setRigHz(std::nullopt);
    });
}

void SpotWindows::fillBandMapMenu(QMenu *maps, QAction *followRig)
{
    connect(followRig, &QAction::triggered, this, [this] {
        const auto reading = m_services.rig.reading();
        // Hz is divided by 1e6 to get MHz, so 7,025,000 Hz gives 7.025. With no reading, or a
        // frequency outside any band, the map for key "7" opens instead.
        const int band = reading ? awards::bandForMhz(double(reading->hz) / 1e6) : awards::kNoBand;
        m_bandMaps->open(band == awards::kNoBand ? awards::bandForKey(QStringLiteral("7")) : band, true);
    });
    maps->addSeparator();
    for (const char *key :
        { "1.9", "3.5", "3.8", "7", "10", "14", "18", "21", "24", "28", "50", "144", "430" }) {
        const int band = awards::bandForKey(QLatin1String(key));
        QAction *item = maps->addAction(awards::bandDisplay(band));
        item->setObjectName(
            QStringLiteral("bandMap") + QString::fromLatin1(key).replace(QLatin1Char('.'), QLatin1Char('_')));
        // The band is captured by value, so each item keeps the band it was built for.
        connect(item, &QAction::triggered, this, [this, band] { m_bandMaps->open(band); });
    }
}

} // namespace qolt
