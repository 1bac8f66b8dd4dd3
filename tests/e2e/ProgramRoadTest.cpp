// The real program, run as a process of its own: `qolt --home FOLDER -ll` under the offscreen
// platform, every site at the site simulator (QOLT_SITE_BASE), the notification tool stand-in
// started by the program from its folder, all on this test's private bus. The test only looks
// from outside: the simulator's request record, the stand-in's record and the program's files.
#include "E2eHome.h"
#include "PeerProcess.h"

#include "tools/sitesim/SiteSim.h"

#include "tests/support/ChildEnds.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QProcess>
#include <QRegularExpression>

using namespace qolt;
using namespace qolt::test;

namespace {

const QString kPage = QStringLiteral("/jcluster/road.html");

QJsonObject spot(const QString &call, const QString &freq)
{
    return QJsonObject { { "date", "2024/05/12" }, { "time", "12:34" }, { "freq", freq }, { "call", call },
        { "qth", "1001" }, { "qthname", "札幌市" }, { "qthname_en", "SAPPORO" }, { "mode", "CW" },
        { "comments", "テスト" }, { "comments_en", "TEST" }, { "from", "JA1ZZZ" } };
}

// The embedded browser names its engine in its requests; the transfer control does not.
bool fromBrowser(const SimRequest &r)
{
    for (auto it = r.headers.begin(); it != r.headers.end(); ++it)
        if (it.key().compare(QStringLiteral("User-Agent"), Qt::CaseInsensitive) == 0)
            return it.value().contains(QStringLiteral("QtWebEngine"));
    return false;
}

class Program
{
public:
    Program(const E2eHome &home, const SiteSim &sim, const QStringList &arguments)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QOLT_SITE_BASE"), sim.baseUrl());
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("QOLT_AUDIO_SINK"), QStringLiteral("fakesink"));
        if (!env.contains(QStringLiteral("QTWEBENGINE_CHROMIUM_FLAGS")))
            env.insert(QStringLiteral("QTWEBENGINE_CHROMIUM_FLAGS"), QStringLiteral("--no-sandbox"));
        env.remove(QStringLiteral("QOLT_HOME"));
        m_process.setProcessEnvironment(env);
        m_process.setProcessChannelMode(QProcess::MergedChannels);
        m_process.setWorkingDirectory(home.path());
        test::endWithTest(m_process);
        m_process.start(QStringLiteral(QOLT_PROGRAM), arguments);
    }
    ~Program()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.terminate();
            if (!m_process.waitForFinished(5000)) {
                m_process.kill();
                m_process.waitForFinished(5000);
            }
        }
    }
    bool running() const { return m_process.state() == QProcess::Running; }
    // SIGTERM, as a logout or a script sends it; true when the program ended of itself in time.
    bool terminate(int milliseconds)
    {
        m_process.terminate();
        return m_process.waitForFinished(milliseconds) && m_process.exitStatus() == QProcess::NormalExit;
    }
    QString output() { return QString::fromLocal8Bit(m_process.readAll()); }

private:
    QProcess m_process;
};

struct Finished {
    int exitCode = -1;
    QString out;
    QString err;
};

// A short run of the program from a shell: `qolt --action ...`, a second start.
Finished runToEnd(const SiteSim &sim, const QStringList &arguments)
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QOLT_SITE_BASE"), sim.baseUrl());
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.remove(QStringLiteral("QOLT_HOME"));
    process.setProcessEnvironment(env);
    test::endWithTest(process);
    process.start(QStringLiteral(QOLT_PROGRAM), arguments);
    Finished finished;
    if (!process.waitForFinished(20000)) {
        process.kill();
        process.waitForFinished(5000);
        return finished;
    }
    finished.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    finished.out = QString::fromLocal8Bit(process.readAllStandardOutput());
    finished.err = QString::fromLocal8Bit(process.readAllStandardError());
    return finished;
}

} // namespace

// The road of one page: the browser loads the J-Cluster page and the dispatcher fetches it again;
// two spots are added and the page reloads itself; the new rows reach the wait-list scan, the one
// that matches goes to the notification tool and, with "-LL" given in any case, to the alert log.
TEST(ProgramRoad, NewJClusterSpotReachesTheNotificationToolAndTheAlertLog)
{
    SiteSim sim;
    ASSERT_TRUE(sim.isRunning());
    ASSERT_TRUE(sim.setPage(kPage, QStringLiteral("jcluster.spots"), { { "blocks", 25 }, { "refresh", 2 } }));

    E2eHome home;
    ASSERT_TRUE(home.isValid());
    home.setIni(QStringLiteral("LastURL"), QStringLiteral("LastURL"), QStringLiteral("6"));
    home.setIni(
        QStringLiteral("JClustcfg"), QStringLiteral("JClusturl"), sim.url(QStringLiteral("/jcluster")));
    home.setIni(QStringLiteral("JClustcfg"), QStringLiteral("LastURL"), sim.url(kPage));
    home.setIni(QStringLiteral("MailConfig"), QStringLiteral("JC"), QStringLiteral("1"));
    home.setIni(QStringLiteral("MailConfig"), QStringLiteral("ListChk"), QStringLiteral("1"));
    home.setIni(QStringLiteral("MailConfig"), QStringLiteral("Chkout"), QStringLiteral("Mail"));
    home.setIni(QStringLiteral("WWWBeep"), QStringLiteral("WWWBeepon"), QStringLiteral("0"));
    ASSERT_TRUE(home.writeWaitList({ QStringLiteral("7,JA9QQQ,,") }));
    ASSERT_TRUE(home.installMailTool(QStringLiteral(QOLT_PEER_MAIL)));

    // "--home DIR" sits between the words of the command line and is no part of it.
    Program program(home, sim, { QStringLiteral("--home"), home.path(), QStringLiteral("-ll") });
    const auto pageGets = [&](bool browser) {
        int n = 0;
        for (const SimRequest &r : sim.requests())
            n += r.method == u"GET" && r.path == kPage && fromBrowser(r) == browser ? 1 : 0;
        return n;
    };
    // Every load is followed by the dispatcher's own fetch of the same address.
    ASSERT_TRUE(waitUntil([&] { return pageGets(false) >= 1; }, 30000)) << qPrintable(program.output());
    EXPECT_GE(pageGets(true), 1);
    ASSERT_TRUE(program.running());
    EXPECT_TRUE(home.mailRecords().isEmpty()); // the first page counts nothing as new

    const int before = pageGets(false);
    ASSERT_GT(sim.addSpots(QStringLiteral("jcluster"),
                  QJsonArray { spot(QStringLiteral("JA9QQQ"), QStringLiteral("7023.5")),
                      spot(QStringLiteral("JA8RRR"), QStringLiteral("7011.0")) }),
        0);
    ASSERT_TRUE(waitUntil([&] { return !home.mailRecords().isEmpty(); }, 20000))
        << qPrintable(program.output());
    EXPECT_GT(pageGets(false), before);

    const QString text = home.mailRecords()[0].value(QStringLiteral("text")).toString();
    const QString title = QStringLiteral("JA9QQQ 7.0235");
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("^12:34 JA9QQQ 7\\.0235 CW "))))
        << qPrintable(text);
    EXPECT_TRUE(text.contains(QStringLiteral("\\MAILTITLE\\QRV!>") + title)) << qPrintable(text);
    EXPECT_FALSE(text.contains(QStringLiteral("JA8RRR")));

    ASSERT_TRUE(waitUntil([&] { return !home.alertLog().isEmpty(); }, 5000));
    const QString log = home.alertLog();
    EXPECT_TRUE(log.contains(QRegularExpression(QStringLiteral(
        "^\\d\\d-\\d\\d-\\d{4} \\d\\d:\\d\\dJST--> 12:34 JA9QQQ 7\\.0235 CW [^\\r\\n]*\\r?\\n$"))))
        << qPrintable(log);

    // Later loads of the unchanged page bring nothing new: no second record, no second line.
    const int after = pageGets(false);
    ASSERT_TRUE(waitUntil([&] { return pageGets(false) >= after + 2; }, 20000));
    EXPECT_EQ(home.mailRecords().size(), 1);
    EXPECT_EQ(home.alertLog(), log);
    EXPECT_TRUE(program.running()) << qPrintable(program.output());
}

// Ended from outside, the program closes its window in the ordinary way: the shutdown writes the
// window's place and the last source, as a close by the user does.
TEST(ProgramRoad, TerminationSignalClosesTheWindowAndWritesItsSettings)
{
    SiteSim sim;
    ASSERT_TRUE(sim.isRunning());
    E2eHome home;
    ASSERT_TRUE(home.isValid());
    home.setIni(QStringLiteral("LastURL"), QStringLiteral("LastURL"), QStringLiteral("1"));

    Program program(home, sim, { QStringLiteral("--home"), home.path() });
    // Start-up has run once the DXSCAPE page was asked for.
    ASSERT_TRUE(waitUntil(
        [&] {
            for (const SimRequest &r : sim.requests())
                if (r.path.startsWith(u"/dxscape/"))
                    return true;
            return false;
        },
        30000))
        << qPrintable(program.output());
    EXPECT_EQ(home.ini(QStringLiteral("WWWPOS"), QStringLiteral("WWWPOSWidth")), u"WWWPOS");

    ASSERT_TRUE(program.terminate(10000)) << qPrintable(program.output());
    EXPECT_EQ(home.ini(QStringLiteral("WWWPOS"), QStringLiteral("WWWPOSWidth")), u"7875");
    EXPECT_EQ(home.ini(QStringLiteral("LastURL"), QStringLiteral("LastURL")), u"1");
}

// From a shell: `qolt --action reload` makes the running program load its page again (the site
// simulator sees the request), an unknown action is refused with its name, and a second start on
// the same folder brings the running window forward and says so.
TEST(ProgramRoad, ActionFromTheShellReloadsTheRunningProgram)
{
    SiteSim sim;
    ASSERT_TRUE(sim.isRunning());
    E2eHome home;
    ASSERT_TRUE(home.isValid());
    home.setIni(QStringLiteral("LastURL"), QStringLiteral("LastURL"), QStringLiteral("1"));

    Program program(home, sim, { QStringLiteral("--home"), home.path() });
    const auto pageGets = [&](bool browser) {
        int n = 0;
        for (const SimRequest &r : sim.requests())
            n += r.method == u"GET" && r.path.startsWith(u"/dxscape/") && fromBrowser(r) == browser ? 1 : 0;
        return n;
    };
    // The page loaded once and the dispatcher fetched it; the page never reloads by itself.
    ASSERT_TRUE(waitUntil([&] { return pageGets(false) >= 1; }, 30000)) << qPrintable(program.output());
    const int before = pageGets(true);

    const Finished reload = runToEnd(
        sim, { QStringLiteral("--action"), QStringLiteral("reload"), QStringLiteral("--home"), home.path() });
    EXPECT_EQ(reload.exitCode, 0) << qPrintable(reload.err);
    ASSERT_TRUE(waitUntil([&] { return pageGets(true) > before; }, 20000)) << qPrintable(program.output());

    const Finished unknown = runToEnd(sim,
        { QStringLiteral("--action"), QStringLiteral("noSuchItem"), QStringLiteral("--home"), home.path() });
    EXPECT_EQ(unknown.exitCode, 1);
    EXPECT_TRUE(unknown.err.contains(QStringLiteral("\"noSuchItem\""))) << qPrintable(unknown.err);

    const Finished listed
        = runToEnd(sim, { QStringLiteral("--list-actions"), QStringLiteral("--home"), home.path() });
    EXPECT_EQ(listed.exitCode, 0);
    const QStringList names = listed.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (const char *name : { "reload", "goTOP", "subWinDXIN", "jx2bbb", "setMAIL", "Button6" })
        EXPECT_TRUE(names.contains(QLatin1String(name))) << name;

    const Finished second = runToEnd(sim, { QStringLiteral("--home"), home.path() });
    EXPECT_EQ(second.exitCode, 0);
    EXPECT_TRUE(second.err.contains(QStringLiteral("already running"))) << qPrintable(second.err);
    EXPECT_TRUE(second.err.contains(QStringLiteral("brought to the front"))) << qPrintable(second.err);
    EXPECT_TRUE(program.running()) << qPrintable(program.output());
}
