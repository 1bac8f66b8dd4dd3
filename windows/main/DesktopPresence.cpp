/*
 * Connects the main window to the desktop outside it: a tray icon built from two menu items, and a
 * session-bus notifier whose open request brings the window forward. The alert outputs get the
 * notifier and a listener that marks the tray. The destructor takes both back.
 */
#include "windows/main/DesktopPresence.h"

#include "platform/actions/ApplicationBus.h"
#include "platform/notify/DesktopNotifier.h"
#include "windows/alerts/QOLTMSG.h"
#include "windows/alerts/WindowAlertOutputs.h"
#include "windows/main/MainMenuBar.h"
#include "windows/main/MainTray.h"
#include "windows/main/OpenWindowActions.h"

#include <QDBusConnection>
#include <QSystemTrayIcon>
#include <QWidget>

namespace qolt {

DesktopPresence::DesktopPresence(
    IniStore &ini, WindowAlertOutputs &outputs, QWidget &window, const MainMenuBar &menus)
    : m_outputs(outputs)
{
    m_tray = new MainTray(ini, window, *menus.item(MenuItem::minwaitTray), *menus.item(MenuItem::minwait),
        QSystemTrayIcon::isSystemTrayAvailable(), this);
    m_notifier = new DesktopNotifier(
        QDBusConnection::sessionBus(), QStringLiteral("QOLT"), QLatin1String(kDesktopAppId), this);
    connect(m_notifier, &DesktopNotifier::openRequested, this, [&window] { bringToFront(window); });
    outputs.setDesktopNotifier(m_notifier);
    outputs.setAlertListener([this] { m_tray->alerted(); });
}

DesktopPresence::~DesktopPresence()
{
    // The alert outputs outlive the window.
    m_outputs.setDesktopNotifier(nullptr);
    // The listener captures this part and calls m_tray, so it is emptied too and cannot run once
    // the part is gone.
    m_outputs.setAlertListener({});
}

} // namespace qolt
