/*
 * Carries out the main window's alert hand-off. arrivalSound maps a source key through
 * PageText::ArrivalSoundKey to one of the six WAVFPOS paths in the sound settings and plays it.
 * scanNewRows passes the new-row count straight to the SpotMatcher.
 */
#include "core/MainAlertCycle.h"

#include "alerting/matcher/SpotMatcher.h"
#include "core/PageDispatcher.h"
#include "model/AppContext.h"
#include "settings/IniStore.h"

#include <QCoreApplication>

namespace qolt {

MainAlertCycle::MainAlertCycle(AppContext &context, SpotMatcher &matcher, PlaySound playSound)
    : m_context(context)
    , m_matcher(matcher)
    , m_playSound(std::move(playSound))
{
}

QString MainAlertCycle::arrivalSoundFile(const QString &sourceKey) const
{
    const SoundSettings &sound = m_context.sound;
    const QString key = PageText::ArrivalSoundKey(sourceKey);
    if (key == QLatin1String("WAVFPOS"))
        return sound.WAVFPOS;
    if (key == QLatin1String("WAVFPOS2"))
        return sound.WAVFPOS2;
    if (key == QLatin1String("WAVFPOS3"))
        return sound.WAVFPOS3;
    if (key == QLatin1String("WAVFPOS4"))
        return sound.WAVFPOS4;
    if (key == QLatin1String("WAVFPOS5"))
        return sound.WAVFPOS5;
    if (key == QLatin1String("WAVFPOS6"))
        return sound.WAVFPOS6;
    return {};
}

void MainAlertCycle::arrivalSound(const QString &sourceKey)
{
    // Nothing happens, not even the event round, while sounds are off, an alert pop-up is showing
    // (AlertShowing 1) or no player was given.
    if (!m_context.main.WWWBeepon || m_context.alert.AlertShowing == 1 || !m_playSound)
        return;
    const QString file = arrivalSoundFile(sourceKey);
    // An unset or missing file is skipped silently; pending events still run.
    if (!file.isEmpty() && FileExists(file))
        m_playSound(file);
    // Other handlers, a source switch among them, may run here, before the caller's scan.
    QCoreApplication::processEvents();
}

void MainAlertCycle::scanNewRows(const QString &sourceKey, int newRowCount)
{
    m_matcher.ScanNewRows(sourceKey, newRowCount);
}

} // namespace qolt
