// frmBrowser band maps: the menu items that open them (ＭultiMoni → バンドマップ, also desktop
// actions: "bandMap" for the map that follows the rig, "bandMap7", "bandMap1_9"... per band) and
// what the maps are handed: the spot stream, the log's needed codes, the rig, tune and act.

#include "windows/main/frmBrowser.h"

#include "alerting/center/AlertCenter.h"
#include "awards/Bands.h"
#include "countries/CountryBook.h"
#include "model/AppContext.h"
#include "model/SpotRows.h"
#include "model/SpotStream.h"
#include "rig/RigControl.h"
#include "windows/bandmap/BandMapPart.h"

#include <QMenu>
#include <QMenuBar>

namespace qolt {

void frmBrowser::buildBandMaps()
{
    BandMapActions actions { [this](const Spot &spot) { tuneToSpot(spot); },
        [this](const Spot &spot) { actOnSpot(spot); },
        [this](const Spot &spot) {
            return m_context.countries.countryText(spot.call, spot.frequencyHz, spot.mode);
        } };
    m_bandMaps = new BandMapPart(
        m_context.ini, m_context.programFolder(), m_services.spots, &m_context.awardLog, std::move(actions),
        [this](QWidget *map) { adoptWindow(map); }, this, this);
    connect(&m_context.awardLog, &awards::AwardLog::imported, &m_bandMaps->marks(),
        &bandmap::SpotMarks::recolour);
    // A wait-list hit colours the station's marks on its band.
    connect(&m_services.alertCenter, &AlertCenter::hitRecorded, &m_bandMaps->marks(),
        [this](const AlertHit &hit) {
            m_bandMaps->marks().markHit(hit.call, frequencyHzOfText(hit.frequency));
        });
    connect(&m_services.rig, &RigControl::readingChanged, m_bandMaps,
        [this](const RigReading &reading) { m_bandMaps->setRigHz(reading.hz); });
    connect(&m_services.rig, &RigControl::connectedChanged, m_bandMaps, [this](bool connected) {
        if (!connected)
            m_bandMaps->setRigHz(std::nullopt);
    });

    QMenu *sub = menuBar()->findChild<QMenu *>(QStringLiteral("Subwindow"));
    QMenu *maps = m_menuBar->addSubmenu(sub, "bandMapMenu", QStringLiteral("バンドマップ"));
    connect(m_menuBar->addItem(maps, MenuItem::bandMap, QStringLiteral("リグのバンド（追従）")),
        &QAction::triggered, this, [this] {
            const auto reading = m_services.rig.reading();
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
        connect(item, &QAction::triggered, this, [this, band] { m_bandMaps->open(band); });
    }
}

} // namespace qolt
