// frmBrowser history: the spot history of every source's spots (section [History] of QOLT.INI),
// its window (menu item spotHistory), the cluster's SH/DX answers read back into it, and "last
// spotted" in the award progress table.

#include "windows/main/frmBrowser.h"

#include "cluster/ClusterSource.h"
#include "countries/CountryBook.h"
#include "history/SpotHistory.h"
#include "model/AppContext.h"
#include "model/SpotStream.h"
#include "windows/awards/AwardProgressWindow.h"
#include "windows/history/HistoryWindow.h"
#include "windows/main/ClusterPart.h"
#include "windows/main/OpenWindowActions.h"

#include <QAction>
#include <QStatusBar>

namespace qolt {

void frmBrowser::buildHistory()
{
    QAction *item = menu(MenuItem::spotHistory);
    history::SpotHistory *spotHistory = m_services.history;
    if (!spotHistory) {
        item->setEnabled(false);
        item->setToolTip(
            QStringLiteral("スポット履歴は記録しない設定です（QOLT.INI の [History] Record=0）"));
        return;
    }
    // Told once in the status bar (a full disk, a file set aside...); the program goes on.
    connect(spotHistory, &history::SpotHistory::statusMessage, this,
        [this](const QString &text) { m_statusBar->showMessage(text, 30000); });
    // The node's answer to SH/DX after connecting: into the history, never alerted or marked new.
    connect(&m_cluster->source(), &ClusterSource::showDxSpot, this,
        [this](const Spot &spot) { m_services.spots.publish({ spot }); });
    connect(item, &QAction::triggered, this, &frmBrowser::openHistory);
}

HistoryWindow *frmBrowser::openHistory()
{
    if (!m_services.history)
        return nullptr;
    if (!m_historyWindow) {
        m_historyWindow = new HistoryWindow(*m_services.history, m_context.awardLog, m_desktop, this);
        connect(m_historyWindow, &HistoryWindow::spotChosen, this, &frmBrowser::actOnSpot);
        m_historyWindow->setCountryText([this](const QString &call, qint64 hz, const QString &mode) {
            return m_context.countries.countryText(call, hz, mode);
        });
        adoptWindow(m_historyWindow);
    }
    bringToFront(*m_historyWindow);
    return m_historyWindow;
}

void frmBrowser::showLastSpotted(AwardProgressWindow *window)
{
    if (!m_services.history)
        return;
    const int asked = m_services.history->lastSpotted();
    QPointer<AwardProgressWindow> target(window);
    connect(m_services.history, &history::SpotHistory::lastSpottedDone, window,
        [target, asked](int id, const history::LastSpotted &table) {
            if (target && id == asked)
                target->setLastSpotted(table);
        });
}

} // namespace qolt
