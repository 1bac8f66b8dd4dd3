#include "windows/main/AlertWindows.h"

#include "alerting/center/AlertCenter.h"
#include "alerting/center/WaitListPreview.h"
#include "core/SpotAct.h"
#include "core/SpotHandover.h"
#include "history/SpotHistory.h"
#include "model/AppContext.h"
#include "model/SourceKeys.h"
#include "windows/ProgramServices.h"
#include "windows/alerts/AlertHistoryWindow.h"
#include "windows/alerts/MAILcfg.h"
#include "windows/alerts/WaitListEditor.h"
#include "windows/awards/AwardProgressWindow.h"
#include "windows/countries/CountrySettingsWindow.h"
#include "windows/main/GridFilterPart.h"
#include "windows/main/SpotGridView.h"
#include "windows/main/WindowPlace.h"

#include <QAction>
#include <QMainWindow>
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

AlertWindows::AlertWindows(ProgramServices &services, QMainWindow &mainWindow, QStatusBar &statusBar,
    SpotGridView &gridView, const std::function<QAction *(MenuItem)> &menu,
    std::function<void(QWidget *)> adopt)
    : m_services(services)
    , m_mainWindow(mainWindow)
    , m_adopt(std::move(adopt))
{
    AlertCenter &center = services.alertCenter;
    // A damaged or foreign history file: told once, in the status bar.
    if (const QString problem = center.history().loadProblem(); !problem.isEmpty())
        statusBar.showMessage(problem, 30000);

    auto *panel = new QPushButton(&statusBar);
    m_alertCountPanel = panel;
    panel->setObjectName(QStringLiteral("AlertCount"));
    panel->setFlat(true);
    panel->setToolTip(QStringLiteral("アラート履歴を開く"));
    statusBar.addPermanentWidget(panel);
    connect(panel, &QAbstractButton::clicked, this, &AlertWindows::openAlertHistory);
    connect(&center, &AlertCenter::unacknowledgedChanged, this, &AlertWindows::showAlertCount);
    showAlertCount(center.history().unacknowledgedCount());
    connect(menu(MenuItem::alertHistory), &QAction::triggered, this, &AlertWindows::openAlertHistory);
    connect(menu(MenuItem::machiEditor), &QAction::triggered, this, &AlertWindows::openWaitListEditor);

    // Filter kept under GridFilter/Main, toolbar shown by the menu item (GridFilter/MainShown).
    m_gridFilter = new GridFilterPart(
        services.context.ini, QStringLiteral("Main"), gridView, &mainWindow, menu(MenuItem::gridFilter));
    mainWindow.addToolBar(Qt::BottomToolBarArea, m_gridFilter->bar());
    m_gridFilter->coverAlerts(&center, mainGridKeys());

    connect(menu(MenuItem::setMAIL), &QAction::triggered, this, &AlertWindows::openMailConfig);
    connect(menu(MenuItem::AwardProgress), &QAction::triggered, this, &AlertWindows::openAwardProgress);
    connect(menu(MenuItem::countrySetup), &QAction::triggered, this, &AlertWindows::openCountrySettings);
}

AlertWindows::~AlertWindows()
{
    if (m_mailcfg) {
        disconnect(m_mailcfg, &MAILcfg::waitListIndicatorsChanged, this, nullptr);
        disconnect(m_mailcfg, &MAILcfg::editWaitList, this, nullptr);
        delete m_mailcfg;
    }
}

GridFilterBar *AlertWindows::gridFilterBar() const
{
    return m_gridFilter->bar();
}

void AlertWindows::showAlertCount(int count)
{
    m_alertCountPanel->setText(QStringLiteral("未確認アラート %1").arg(count));
}

void AlertWindows::openMailConfig()
{
    // One settings window at a time: a second click brings the open one forward. A closed one
    // is done with, even while its deletion still waits for the event loop.
    if (m_mailcfg && m_mailcfg->isHidden())
        m_mailcfg.clear();
    if (!m_mailcfg) {
        // A top-level window of its own; the main window closes it at shutdown and deletes it
        // before the sound player it uses.
        m_mailcfg
            = new MAILcfg(m_services.context, m_services.soundPlayer, m_services.desktop, m_services.channel);
        placeNewWindow(*m_mailcfg);
        connect(
            m_mailcfg, &MAILcfg::waitListIndicatorsChanged, this, &AlertWindows::waitListIndicatorsChanged);
        m_mailcfg->setAlertCenter(&m_services.alertCenter);
        connect(m_mailcfg, &MAILcfg::editWaitList, this, &AlertWindows::openWaitListEditor);
        connect(m_mailcfg, &QObject::destroyed, this, &AlertWindows::mailConfigGone);
        m_adopt(m_mailcfg);
    }
    m_mailcfg->show();
    m_mailcfg->raise();
    m_mailcfg->activateWindow();
}

// Both windows are top-level windows of their own, children of the main window so that they go
// with it.
AlertHistoryWindow *AlertWindows::openAlertHistory()
{
    if (!m_alertHistory) {
        m_alertHistory = new AlertHistoryWindow(
            m_services.alertCenter.history(),
            [this](const AlertHistoryEntry &entry) { handOverAlert(entry); }, &m_mainWindow);
        m_adopt(m_alertHistory);
        placeNewWindow(*m_alertHistory);
    }
    m_alertHistory->show();
    m_alertHistory->raise();
    m_alertHistory->activateWindow();
    return m_alertHistory;
}

WaitListEditor *AlertWindows::openWaitListEditor()
{
    if (!m_waitListEditor) {
        AppContext &context = m_services.context;
        m_waitListEditor = new WaitListEditor(
            context.homeFile(LocalFile::WaitList), context.grids, [this] { return shownSourceKeys(); },
            &context.awardLog, &m_mainWindow);
        m_waitListEditor->setAttribute(Qt::WA_DeleteOnClose);
        m_adopt(m_waitListEditor);
        placeNewWindow(*m_waitListEditor);
    }
    m_waitListEditor->show();
    m_waitListEditor->raise();
    m_waitListEditor->activateWindow();
    return m_waitListEditor;
}

void AlertWindows::openCountrySettings()
{
    if (!m_countrySettings)
        m_countrySettings = new CountrySettingsWindow(m_services.context.countries, &m_mainWindow);
    m_countrySettings->show();
    m_countrySettings->raise();
    m_countrySettings->activateWindow();
}

void AlertWindows::openAwardProgress()
{
    if (!m_awardProgress) {
        m_awardProgress
            = new AwardProgressWindow(m_services.context.awardLog, m_services.desktop, &m_mainWindow);
        placeNewWindow(*m_awardProgress);
    }
    showLastSpotted(m_awardProgress);
    m_awardProgress->show();
    m_awardProgress->raise();
    m_awardProgress->activateWindow();
}

void AlertWindows::showLastSpotted(AwardProgressWindow *window)
{
    history::SpotHistory *spotHistory = m_services.history;
    if (!spotHistory)
        return;
    const int asked = spotHistory->lastSpotted();
    QPointer<AwardProgressWindow> target(window);
    connect(spotHistory, &history::SpotHistory::lastSpottedDone, window,
        [target, asked](int id, const history::LastSpotted &table) {
            if (target && id == asked)
                target->setLastSpotted(table);
        });
}

QStringList AlertWindows::shownSourceKeys() const
{
    // The main grid is one source at a time; every other registered grid is a window on screen.
    const QString shown = sourceKeyFor(m_services.context.main.SourceNumber);
    QStringList keys;
    for (const QString &key : allSourceKeys())
        if (!mainGridKeys().contains(key) || key == shown)
            keys << key;
    return keys;
}

void AlertWindows::handOverAlert(const AlertHistoryEntry &entry)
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
