/*
 * Delivers wait-list alerts through the pop-up, the alert sounds, the notification tool, the alert
 * log and the desktop's notices. The pop-up is created on first use, and its QPointer forgets it
 * once it closes and deletes itself, so the next hit makes a new one. Every pop-up and tool alert
 * also goes through alsoOnDesktop.
 */
#include "windows/alerts/WindowAlertOutputs.h"

#include "alerting/alertlog/AlertLog.h"
#include "alerting/notify/ToolNotifier.h"
#include "alerting/sound/SoundPlayer.h"
#include "model/AppContext.h"
#include "platform/desktop/Desktop.h"
#include "platform/notify/DesktopNotifier.h"
#include "settings/IniSections.h"
#include "windows/alerts/QOLTMSG.h"

#include <QCoreApplication>

namespace qolt {

WindowAlertOutputs::WindowAlertOutputs(
    AppContext &context, SoundPlayer &player, ToolNotifier &notifier, Desktop &desktop, QWidget *keepClearOf)
    : m_context(context)
    , m_player(player)
    , m_notifier(notifier)
    , m_desktop(desktop)
    , m_keepClearOf(keepClearOf)
{
}

WindowAlertOutputs::~WindowAlertOutputs()
{
    closePopup();
}

void WindowAlertOutputs::showPopup(const QString &text, const QString &title)
{
    if (!m_popup) {
        m_popup = new QOLTMSG(m_context, m_player);
        // keepClearOf is handed over only when a pop-up is made, so a later setKeepClearOf reaches
        // the next pop-up.
        m_popup->keepClearOf(m_keepClearOf);
    }
    m_popup->showAlert(text, title);
    alsoOnDesktop(text, title);
}

void WindowAlertOutputs::playAlertSound()
{
    const SoundSettings &sound = m_context.sound;
    if (sound.CDSound) {
        if (m_player.TryPlayCdTrack(sound.CDTrack)) {
            QCoreApplication::processEvents();
            return;
        }
        // A failed CD track, like a failed sound file, falls through to the chime below.
        tellSoundFault(QStringLiteral("cdaudio"), SoundPlayer::CdPlayMessage());
    } else if (!sound.SpecialSound.isEmpty()) {
        if (m_player.TryPlaySoundFile(sound.SpecialSound) == SoundPlayer::PlayResult::Played) {
            // Only a pop-up already open is told which file to replay; otherwise the pop-up's
            // timer looks up the alert's sound itself.
            if (m_popup)
                m_popup->setReplaySound(sound.SpecialSound);
            QCoreApplication::processEvents();
            return;
        }
        tellSoundFault(
            sound.SpecialSound, QStringLiteral("ｻｳﾝﾄﾞﾌｧｲﾙ %1 が開けません").arg(sound.SpecialSound));
    }
    // No sound file chosen, or the chosen one failed: the alert is heard all the same.
    const QString chime = m_player.ChimeFile();
    if (m_player.TryPlaySoundFile(chime) == SoundPlayer::PlayResult::Played && m_popup)
        m_popup->setReplaySound(chime);
    QCoreApplication::processEvents();
}

void WindowAlertOutputs::tellSoundFault(const QString &what, const QString &text)
{
    // Keyed by path, so each distinct file (and the CD) gets one notice, while the status line
    // hears of every failure.
    if (!m_toldSoundFaults.contains(what)) {
        m_toldSoundFaults.insert(what);
        m_desktop.Notice(text, QStringLiteral("QOLT"));
    }
    if (m_statusLine)
        m_statusLine(text);
}

void WindowAlertOutputs::notifyTool(const QString &text, const QString &title)
{
    m_notifier.NotifyTool(text, title);
    alsoOnDesktop(text, title);
}

void WindowAlertOutputs::alsoOnDesktop(const QString &text, const QString &title)
{
    if (m_alertListener)
        m_alertListener();
    // The setting is read at each alert, so switching it applies from the next alert on.
    if (m_desktopNotifier
        && m_context.ini.read(IniSection::MailConfig, QStringLiteral("DesktopNotify")) == u"1")
        m_desktopNotifier->show(title, text);
}

void WindowAlertOutputs::appendLog(const QString &text, const QDateTime &at)
{
    QString line = text;
    AppendAlertLog(m_context.programFolder(), line, at);
}

void WindowAlertOutputs::waitListError(const QString &text)
{
    // The notice offers the editor only when an opener was set.
    if (m_openWaitListEditor)
        m_desktop.Notice(
            text, QStringLiteral("QOLT"), QStringLiteral("待ち受けリストを編集"), m_openWaitListEditor);
    else
        m_desktop.Notice(text, QStringLiteral("QOLT"));
}

void WindowAlertOutputs::closePopup()
{
    // close() unloads the pop-up, which then deletes itself.
    if (m_popup)
        m_popup->close();
}

} // namespace qolt
