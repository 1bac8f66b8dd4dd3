// frmBrowser alerts: the alert cycle the page dispatch and the J-Cluster parser hand changed
// pages to, delivering through the alert pop-up, the window's sound player, the notification
// tool and the alert log.

#include "windows/main/frmBrowser.h"

#include "alerting/matcher/SpotMatcher.h"
#include "alerting/notify/ToolNotifier.h"
#include "alerting/sound/SoundPlayer.h"
#include "model/AppContext.h"
#include "windows/main/MainAlertCycle.h"
#include "windows/misc/QOLTMSG.h"
#include "windows/misc/WindowAlertOutputs.h"

namespace qolt {

void frmBrowser::buildAlerts()
{
    m_notifier = std::make_unique<ToolNotifier>(m_context, *m_channel, m_desktop);
    m_alertOutputs
        = std::make_unique<WindowAlertOutputs>(m_context, *m_soundPlayer, *m_notifier, m_desktop, this);
    m_matcher = std::make_unique<SpotMatcher>(
        m_context.alert, m_context.grids, *m_alertOutputs, m_context.homeFile(LocalFile::WaitList));
    m_alertCycle = std::make_unique<MainAlertCycle>(
        m_context, *m_matcher, [this](const QString &path) { m_soundPlayer->PlaySoundFile(path); });
    m_alerts = m_alertCycle.get();
}

} // namespace qolt
