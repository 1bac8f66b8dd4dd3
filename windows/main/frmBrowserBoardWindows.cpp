// frmBrowser board windows: what the board, monitor and chat windows use of the main window, the
// SSB board window (jx2bbbSSB) and the three board monitors (jx2bbbNK, jx2bbbSSB2, jx2bbbAJAnet).

#include "windows/main/frmBrowser.h"

#include "alerting/sound/SoundPlayer.h"
#include "bridge/hook/MessageHook.h"
#include "bridge/logger/LoggerBridge.h"
#include "model/AppContext.h"
#include "posting/SsbBoardPost.h"
#include "settings/IniSections.h"
#include "settings/IniStore.h"
#include "windows/main/PostingPanel.h"

#include <QAction>
#include <QLineEdit>

namespace qolt {

BoardWindowServices frmBrowser::boardServices()
{
    BoardWindowServices services;
    services.context = &m_context;
    services.desktop = &m_desktop;
    services.alerts = &m_services.alerts;
    services.playSound = [this](const QString &path) {
        if (!path.isEmpty() && FileExists(path))
            m_services.soundPlayer.PlaySoundFile(path);
    };
    services.spotAct = &m_services.spotAct;
    services.alertCenter = &m_services.alertCenter;
    services.importFromLogger = [this]() -> std::optional<BoardWindowServices::Imported> {
        if (!m_services.bridge.ImportFromHamlog())
            return std::nullopt;
        return BoardWindowServices::Imported { m_handOff->hook()->LastFrequency(), m_frame1->Text2->text(),
            m_frame1->Text3->text(), m_handOff->hook()->LastQth() };
    };
    services.openPage = [this](const QString &url) { openViewer(url, {}); };
    services.adoptWindow = [this](QWidget *window) { adoptWindow(window); };
    return services;
}

void frmBrowser::connectBoardWindowItems()
{
    connect(menu(MenuItem::jx2bbbSSB), &QAction::triggered, this, &frmBrowser::jx2bbbSSB_Click);
    connect(menu(MenuItem::jx2bbbNK), &QAction::triggered, this,
        [this] { openBoardMonitor(BoardMonitor::Kind::NewBoard, QStringLiteral("JX2BBBs New掲示板")); });
    connect(menu(MenuItem::jx2bbbSSB2), &QAction::triggered, this, [this] {
        openBoardMonitor(BoardMonitor::Kind::RealtimeBoard, QStringLiteral("JX3CCC リアルタイムＢＢＳ"));
    });
    connect(menu(MenuItem::jx2bbbAJAnet), &QAction::triggered, this, [this] {
        openBoardMonitor(BoardMonitor::Kind::AjanetBoard, QStringLiteral("JX2BBBs AJAnet伝言板"));
    });
}

// The SSB board window on the SSB board. Its address is the one stored for the SSB board
// (tgURL JX2BBBsSSB) when there is one: the QRV board's address serves the QRV board, which the
// SSB board's cut cannot read. Without it the window follows the QRV board's address.
void frmBrowser::jx2bbbSSB_Click()
{
    if (m_context.main.BoardUrl.isEmpty())
        return;
    if (const std::optional<QString> stored
        = m_context.ini.readOptional(IniSection::tgURL, QStringLiteral("JX2BBBsSSB"));
        stored && !stored->trimmed().isEmpty()) {
        m_context.main.SsbBoardUrl = stored->trimmed();
        m_context.main.SsbBoardId = ssbpost::boardId(m_context.main.SsbBoardUrl);
    }
    // A window that was closed is done with, even while its deletion still waits for the event loop.
    if (m_onajimiURLSSB && m_onajimiURLSSB->isHidden())
        m_onajimiURLSSB.clear();
    if (!m_onajimiURLSSB) {
        m_onajimiURLSSB = new OnajimiURLSSB(boardServices());
        connect(
            menu(MenuItem::AjapaLink), &QAction::triggered, m_onajimiURLSSB, &OnajimiURL::SetTransferTarget);
        adoptWindow(m_onajimiURLSSB);
    }
    m_onajimiURLSSB->Navigate(m_context.main.SsbBoardUrl);
    m_onajimiURLSSB->setWindowTitle(QStringLiteral("JX2BBB's SSB-QRV情報掲示板"));
    m_onajimiURLSSB->show();
    m_onajimiURLSSB->raise();
    m_onajimiURLSSB->activateWindow();
}

void frmBrowser::openBoardMonitor(BoardMonitor::Kind kind, const QString &caption)
{
    QPointer<BoardMonitor> &window = m_boardMonitors[static_cast<int>(kind)];
    if (window && window->isHidden())
        window.clear();
    if (!window) {
        window = new BoardMonitor(kind, boardServices());
        if (window->watchedUrl().isEmpty()) {
            // The item is hidden without an address; nothing to watch.
            delete window;
            return;
        }
        adoptWindow(window);
    }
    window->Navigate(window->watchedUrl());
    window->setWindowTitle(caption);
    window->show();
    window->raise();
    window->activateWindow();
}

} // namespace qolt
