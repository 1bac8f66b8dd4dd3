#pragma once
// The live cluster source in the main window (Source::Cluster, toolbar button "DXクラスタ"):
// the session with the node, a console pane in the browser's place for the node's talk,
// announcements and answers, the cluster's own 25-row grid in the data panel (the header toggles
// the time column between UTC and Japan time; a double click tunes the rig and hands the row to the
// logger bridge as on the DX sources; the CODE cells carry the operator's log marks), a status-bar panel
// ("接続中 node", "再接続まで 12 秒") and the menu "DXクラスタ" with connect, disconnect and the fallback
// node list.
//
// The session runs whatever source is shown, so spots are watched and alerted in the background;
// it starts at start-up when a node is set (section Cluster). The pane and grid widgets follow the
// geometry of the browser view and the main grid, so the window's layout needs no change.
//
// User-interface thread only.

#include "cluster/ClusterSource.h"
#include "parsers/AlertHandoff.h"
#include "windows/ProgramServices.h"

#include <QLabel>
#include <QObject>
#include <QPlainTextEdit>
#include <QPointer>

#include <functional>

class QAction;
class QActionGroup;
class QGroupBox;
class QMenuBar;
class QStatusBar;
class QToolBar;

namespace qolt {

class AlertCenter;
class AlertHandoff;
class GridFilterPart;
class AppContext;
class Desktop;
class SpotAct;
class SpotGridView;

class ClusterPart : public QObject
{
    Q_OBJECT
public:
    static constexpr Source kSourceNumber = Source::Cluster;

    struct Widgets {
        QWidget *client = nullptr;
        QWidget *browserView = nullptr;
        QGroupBox *frame2 = nullptr;
        SpotGridView *mainGridView = nullptr;
        QToolBar *toolbar = nullptr;
        QActionGroup *sourceButtons = nullptr;
        QStatusBar *statusBar = nullptr;
        QMenuBar *menuBar = nullptr;
    };

    // Each batch of spots goes through the program's alert cycle; the grid's filter is registered
    // with its alert center.
    ClusterPart(ProgramServices &services, const Widgets &widgets, QObject *parent = nullptr);
    ~ClusterPart() override;

    ClusterSource &source() { return m_source; }
    QAction *button() const { return m_button; }
    QAction *connectAction() const { return m_connect; }
    QAction *disconnectAction() const { return m_disconnect; }
    QAction *nodesAction() const { return m_nodes; }
    QPlainTextEdit *console() const { return m_console; }
    SpotGridView *gridView() const;
    // The cluster grid's band/mode filter and pause (menu "DXクラスタ").
    GridFilterPart &gridFilter() const { return *m_gridFilter; }
    QLabel *statusLabel() const { return m_status; }

    // Start-up: reads the settings and connects when a node is set.
    void start();
    // Shutdown: "bye" to the node.
    void leave();

    // The source button was pressed: the pane and grid take the browser's and grid's places.
    void show();
    // Another source was chosen.
    void hide();
    bool isShown() const { return m_shown; }

    // The console and grid take the browser's and the main grid's places as they stand now.
    void followGeometry();

    // Send Info on this source: "DX <kHz> <call> <comment>"; the node's answer shows in the console.
    // False (with a message) when the session is not logged in.
    bool post(const QString &kHz, const QString &call, const QString &comment);

signals:
    // The toolbar button was pressed (the window clears its page state).
    void sourceChosen();

private:
    void connectNode();
    void editNodes();
    void updateStatus();
    bool eventFilter(QObject *watched, QEvent *event) override;

    ProgramServices &m_services;
    AppContext &m_context;
    Desktop &m_desktop;
    Widgets m_w;
    ClusterSource m_source;
    ClusterSettings m_settings;
    QAction *m_button = nullptr;
    QAction *m_connect = nullptr;
    QAction *m_disconnect = nullptr;
    QAction *m_nodes = nullptr;
    QPointer<QPlainTextEdit> m_console;
    QPointer<SpotGridView> m_gridView;
    GridFilterPart *m_gridFilter = nullptr;
    QPointer<QLabel> m_status;
    bool m_shown = false;
};

} // namespace qolt
