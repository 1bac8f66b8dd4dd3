#pragma once
// The windows that show spots outside the grids: the spot history's window (menu item
// spotHistory; the history itself is kept by the program while [History] Record is on, and takes
// the cluster's SH/DX answers too) and the band maps (ＭultiMoni → バンドマップ: "bandMap" for the
// map that follows the rig, "bandMap7", "bandMap1_9"... per band). A spot chosen in them is tuned
// to or acted on as a double click on a grid would be.
//
// User-interface thread only.

#include <QObject>
#include <QPointer>

#include <functional>

class QAction;
class QMenu;
class QStatusBar;

namespace qolt {

class BandMapPart;
class ClusterSource;
class HistoryWindow;
struct ProgramServices;

class SpotWindows : public QObject
{
    Q_OBJECT
public:
    // The windows are children of `mainWindow`, and so is the band map part; `historyItem`
    // opens the history window; `adopt` hands a window to the main window, which closes it at
    // shutdown.
    SpotWindows(ProgramServices &services, QWidget &mainWindow, QStatusBar &statusBar, ClusterSource &cluster,
        QAction *historyItem, std::function<void(QWidget *)> adopt);

    // The spot history's window, brought forward; null when the history is not kept.
    HistoryWindow *openHistory();
    BandMapPart &bandMaps() { return *m_bandMaps; }
    // Fills the band map submenu: `followRig` opens the map of the rig's band, then an item per band.
    void fillBandMapMenu(QMenu *maps, QAction *followRig);

private:
    void buildHistory(QStatusBar &statusBar, ClusterSource &cluster, QAction *historyItem);
    void buildBandMaps();

    ProgramServices &m_services;
    QWidget &m_mainWindow;
    std::function<void(QWidget *)> m_adopt;
    BandMapPart *m_bandMaps = nullptr;
    QPointer<HistoryWindow> m_historyWindow;
};

} // namespace qolt
