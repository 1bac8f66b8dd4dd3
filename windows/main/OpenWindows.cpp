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
    m_adopted << window;
}

void OpenWindows::openViewer(const QString &url, const QString &caption)
{
    if (!m_viewDenriso)
        m_viewDenriso = new ViewDenriso(m_services.context);
    m_viewDenriso->Navigate(url);
    if (!caption.isEmpty())
        m_viewDenriso->setWindowTitle(caption);
    m_viewDenriso->show();
}

void OpenWindows::openBeacon(const QString &address)
{
    if (!m_viewBeacon)
        m_viewBeacon = new ViewBeacon(m_services.context);
    m_viewBeacon->Navigate(address);
    m_viewBeacon->show();
}

void OpenWindows::openQslManager()
{
    if (!m_viewClusIn)
        m_viewClusIn = new ViewClusIn(m_services.context);
    m_viewClusIn->Navigate(m_services.context.sites.dxscapeSearchPage());
    m_viewClusIn->setWindowTitle(QStringLiteral("QSL Mgr ???"));
    m_viewClusIn->show();
}

void OpenWindows::openDxLogSearch()
{
    if (!m_viewQSOdata)
        m_viewQSOdata = new ViewQSOdata(m_services.context);
    m_viewQSOdata->Navigate(m_services.context.sites.dxLogSearch());
    m_viewQSOdata->setWindowTitle(QStringLiteral("DX Log Search"));
    m_viewQSOdata->show();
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
        m_subWindowsMade << open;
        adopt(open);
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
