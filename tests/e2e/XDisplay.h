#pragma once
// An X display of a test's own (Xvfb), for running the real program on a real window system and
// looking at its windows from outside with the X tools, as an operator's screen would show them.
// The display ends, by its own process handle, when the object goes.

#include <QList>
#include <QProcess>
#include <QString>

namespace qolt::test {

class XDisplay
{
public:
    XDisplay();
    ~XDisplay();
    XDisplay(const XDisplay &) = delete;
    XDisplay &operator=(const XDisplay &) = delete;

    // The first tool not installed ("Xvfb", "xwininfo", "xprop"), "" when all are there.
    QString missing() const { return m_missing; }
    bool ready() const { return !m_name.isEmpty(); }
    // ":N", for DISPLAY.
    QString name() const { return m_name; }

    struct Dialog {
        QString id; // the X window id, "0x..."
        bool modal = false; // it holds the program's other windows
    };
    // The dialog windows (message boxes) shown on the display now.
    QList<Dialog> shownDialogs() const;

private:
    QString tool(const QString &program, const QStringList &arguments) const;

    QProcess m_xvfb;
    QString m_missing;
    QString m_name;
};

} // namespace qolt::test
