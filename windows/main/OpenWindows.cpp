#include "windows/main/OpenWindows.h"

#include "alerting/sound/SoundPlayer.h"
#include "bridge/hook/MessageHook.h"
#include "model/AppContext.h"
#include "windows/ProgramServices.h"
#include "windows/sub/frmSubWindow.h"
#include "windows/sub/frmSubWindowin.h"

#include <QAction>

namespace qolt {

OpenWindows::OpenWindows(ProgramServices &services, SubWindowHost &host, MessageHook &hook,
    const std::function<QAction *(MenuItem)> &menu, std::function<void()> restMainWindow)
    : m_services(services)
    , m_host(host)
    , m_restMainWindow(std::move(restMainWindow))
{
    connect(menu(MenuItem::subWinDXIN), &QAction::triggered, this, [this] { openSubWindow(true); });
    connect(menu(MenuItem::subWin_IN), &QAction::triggered, this, [this] { openSubWindow(false); });
    // The award table's refresh request reloads the CW board of the domestic-only sub-window.
    connect(&hook, &MessageHook::cwBoardRefreshRequested, this, [this] {
        if (subWindowIn())
            subWindowIn()->fetchNow(SubGrid::Upper);
    });
}

OpenWindows::~OpenWindows()
{
    // Viewer windows are top-level windows of their own; they go with the main window.
    for (QWidget *w : { static_cast<QWidget *>(m_viewDenriso), static_cast<QWidget *>(m_viewBeacon),
             static_cast<QWidget *>(m_viewClusIn), static_cast<QWidget *>(m_viewQSOdata) })
        delete w;
}

void OpenWindows::adopt(QWidget *window)
{
    // Sub-windows are made anew at each opening: windows deleted since are dropped here, or the
    // lists would keep an entry for every sub-window opened since the program started.
    const auto gone = [](const auto &w) { return w.isNull(); };
    m_adopted.removeIf(gone);
    m_subWindowsMade.removeIf(gone);
    m_adopted << window;
}

namespace {

// A viewer window is made once and then reused: each opening shows the address in it, under the
// caption when one is given.
template <typename Viewer>
void showViewer(QPointer<Viewer> &viewer, AppContext &context, const QString &url, const QString &caption)
{
    if (!viewer)
        viewer = new Viewer(context);
    viewer->Navigate(url);
    if (!caption.isEmpty())
        viewer->setWindowTitle(caption);
    viewer->show();
}

} // namespace

void OpenWindows::openViewer(const QString &url, const QString &caption)
{
    showViewer(m_viewDenriso, m_services.context, url, caption);
}

void OpenWindows::openBeacon(const QString &address)
{
    showViewer(m_viewBeacon, m_services.context, address, {});
}

void OpenWindows::openQslManager()
{
    showViewer(m_viewClusIn, m_services.context, m_services.context.sites.dxscapeSearchPage(),
        QStringLiteral("QSL Mgr ???"));
}

void OpenWindows::openDxLogSearch()
{
    showViewer(m_viewQSOdata, m_services.context, m_services.context.sites.dxLogSearch(),
        QStringLiteral("DX Log Search"));
}

frmSubWindow *OpenWindows::subWindow() const
{
    return m_subWindow && !m_subWindow->unloaded() ? m_subWindow.data() : nullptr;
}

frmSubWindowin *OpenWindows::subWindowIn() const
{
    return m_subWindowIn && !m_subWindowIn->unloaded() ? m_subWindowIn.data() : nullptr;
}

void OpenWindows::openSubWindow(bool domesticAndDx)
{
    // One sub-window at a time: the other one closes (and hands the main window back) first.
    if (SubWindowFrame *other = domesticAndDx ? static_cast<SubWindowFrame *>(subWindowIn())
                                              : static_cast<SubWindowFrame *>(subWindow()))
        other->close();
    m_restMainWindow();
    m_services.context.main.SubWindowMode = domesticAndDx ? 2 : 1;
    m_services.soundPlayer.CloseSoundFile();

    SubWindowFrame *open = domesticAndDx ? static_cast<SubWindowFrame *>(subWindow())
                                         : static_cast<SubWindowFrame *>(subWindowIn());
    if (!open) {
        if (domesticAndDx)
            open = m_subWindow = new frmSubWindow(m_services, m_host);
        else
            open = m_subWindowIn = new frmSubWindowin(m_services, m_host);
        adopt(open);
        m_subWindowsMade << open;
        open->Form_Load();
    }
    open->show();
    open->raise();
    open->activateWindow();
}

void OpenWindows::closeAll()
{
    for (QWidget *w : { static_cast<QWidget *>(m_viewBeacon), static_cast<QWidget *>(m_viewClusIn),
             static_cast<QWidget *>(m_viewDenriso), static_cast<QWidget *>(m_viewQSOdata) })
        if (w)
            w->close();
    for (const QPointer<QWidget> &w : std::as_const(m_adopted))
        if (w)
            w->close();
}

void OpenWindows::deleteSubWindows()
{
    for (const QPointer<SubWindowFrame> &w : std::as_const(m_subWindowsMade))
        delete w.data();
}

void OpenWindows::deleteAdopted()
{
    for (const QPointer<QWidget> &w : std::as_const(m_adopted))
        delete w.data();
}

} // namespace qolt
