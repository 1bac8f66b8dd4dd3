#include "windows/alerts/WindowAlertOutputs.h"

#include "alerting/alertlog/AlertLog.h"
#include "alerting/notify/ToolNotifier.h"
#include "alerting/sound/SoundPlayer.h"
#include "model/AppContext.h"
#include "platform/desktop/Desktop.h"
#include "windows/alerts/QOLTMSG.h"

#include <QCoreApplication>

namespace qolt {

WindowAlertOutputs::WindowAlertOutputs(
    AppContext &context, SoundPlayer &player, ToolNotifier &notifier, Desktop &desktop, QWidget *popupParent)
    : m_context(context)
    , m_player(player)
    , m_notifier(notifier)
    , m_desktop(desktop)
    , m_popupParent(popupParent)
{
}

WindowAlertOutputs::~WindowAlertOutputs()
{
    closePopup();
}

void WindowAlertOutputs::showPopup(const QString &text, const QString &title)
{
    if (!m_popup)
        m_popup = new QOLTMSG(m_context, m_player, m_popupParent);
    m_popup->showAlert(text, title);
}

void WindowAlertOutputs::playAlertSound()
{
    const SoundSettings &sound = m_context.sound;
    if (!sound.CDSound)
        m_player.PlaySoundFile(sound.SpecialSound);
    else
        m_player.PlayCdTrack(sound.CDTrack);
    QCoreApplication::processEvents();
}

void WindowAlertOutputs::notifyTool(const QString &text, const QString &title)
{
    m_notifier.NotifyTool(text, title);
}

void WindowAlertOutputs::appendLog(const QString &text)
{
    QString line = text;
    AppendAlertLog(m_context.programFolder(), line);
}

void WindowAlertOutputs::showMessage(const QString &text)
{
    m_desktop.MsgBox(text, QStringLiteral("QOLT"));
}

void WindowAlertOutputs::closePopup()
{
    if (m_popup)
        m_popup->close();
}

} // namespace qolt
