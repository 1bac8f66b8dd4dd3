#include "windows/alerts/WindowAlertOutputs.h"

#include "alerting/alertlog/AlertLog.h"
#include "alerting/notify/ToolNotifier.h"
#include "alerting/sound/SoundPlayer.h"
#include "model/AppContext.h"
#include "platform/desktop/Desktop.h"
#include "platform/notify/DesktopNotifier.h"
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
        m_popup->keepClearOf(m_keepClearOf);
    }
    m_popup->showAlert(text, title);
    alsoOnDesktop(text, title);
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
    alsoOnDesktop(text, title);
}

void WindowAlertOutputs::alsoOnDesktop(const QString &text, const QString &title)
{
    if (m_alertListener)
        m_alertListener();
    if (m_desktopNotifier
        && m_context.ini.read(QStringLiteral("MailConfig"), QStringLiteral("DesktopNotify")) == u"1")
        m_desktopNotifier->show(title, text);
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
