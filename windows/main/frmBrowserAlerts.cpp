// frmBrowser alerts: the alert cycle the page dispatch and the J-Cluster parser hand changed
// pages to, delivering through the alert pop-up, the window's sound player, the notification
// tool and the alert log; the alert settings window MAILcfg opened from setMAIL; the operator's
// log behind the grid's code marks, and its award progress table.

#include "windows/main/frmBrowser.h"

#include "model/AppContext.h"
#include "windows/alerts/MAILcfg.h"
#include "windows/alerts/QOLTMSG.h"
#include "windows/alerts/WaitListIndicators.h"
#include "windows/alerts/WindowAlertOutputs.h"
#include "windows/awards/AwardProgressWindow.h"
#include "windows/countries/CountrySettingsWindow.h"
#include "windows/main/BackgroundWatchPart.h"
#include "windows/main/PostingPanel.h"
#include "windows/main/SpotGridModel.h"
#include "windows/main/SpotGridView.h"
#include "windows/main/WindowPlace.h"
#include "windows/sub/frmSubWindow.h"

#include <QAction>
#include <QLabel>
#include <QStatusBar>

namespace qolt {

void frmBrowser::buildAlerts()
{
    WindowAlertOutputs &outputs = m_services.alertOutputs;
    outputs.setKeepClearOf(m_frame1);
    // A sound that cannot be played is named again in the status bar at every alert after its
    // notice; the notice of a broken wait list offers the editor.
    outputs.setStatusLine([this](const QString &text) { m_statusBar->showMessage(text, 30000); });
    outputs.setWaitListEditor([this] { openWaitListEditor(); });
    buildAlertCenter();

    connect(menu(MenuItem::setMAIL), &QAction::triggered, this, &frmBrowser::setMAIL_Click);

    // The operator's log marks the CODE cells and answers "NEW" records; a new reading of it
    // repaints the marks.
    m_gridView->showCodeMarks(m_context.awardLog);
    m_gridView->showCountryMarks(m_context.countries);
    connect(m_awardProgressAction, &QAction::triggered, this, &frmBrowser::AwardProgress_Click);
    connect(menu(MenuItem::countrySetup), &QAction::triggered, this, &frmBrowser::countrySetup_Click);
}

void frmBrowser::countrySetup_Click()
{
    if (!m_countrySettings)
        m_countrySettings = new CountrySettingsWindow(m_context.countries, this);
    m_countrySettings->show();
    m_countrySettings->raise();
    m_countrySettings->activateWindow();
}

void frmBrowser::AwardProgress_Click()
{
    if (!m_awardProgress) {
        m_awardProgress = new AwardProgressWindow(m_context.awardLog, m_desktop, this);
        placeNewWindow(*m_awardProgress);
    }
    showLastSpotted(m_awardProgress);
    m_awardProgress->show();
    m_awardProgress->raise();
    m_awardProgress->activateWindow();
}

void frmBrowser::setMAIL_Click()
{
    // One settings window at a time: a second click brings the open one forward. A closed one
    // is done with, even while its deletion still waits for the event loop.
    if (m_mailcfg && m_mailcfg->isHidden())
        m_mailcfg.clear();
    if (!m_mailcfg) {
        // A top-level window of its own; the main window closes it at shutdown and deletes it
        // before the sound player it uses.
        m_mailcfg = new MAILcfg(m_context, m_services.soundPlayer, m_desktop, m_services.channel);
        placeNewWindow(*m_mailcfg);
        connect(m_mailcfg, &MAILcfg::waitListIndicatorsChanged, this, &frmBrowser::refreshWaitListIndicator);
        m_mailcfg->setAlertCenter(&m_services.alertCenter);
        connect(m_mailcfg, &MAILcfg::editWaitList, this, &frmBrowser::openWaitListEditor);
        // Gone with the part when the window goes first.
        connect(
            m_mailcfg, &QObject::destroyed, m_backgroundWatch.get(), &BackgroundWatchPart::settingsChanged);
        adoptWindow(m_mailcfg);
    }
    m_mailcfg->show();
    m_mailcfg->raise();
    m_mailcfg->activateWindow();
}

void frmBrowser::refreshWaitListIndicator()
{
    // Panel 5 ("待ち受け中") follows the watch switch of the source shown.
    if (const std::optional<bool> shown
        = mainWindowWaitListIndicator(m_context.alert, m_context.main.SourceNumber))
        m_panels[4]->setVisible(*shown);
    if (m_onajimiURL)
        m_onajimiURL->RefreshWaitListIndicator();
    if (m_onajimiURLSSB)
        m_onajimiURLSSB->RefreshWaitListIndicator();
    // So do the domestic-and-DX sub-window's indicators while it is the open sub-window.
    if (m_context.main.SubWindowMode == 2 && subWindow())
        subWindow()->showWaitListIndicators(m_context.alert.JC == 1, m_context.alert.DXSC == 1);
}

} // namespace qolt
