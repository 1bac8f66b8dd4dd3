#pragma once
// Where a collected alert goes: the ways `PerformAlert` delivers `AlertText` and `AlertTitle`,
// and the message box of a failed wait-list scan. The windows implement it with the alert pop-up
// QOLTMSG, the sound player, the notification tool and the alert log; tests record the calls.
//
// Every call is made on the user-interface thread and must not block: the pop-up is shown
// modeless, sounds start without waiting for their end, and an implementation may let pending
// events run once (the scan has copied what it delivers, so a handler that runs meanwhile cannot
// change it).

#include <QString>

namespace qolt {

class AlertOutputs
{
public:
    virtual ~AlertOutputs() = default;

    // The alert pop-up with the alert lines and, as its caption, the title.
    virtual void showPopup(const QString &text, const QString &title) = 0;
    // The alert sound: the special sound file, or the CD track when the CD switch is on.
    virtual void playAlertSound() = 0;
    // Hands the alert to the notification tool (it sends once per page, see ToolNotified).
    virtual void notifyTool(const QString &text, const QString &title) = 0;
    // Appends the alert to the alert log; the CR LF between lines become " , " there.
    virtual void appendLog(const QString &text) = 0;
    // An OK-only message box with the default caption.
    virtual void showMessage(const QString &text) = 0;
};

} // namespace qolt
