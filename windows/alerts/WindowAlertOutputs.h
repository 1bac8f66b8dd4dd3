#pragma once
// The alert outputs of the running program, for the wait-list scan to deliver through: the alert
// pop-up QOLTMSG, the alert sound (the special sound file, or the CD track when the CD switch is
// on), the notification tool, the alert log (in the program's folder) and the desktop's message box.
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

class QWidget;

namespace qolt {

class AppContext;
class Desktop;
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

private:
    AppContext &m_context;
    SoundPlayer &m_player;
    ToolNotifier &m_notifier;
    Desktop &m_desktop;
    QPointer<QWidget> m_keepClearOf;
    QPointer<QOLTMSG> m_popup;
};

} // namespace qolt
