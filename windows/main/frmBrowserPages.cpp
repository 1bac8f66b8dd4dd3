// frmBrowser pages: the source pages' part (SourcePages) in the window, with what it asks of the
// window's other parts.

#include "windows/main/frmBrowser.h"

#include "windows/main/ClusterPart.h"
#include "windows/main/SourcePages.h"
#include "windows/sub/frmSubWindow.h"
#include "windows/viewers/ViewClusIn.h"

namespace qolt {

// Hands SourcePages the window's widgets and a set of callbacks, so it can reach back into the
// window without knowing frmBrowser. `m_posting` is dereferenced here, so the posting part must
// exist before this runs.
void frmBrowser::buildPages()
{
    SourcePages::Widgets w;
    w.mainWindow = this;
    w.toolbar = m_toolbar;
    w.browser = m_browser;
    w.inet1 = m_inet1;
    w.frame1 = m_frame1;
    w.frame2 = m_frame2;
    w.gridView = m_gridView;
    w.statusBar = m_statusBar;
    w.addressPanel = m_panels[0];
    w.waitListPanel = m_panels[4];
    SourcePages::Window window;
    window.menu = [this](MenuItem item) { return menu(item); };
    window.relayout = [this] { Form_Resize(); };
    // Leaving a source hides the cluster console and closes the cluster input viewer, but only if
    // that viewer is open.
    window.leaveSource = [this] {
        m_cluster->hide();
        if (ViewClusIn *viewer = m_windows->viewClusIn())
            viewer->close();
    };
    window.showCluster = [this] { m_cluster->show(); };
    // The sub-window's lower grid is refetched only when the sub-window exists.
    window.dxscapeChanged = [this] {
        if (frmSubWindow *sub = m_windows->subWindow())
            sub->fetchNow(SubGrid::Lower);
    };
    m_pages = std::make_unique<SourcePages>(m_services, m_grid, *m_posting, w, std::move(window));
}

} // namespace qolt
