// frmBrowser boards: the QRV board window opened from jx2bbb, with what it uses of the main
// window (alert cycle, sound player, logger bridge and import, page viewer) and the requests that
// reach it through the main window (the award table's refresh, the transfer target).

#include "windows/main/frmBrowser.h"

#include "bridge/hook/MessageHook.h"
#include "model/AppContext.h"
#include "settings/IniStore.h"
#include "windows/boards/OnajimiURL.h"

#include <QAction>

namespace qolt {

void frmBrowser::jx2bbb_Click()
{
    if (m_context.main.BoardUrl.isEmpty())
        return;
    // A window that was closed is done with, even while its deletion still waits for the event loop.
    if (m_onajimiURL && m_onajimiURL->isHidden() && m_context.main.QrvBoardOpen == false)
        m_onajimiURL.clear();
    if (!m_onajimiURL) {
        const BoardWindowServices services = boardServices();
        m_onajimiURL = new OnajimiURL(services);
        connect(m_handOff->hook(), &MessageHook::qrvBoardRefreshRequested, m_onajimiURL,
            &OnajimiURL::RefreshRequested);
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
