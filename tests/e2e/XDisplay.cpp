/*
 * Starts a private Xvfb server once the three X tools are found, reads back the display number it
 * chose, and stops it when the object goes. Each query runs an X tool with DISPLAY set to that
 * display and parses its text output. Dialog lookup lists the root window's children, then asks
 * each child for its window type, modal state and map state.
 */
#include "XDisplay.h"

#include <QProcessEnvironment>
#include <QRegularExpression>
#include <QStandardPaths>

namespace qolt::test {

XDisplay::XDisplay()
{
    // On the first tool not found the constructor returns before Xvfb starts, so m_name stays
    // empty and ready() is false.
    for (const char *program : { "Xvfb", "xwininfo", "xprop" })
        if (QStandardPaths::findExecutable(QLatin1String(program)).isEmpty()) {
            m_missing = QLatin1String(program);
            return;
        }
    // "-displayfd 1" lets Xvfb pick a free display number and write it to its standard output once
    // it accepts clients; that line is read below.
    m_xvfb.start(QStringLiteral("Xvfb"),
        { QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-nolisten"),
            QStringLiteral("tcp"), QStringLiteral("-screen"), QStringLiteral("0"),
            QStringLiteral("1280x1024x24") });
    // With no line within 10 s, m_name stays empty and the display counts as not ready.
    if (m_xvfb.waitForReadyRead(10000))
        m_name = QStringLiteral(":") + QString::fromLocal8Bit(m_xvfb.readLine()).trimmed();
}

XDisplay::~XDisplay()
{
    if (m_xvfb.state() == QProcess::NotRunning)
        return;
    m_xvfb.terminate();
    // Xvfb gets 5 s to end on the terminate signal before it is killed.
    if (!m_xvfb.waitForFinished(5000)) {
        m_xvfb.kill();
        m_xvfb.waitForFinished(5000);
    }
}

QString XDisplay::tool(const QString &program, const QStringList &arguments) const
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("DISPLAY"), m_name);
    process.setProcessEnvironment(env);
    process.start(program, arguments);
    // A tool that hangs past 10 s is killed and yields "", which callers read as no windows or no
    // properties.
    if (!process.waitForFinished(10000)) {
        process.kill();
        process.waitForFinished(5000);
        return QString();
    }
    return QString::fromLocal8Bit(process.readAllStandardOutput());
}

QList<XDisplay::Dialog> XDisplay::shownDialogs() const
{
    QList<Dialog> dialogs;
    if (!ready())
        return dialogs;
    // Without a window manager every top-level window is a child of the root window.
    static const QRegularExpression child(
        QStringLiteral("^\\s+(0x[0-9a-fA-F]+) "), QRegularExpression::MultilineOption);
    const QString children
        = tool(QStringLiteral("xwininfo"), { QStringLiteral("-root"), QStringLiteral("-children") });
    for (auto it = child.globalMatch(children); it.hasNext();) {
        const QString id = it.next().captured(1);
        const QString props = tool(QStringLiteral("xprop"),
            { QStringLiteral("-id"), id, QStringLiteral("_NET_WM_WINDOW_TYPE"),
                QStringLiteral("_NET_WM_STATE") });
        if (!props.contains(QStringLiteral("_NET_WM_WINDOW_TYPE_DIALOG")))
            continue;
        // Only mapped dialogs count; a dialog created but hidden is skipped.
        if (!tool(QStringLiteral("xwininfo"), { QStringLiteral("-id"), id })
                 .contains(QStringLiteral("IsViewable")))
            continue;
        dialogs << Dialog { id, props.contains(QStringLiteral("_NET_WM_STATE_MODAL")) };
    }
    return dialogs;
}

} // namespace qolt::test
