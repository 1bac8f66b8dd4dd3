// The real program, run as a process of its own: `qolt --home FOLDER -ll` under the offscreen
// platform, every site at the site simulator (QOLT_SITE_BASE), the notification tool stand-in
// started by the program from its folder, all on this test's private bus. The test only looks
// from outside: the simulator's request record, the stand-in's record and the program's files.
#include "E2eHome.h"
#include "PeerProcess.h"
#include "XDisplay.h"

#include "tests/support/MissingTool.h"

#include "tools/sitesim/SiteSim.h"

#include "tests/support/ChildEnds.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QJsonArray>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>
#include <QTimeZone>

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
    // `display`: an X display to show the windows on (the offscreen platform without one).
    Program(
        const E2eHome &home, const SiteSim &sim, const QStringList &arguments, const QString &display = {})
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QOLT_SITE_BASE"), sim.baseUrl());
        env.insert(QStringLiteral("QT_QPA_PLATFORM"),
            display.isEmpty() ? QStringLiteral("offscreen") : QStringLiteral("xcb"));
        if (!display.isEmpty())
            env.insert(QStringLiteral("DISPLAY"), display);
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

// A program folder that watches the J-Cluster page `kPage` (reloading itself every 2 s) through
// the wait list, with the alert log on and no arrival sound.
void watchJCluster(E2eHome &home, const SiteSim &sim, const QString &alertKind)
{
    home.setIni(QStringLiteral("LastURL"), QStringLiteral("LastURL"), QStringLiteral("6"));
    home.setIni(
        QStringLiteral("JClustcfg"), QStringLiteral("JClusturl"), sim.url(QStringLiteral("/jcluster")));
    home.setIni(QStringLiteral("JClustcfg"), QStringLiteral("LastURL"), sim.url(kPage));
    home.setIni(QStringLiteral("MailConfig"), QStringLiteral("JC"), QStringLiteral("1"));
    home.setIni(QStringLiteral("MailConfig"), QStringLiteral("ListChk"), QStringLiteral("1"));
    home.setIni(QStringLiteral("MailConfig"), QStringLiteral("Chkout"), alertKind);
    home.setIni(QStringLiteral("WWWBeep"), QStringLiteral("WWWBeepon"), QStringLiteral("0"));
}

// The dispatcher's own fetches of `kPage` so far (the browser's loads are not counted).
int pageFetches(const SiteSim &sim)
{
    int n = 0;
    for (const SimRequest &r : sim.requests())
        n += r.method == u"GET" && r.path == kPage && !fromBrowser(r) ? 1 : 0;
    return n;
}

QStringList logLines(const E2eHome &home)
{
    return home.alertLog().split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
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
    // The first start's width (larger than the old 7875 twips, which cut the menus), written back.
    EXPECT_GT(home.ini(QStringLiteral("WWWPOS"), QStringLiteral("WWWPOSWidth")).toInt(), 7875);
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

// The country lookup in the real program: with the lookup on and the operator's DX log chosen, the
// wait-list record "14,,NEW," alerts on a new DXSCAPE spot whose entity is not in the log on
// 14 MHz (Germany: only worked on 40 m) and not on one whose entity is confirmed there (W1AW).
TEST(ProgramRoad, NeededEntityOnTheDxPageReachesTheNotificationTool)
{
    SiteSim sim;
    ASSERT_TRUE(sim.isRunning());
    const QString page = QStringLiteral("/dxscape/ww25.html");
    ASSERT_TRUE(sim.setPage(page, QStringLiteral("dxscape.spots"), { { "lines", 25 }, { "refresh", 2 } }));

    E2eHome home;
    ASSERT_TRUE(home.isValid());
    const QString log = home.file(QStringLiteral("dx-log.adi"));
    {
        QFile file(log);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("<CALL:6>W1ABCD<BAND:3>20m<DXCC:3>291<QSL_RCVD:1>Y<EOR>\n"
                   "<CALL:6>DL1ABC<BAND:3>40m<DXCC:3>230<QSL_RCVD:1>Y<EOR>\n");
    }
    home.setIni(QStringLiteral("LastURL"), QStringLiteral("LastURL"), QStringLiteral("1"));
    home.setIni(QStringLiteral("MailConfig"), QStringLiteral("DXSC"), QStringLiteral("1"));
    home.setIni(QStringLiteral("MailConfig"), QStringLiteral("ListChk"), QStringLiteral("1"));
    home.setIni(QStringLiteral("MailConfig"), QStringLiteral("Chkout"), QStringLiteral("Mail"));
    home.setIni(QStringLiteral("WWWBeep"), QStringLiteral("WWWBeepon"), QStringLiteral("0"));
    home.setIni(QStringLiteral("AwardLog"), QStringLiteral("Files"), log);
    home.setIni(QStringLiteral("Countries"), QStringLiteral("Enabled"), QStringLiteral("1"));
    home.setIni(QStringLiteral("Countries"), QStringLiteral("Locator"), QStringLiteral("PM95vq"));
    ASSERT_TRUE(home.writeWaitList({ QStringLiteral("14,,NEW,") }));
    ASSERT_TRUE(home.installMailTool(QStringLiteral(QOLT_PEER_MAIL)));

    Program program(home, sim, { QStringLiteral("--home"), home.path() });
    const auto pageGets = [&] {
        int n = 0;
        for (const SimRequest &r : sim.requests())
            n += r.method == u"GET" && r.path == page && !fromBrowser(r) ? 1 : 0;
        return n;
    };
    // Two loads: the log and its entities are read by then.
    ASSERT_TRUE(waitUntil([&] { return pageGets() >= 2; }, 30000)) << qPrintable(program.output());
    EXPECT_TRUE(home.mailRecords().isEmpty());

    ASSERT_GT(sim.addSpots(QStringLiteral("dxscape"),
                  QJsonArray {
                      QJsonObject { { "call", "W1AW" }, { "time", "1234Z" }, { "freq", "14030.0" },
                          { "remarks", "CW" }, { "from", "JA1XYZ" } },
                      QJsonObject { { "call", "DL2AAA" }, { "time", "1235Z" }, { "freq", "14025.0" },
                          { "remarks", "CW" }, { "from", "JA1XYZ" } },
                  }),
        0);
    ASSERT_TRUE(waitUntil([&] { return !home.mailRecords().isEmpty(); }, 20000))
        << qPrintable(program.output());
    const QString text = home.mailRecords()[0].value(QStringLiteral("text")).toString();
    EXPECT_TRUE(text.contains(QStringLiteral("DL2AAA"))) << qPrintable(text);
    EXPECT_FALSE(text.contains(QStringLiteral("W1AW"))) << qPrintable(text);
    EXPECT_TRUE(program.running()) << qPrintable(program.output());
}

namespace {

// The real program on an X display of the test's own, watching the J-Cluster page `kPage` (which
// reloads itself every 2 s) through the wait list, with the alert log on and no arrival sound.
class ProgramOnScreen : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!x.missing().isEmpty())
            QOLT_SKIP_WITHOUT_TOOL(x.missing().toStdString() + " is not installed");
        ASSERT_TRUE(x.ready());
        ASSERT_TRUE(sim.isRunning());
        ASSERT_TRUE(
            sim.setPage(kPage, QStringLiteral("jcluster.spots"), { { "blocks", 25 }, { "refresh", 2 } }));
        ASSERT_TRUE(home.isValid());
    }
    // Starts the program with "-ll" once the folder is set up; true when its first page is in.
    bool start(const QString &alertKind)
    {
        watchJCluster(home, sim, alertKind);
        program = std::make_unique<Program>(home, sim,
            QStringList { QStringLiteral("--home"), home.path(), QStringLiteral("-ll") }, x.name());
        return waitUntil([&] { return pageFetches(sim) >= 1; }, 30000);
    }
    // Three alerts with the alert kind "sound": each is logged as it comes, stamped with the
    // minute it came, and `notices` message boxes are on the screen at the end, none of them
    // holding the program.
    void alertThreeTimes(int notices);

    XDisplay x;
    SiteSim sim;
    E2eHome home;
    std::unique_ptr<Program> program;
};

void ProgramOnScreen::alertThreeTimes(int notices)
{
    const QStringList calls
        = { QStringLiteral("JA9QAA"), QStringLiteral("JA9QBB"), QStringLiteral("JA9QCC") };
    for (int i = 0; i < calls.size(); ++i) {
        const QDateTime sent = QDateTime::currentDateTime();
        ASSERT_GT(
            sim.addSpots(QStringLiteral("jcluster"), QJsonArray { spot(calls[i], QStringLiteral("7023.5")) }),
            0);
        ASSERT_TRUE(waitUntil([&] { return logLines(home).size() == i + 1; }, 15000))
            << "alert " << i + 1 << " never logged: " << qPrintable(home.alertLog())
            << qPrintable(program->output());
        const QString line = logLines(home).last();
        EXPECT_TRUE(line.contains(calls[i])) << qPrintable(line);
        // Stamped with the minute the alert came (Japan time), not a later click.
        const QDateTime japan = sent.toTimeZone(QTimeZone(9 * 3600));
        const QStringList stamps = { japan.toString(QStringLiteral("HH:mm")),
            japan.addSecs(60).toString(QStringLiteral("HH:mm")) };
        EXPECT_TRUE(stamps.contains(line.mid(11, 5))) << qPrintable(line);
    }
    QTest::qWait(500);
    const QList<XDisplay::Dialog> boxes = x.shownDialogs();
    EXPECT_EQ(boxes.size(), notices);
    for (const XDisplay::Dialog &box : boxes)
        EXPECT_FALSE(box.modal) << qPrintable(box.id);
    EXPECT_TRUE(program->running()) << qPrintable(program->output());
}

} // namespace

// A new operator's alerts: alert kind "sound" and no sound file chosen. Each alert sounds the
// built-in chime and is logged as it comes, stamped with its own time; no message box comes up on
// the screen, so nothing waits for a click.
TEST_F(ProgramOnScreen, AlertsWithoutASoundFileAreLoggedAtOnceWithoutABox)
{
    ASSERT_TRUE(home.writeWaitList({ QStringLiteral("7,JA9Q,,") }));
    ASSERT_TRUE(start(QStringLiteral("Sound"))) << qPrintable(program->output());
    alertThreeTimes(0);
}

// A sound file that cannot be opened is named once, in a message that holds nothing; the chime
// sounds in its place and the alerts go on being logged.
TEST_F(ProgramOnScreen, ASoundFileThatCannotBeOpenedIsNamedOnceWithoutBlocking)
{
    ASSERT_TRUE(home.writeWaitList({ QStringLiteral("7,JA9Q,,") }));
    home.setIni(
        QStringLiteral("WAVPOS"), QStringLiteral("SpecialSound"), home.file(QStringLiteral("gone.wav")));
    ASSERT_TRUE(start(QStringLiteral("Sound"))) << qPrintable(program->output());
    alertThreeTimes(1);
}

// A damaged wait list: the scan of every changed page delivers nothing; the fault is told once,
// in a message that holds nothing, however many pages come; a change of the file that leaves it
// damaged tells it once more; once mended the alerts come without anyone clicking anything.
TEST_F(ProgramOnScreen, ADamagedWaitListIsToldOnceWithoutBlockingAndAgainOnlyWhenChanged)
{
    ASSERT_TRUE(home.writeWaitList({ QStringLiteral("7,JA9QAA,,"), QStringLiteral("144,JA1") }));
    ASSERT_TRUE(start(QStringLiteral("Off"))) << qPrintable(program->output());
    // A new spot on each of two pages: each page's scan meets the damaged list.
    const auto newPage = [&](const QString &call) {
        const int before = pageFetches(sim);
        EXPECT_GT(
            sim.addSpots(QStringLiteral("jcluster"), QJsonArray { spot(call, QStringLiteral("7023.5")) }), 0);
        return waitUntil([&] { return pageFetches(sim) >= before + 2; }, 15000);
    };
    const auto boxes = [&] { return x.shownDialogs(); };
    for (const char *call : { "JA9QAA", "JA8RRR" })
        ASSERT_TRUE(newPage(QLatin1String(call))) << qPrintable(program->output());
    ASSERT_TRUE(waitUntil([&] { return boxes().size() == 1; }, 5000));
    EXPECT_FALSE(boxes().value(0).modal);
    EXPECT_TRUE(home.alertLog().isEmpty()) << "the scan of a damaged list delivers nothing";

    ASSERT_TRUE(home.writeWaitList(
        { QStringLiteral("7,JA9QAA,,"), QStringLiteral("21,JA1,,"), QStringLiteral("50") }));
    ASSERT_TRUE(newPage(QStringLiteral("JA6TTT")));
    EXPECT_TRUE(waitUntil([&] { return boxes().size() == 2; }, 5000))
        << "changed and still damaged: told once more";

    ASSERT_TRUE(home.writeWaitList({ QStringLiteral("7,JA9QBB,,") }));
    ASSERT_GT(sim.addSpots(QStringLiteral("jcluster"),
                  QJsonArray { spot(QStringLiteral("JA9QBB"), QStringLiteral("7023.5")) }),
        0);
    ASSERT_TRUE(waitUntil([&] { return logLines(home).size() == 1; }, 15000))
        << qPrintable(program->output());
    EXPECT_TRUE(logLines(home).value(0).contains(QStringLiteral("JA9QBB")));
    const QList<XDisplay::Dialog> shown = boxes();
    EXPECT_EQ(shown.size(), 2);
    for (const XDisplay::Dialog &box : shown)
        EXPECT_FALSE(box.modal) << qPrintable(box.id);
    EXPECT_TRUE(program->running()) << qPrintable(program->output());
}
