#pragma once
// The main window's tray icon. Off until chosen: the menu switch "トレイに待機" (section `Tray`,
// key `MinimizeToTray`, "1"/"0") shows the icon when the desktop has a tray. While it shows:
// "最小化で待機" hides the window into the tray instead of the task bar, a click on the icon
// brings the window back, and the icon counts the alerts that came since the window was last
// active (a red badge with the count, and the tooltip). Without a tray the switch is stored but
// the window minimizes as always, so it can never be lost.
//
// User-interface thread only.

#include <QObject>

class QAction;
class QSystemTrayIcon;
class QWidget;

namespace qolt {

class IniStore;

class MainTray : public QObject
{
    Q_OBJECT
public:
    // `toTray`: the checkable switch; `minimizeItem`: "最小化で待機", whose own handler has
    // minimized the window by the time this part hears of it. `trayAvailable`: whether the
    // desktop has a tray (QSystemTrayIcon::isSystemTrayAvailable() in the program).
    MainTray(IniStore &ini, QWidget &window, QAction &toTray, QAction &minimizeItem, bool trayAvailable,
        QObject *parent = nullptr);

    // One more alert was delivered.
    void alerted();
    int unread() const { return m_unread; }
    // The icon (shown only while the switch is on and a tray exists).
    QSystemTrayIcon &icon() { return *m_icon; }
    // The icon's tooltip: "QOLT" or "QOLT - 未読の通知 3件".
    QString toolTip() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void switchChanged(bool on);
    void minimizeChosen();
    void restore();
    void refresh();

    IniStore &m_ini;
    QWidget &m_window;
    QAction &m_toTray;
    bool m_trayAvailable;
    QSystemTrayIcon *m_icon;
    int m_unread = 0;
};

} // namespace qolt
