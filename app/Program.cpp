#include "app/Program.h"

#include "alerting/center/AlertCenter.h"
#include "alerting/center/AlertHistory.h"
#include "alerting/center/StoredCriterion.h"
#include "alerting/matcher/SpotMatcher.h"
#include "alerting/notify/ToolNotifier.h"
#include "alerting/sound/SoundPlayer.h"
#include "bridge/logger/LoggerBridge.h"
#include "bridge/logger/WineLink.h"
#include "core/MainAlertCycle.h"
#include "core/SpotAct.h"
#include "core/SpotPublishing.h"
#include "history/SpotHistory.h"
#include "model/AppContext.h"
#include "platform/channel/MessageChannel.h"
#include "platform/channel/WineRelay.h"
#include "platform/desktop/Desktop.h"
#include "platform/media/Media.h"
#include "rig/RigControl.h"
#include "windows/alerts/QOLTMSG.h"
#include "windows/alerts/WindowAlertOutputs.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace qolt {

Program::Program(AppContext &context, Desktop &desktop)
    : m_context(context)
    , m_desktop(desktop)
{
    IniStore &ini = m_context.ini;
    // Decided before anything of this start is written to the settings file.
    const bool newSettingsFile = !QFileInfo::exists(ini.path());

    m_media = std::make_unique<Media>();
    m_soundPlayer = std::make_unique<SoundPlayer>(
        *m_media, [this](const QString &text) { m_desktop.MsgBox(text, QStringLiteral("QOLT")); });

    // Programs inside a Wine prefix are reached through the relay as well while it is wanted (the
    // setting, or the logger's path in the prefix); the relay starts when first used.
    m_wineRelay
        = std::make_unique<WineRelay>(ReadWineSettings(m_context, QCoreApplication::applicationDirPath()));
    m_channel = std::make_unique<MessageChannel>();
    m_channel->setWineRelay(m_wineRelay.get(), [this] { return WineRelayWanted(m_context); });
    m_bridge = std::make_unique<LoggerBridge>(m_context, *m_channel, m_desktop);
    m_notifier = std::make_unique<ToolNotifier>(m_context, *m_channel, m_desktop);

    // Off until the main window configures it from the settings, once its status label listens
    // (the controller says why the rig is not connected only once per outage).
    m_rig = std::make_unique<RigControl>();
    m_spotAct = std::make_unique<SpotAct>(m_context, *m_rig, *m_bridge);

    m_alertCenter = std::make_unique<AlertCenter>(ini, m_context.homeFile(kAlertHistoryFileName));
    m_alertCenter->loadSettings(newSettingsFile);
    restoreCriterion(ini, m_context.alert);

    const history::HistorySettings historySettings = history::HistorySettings::read(ini);
    if (historySettings.record)
        m_history = std::make_unique<history::SpotHistory>(
            m_spots, m_context.homeFile(historySettings.fileName), historySettings);

    m_alertOutputs = std::make_unique<WindowAlertOutputs>(m_context, *m_soundPlayer, *m_notifier, m_desktop);
    m_matcher = std::make_unique<SpotMatcher>(m_context.alert, m_context.grids, *m_alertOutputs,
        m_context.homeFile(LocalFile::WaitList), &m_context.awardLog);
    m_matcher->setEntityNeeds(&m_context.countries);
    m_matcher->setHitSink(m_alertCenter.get());
    m_alertCycle = std::make_unique<MainAlertCycle>(
        m_context, *m_matcher, [this](const QString &path) { m_soundPlayer->PlaySoundFile(path); });
    m_cycleSwitch.target = m_alertCycle.get();
    m_publishing = std::make_unique<SpotPublishing>(
        m_context.grids, [this](const SpotList &spots) { m_spots.publish(spots); },
        [this]() -> AlertHandoff & { return m_cycleSwitch; });

    // The operator's log behind the grids' code marks and the country lists behind their country
    // marks.
    m_context.countries.load();
    m_context.awardLog.load();

    m_services.reset(new ProgramServices { m_context, m_desktop, *m_channel, *m_bridge, *m_soundPlayer,
        *m_notifier, *m_rig, m_spots, *m_spotAct, *m_alertCenter, *m_alertOutputs, *m_publishing,
        m_cycleSwitch, m_history.get() });
}

Program::~Program() = default;

} // namespace qolt
