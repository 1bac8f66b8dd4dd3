#pragma once
// The alert outputs of the running program, for the wait-list scan to deliver through: the alert
// pop-up QOLTMSG, the alert sound (the special sound file, or the CD track when the CD switch is
// on), the notification tool, the alert log (in the program's folder) and the desktop's message box.
//
// Besides the kind chosen, an alert can also go to the desktop's notifications: on while
// `DesktopNotify` of section `MailConfig` is "1" (the switch of the alert settings window), read
// at each alert. Whoever counts unread alerts (the tray) hears of every alert delivered.
//
// One pop-up at a time: a hit while it is open replaces its text and caption, and its replay
// timer goes on. The pop-up is a top-level window of its own, so it stays visible while the main
// window is minimised; it is closed with closePopup() (the main window's shutdown) or when these
// outputs go. At its default place it stands clear of `keepClearOf` (the posting panel).
//
// User-interface thread only.

#include "alerting/matcher/AlertOutputs.h"

#include <QPointer>
#include <QWidget>

#include <functional>

class QWidget;

namespace qolt {

class AppContext;
class Desktop;
class DesktopNotifier;
class QOLTMSG;
class SoundPlayer;
class ToolNotifier;

class WindowAlertOutputs : public AlertOutputs
{
public:
    WindowAlertOutputs(AppContext &context, SoundPlayer &player, ToolNotifier &notifier, Desktop &desktop,
        QWidget *keepClearOf = nullptr);
    ~WindowAlertOutputs() override;

    void showPopup(const QString &text, const QString &title) override;
    void playAlertSound() override;
    void notifyTool(const QString &text, const QString &title) override;
    void appendLog(const QString &text) override;
    // Caption "QOLT".
    void showMessage(const QString &text) override;

    // The open pop-up, nullptr when none is open.
    QOLTMSG *popup() const { return m_popup.data(); }
    // Closes an open pop-up (as the main window does when it unloads).
    void closePopup();

    // Where desktop notifications go (null: nowhere), and who hears of each alert delivered.
    void setDesktopNotifier(DesktopNotifier *notifier) { m_desktopNotifier = notifier; }
    void setAlertListener(std::function<void()> listener) { m_alertListener = std::move(listener); }

private:
    AppContext &m_context;
    SoundPlayer &m_player;
    ToolNotifier &m_notifier;
    Desktop &m_desktop;
    QPointer<QWidget> m_keepClearOf;
    QPointer<QOLTMSG> m_popup;
    DesktopNotifier *m_desktopNotifier = nullptr;
    std::function<void()> m_alertListener;

    // The desktop notification and the listener, beside the kind chosen.
    void alsoOnDesktop(const QString &text, const QString &title);
};

} // namespace qolt
