#include "windows/main/BoardWindows.h"

#include "alerting/sound/SoundPlayer.h"
#include "bridge/hook/MessageHook.h"
#include "bridge/logger/LoggerBridge.h"
#include "model/AppContext.h"
#include "posting/SsbBoardPost.h"
#include "settings/IniSections.h"
#include "settings/IniStore.h"
#include "windows/ProgramServices.h"
#include "windows/main/PostingPanel.h"

#include <QAction>
#include <QLineEdit>

namespace qolt {

BoardWindows::BoardWindows(ProgramServices &services, MessageHook &hook, PostingPanel &postingPanel,
    const std::function<QAction *(MenuItem)> &menu, std::function<void(const QString &url)> openPage,
    std::function<void(QWidget *)> adopt)
    : m_services(services)
    , m_hook(hook)
    , m_postingPanel(postingPanel)
    , m_transferTarget(menu(MenuItem::AjapaLink))
    , m_openPage(std::move(openPage))
    , m_adopt(std::move(adopt))
{
    connect(menu(MenuItem::jx2bbbSSB), &QAction::triggered, this, &BoardWindows::openSsbBoard);
    connect(menu(MenuItem::jx2bbbNK), &QAction::triggered, this,
        [this] { openMonitor(BoardMonitor::Kind::NewBoard, QStringLiteral("JX2BBBs New掲示板")); });
    connect(menu(MenuItem::jx2bbbSSB2), &QAction::triggered, this, [this] {
        openMonitor(BoardMonitor::Kind::RealtimeBoard, QStringLiteral("JX3CCC リアルタイムＢＢＳ"));
    });
    connect(menu(MenuItem::jx2bbbAJAnet), &QAction::triggered, this,
        [this] { openMonitor(BoardMonitor::Kind::AjanetBoard, QStringLiteral("JX2BBBs AJAnet伝言板")); });
}

BoardWindows::~BoardWindows()
{
    // The QRV board window goes first; the others go with the rest of the main window's windows.
    delete m_onajimiURL;
}

BoardWindowServices BoardWindows::windowServices()
{
    BoardWindowServices services;
    services.context = &m_services.context;
    services.desktop = &m_services.desktop;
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
        return BoardWindowServices::Imported { m_hook.LastFrequency(), m_postingPanel.Text2->text(),
            m_postingPanel.Text3->text(), m_hook.LastQth() };
    };
    services.openPage = m_openPage;
    services.adoptWindow = m_adopt;
    return services;
}

void BoardWindows::openQrvBoard()
{
    MainWindowState &main = m_services.context.main;
    if (main.BoardUrl.isEmpty())
        return;
    // A window that was closed is done with, even while its deletion still waits for the event loop.
    if (m_onajimiURL && m_onajimiURL->isHidden() && main.QrvBoardOpen == false)
        m_onajimiURL.clear();
    if (!m_onajimiURL) {
        m_onajimiURL = new OnajimiURL(windowServices());
        connect(&m_hook, &MessageHook::qrvBoardRefreshRequested, m_onajimiURL, &OnajimiURL::RefreshRequested);
        connect(m_transferTarget, &QAction::triggered, m_onajimiURL, &OnajimiURL::SetTransferTarget);
        m_adopt(m_onajimiURL);
    }
    m_onajimiURL->Navigate(main.BoardUrl);
    m_onajimiURL->setWindowTitle(QStringLiteral("JX2BBB's QRV情報掲示板(国内用）"));
    m_onajimiURL->show();
    m_onajimiURL->raise();
    m_onajimiURL->activateWindow();
}

// The SSB board window on the SSB board. Its address is the one stored for the SSB board
// (tgURL JX2BBBsSSB) when there is one: the QRV board's address serves the QRV board, which the
// SSB board's cut cannot read. Without it the window follows the QRV board's address.
void BoardWindows::openSsbBoard()
{
    AppContext &context = m_services.context;
    if (context.main.BoardUrl.isEmpty())
        return;
    if (const std::optional<QString> stored
        = context.ini.readOptional(IniSection::tgURL, QStringLiteral("JX2BBBsSSB"));
        stored && !stored->trimmed().isEmpty()) {
        context.main.SsbBoardUrl = stored->trimmed();
        context.main.SsbBoardId = ssbpost::boardId(context.main.SsbBoardUrl);
    }
    // A window that was closed is done with, even while its deletion still waits for the event loop.
    if (m_onajimiURLSSB && m_onajimiURLSSB->isHidden())
        m_onajimiURLSSB.clear();
    if (!m_onajimiURLSSB) {
        m_onajimiURLSSB = new OnajimiURLSSB(windowServices());
        connect(m_transferTarget, &QAction::triggered, m_onajimiURLSSB, &OnajimiURL::SetTransferTarget);
        m_adopt(m_onajimiURLSSB);
    }
    m_onajimiURLSSB->Navigate(context.main.SsbBoardUrl);
    m_onajimiURLSSB->setWindowTitle(QStringLiteral("JX2BBB's SSB-QRV情報掲示板"));
    m_onajimiURLSSB->show();
    m_onajimiURLSSB->raise();
    m_onajimiURLSSB->activateWindow();
}

void BoardWindows::openMonitor(BoardMonitor::Kind kind, const QString &caption)
{
    QPointer<BoardMonitor> &window = m_monitors[static_cast<int>(kind)];
    if (window && window->isHidden())
        window.clear();
    if (!window) {
        window = new BoardMonitor(kind, windowServices());
        if (window->watchedUrl().isEmpty()) {
            // The item is hidden without an address; nothing to watch.
            delete window;
            return;
        }
        m_adopt(window);
    }
    window->Navigate(window->watchedUrl());
    window->setWindowTitle(caption);
    window->show();
    window->raise();
    window->activateWindow();
}

void BoardWindows::refreshWaitListIndicators()
{
    if (m_onajimiURL)
        m_onajimiURL->RefreshWaitListIndicator();
    if (m_onajimiURLSSB)
        m_onajimiURLSSB->RefreshWaitListIndicator();
}

} // namespace qolt
