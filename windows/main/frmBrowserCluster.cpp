// frmBrowser cluster: the live cluster source as Source::Cluster (ClusterPart holds it); choosing it
// stops the page machinery of the other sources (SourcePages), whose page stays loaded behind the
// console.

#include "windows/main/frmBrowser.h"

#include "bridge/logger/LoggerBridge.h"
#include "model/AppContext.h"
#include "model/SpotStream.h"
#include "windows/main/ClusterPart.h"
#include "windows/main/SourcePages.h"

#include <QMenuBar>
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
    w.sourceButtons = m_pages->sourceButtons();
    w.statusBar = m_statusBar;
    w.menuBar = menuBar();
    m_cluster = std::make_unique<ClusterPart>(m_services, w);
    connect(m_cluster.get(), &ClusterPart::sourceChosen, m_pages.get(), &SourcePages::chooseCluster);
    connect(&m_cluster->source(), &ClusterSource::spotsRead, &m_services.spots, &SpotStream::publish);
}

} // namespace qolt
