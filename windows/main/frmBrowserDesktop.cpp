// frmBrowser on the desktop: the tray icon with its switch, and alerts also shown as desktop
// notifications (their "Open" brings the window back).

#include "windows/main/frmBrowser.h"

#include "model/AppContext.h"
#include "platform/actions/ApplicationBus.h"
#include "platform/notify/DesktopNotifier.h"
#include "windows/alerts/QOLTMSG.h"
#include "windows/alerts/WindowAlertOutputs.h"
#include "windows/main/MainTray.h"
#include "windows/main/OpenWindowActions.h"

#include <QDBusConnection>
#include <QSystemTrayIcon>

namespace qolt {

void frmBrowser::buildDesktop()
{
    m_tray = new MainTray(m_context.ini, *this, *menu(MenuItem::minwaitTray), *menu(MenuItem::minwait),
        QSystemTrayIcon::isSystemTrayAvailable(), this);
    m_desktopNotifier = new DesktopNotifier(
        QDBusConnection::sessionBus(), QStringLiteral("QOLT"), QLatin1String(kDesktopAppId), this);
    connect(m_desktopNotifier, &DesktopNotifier::openRequested, this, [this] { bringToFront(*this); });
    m_services.alertOutputs.setDesktopNotifier(m_desktopNotifier);
    m_services.alertOutputs.setAlertListener([this] { m_tray->alerted(); });
}

} // namespace qolt
