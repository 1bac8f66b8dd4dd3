// frmBrowser sub-windows: the ＭultiMoni menu opens one of the two compact sub-windows, which poll
// their sources themselves while the main window rests (no reloading, no data panel, no page
// dispatch); and what the sub-windows ask of the main window, above all when they close.

#include "windows/main/frmBrowser.h"

#include "alerting/sound/SoundPlayer.h"
#include "bridge/hook/MessageHook.h"
#include "core/MainAlertCycle.h"
#include "model/AppContext.h"
#include "model/SourceKeys.h"
#include "windows/main/SourcePages.h"
#include "windows/sub/frmSubWindow.h"
#include "windows/sub/frmSubWindowin.h"

#include <QAction>
#include <QGroupBox>
#include <QTimer>

namespace qolt {

void frmBrowser::buildSubWindows()
{
    connect(menu(MenuItem::subWinDXIN), &QAction::triggered, this, [this] { openSubWindow(true); });
    connect(menu(MenuItem::subWin_IN), &QAction::triggered, this, [this] { openSubWindow(false); });
    // The award table's refresh request reloads the CW board of the domestic-only sub-window.
    connect(m_hook, &MessageHook::cwBoardRefreshRequested, this, [this] {
        if (subWindowIn())
            subWindowIn()->fetchNow(SubGrid::Upper);
    });
}

frmSubWindow *frmBrowser::subWindow() const
{
    return m_subWindow && !m_subWindow->unloaded() ? m_subWindow.data() : nullptr;
}

frmSubWindowin *frmBrowser::subWindowIn() const
{
    return m_subWindowIn && !m_subWindowIn->unloaded() ? m_subWindowIn.data() : nullptr;
}

void frmBrowser::openSubWindow(bool domesticAndDx)
{
    // One sub-window at a time: the other one closes (and hands the main window back) first.
    if (SubWindowFrame *other = domesticAndDx ? static_cast<SubWindowFrame *>(subWindowIn())
                                              : static_cast<SubWindowFrame *>(subWindow()))
        other->close();
    m_pages->reLoadTimer()->stop();
    m_context.main.SubWindowMode = domesticAndDx ? 2 : 1;
    m_frame2->hide();
    m_services.soundPlayer.CloseSoundFile();

    SubWindowFrame *open = domesticAndDx ? static_cast<SubWindowFrame *>(subWindow())
                                         : static_cast<SubWindowFrame *>(subWindowIn());
    if (!open) {
        if (domesticAndDx)
            open = m_subWindow = new frmSubWindow(m_services, *this);
        else
            open = m_subWindowIn = new frmSubWindowin(m_services, *this);
        m_subWindowsMade << open;
        adoptWindow(open);
        open->Form_Load();
    }
    open->show();
    open->raise();
    open->activateWindow();
}

void frmBrowser::showSubWindowHelp()
{
    showHelp(QStringLiteral("subwindow"));
}

void frmBrowser::resetMainCounts(bool jclusterTopToo)
{
    // The main grid's next load starts its count afresh.
    PageDispatcher &dispatcher = m_pages->dispatcher();
    dispatcher.pageState().newRowCount = 0;
    dispatcher.jclusterState().newRowCount = 0;
    if (jclusterTopToo)
        dispatcher.jclusterState().lastTopSerial = 0;
}

void frmBrowser::takeBackFromSubWindow()
{
    // A sub-window closed by the main window's own shutdown gives nothing back.
    if (m_unloaded)
        return;
    const MainWindowState &main = m_context.main;
    if (main.dataPanelShown) {
        update();
        m_frame2->show();
    }
    // The boards (CW, 50 and 144 MHz) reload by the timer again, when the 60-second mode is on;
    // also with the data panel off, or the main window would never reload again.
    if (isBoardSource(main.SourceNumber) && menu(MenuItem::sec60)->isChecked())
        m_pages->startReload();
}

} // namespace qolt
