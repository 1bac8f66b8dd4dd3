#include "WineDesktop.h"

#include "tests/support/ChildEnds.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

namespace qolt::test {

WineDesktop::WineDesktop(const QString &prefix)
{
    if (QStringLiteral(QOLT_RELAY_EXE).isEmpty() || QStringLiteral(QOLT_WIN_PEER).isEmpty())
        m_unavailable = QStringLiteral("no mingw-w64 cross compiler: relay and Windows stand-ins not built");
    else if (QStandardPaths::findExecutable(QStringLiteral("wine")).isEmpty())
        m_unavailable = QStringLiteral("no wine command (Debian packages wine, wine64)");
    else if (QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty())
        m_unavailable = QStringLiteral("no Xvfb");
    if (!m_unavailable.isEmpty())
        return;
    endWithTest(m_xvfb);
    m_xvfb.start(QStringLiteral("Xvfb"),
        { QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-nolisten"),
            QStringLiteral("tcp"), QStringLiteral("-screen"), QStringLiteral("0"),
            QStringLiteral("800x600x24") });
    QByteArray display;
    while (!display.contains('\n') && m_xvfb.waitForReadyRead(10000))
        display += m_xvfb.readAllStandardOutput();
    if (!display.contains('\n')) {
        m_unavailable = QStringLiteral("Xvfb did not start");
        return;
    }
    qputenv("DISPLAY", ":" + display.trimmed());
    qputenv("WINEPREFIX", QDir::cleanPath(prefix).toLocal8Bit());
    qputenv("WINEDEBUG", "-all");
    // No Mono or Gecko installers when the prefix is made.
    qputenv("WINEDLLOVERRIDES", "mscoree,mshtml=");
    if (!QFile::exists(prefix + QStringLiteral("/system.reg"))) {
        QProcess boot;
        endWithTest(boot);
        boot.start(QStringLiteral("wine"), { QStringLiteral("wineboot"), QStringLiteral("-i") });
        if (!boot.waitForFinished(180000))
            m_unavailable = QStringLiteral("wineboot did not finish");
    }
    // One server for every program the process starts, until the end. The server runs on in the
    // background, so it must not hold this process's output (ctest's pipe); a watcher ends it when
    // this process goes, however it goes: the watcher's input is a pipe from this process, which
    // the kernel closes then.
    QProcess server;
    server.setStandardOutputFile(QProcess::nullDevice());
    server.setStandardErrorFile(QProcess::nullDevice());
    server.start(QStringLiteral("wineserver"), { QStringLiteral("-p") });
    server.waitForFinished(30000);
    m_serverWatch.setStandardOutputFile(QProcess::nullDevice());
    m_serverWatch.setStandardErrorFile(QProcess::nullDevice());
    m_serverWatch.start(
        QStringLiteral("sh"), { QStringLiteral("-c"), QStringLiteral("read _; exec wineserver -k") });
}

WineDesktop::~WineDesktop()
{
    if (m_xvfb.state() == QProcess::NotRunning)
        return;
    m_serverWatch.closeWriteChannel(); // the watcher ends the server
    m_serverWatch.waitForFinished(10000);
    m_xvfb.kill();
    m_xvfb.waitForFinished(5000);
}

std::unique_ptr<PeerProcess> startWinPeer(const QStringList &arguments)
{
    auto peer = std::make_unique<PeerProcess>(
        QStringLiteral("wine"), QStringList { QStringLiteral(QOLT_WIN_PEER) } + arguments);
    return peer->handle() != 0 ? std::move(peer) : nullptr;
}

} // namespace qolt::test
