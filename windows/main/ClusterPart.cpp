/*
 * Adds the DX cluster as one more source of the main window: a checkable button in the source
 * button group, a menu to connect, disconnect and edit spare nodes, and a console and spot grid
 * placed over the browser and main grid, with their own filter toolbar and status label. The grid
 * is registered under the CLUSTER key for the part's lifetime. start reads the settings and
 * connects when nodes exist. show and hide swap the cluster's widgets with the ones they cover,
 * and the event filter keeps them in place.
 */
#include "windows/main/ClusterPart.h"

#include "core/SpotAct.h"
#include "model/AppContext.h"
#include "model/SourceKeys.h"
#include "platform/desktop/Desktop.h"
#include "platform/text/Cp932.h"
#include "windows/main/GridFilterPart.h"
#include "windows/main/SpotGridView.h"

#include <QAction>
#include <QActionGroup>
#include <QEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QStatusBar>
#include <QToolBar>

namespace qolt {

namespace {

// The console keeps at most this many lines, and the oldest drop off the top as new ones arrive.
constexpr int kConsoleBlocks = ClusterSource::kConsoleLines;

} // namespace

ClusterPart::ClusterPart(ProgramServices &services, const Widgets &widgets, QObject *parent)
    : QObject(parent)
    , m_services(services)
    , m_context(services.context)
    , m_desktop(services.desktop)
    , m_w(widgets)
    , m_source(services.alertCycle)
{
    // Removed again in the destructor, so the registry never points at this part's grid after the
    // part is gone.
    m_context.grids.add(SourceKey::CLUSTER, &m_source.grid());

    // Toolbar button 7, in the group of the other source buttons.
    // Padded with blanks to the width of the other buttons, in the system's character widths.
    const QString caption = QStringLiteral("DXクラスタ");
    const QList<QAction *> others = m_w.toolbar->actions();
    // Both lengths are in cp932Length units, and the caption is padded to the first other button's
    // length. For example, a first button of 12 and a caption of 10 give two blanks; qMax gives
    // none to a longer caption, and none when there are no other buttons.
    const qsizetype width = others.isEmpty() ? 0 : cp932Length(others.first()->text());
    m_button
        = m_w.toolbar->addAction(caption + QString(qMax<qsizetype>(0, width - cp932Length(caption)), u' '));
    m_button->setObjectName(QStringLiteral("Button7"));
    m_button->setCheckable(true);
    m_w.sourceButtons->addAction(m_button);
    // The button only emits sourceChosen and does not show the cluster itself.
    connect(m_button, &QAction::triggered, this, [this] { emit sourceChosen(); });

    QMenu *menu = m_w.menuBar->addMenu(QStringLiteral("DXクラスタ(&K)"));
    menu->setObjectName(QStringLiteral("clusterMenu"));
    m_connect = menu->addAction(QStringLiteral("ノードに接続"));
    m_connect->setObjectName(QStringLiteral("clusterConnect"));
    m_disconnect = menu->addAction(QStringLiteral("ノードから切断"));
    m_disconnect->setObjectName(QStringLiteral("clusterDisconnect"));
    m_nodes = menu->addAction(QStringLiteral("予備ノードの一覧..."));
    m_nodes->setObjectName(QStringLiteral("clusterNodes"));
    connect(m_connect, &QAction::triggered, this, &ClusterPart::connectNode);
    connect(m_disconnect, &QAction::triggered, this, [this] { m_source.connection().leave(); });
    connect(m_nodes, &QAction::triggered, this, &ClusterPart::editNodes);

    // The console sits where the browser is, the grid where the main grid is.
    m_console = new QPlainTextEdit(m_w.client);
    m_console->setObjectName(QStringLiteral("ClusterConsole"));
    m_console->setReadOnly(true);
    m_console->setMaximumBlockCount(kConsoleBlocks);
    m_console->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_console->hide();
    // Each batch of lines is appended as one joined text, which the console takes as one block per
    // line.
    connect(&m_source, &ClusterSource::consoleLines, m_console,
        [this](const QStringList &lines) { m_console->appendPlainText(lines.join(u'\n')); });

    m_gridView = new SpotGridView(m_source.grid(), m_w.frame2);
    m_gridView->setObjectName(QStringLiteral("ClusterGrid"));
    m_gridView->setVerticalScrollBar(true);
    m_gridView->hide();
    m_gridView->showCodeMarks(m_context.awardLog);
    m_gridView->showCountryMarks(m_context.countries);
    // A click on the header toggles the time column.
    connect(m_gridView->horizontalHeader(), &QHeaderView::sectionClicked, this,
        [this] { m_source.toggleTime(); });
    connect(m_gridView, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &index) {
        // Grid rows are counted one higher than the view's rows, so view row 0 is grid row 1.
        const int row = index.row() + 1;
        // The row clicked, in the grid on screen (a paused grid's copy, or the live one).
        SpotGrid &grid = m_gridView->shownGrid();
        grid.setSelection(row, index.column(), row, index.column());
        m_services.spotAct.actOnRow(grid, row, SourceKey::CLUSTER);
    });

    // Its own filter and pause, in the main window's bottom toolbar area while the cluster is shown.
    QMainWindow *window = qobject_cast<QMainWindow *>(m_w.client->window());
    // Without a main window around the client, the client becomes the parent, and the bar goes
    // into no toolbar area.
    m_gridFilter = new GridFilterPart(m_context.ini, QStringLiteral("Cluster"), *m_gridView,
        window ? static_cast<QWidget *>(window) : m_w.client, QStringLiteral("clusterGridFilter"),
        QStringLiteral("絞り込み・一時停止"));
    if (window)
        window->addToolBar(Qt::BottomToolBarArea, m_gridFilter->bar());
    m_gridFilter->setShowing(false);
    m_gridFilter->coverAlerts(&m_services.alertCenter, { SourceKey::CLUSTER });
    menu->addAction(m_gridFilter->toggle());

    m_status = new QLabel(m_w.statusBar);
    m_status->setObjectName(QStringLiteral("ClusterStatus"));
    m_w.statusBar->addPermanentWidget(m_status);
    connect(&m_source.connection(), &ClusterConnection::stateChanged, this, &ClusterPart::updateStatus);
    updateStatus();

    // Resizes and moves of both covered widgets reach eventFilter, which lays the console and grid
    // over them again.
    m_w.browserView->installEventFilter(this);
    m_w.mainGridView->installEventFilter(this);
}

SpotGridView *ClusterPart::gridView() const
{
    return m_gridView.data();
}

ClusterPart::~ClusterPart()
{
    m_context.grids.remove(SourceKey::CLUSTER);
}

void ClusterPart::start()
{
    m_settings = ClusterSettings::read(m_context.ini);
    m_context.alert.CLUSTER = m_settings.watch ? 1 : 0;
    m_source.setHideSkimmer(m_settings.hideSkimmer);
    m_source.setHideDigital(m_settings.hideDigital);
    // With no node configured, no connection is started and updateStatus leaves the label empty.
    if (!m_settings.allNodes().isEmpty())
        m_source.connection().start(m_settings);
    updateStatus();
}

void ClusterPart::leave()
{
    m_source.connection().leave();
}

void ClusterPart::connectNode()
{
    m_settings = ClusterSettings::read(m_context.ini);
    // First a missing node, then a missing login call: each shows its message and starts nothing.
    if (m_settings.allNodes().isEmpty()) {
        m_desktop.MsgBox(
            QStringLiteral("QOLT.INI の [Cluster] に Host を設定してください。"), QStringLiteral("QOLT"));
        return;
    }
    if (m_settings.login.isEmpty()) {
        m_desktop.MsgBox(QStringLiteral("ログインするコールサインがありません。"), QStringLiteral("QOLT"));
        return;
    }
    m_source.connection().start(m_settings);
}

void ClusterPart::editNodes()
{
    const QString current = m_context.ini.read(kClusterSection, QStringLiteral("Nodes"));
    const QString text = m_desktop.InputBox(
        QStringLiteral("予備ノード (host:port をカンマで区切って)"), QStringLiteral("DXクラスタ"), current);
    // An empty answer counts as cancel. The comparison uses the untrimmed text, but a changed
    // entry is stored trimmed and the settings are read again, so the next connect uses it.
    if (text.isEmpty() || text == current)
        return; // cancelled or unchanged
    m_context.ini.write(kClusterSection, QStringLiteral("Nodes"), text.trimmed());
    m_settings = ClusterSettings::read(m_context.ini);
}

void ClusterPart::updateStatus()
{
    const ClusterConnection &c = m_source.connection();
    // The label is empty only while off with no nodes; otherwise it shows the connection's status
    // text, even while off.
    m_status->setText(c.state() == ClusterConnection::State::Off && m_settings.allNodes().isEmpty()
            ? QString()
            : c.statusText());
    m_connect->setEnabled(c.state() == ClusterConnection::State::Off);
    m_disconnect->setEnabled(c.state() != ClusterConnection::State::Off);
}

void ClusterPart::show()
{
    m_shown = true;
    // The shared main state now names the cluster as the window's source.
    m_context.main.SourceNumber = kSourceNumber;
    m_button->setChecked(true);
    m_w.browserView->hide();
    m_w.mainGridView->hide();
    m_console->show();
    m_console->raise();
    m_gridView->show();
    m_gridFilter->setShowing(true);
    m_w.frame2->setTitle(
        QStringLiteral("DXクラスタ Last 25 for %1(ALT+MH で 開/閉 できます)")
            .arg(m_context.bridge.toAwardTable ? QStringLiteral("AJAPA") : QStringLiteral("Hamlog")));
    // The data frame shows only when the data panel is on and the sub-window mode is 0.
    m_w.frame2->setVisible(m_context.main.dataPanelShown && m_context.main.SubWindowMode == 0);
    followGeometry();
}

void ClusterPart::hide()
{
    // A repeated hide does nothing, so the browser and main grid are shown again only after a
    // show.
    if (!m_shown)
        return;
    m_shown = false;
    m_console->hide();
    m_gridView->hide();
    m_gridFilter->setShowing(false);
    m_gridView->showCodeMarks(m_context.awardLog);
    m_w.browserView->show();
    m_w.mainGridView->show();
}

// When postSpot refuses, the user is told the cluster is not connected and false is returned.
bool ClusterPart::post(const QString &kHz, const QString &call, const QString &comment)
{
    if (m_source.postSpot(kHz, call, comment))
        return true;
    m_desktop.MsgBox(QStringLiteral("DXクラスタに接続していません。"), QStringLiteral("QOLT"));
    return false;
}

void ClusterPart::followGeometry()
{
    m_console->setGeometry(m_w.browserView->geometry());
    m_gridView->setGeometry(m_w.mainGridView->geometry());
}

bool ClusterPart::eventFilter(QObject *watched, QEvent *event)
{
    // Only resizes and moves of the two covered widgets count, and only once the console and grid
    // exist. The base call lets the event pass on to the widget.
    if ((event->type() == QEvent::Resize || event->type() == QEvent::Move)
        && (watched == m_w.browserView || watched == m_w.mainGridView) && m_console && m_gridView)
        followGeometry();
    return QObject::eventFilter(watched, event);
}

} // namespace qolt
