#pragma once
// Where a collected alert goes: the ways `PerformAlert` delivers `AlertText` and `AlertTitle`,
// and the message of a wait list that cannot be read. The windows implement it with the alert pop-up
// QOLTMSG, the sound player, the notification tool and the alert log; tests record the calls.
//
// Every call is made on the user-interface thread and must not block, nor wait for a click: the
// pop-up is shown modeless, sounds start without waiting for their end, a sound that cannot be
// played is told without a modal box, and an implementation may let pending
// events run once (the scan has copied what it delivers, so a handler that runs meanwhile cannot
// change it).

#include <QDateTime>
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
    // Appends the alert to the alert log, stamped with `at`, the time of the alert; the CR LF
    // between lines become " , " there.
    virtual void appendLog(const QString &text, const QDateTime &at) = 0;
    // The wait list cannot be used: `text` ("MachiList Error" and what is wrong where) is told
    // without waiting for a click. Called once for each state of the broken file.
    virtual void waitListError(const QString &text) = 0;
};

} // namespace qolt
