/*
 * Keeps a tray icon whose picture and tooltip show an unread-alert count, and hides the main
 * window into the tray on request. The constructor reads the stored switch, connects the switch,
 * the minimize item and icon clicks, and filters the window's events. Every change of state ends
 * in refresh: it redraws the pixmap, sets the tooltip and shows the icon only while the switch is
 * checked and a tray exists. The count rises in alerted and returns to zero when the window is
 * activated or restored from the icon.
 */
#include "windows/main/MainTray.h"

#include "settings/IniSections.h"
#include "settings/IniStore.h"
#include "windows/main/OpenWindowActions.h"

#include <QAction>
#include <QEvent>
#include <QFont>
#include <QPainter>
#include <QPixmap>
#include <QSystemTrayIcon>
#include <QWidget>

namespace qolt {

namespace {

const QString kSection = IniSection::Tray;
const QString kKey = QStringLiteral("MinimizeToTray");

// The program's mark, drawn: a blue disc with a white "Q"; unread alerts as a red badge.
QPixmap trayPixmap(int unread)
{
    // Drawn anew on each refresh at 64 by 64 pixels on a transparent ground, so everything outside
    // the disc shows through.
    QPixmap pixmap(64, 64);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x1d, 0x4e, 0x89));
    p.drawEllipse(2, 2, 60, 60);
    QFont font = p.font();
    font.setBold(true);
    font.setPixelSize(40);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(QRect(0, 0, 64, 64), Qt::AlignCenter, QStringLiteral("Q"));
    // Badge only for one or more, in a 34-pixel circle at the top right; from 10 up the font
    // shrinks, and over 99 it reads "99", so 150 shows 99.
    if (unread > 0) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0xd0, 0x10, 0x10));
        p.drawEllipse(30, 0, 34, 34);
        font.setPixelSize(unread > 9 ? 18 : 24);
        p.setFont(font);
        p.setPen(Qt::white);
        p.drawText(QRect(30, 0, 34, 34), Qt::AlignCenter,
            unread > 99 ? QStringLiteral("99") : QString::number(unread));
    }
    return pixmap;
}

} // namespace

MainTray::MainTray(IniStore &ini, QWidget &window, QAction &toTray, QAction &minimizeItem, bool trayAvailable,
    QObject *parent)
    : QObject(parent)
    , m_ini(ini)
    , m_window(window)
    , m_toTray(toTray)
    , m_trayAvailable(trayAvailable)
    , m_icon(new QSystemTrayIcon(this))
{
    m_icon->setObjectName(QStringLiteral("trayIcon"));
    m_toTray.setCheckable(true);
    // Only a stored "1" checks the switch; any other stored value leaves it off.
    m_toTray.setChecked(m_ini.read(kSection, kKey) == u"1");
    connect(&m_toTray, &QAction::triggered, this, &MainTray::switchChanged);
    connect(&minimizeItem, &QAction::triggered, this, &MainTray::minimizeChosen);
    connect(m_icon, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        if (reason == QSystemTrayIcon::Trigger || reason == QSystemTrayIcon::DoubleClick)
            restore();
    });
    // The filter sees the window's activation, which clears the count.
    m_window.installEventFilter(this);
    refresh();
}

void MainTray::alerted()
{
    // An alert seen at once in the active window is not unread.
    if (m_window.isActiveWindow() && m_window.isVisible() && !m_window.isMinimized())
        return;
    ++m_unread;
    refresh();
}

QString MainTray::toolTip() const
{
    if (m_unread == 0)
        return QStringLiteral("QOLT");
    return QStringLiteral("QOLT - 未読の通知 %1件").arg(m_unread);
}

bool MainTray::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == &m_window && event->type() == QEvent::WindowActivate && m_unread != 0) {
        m_unread = 0;
        refresh();
    }
    // Events always pass on; the filter only watches.
    return QObject::eventFilter(watched, event);
}

void MainTray::switchChanged(bool on)
{
    // Stored on every toggle, whether or not a tray exists.
    m_ini.write(kSection, kKey, on ? QStringLiteral("1") : QStringLiteral("0"));
    refresh();
    // Switched off while the window waits in the tray: it comes back.
    if (!on && m_window.isHidden())
        restore();
}

void MainTray::minimizeChosen()
{
    // Hiding happens under the same condition refresh uses to show the icon, so a hidden window
    // always has an icon to bring it back.
    if (m_toTray.isChecked() && m_trayAvailable)
        m_window.hide();
}

void MainTray::restore()
{
    // The count is cleared here directly rather than left to the activation event.
    bringToFront(m_window);
    m_unread = 0;
    refresh();
}

void MainTray::refresh()
{
    m_icon->setIcon(QIcon(trayPixmap(m_unread)));
    m_icon->setToolTip(toolTip());
    m_icon->setVisible(m_toTray.isChecked() && m_trayAvailable);
}

} // namespace qolt
