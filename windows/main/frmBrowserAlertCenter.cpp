// frmBrowser's alert center: every hit of the scan kept in the alert history (shown in its window,
// counted on the status bar while unacknowledged), repeats held back, the wait-list editor, the
// single criterion kept across restarts, and the main grid's band/mode filter and pause toolbar.

#include "windows/main/frmBrowser.h"

#include "alerting/center/AlertCenter.h"
#include "alerting/center/WaitListPreview.h"
#include "core/SpotAct.h"
#include "core/SpotHandover.h"
#include "model/AppContext.h"
#include "model/SourceKeys.h"
#include "windows/alerts/AlertHistoryWindow.h"
#include "windows/alerts/WaitListEditor.h"
#include "windows/main/GridFilterPart.h"
#include "windows/main/SpotGridView.h"
#include "windows/main/WindowPlace.h"

#include <QAction>
#include <QPushButton>
#include <QStatusBar>

namespace qolt {

namespace {
// The sources the main window's one grid stands for.
QStringList mainGridKeys()
{
    using namespace SourceKey;
    return { JCLUSTER, DXSCAPE, DXSUMIT, CWIDO, IN50M, IN144M };
}
} // namespace

void frmBrowser::buildAlertCenter()
{
    AlertCenter &center = m_services.alertCenter;
    // A damaged or foreign history file: told once, in the status bar.
    if (const QString problem = center.history().loadProblem(); !problem.isEmpty())
        m_statusBar->showMessage(problem, 30000);

    m_alertCountPanel = new QPushButton(m_statusBar);
    m_alertCountPanel->setObjectName(QStringLiteral("AlertCount"));
    static_cast<QPushButton *>(m_alertCountPanel)->setFlat(true);
    m_alertCountPanel->setToolTip(QStringLiteral("アラート履歴を開く"));
    m_statusBar->addPermanentWidget(m_alertCountPanel);
    connect(m_alertCountPanel, &QAbstractButton::clicked, this, &frmBrowser::openAlertHistory);
    connect(&center, &AlertCenter::unacknowledgedChanged, this, &frmBrowser::showAlertCount);
    showAlertCount(center.history().unacknowledgedCount());
    connect(menu(MenuItem::alertHistory), &QAction::triggered, this, &frmBrowser::openAlertHistory);
    connect(menu(MenuItem::machiEditor), &QAction::triggered, this, &frmBrowser::openWaitListEditor);

    // Filter kept under GridFilter/Main, toolbar shown by the menu item (GridFilter/MainShown).
    m_gridFilter = new GridFilterPart(
        m_context.ini, QStringLiteral("Main"), *m_gridView, this, menu(MenuItem::gridFilter));
    addToolBar(Qt::BottomToolBarArea, m_gridFilter->bar());
    m_gridFilter->coverAlerts(&center, mainGridKeys());
}

GridFilterBar *frmBrowser::gridFilterBar() const
{
    return m_gridFilter->bar();
}

void frmBrowser::showAlertCount(int count)
{
    m_alertCountPanel->setText(QStringLiteral("未確認アラート %1").arg(count));
}

// Both windows are top-level windows of their own, children of the main window so that they go
// with it.
AlertHistoryWindow *frmBrowser::openAlertHistory()
{
    if (!m_alertHistory) {
        m_alertHistory = new AlertHistoryWindow(
            m_services.alertCenter.history(),
            [this](const AlertHistoryEntry &entry) { handOverAlert(entry); }, this);
        adoptWindow(m_alertHistory);
        placeNewWindow(*m_alertHistory);
    }
    m_alertHistory->show();
    m_alertHistory->raise();
    m_alertHistory->activateWindow();
    return m_alertHistory;
}

WaitListEditor *frmBrowser::openWaitListEditor()
{
    if (!m_waitListEditor) {
        m_waitListEditor = new WaitListEditor(
            m_context.homeFile(LocalFile::WaitList), m_context.grids, [this] { return shownSourceKeys(); },
            &m_context.awardLog, this);
        m_waitListEditor->setAttribute(Qt::WA_DeleteOnClose);
        adoptWindow(m_waitListEditor);
        placeNewWindow(*m_waitListEditor);
    }
    m_waitListEditor->show();
    m_waitListEditor->raise();
    m_waitListEditor->activateWindow();
    return m_waitListEditor;
}

QStringList frmBrowser::shownSourceKeys() const
{
    // The main grid is one source at a time; every other registered grid is a window on screen.
    const QString shown = sourceKeyFor(m_context.main.SourceNumber);
    QStringList keys;
    for (const QString &key : allSourceKeys())
        if (!mainGridKeys().contains(key) || key == shown)
            keys << key;
    return keys;
}

void frmBrowser::handOverAlert(const AlertHistoryEntry &entry)
{
    // As a double click on a grid: the rig first (it only leaves a request), then the logger.
    SpotHandover handover;
    handover.frequency = entry.frequency;
    handover.call = entry.call;
    handover.code = entry.code;
    handover.mode = entry.mode;
    handover.modeFromGrid = !entry.mode.isEmpty();
    m_services.spotAct.actOn(handover);
}

} // namespace qolt
