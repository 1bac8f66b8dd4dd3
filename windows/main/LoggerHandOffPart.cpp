#include "windows/main/LoggerHandOffPart.h"

#include "bridge/hook/MessageHook.h"
#include "bridge/hook/WheelScroll.h"
#include "bridge/logger/LoggerBridge.h"
#include "bridge/logger/WineLink.h"
#include "core/SpotAct.h"
#include "core/StartupSettings.h"
#include "model/AppContext.h"
#include "model/SourceKeys.h"
#include "platform/browser/Browser.h"
#include "platform/channel/MessageChannel.h"
#include "platform/channel/MessageWindow.h"
#include "platform/desktop/Desktop.h"
#include "settings/IniSections.h"
#include "windows/ProgramServices.h"
#include "windows/main/MainMenuBar.h"
#include "windows/main/PostingPanel.h"
#include "windows/main/SpotGridView.h"

#include <QAction>
#include <QCoreApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QStatusBar>
#include <QWheelEvent>

namespace qolt {

LoggerHandOffPart::LoggerHandOffPart(
    ProgramServices &services, const MainMenuBar &menus, const Widgets &widgets)
    : m_services(services)
    , m_menus(menus)
    , m_widgets(widgets)
{
    QWidget *window = widgets.window;
    m_messageWindow = std::make_unique<MessageWindow>(
        QStringLiteral("ThunderRT6FormDC"), window->windowTitle(), QCoreApplication::applicationFilePath());
    m_hook = new MessageHook(services.context, this);

    // The logger answers each field read while the read is still being sent: the reply fills the
    // posting panel through the hook, then the message goes on as usual (answered 0).
    m_messageWindow->setCopyDataHandler([this](const CopyDataRecord &record) {
        PostFields fields = m_widgets.panel->fields();
        const qint32 answer = m_hook->OnCopyData(record, fields);
        m_widgets.panel->showLoggerFields(fields);
        return answer;
    });
    connect(m_hook, &MessageHook::mainBrowserReloadRequested, this, [this] { m_widgets.browser->Refresh(); });
    connect(window, &QWidget::windowTitleChanged, m_messageWindow.get(), &MessageWindow::setTitle);

    connect(widgets.panel->Command4, &QPushButton::clicked, this, &LoggerHandOffPart::Command4_Click);
    // The grid's mouse and wheel events reach gridEvent through the window's application-wide
    // filter; a filter on the grid as well would hand every double click to the logger twice.

    connect(menus.item(MenuItem::AjapaLink), &QAction::triggered, this, [this](bool checked) {
        m_services.bridge.SetTransferTarget(checked);
        showTarget(checked);
    });
    connect(menus.item(MenuItem::CODECHKonoff), &QAction::triggered, this,
        [this](bool checked) { m_services.bridge.SetCodeCheck(checked); });
    connect(menus.item(MenuItem::setHAMLOGpos), &QAction::triggered, this,
        [this] { m_services.bridge.ChooseHamlogPath(); });
    connect(menus.item(MenuItem::WineCheck), &QAction::triggered, this, [this] {
        // Checked with a relay of its own and the settings as they are now, in use or not.
        WineRelay relay(ReadWineSettings(m_services.context, QCoreApplication::applicationDirPath()));
        MessageChannel channel;
        channel.setWineRelay(&relay);
        m_services.desktop.MsgBox(WineConnectionReport(channel), QStringLiteral("QOLT"));
    });
    m_services.spotAct.setHandedOver([this](const QString &call) { noteHandOff(call); });
}

LoggerHandOffPart::~LoggerHandOffPart()
{
    // The spot actions outlive the window.
    m_services.spotAct.setHandedOver({});
}

qintptr LoggerHandOffPart::handle() const
{
    return m_messageWindow ? static_cast<qintptr>(m_messageWindow->handle()) : 0;
}

void LoggerHandOffPart::leaveChannel()
{
    m_messageWindow.reset();
}

void LoggerHandOffPart::readTarget()
{
    const bool ajapa = m_services.context.ini.read(IniSection::AjapaLink, QStringLiteral("AjapaLinkon"))
        == QStringLiteral("1");
    m_services.context.bridge.toAwardTable = ajapa;
    m_menus.item(MenuItem::AjapaLink)->setChecked(ajapa);
    showTarget(ajapa);
}

void LoggerHandOffPart::showTarget(bool awardTable)
{
    m_widgets.gridView->setToolTip(awardTable ? QStringLiteral("ﾀﾞﾌﾞﾙｸﾘｯｸで選択ﾃﾞｰﾀをAJAPAへ転送します。")
                                              : QStringLiteral("ﾀﾞﾌﾞﾙｸﾘｯｸで選択ﾃﾞｰﾀをHamlogへ転送します。"));
    // Spots going to the award table: nothing is read from the logger.
    m_widgets.panel->Command4->setEnabled(!awardTable);
}

void LoggerHandOffPart::readLoggerSettings()
{
    BridgeState &bridge = m_services.context.bridge;
    qolt::readLoggerSettings(m_services.context.ini, bridge);
    m_menus.item(MenuItem::CODECHKonoff)->setChecked(bridge.CodeCheckOn == 1);
}

void LoggerHandOffPart::saveLoggerPath()
{
    m_services.context.ini.write(
        IniSection::HAMLOGpos, QStringLiteral("HAMLOGの場所"), m_services.context.bridge.HamlogPath);
}

void LoggerHandOffPart::Command4_Click()
{
    // Alt+R comes here too: with the button disabled (spots go to the award table) nothing is read.
    PostingPanel &panel = *m_widgets.panel;
    if (!panel.Command4->isEnabled() || !m_services.bridge.ImportFromHamlog())
        return;
    QLineEdit *freq = panel.Text1;
    freq->setCursorPosition(int(freq->text().trimmed().size()));
    freq->setFocus();
}

void LoggerHandOffPart::MSFlexGrid1_DblClick(int mouseRow)
{
    // The row clicked, in the grid on screen (a paused grid's copy, or the live one).
    m_services.spotAct.actOnRow(
        m_widgets.gridView->shownGrid(), mouseRow, sourceKeyFor(m_services.context.main.SourceNumber));
}

void LoggerHandOffPart::noteHandOff(const QString &call)
{
    // A hand-off that went through says so; one that did not has said why in a box already.
    if (call.isEmpty())
        return;
    constexpr int kShownMs = 10000;
    const QString target
        = m_services.context.bridge.toAwardTable ? QStringLiteral("AJAPA") : QStringLiteral("HAMLOG");
    m_widgets.statusBar->showMessage(QStringLiteral("%1 に %2 を渡しました").arg(target, call), kShownMs);
}

bool LoggerHandOffPart::gridEvent(QEvent *event)
{
    SpotGridView *view = m_widgets.gridView;
    switch (event->type()) {
    case QEvent::MouseButtonDblClick: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() != Qt::LeftButton)
            return false;
        // The header's double click does nothing.
        const std::optional<int> row = view->selectRowAt(mouse->position().toPoint());
        if (!row)
            return false;
        MSFlexGrid1_DblClick(*row);
        // Taken here: the window sees the view's events through its application-wide filter and
        // again through its filter on the view, and a spot must be handed over once.
        return true;
    }
    case QEvent::Wheel: {
        // One row per wheel message, only while the grid has the focus; the grid scrolls by
        // nothing else, so the notches never add up to more than one row.
        const auto *wheel = static_cast<QWheelEvent *>(event);
        if (view->hasFocus() && !view->isPaused())
            view->storeShownTopRow(); // on from the row the operator sees at the top
        WheelScroll(*m_widgets.grid, view->hasFocus() ? 1 : 0, wheel->angleDelta().y());
        return true;
    }
    default:
        return false;
    }
}

} // namespace qolt
