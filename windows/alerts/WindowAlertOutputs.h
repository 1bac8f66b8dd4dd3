#pragma once
// The alert outputs of the running program, for the wait-list scan to deliver through: the alert
// pop-up QOLTMSG, the alert sound (the special sound file, the CD track when the CD switch is on,
// the built-in chime while no sound file is chosen), the notification tool, the alert log (in the
// program's folder) and the desktop's notices.
//
// Nothing here waits for a click. A chosen sound file (or the CD) that cannot be played is named
// once in a notice ("ｻｳﾝﾄﾞﾌｧｲﾙ PATH が開けません") and in the status line at every alert after
// that, and the built-in chime sounds in its place. A wait list that cannot be read is told in a
// notice that offers the wait-list editor.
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
#include <QSet>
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
    void appendLog(const QString &text, const QDateTime &at) override;
    // A notice with the caption "QOLT" and the button "待ち受けリストを編集".
    void waitListError(const QString &text) override;

    // The open pop-up, nullptr when none is open.
    QOLTMSG *popup() const { return m_popup.data(); }
    // Closes an open pop-up (as the main window does when it unloads).
    void closePopup();

    // The widget the pop-up's default place stands clear of (the posting panel).
    void setKeepClearOf(QWidget *widget) { m_keepClearOf = widget; }
    // Where desktop notifications go (null: nowhere), and who hears of each alert delivered.
    void setDesktopNotifier(DesktopNotifier *notifier) { m_desktopNotifier = notifier; }
    void setAlertListener(std::function<void()> listener) { m_alertListener = std::move(listener); }
    // Where a sound fault is repeated after its notice (the main window's status bar), and what
    // opens the wait-list editor.
    void setStatusLine(std::function<void(const QString &)> show) { m_statusLine = std::move(show); }
    void setWaitListEditor(std::function<void()> open) { m_openWaitListEditor = std::move(open); }

private:
    AppContext &m_context;
    SoundPlayer &m_player;
    ToolNotifier &m_notifier;
    Desktop &m_desktop;
    QPointer<QWidget> m_keepClearOf;
    QPointer<QOLTMSG> m_popup;
    DesktopNotifier *m_desktopNotifier = nullptr;
    std::function<void()> m_alertListener;
    std::function<void(const QString &)> m_statusLine;
    std::function<void()> m_openWaitListEditor;
    QSet<QString> m_toldSoundFaults; // the sound files (and "cdaudio") already named in a notice

    // The desktop notification and the listener, beside the kind chosen.
    void alsoOnDesktop(const QString &text, const QString &title);
    // The chosen sound (`what`: its path, or "cdaudio") cannot be played: a notice the first time,
    // the status line after that.
    void tellSoundFault(const QString &what, const QString &text);
};

} // namespace qolt
