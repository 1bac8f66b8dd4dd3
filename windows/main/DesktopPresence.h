#pragma once
// The main window on the desktop outside itself: the tray icon (MainTray, switched by the 配置
// menu's items) and alerts shown as desktop notifications, whose "Open" brings the window back.
// The alert outputs reach both while the part lives.

#include <QObject>

class QWidget;

namespace qolt {

class DesktopNotifier;
class IniStore;
class MainMenuBar;
class MainTray;
class WindowAlertOutputs;

class DesktopPresence : public QObject
{
    Q_OBJECT
public:
    DesktopPresence(IniStore &ini, WindowAlertOutputs &outputs, QWidget &window, const MainMenuBar &menus);
    ~DesktopPresence() override;

    MainTray &tray() const { return *m_tray; }
    DesktopNotifier &notifier() const { return *m_notifier; }

private:
    WindowAlertOutputs &m_outputs;
    MainTray *m_tray = nullptr;
    DesktopNotifier *m_notifier = nullptr;
};

} // namespace qolt
