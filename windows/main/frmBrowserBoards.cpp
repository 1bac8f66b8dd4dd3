// frmBrowser boards: the QRV board window opened from jx2bbb, with what it uses of the main
// window (alert cycle, sound player, logger bridge and import, page viewer) and the requests that
// reach it through the main window (the award table's refresh, the transfer target).

#include "windows/main/frmBrowser.h"

#include "alerting/sound/SoundPlayer.h"
#include "bridge/hook/MessageHook.h"
#include "bridge/logger/LoggerBridge.h"
#include "model/AppContext.h"
#include "settings/IniStore.h"
#include "windows/boards/OnajimiURL.h"
#include "windows/main/PostingPanel.h"

#include <QAction>
#include <QLineEdit>

namespace qolt {

void frmBrowser::jx2bbb_Click()
{
    if (m_context.main.BoardUrl.isEmpty())
        return;
    // A window that was closed is done with, even while its deletion still waits for the event loop.
    if (m_onajimiURL && m_onajimiURL->isHidden() && m_context.main.QrvBoardOpen == false)
        m_onajimiURL.clear();
    if (!m_onajimiURL) {
        BoardWindowServices services;
        services.context = &m_context;
        services.desktop = &m_desktop;
        services.alerts = m_alerts ? m_alerts : &m_silentAlerts;
        services.playSound = [this](const QString &path) {
            if (!path.isEmpty() && FileExists(path))
                m_soundPlayer->PlaySoundFile(path);
        };
        services.bridge = m_bridge.get();
        services.tuneRig
            = [this](const SpotGrid &grid, int row, const QString &key) { tuneRig(grid, row, key); };
        services.importFromLogger = [this]() -> std::optional<BoardWindowServices::Imported> {
            if (!m_bridge->ImportFromHamlog())
                return std::nullopt;
            return BoardWindowServices::Imported { m_hook->LastFrequency(), m_frame1->Text2->text(),
                m_frame1->Text3->text(), m_hook->LastQth() };
        };
        services.openPage = [this](const QString &url) { openViewer(url, {}); };
        m_onajimiURL = new OnajimiURL(services);
        connect(m_hook, &MessageHook::qrvBoardRefreshRequested, m_onajimiURL, &OnajimiURL::RefreshRequested);
        connect(menu(MenuItem::AjapaLink), &QAction::triggered, m_onajimiURL, &OnajimiURL::SetTransferTarget);
        adoptWindow(m_onajimiURL);
    }
    m_onajimiURL->Navigate(m_context.main.BoardUrl);
    m_onajimiURL->setWindowTitle(QStringLiteral("JX2BBB's QRV情報掲示板(国内用）"));
    m_onajimiURL->show();
    m_onajimiURL->raise();
    m_onajimiURL->activateWindow();
}

} // namespace qolt
