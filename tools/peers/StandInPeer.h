#pragma once
// What every stand-in desktop program shares: its window on the message channel, its log, how
// it answers (a fixed answer, slowly, or never) and its control from standard input.
//
// Common command-line options (each stand-in adds its own):
//   --log FILE          where to record what arrives (PeerLog.h); no log without it
//   --class NAME        window class          --title TEXT   window title
//   --program-path P    owner program path reported to finders (default: this executable)
//   --answer N          answer to every copy-data message (negative: refuse)
//   --delay MS          answer each copy-data message only after MS milliseconds (a slow window)
//   --hang              never answer a copy-data message (a hung window; it blocks until the
//                       lifetime ends)
//   --lifetime S        quit after S seconds (default 600), so a forgotten stand-in goes away
//   --stdin             take commands from standard input, one a line, and quit at its end:
//                         send TEXT to TITLE   copy-data (dwData 0, TEXT in CP932) to the window
//                                              with that title; prints "sent ANSWER"
//                         quit
// Once registered it prints "ready HANDLE" on standard output.

#include "platform/channel/MessageChannel.h"
#include "platform/channel/MessageWindow.h"
#include "tools/peers/PeerLog.h"

#include <QCommandLineParser>
#include <QDeadlineTimer>
#include <QObject>

#include <functional>

class QSocketNotifier;

namespace qolt::peers {

struct PeerSettings {
    QString className;
    QString title;
    QString programPath;
    QString logPath;
    qint32 answer = 0;
    int delayMs = 0;
    bool hang = false;
    bool stdinControl = false;
    int lifetimeSeconds = 600;
};

void addPeerOptions(QCommandLineParser &parser);
// Reads the common options over the stand-in's own defaults.
PeerSettings readPeerOptions(const QCommandLineParser &parser, PeerSettings defaults);

class StandInPeer : public QObject
{
    Q_OBJECT
public:
    // Runs after the message was logged and any delay, before the answer, when the answer is not
    // negative (the logger sends its field reply here).
    using Reaction = std::function<void(const CopyDataRecord &)>;

    explicit StandInPeer(const PeerSettings &settings, QObject *parent = nullptr);

    void setReaction(Reaction reaction) { m_reaction = std::move(reaction); }
    // Sends TEXT (CP932) with this dwData to a window and logs it; returns the answer.
    qint32 send(WindowHandle target, quint32 dwData, const QString &text);
    // Prints "ready HANDLE"; false when the window could not register.
    bool start();

private:
    qint32 onCopyData(const CopyDataRecord &record);
    void readCommands();
    void runCommand(const QString &line);

    PeerSettings m_settings;
    PeerLog m_log;
    MessageChannel m_channel;
    MessageWindow m_window;
    Reaction m_reaction;
    QDeadlineTimer m_lifetime;
    QSocketNotifier *m_stdin = nullptr;
    QByteArray m_pending;
};

} // namespace qolt::peers
