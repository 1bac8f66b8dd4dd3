#pragma once
// What the Wine tests and benchmarks run in: an Xvfb display (Wine creates windows only with one)
// and one persistent Wine server for the whole process, with a prefix made once and kept for later
// runs. The environment variables it sets (DISPLAY, WINEPREFIX, WINEDEBUG) reach every program the
// process starts. Needs the mingw-built relay and stand-ins (QOLT_RELAY_EXE, QOLT_WIN_PEER).
#include "PeerProcess.h"

#include <QProcess>
#include <QString>

#include <memory>

namespace qolt::test {

class WineDesktop
{
public:
    explicit WineDesktop(const QString &prefix);
    ~WineDesktop();

    // Why Wine cannot be used here; "" when it can.
    QString unavailable() const { return m_unavailable; }

private:
    QProcess m_xvfb;
    QProcess m_serverWatch; // ends the Wine server when its input closes
    QString m_unavailable;
};

// A Windows stand-in (WinPeer.cpp: "logger" or "mail" and its options) run under Wine, or nullptr.
std::unique_ptr<PeerProcess> startWinPeer(const QStringList &arguments);

} // namespace qolt::test
