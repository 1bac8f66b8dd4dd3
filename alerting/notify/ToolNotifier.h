#pragma once
// Hands a page's alert to the companion notification tool QOLTmail (a separate program in the
// program's folder that mails it on). The tool's window is found on the message channel by its
// title "QOLTお知らせツール" and receives one copy-data message (NotificationRecord.h) sent in the
// name of the main window (`MainHwnd`).
//
// At most one notification per page: `ToolNotified` (alert state) is set once the tool took the
// alert, and each page's handler resets it before its scan.
//
// The tool is started anew on every notification (a copy already running is found first; the
// tool copes with a second copy). A freshly started tool needs a moment to register, so its
// window is looked for again, sleeping in the event loop, for a short bounded time. Every send has
// the channel's timeout, so a hung tool never holds the caller beyond it.
//
// The program is started and the not-running message shown (OK button, caption "QOLT") through
// the desktop service. Runs on the user-interface thread and lets pending events run while it
// waits.

#include "alerting/notify/NotificationRecord.h"
#include "model/AppContext.h"
#include "platform/channel/MessageChannel.h"
#include "platform/desktop/Desktop.h"

#include <QString>
#include <QStringView>

namespace qolt {

class ToolNotifier
{
public:
    enum class Outcome {
        AlreadyNotified, // ToolNotified was 1: nothing sent, nothing shown
        NotStarted, // the program file is there but could not be started: nothing shown
        Notified, // the tool answered 0 or more and was brought to the front
        NotReached, // no tool window, or a negative answer (or none in time): message shown
    };

    static constexpr int DefaultFindWaitMs = 3000;
    static constexpr QStringView ProgramFile = u"QOLTmail.EXE";
    static constexpr QStringView ToolTitle = u"QOLTお知らせツール";
    static constexpr QStringView NotRunningMessage = u"QOLTお知らせツールが起動していないのでは？";
    static constexpr QStringView Caption = u"QOLT";

    ToolNotifier(AppContext &context, MessageChannel &channel, Desktop &desktop);

    // How long a freshly started tool is looked for; zero or less restores the default.
    void setFindWait(int milliseconds) { m_findWaitMs = milliseconds > 0 ? milliseconds : DefaultFindWaitMs; }

    // Sends the alert lines and title to the tool once per page. The strings are taken by value:
    // handlers that run while this waits may change the context's alert text.
    //
    // Without the program file nothing is started, but a tool already running still gets the
    // alert, and when there is none the user reads the not-running message; the caller's scan
    // goes on either way (the outcome is for callers that care).
    Outcome NotifyTool(QString text, QString title);

private:
    WindowHandle findTool(bool started);

    AppContext &m_context;
    MessageChannel &m_channel;
    Desktop &m_desktop;
    int m_findWaitMs = DefaultFindWaitMs;
};

} // namespace qolt
