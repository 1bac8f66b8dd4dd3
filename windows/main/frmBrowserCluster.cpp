// frmBrowser cluster: the live cluster source as Source::Cluster (ClusterPart holds it); choosing it
// stops the page machinery of the other sources, whose page stays loaded behind the console.

#include "windows/main/frmBrowser.h"

#include "bridge/logger/LoggerBridge.h"
#include "model/AppContext.h"
#include "model/SpotStream.h"
#include "platform/browser/Browser.h"
#include "platform/transfer/Transfer.h"
#include "windows/main/ClusterPart.h"
#include "windows/main/PostingPart.h"

#include <QMenuBar>
#include <QTimer>
#include <QWebEngineView>

namespace qolt {

void frmBrowser::buildCluster()
{
    ClusterPart::Widgets w;
    w.client = m_client;
    w.browserView = m_webView;
    w.frame2 = m_frame2;
    w.mainGridView = m_gridView;
    w.toolbar = m_toolbar;
    w.sourceButtons = m_sourceButtons;
    w.statusBar = m_statusBar;
    w.menuBar = menuBar();
    m_cluster = std::make_unique<ClusterPart>(m_services, w);
    connect(m_cluster.get(), &ClusterPart::sourceChosen, this, &frmBrowser::clusterChosen);
    connect(&m_cluster->source(), &ClusterSource::spotsRead, &m_services.spots, &SpotStream::publish);
}

void frmBrowser::clusterChosen()
{
    m_timTimer->stop();
    m_reLoadTimer->stop();
    m_inet1->Cancel();
    m_browser->Stop();
    m_transferBusy = false;
    m_posting->hidePanel();
    m_context.alert.ToolNotified = 0;
    // The cluster's 25 rows stand in the data panel at the size of the DX pages' grid (a fresh
    // start straight onto this source has laid out no other grid), the panel on top of the console.
    setGridSize(3100, 9105, 10600);
    m_cluster->show();
    Form_Resize();
    emit sourceSwitched(m_previousSource, ClusterPart::kSourceNumber);
}

} // namespace qolt
