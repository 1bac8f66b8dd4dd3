#include "alerting/notify/ToolNotifier.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QProcess>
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

const QString ToolNotifier::ProgramFile = QStringLiteral("QOLTmail.EXE");
const QString ToolNotifier::ToolTitle = QStringLiteral("QOLTお知らせツール");
const QString ToolNotifier::NotRunningMessage = QStringLiteral("QOLTお知らせツールが起動していないのでは？");

ToolNotifier::ToolNotifier(AppContext &context, MessageChannel &channel, ShowMessage showMessage)
    : m_context(context)
    , m_channel(channel)
    , m_showMessage(std::move(showMessage))
{
}

ToolNotifier::Outcome ToolNotifier::NotifyTool(QString text, QString title)
{
    if (m_context.alert.ToolNotified == 1)
        return Outcome::AlreadyNotified;

    const QString program = m_context.homeFile(ProgramFile);
    const bool present = QFileInfo(program).isFile();
    if (present && !QProcess::startDetached(program, {}, m_context.programFolder()))
        return Outcome::NotStarted;
    QCoreApplication::processEvents();

    const WindowHandle tool = findTool(present);
    if (tool != 0) {
        const NotificationRecord record = NotificationRecord::build(text, title);
        const qint32 answer = m_channel.SendCopyData(
            tool, WindowHandle(m_context.main.MainHwnd), record.dwData, record.bytes, record.cbData);
        if (answer >= 0) {
            m_channel.ActivateWindow(ToolTitle);
            m_context.alert.ToolNotified = 1;
            return Outcome::Notified;
        }
    }
    if (m_showMessage)
        m_showMessage(NotRunningMessage);
    return Outcome::NotReached;
}

WindowHandle ToolNotifier::findTool(bool started)
{
    // Only a tool just started is waited for; without one, a copy runs already or not at all.
    const QDeadlineTimer deadline(started ? m_findWaitMs : 0);
    for (;;) {
        const WindowHandle tool = m_channel.FindWindow(QString(), ToolTitle);
        if (tool != 0 || deadline.hasExpired())
            return tool;
        pause(int(qMin<qint64>(FindIntervalMs, qMax<qint64>(1, deadline.remainingTime()))));
    }
}

} // namespace qolt
