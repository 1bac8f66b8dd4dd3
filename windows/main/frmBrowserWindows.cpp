// frmBrowser windows: the parts that keep the windows the main window opens (OpenWindows,
// BoardWindows, AlertWindows, SpotWindows), what the alert outputs show in the window, and what
// the sub-windows ask of the main window, above all when they close.

#include "windows/main/frmBrowser.h"

#include "model/AppContext.h"
#include "model/SourceKeys.h"
#include "windows/alerts/QOLTMSG.h"
#include "windows/alerts/WaitListIndicators.h"
#include "windows/alerts/WindowAlertOutputs.h"
#include "windows/main/ClusterPart.h"
#include "windows/main/PostingPanel.h"
#include "windows/main/SourcePages.h"
#include "windows/main/SpotGridView.h"
#include "windows/sub/frmSubWindow.h"

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QMenuBar>
#include <QStatusBar>
#include <QTimer>

namespace qolt {

void frmBrowser::buildOpenWindows()
{
    const auto menuItem = [this](MenuItem item) { return menu(item); };
    m_windows = std::make_unique<OpenWindows>(m_services, *this, *m_handOff->hook(), menuItem, [this] {
        m_pages->reLoadTimer()->stop();
        m_frame2->hide();
    });
    OpenWindows *windows = m_windows.get();
    const auto adopt = [windows](QWidget *window) { windows->adopt(window); };
    m_boards = std::make_unique<BoardWindows>(
        m_services, *m_handOff->hook(), *m_frame1, menuItem,
        [windows](const QString &url) { windows->openViewer(url, {}); }, adopt);

    WindowAlertOutputs &outputs = m_services.alertOutputs;
    outputs.setKeepClearOf(m_frame1);
    // A sound that cannot be played is named again in the status bar at every alert after its
    // notice; the notice of a broken wait list offers the editor.
    outputs.setStatusLine([this](const QString &text) { m_statusBar->showMessage(text, 30000); });
    outputs.setWaitListEditor([this] { m_alertWindows->openWaitListEditor(); });
    m_alertWindows
        = std::make_unique<AlertWindows>(m_services, *this, *m_statusBar, *m_gridView, menuItem, adopt);
    connect(m_alertWindows.get(), &AlertWindows::waitListIndicatorsChanged, this,
        &frmBrowser::refreshWaitListIndicator);

    // The operator's log marks the CODE cells and answers "NEW" records; a new reading of it
    // repaints the marks.
    m_gridView->showCodeMarks(m_context.awardLog);
    m_gridView->showCountryMarks(m_context.countries);
}

void frmBrowser::buildSpotWindows()
{
    OpenWindows *windows = m_windows.get();
    m_spotWindows = std::make_unique<SpotWindows>(m_services, *this, *m_statusBar, m_cluster->source(),
        menu(MenuItem::spotHistory), [windows](QWidget *window) { windows->adopt(window); });
    QMenu *maps = m_menuBar->addSubmenu(menuBar()->findChild<QMenu *>(QStringLiteral("Subwindow")),
        "bandMapMenu", QStringLiteral("バンドマップ"));
    m_spotWindows->fillBandMapMenu(
        maps, m_menuBar->addItem(maps, MenuItem::bandMap, QStringLiteral("リグのバンド（追従）")));
}

void frmBrowser::refreshWaitListIndicator()
{
    // Panel 5 ("待ち受け中") follows the watch switch of the source shown.
    if (const std::optional<bool> shown
        = mainWindowWaitListIndicator(m_context.alert, m_context.main.SourceNumber))
        m_panels[4]->setVisible(*shown);
    m_boards->refreshWaitListIndicators();
    // So do the domestic-and-DX sub-window's indicators while it is the open sub-window.
    if (m_context.main.SubWindowMode == 2 && m_windows->subWindow())
        m_windows->subWindow()->showWaitListIndicators(m_context.alert.JC == 1, m_context.alert.DXSC == 1);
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
