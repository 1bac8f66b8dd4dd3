/*
 * Hands an alert to the notification tool once per page. NotifyTool first checks the ToolNotified
 * flag. It then starts the tool program if its file is in the home folder and looks for the tool's
 * window. It sends the built NotificationRecord over the message channel; on a non-negative answer
 * it brings the tool forward and sets the flag. Any other way through ends in the not-running
 * message box.
 */
#include "alerting/notify/ToolNotifier.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QTimer>

namespace qolt {

namespace {

constexpr int FindIntervalMs = 50;

// Sleeps in the event loop, so the window's own events keep running meanwhile.
void pause(int milliseconds)
{
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

} // namespace

ToolNotifier::ToolNotifier(AppContext &context, MessageChannel &channel, Desktop &desktop)
    : m_context(context)
    , m_channel(channel)
    , m_desktop(desktop)
{
}

ToolNotifier::Outcome ToolNotifier::NotifyTool(QString text, QString title)
{
    if (m_context.alert.ToolNotified == 1)
        return Outcome::AlreadyNotified;

    const QString program = m_context.homeFile(ProgramFile.toString());
    const bool present = QFileInfo(program).isFile();
    // Without the file, present stays false, so findTool makes one lookup and never waits.
    if (present && !m_desktop.StartProgram(program, {}, WindowStyle::Normal))
        return Outcome::NotStarted;
    QCoreApplication::processEvents();

    const WindowHandle tool = findTool(present);
    if (tool != 0) {
        const NotificationRecord record = NotificationRecord::build(text, title);
        const qint32 answer = m_channel.SendCopyData(
            tool, WindowHandle(m_context.main.MainHwnd), record.dwData, record.bytes, record.cbData);
        // The flag is set only on this path, so a failed attempt leaves the page free to try
        // again.
        if (answer >= 0) {
            m_channel.ActivateWindow(ToolTitle.toString());
            m_context.alert.ToolNotified = 1;
            return Outcome::Notified;
        }
    }
    m_desktop.MsgBox(NotRunningMessage.toString(), Caption.toString());
    return Outcome::NotReached;
}

WindowHandle ToolNotifier::findTool(bool started)
{
    // Only a tool just started is waited for; without one, a copy runs already or not at all.
    const QDeadlineTimer deadline(started ? m_findWaitMs : 0);
    for (;;) {
        const WindowHandle tool = m_channel.FindWindow(QString(), ToolTitle.toString());
        if (tool != 0 || deadline.hasExpired())
            return tool;
        // Pauses 50 ms at most, never longer than the time left and at least 1 ms: with 30 ms left
        // it pauses 30 ms. A zero deadline has already expired, giving a single lookup.
        pause(int(qMin<qint64>(FindIntervalMs, qMax<qint64>(1, deadline.remainingTime()))));
    }
}

} // namespace qolt
