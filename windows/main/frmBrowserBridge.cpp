// frmBrowser bridge: the window's registration on the message channel (its copy-data messages go
// through the MessageHook into the posting panel), the logger bridge (double click on the grid,
// import with Command4 / Alt+R, the bridge's three menus) and wheel scrolling of MSFlexGrid1.

#include "windows/main/frmBrowser.h"

#include "bridge/hook/MessageHook.h"
#include "bridge/hook/WheelScroll.h"
#include "bridge/logger/LoggerBridge.h"
#include "bridge/logger/WineLink.h"
#include "core/SpotAct.h"
#include "model/AppContext.h"
#include "platform/browser/Browser.h"
#include "platform/channel/MessageChannel.h"
#include "platform/channel/MessageWindow.h"
#include "platform/desktop/Desktop.h"
#include "windows/main/PostingPanel.h"
#include "windows/main/SpotGridView.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QStatusBar>
#include <QWheelEvent>

namespace qolt {

void frmBrowser::buildBridge()
{
    m_messageWindow = std::make_unique<MessageWindow>(
        QStringLiteral("ThunderRT6FormDC"), windowTitle(), QCoreApplication::applicationFilePath());
    m_hook = new MessageHook(m_context, this);

    // The logger answers each field read while the read is still being sent: the reply fills the
    // posting panel through the hook, then the message goes on as usual (answered 0).
    m_messageWindow->setCopyDataHandler([this](const CopyDataRecord &record) {
        PostFields fields = m_frame1->fields();
        const qint32 answer = m_hook->OnCopyData(record, fields);
        m_frame1->showLoggerFields(fields);
        return answer;
    });
    connect(m_hook, &MessageHook::mainBrowserReloadRequested, this, [this] { m_browser->Refresh(); });
    connect(this, &QWidget::windowTitleChanged, m_messageWindow.get(), &MessageWindow::setTitle);

    connect(m_frame1->Command4, &QPushButton::clicked, this, &frmBrowser::Command4_Click);
    // The grid's mouse and wheel events reach eventFilter through the window's application-wide
    // filter; a filter on the grid as well would hand every double click to the logger twice.

    connect(menu(MenuItem::AjapaLink), &QAction::triggered, this, [this](bool checked) {
        m_services.bridge.SetTransferTarget(checked);
        m_gridView->setToolTip(checked ? QStringLiteral("ﾀﾞﾌﾞﾙｸﾘｯｸで選択ﾃﾞｰﾀをAJAPAへ転送します。")
                                       : QStringLiteral("ﾀﾞﾌﾞﾙｸﾘｯｸで選択ﾃﾞｰﾀをHamlogへ転送します。"));
        m_frame1->Command4->setEnabled(!checked);
    });
    connect(menu(MenuItem::CODECHKonoff), &QAction::triggered, this,
        [this](bool checked) { m_services.bridge.SetCodeCheck(checked); });
    connect(menu(MenuItem::setHAMLOGpos), &QAction::triggered, this,
        [this] { m_services.bridge.ChooseHamlogPath(); });
    connect(menu(MenuItem::WineCheck), &QAction::triggered, this, [this] {
        // Checked with a relay of its own and the settings as they are now, in use or not.
        WineRelay relay(ReadWineSettings(m_context, QCoreApplication::applicationDirPath()));
        MessageChannel channel;
        channel.setWineRelay(&relay);
        m_desktop.MsgBox(WineConnectionReport(channel), QStringLiteral("QOLT"));
    });
}

void frmBrowser::Command4_Click()
{
    // Alt+R comes here too: with the button disabled (spots go to the award table) nothing is read.
    if (!m_frame1->Command4->isEnabled() || !m_services.bridge.ImportFromHamlog())
        return;
    QLineEdit *freq = m_frame1->Text1;
    freq->setCursorPosition(int(freq->text().trimmed().size()));
    freq->setFocus();
}

void frmBrowser::MSFlexGrid1_DblClick(int mouseRow)
{
    // The row clicked, in the grid on screen (a paused grid's copy, or the live one).
    m_services.spotAct.actOnRow(m_gridView->shownGrid(), mouseRow, sourceKeyFor(m_context.main.SourceNumber));
}

void frmBrowser::noteHandOff(const QString &call)
{
    // A hand-off that went through says so; one that did not has said why in a box already.
    if (call.isEmpty())
        return;
    constexpr int kShownMs = 10000;
    const QString target = m_context.bridge.toAwardTable ? QStringLiteral("AJAPA") : QStringLiteral("HAMLOG");
    m_statusBar->showMessage(QStringLiteral("%1 に %2 を渡しました").arg(target, call), kShownMs);
}

void frmBrowser::tuneToSpot(const Spot &spot)
{
    m_services.spotAct.tuneToSpot(spot);
}

void frmBrowser::actOnSpot(const Spot &spot)
{
    m_services.spotAct.actOnSpot(spot);
}

bool frmBrowser::gridEvent(QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonDblClick: {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() != Qt::LeftButton)
            return false;
        // The view's rows are the grid's spot rows (the header row is the view's header, whose
        // double click does nothing). The row double-clicked becomes the grid's selection.
        const QPoint at = mouse->position().toPoint();
        const int viewRow = m_gridView->rowAt(at.y());
        if (viewRow < 0)
            return false;
        const int row = viewRow + 1;
        const int col = qMax(0, m_gridView->columnAt(at.x()));
        m_gridView->shownGrid().setSelection(row, col, row, col);
        MSFlexGrid1_DblClick(row);
        // Taken here: the window sees the view's events through its application-wide filter and
        // again through its filter on the view, and a spot must be handed over once.
        return true;
    }
    case QEvent::Wheel: {
        // One row per wheel message, only while the grid has the focus; the grid scrolls by
        // nothing else, so the notches never add up to more than one row.
        const auto *wheel = static_cast<QWheelEvent *>(event);
        if (m_gridView->hasFocus() && !m_gridView->isPaused())
            m_gridView->storeShownTopRow(); // on from the row the operator sees at the top
        WheelScroll(m_grid, m_gridView->hasFocus() ? 1 : 0, wheel->angleDelta().y());
        return true;
    }
    default:
        return false;
    }
}

} // namespace qolt
