#pragma once
// frmSubWindow: the domestic-and-DX sub-window. Its upper grid MSFlexGrid3 shows the J-Cluster
// spot page (25 rows, "JCLUSTER1"), its lower grid MSFlexGrid4 the DXSCAPE page (15 rows,
// "DXSCAPE2"); both pages are the ones the main window would show (JClustcfg LastURL and
// DXSCAPE_URL1). Inet13 reads the first 18000 characters of the J-Cluster page, Inet14 the first
// 4096 of the DXSCAPE page; the status menus show "Busy(JA)"/"Busy(DX)" while a transfer runs and
// "Wait" with the state number once it is over.
//
// Differences from the domestic-only window: the window is sized to its grids, the J-Cluster
// column widths are the user's (JClustcfg "G3ColWidth" or "G3ColWidthEng" by JClusterEnglish,
// written back at unload), the wheel scrolls the grid that has the focus or the pointer, a
// right-button press on the DX grid's header switches its "Time" column between UTC and Japan
// time, and the unload also resets the main window's J-Cluster top serial. Image3 and Image4 show
// that the wait list watches J-Cluster and DXSCAPE.

#include "parsers/dx/DxSubState.h"
#include "parsers/jcluster/JClusterParser.h"
#include "windows/sub/SubWindowFrame.h"

namespace qolt {

class frmSubWindow : public SubWindowFrame
{
    Q_OBJECT
public:
    frmSubWindow(ProgramServices &services, SubWindowHost &host);

    QAction *sndJCL() const { return soundSwitch(SubGrid::Upper); }
    QAction *sndDXSCP() const { return soundSwitch(SubGrid::Lower); }
    JClusterState &jclusterState() { return m_jcluster; }
    DxSubState &dxState() { return m_dx; }

    // After the alert settings window closed in wait-list mode: the J-Cluster and DX watch
    // indicators by their watch switches.
    void showWaitListIndicators(bool jcluster, bool dx);

protected:
    QString address(SubGrid which) const override;
    QString statusName(SubGrid which) const override;
    QString sourceKey(SubGrid which) const override;
    void layOutGrids() override;
    void resetPageState() override;
    void transferStateChanged(SubGrid which, int state) override;
    void rightPressed(SubGrid which, int row, int col) override;
    void rightReleased(SubGrid which, int row, int col) override;
    bool wheelScrolls() const override { return true; }
    bool sharesJCluster() const override { return true; }
    void saveOnUnload() override;

private:
    void parsePage(SubGrid which);

    JClusterState m_jcluster;
    DxSubState m_dx;
};

} // namespace qolt
