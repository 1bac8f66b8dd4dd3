// The background watch in the real main window against the site simulator: with the CW board on
// screen, a new J-Cluster spot and a new 50 MHz entry reach the alert log once each, named; when
// the window switches to J-Cluster it goes on from the watch's state (the spot is not alerted
// again, a later one is); the status bar shows each watched source and a failing site.
#include "app/Program.h"
#include "windows/main/SourcePages.h"
#include "windows/main/frmBrowser.h"

#include "model/AppContext.h"
#include "platform/text/Cp932.h"
#include "platform/transfer/Transfer.h"
#include "tests/support/ScriptedDesktop.h"
#include "tools/sitesim/SiteSim.h"
#include "watch/BackgroundWatch.h"
#include "windows/main/BackgroundWatchPart.h"
#include "windows/main/WatchIndicators.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>

using namespace qolt;

namespace {

// Builds one J-Cluster spot in the JSON shape the simulator's addSpots takes; only the call
// varies, so two spots differ just by call.
QJsonObject jclusterSpot(const QString &call)
{
    return QJsonObject { { "date", "2024/05/12" }, { "time", "12:34" }, { "freq", "7023.5" },
        { "call", call }, { "qth", "1001" }, { "qthname", "札幌市" }, { "qthname_en", "SAPPORO" },
        { "mode", "CW" }, { "comments", "テスト" }, { "comments_en", "TEST" }, { "from", "JA1ZZZ" } };
}

// Builds one 50 MHz board entry; its fields are named differently from the J-Cluster spot's (code
// and remarks instead of qth and comments).
QJsonObject boardEntry(const QString &call)
{
    return QJsonObject { { "date", "12/05" }, { "time", "10:30" }, { "from", "JA1XYZ" }, { "freq", "50.150" },
        { "call", call }, { "code", "JCC 1001" }, { "remarks", "59" } };
}

// Members are built in the order declared: dir comes before context, which takes dir.path(). They
// are destroyed in reverse, so window and program go before the context they use.
class WatchWindowTest : public ::testing::Test
{
protected:
    // Every setting is written before Program and the window exist, so Form_Load reads them. The
    // watch is switched on and JC and 50M are ticked, while Dxscape stays unticked, as the first
    // test checks.
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(sim.isRunning());
        context.sites = OutsideServices(sim.baseUrl());
        IniStore &ini = context.ini;
        const QString mail = QStringLiteral("MailConfig");
        ini.write(mail, QStringLiteral("JC"), QStringLiteral("1"));
        ini.write(mail, QStringLiteral("50M"), QStringLiteral("1"));
        ini.write(mail, QStringLiteral("ListChk"), QStringLiteral("1"));
        ini.write(mail, QStringLiteral("Chkout"), QStringLiteral("Off"));
        BackgroundWatch::setSwitch(ini, true);
        // Points the J-Cluster source at the simulator's page rather than an outside site.
        ini.write(QStringLiteral("JClustcfg"), QStringLiteral("LastURL"),
            sim.url(QStringLiteral("/jcluster/spot25.html")));
        ini.write(QStringLiteral("LastURL"), QStringLiteral("LastURL"), QStringLiteral("3"));
        // The wait list holds the two calls the tests spot, quoted, in CP932 with CRLF line ends,
        // the call in the second field.
        QFile list(context.homeFile(QStringLiteral("MachiList.txt")));
        ASSERT_TRUE(list.open(QIODevice::WriteOnly));
        list.write(toCp932(QStringLiteral("\"\",\"JA9QQQ\",\"\",\"\"\r\n\"\",\"JA9RRR\",\"\",\"\"\r\n")));
        list.close();

        window.reset();
        program = std::make_unique<Program>(context, desktop);
        window = std::make_unique<frmBrowser>(program->services(), QStringList { QStringLiteral("-LL") });
        // Bounds each request at 3 s, so a failing site ends a fetch instead of stalling it.
        window->Inet1().setRequestTimeout(3000);
        window->Form_Load();
        // Borrowed from the window; it stays valid only while window lives.
        watch = &window->backgroundWatch().watch();
        // Short 300 ms intervals let the 3 s waits below cover several fetches.
        watch->setInterval(Source::JCluster, 300);
        watch->setInterval(Source::Board50, 300);
    }

    // With no alert log yet the list is empty, so every count starts at zero.
    QStringList logLines()
    {
        QFile file(context.homeFile(QStringLiteral("hlt_dat.TXT")));
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return fromCp932(file.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    }
    // Counts lines that contain the text, not occurrences, so a call named twice on one line
    // counts once.
    int linesWith(const QString &text)
    {
        int n = 0;
        for (const QString &line : logLines())
            n += line.contains(text) ? 1 : 0;
        return n;
    }
    // The spy starts at the call, so only fetches after it count; asking for 2 proves at least two
    // further rounds ran.
    bool waitForFetches(Source source, int count)
    {
        QSignalSpy spy(watch->poller(source), &SourcePoller::fetched);
        return QTest::qWaitFor([&] { return spy.count() >= count; }, 10000);
    }
    // Likewise counts only page dispatches that come after the call.
    bool waitForPage()
    {
        QSignalSpy spy(&window->pages(), &SourcePages::pageDispatched);
        return QTest::qWaitFor([&] { return spy.count() > 0; }, 20000);
    }
    QLabel *indicator(Source source) { return window->backgroundWatch().indicators()->label(source); }

    SiteSim sim;
    QTemporaryDir dir;
    AppContext context { dir.path() };
    ScriptedDesktop desktop;
    std::unique_ptr<Program> program;
    std::unique_ptr<frmBrowser> window;
    BackgroundWatch *watch = nullptr;
};

} // namespace

TEST_F(WatchWindowTest, SpotsOfWatchedSourcesAreAlertedOnceAndHandedOverToTheWindow)
{
    const Source jcluster = Source::JCluster, board50 = Source::Board50;
    // Spots are added only once both pollers are primed.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return watch->poller(jcluster)->primed() && watch->poller(board50)->primed(); }, 10000));
    EXPECT_TRUE(indicator(jcluster)->isVisible());
    EXPECT_TRUE(indicator(jcluster)->text().startsWith(QStringLiteral("Ｊ－クラスタ ")))
        << qPrintable(indicator(jcluster)->text());
    EXPECT_FALSE(indicator(Source::CwBoard)->isVisible()); // on screen
    EXPECT_FALSE(indicator(Source::Dxscape)->isVisible()); // not ticked

    ASSERT_GT(
        sim.addSpots(QStringLiteral("jcluster"), QJsonArray { jclusterSpot(QStringLiteral("JA9QQQ")) }), 0);
    ASSERT_GT(
        sim.addSpots(QStringLiteral("board50"), QJsonArray { boardEntry(QStringLiteral("JA9QQQ")) }), 0);
    // Within one interval of each source (and its fetch).
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return linesWith(QStringLiteral("[Ｊ－クラスタ]")) >= 1
                && linesWith(QStringLiteral("[50MHzﾘｱﾙﾀｲﾑ]")) >= 1;
        },
        3000))
        << qPrintable(logLines().join(u'\n'));
    // After two more fetches of each source there is still one line per source, and JA9QQQ appears
    // once for each of the two sources.
    ASSERT_TRUE(waitForFetches(jcluster, 2));
    ASSERT_TRUE(waitForFetches(board50, 2));
    EXPECT_EQ(linesWith(QStringLiteral("[Ｊ－クラスタ]")), 1);
    EXPECT_EQ(linesWith(QStringLiteral("[50MHzﾘｱﾙﾀｲﾑ]")), 1);
    EXPECT_EQ(linesWith(QStringLiteral("JA9QQQ")), 2);

    // The watch rests after the page it may be reading, so the next spot comes after its last page.
    watch->setInterval(jcluster, 600000);
    // Waiting until the poller is idle, with the interval now ten minutes, means JA9RRR arrives
    // after the watch's last fetch, so only the window can report it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !watch->poller(jcluster)->busy(); }, 10000));
    ASSERT_GT(
        sim.addSpots(QStringLiteral("jcluster"), QJsonArray { jclusterSpot(QStringLiteral("JA9RRR")) }), 0);

    // The window shows J-Cluster now and goes on from the watch's last page: its first page alerts
    // the spot that came since, once, under the window's own name, and not the one alerted before.
    window->Toolbar1()->findChild<QAction *>(QStringLiteral("Button6"))->trigger();
    ASSERT_TRUE(waitForPage());
    // Once the window shows J-Cluster, the watch drops that source and hides its indicator.
    EXPECT_FALSE(watch->watches(jcluster));
    EXPECT_FALSE(indicator(jcluster)->isVisible());
    const QStringList lines = logLines();
    // Three lines: the two JA9QQQ alerts, then JA9RRR with no bracketed source tag, under the
    // window's own name.
    ASSERT_EQ(lines.size(), 3) << qPrintable(lines.join(u'\n'));
    EXPECT_EQ(linesWith(QStringLiteral("JA9QQQ")), 2);
    EXPECT_TRUE(lines[2].contains(QStringLiteral("JA9RRR")) && !lines[2].contains(u'['))
        << qPrintable(lines[2]);
    // A reload brings nothing new, so the log must stay at three lines.
    window->menu(MenuItem::reload)->trigger();
    ASSERT_TRUE(waitForPage());
    EXPECT_EQ(logLines().size(), 3);
}

TEST_F(WatchWindowTest, TheStatusBarShowsAFailingSiteUntilItRecovers)
{
    const Source board50 = Source::Board50;
    ASSERT_TRUE(QTest::qWaitFor([&] { return watch->poller(board50)->primed(); }, 10000));
    const QString path = QStringLiteral("/board50/rt50.cgi");
    // Makes the board's page answer with HTTP 500, which the indicator's tooltip must name.
    ASSERT_TRUE(sim.setFailure(path, SiteSim::Failure::Error, 0, 500));
    QLabel *label = indicator(board50);
    ASSERT_TRUE(QTest::qWaitFor([&] { return label->text().endsWith(QStringLiteral("×")); }, 5000))
        << qPrintable(label->text());
    EXPECT_TRUE(label->toolTip().contains(QStringLiteral("HTTP 500"))) << qPrintable(label->toolTip());
    // Once the failure is cleared, the × has to go within 10 s.
    ASSERT_TRUE(sim.setFailure(path, SiteSim::Failure::None));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !label->text().contains(QStringLiteral("×")); }, 10000));
    EXPECT_TRUE(desktop.callsOf(QStringLiteral("MsgBox")).isEmpty()); // never a dialog
}

TEST_F(WatchWindowTest, TickingTheSwitchInTheAlertSettingsStartsWatchingAtOnce)
{
    const Source jcluster = Source::JCluster;
    // The switch is stored off first, so ticking the box is a real change.
    BackgroundWatch::setSwitch(context.ini, false);
    watch->setInterval(jcluster, 600000); // the next look would come in ten minutes
    ASSERT_FALSE(watch->poller(jcluster)->busy());
    // After forget, the poller becomes primed again only by a new look, which must come within 5 s
    // rather than ten minutes.
    watch->poller(jcluster)->forget();

    window->menu(MenuItem::setMAIL)->trigger();
    QPointer<MAILcfg> settings = window->alertWindows().mailConfig();
    ASSERT_TRUE(settings);
    QCheckBox *box = settings->findChild<QCheckBox *>(QStringLiteral("WatchAllSources"));
    ASSERT_NE(box, nullptr);
    box->setChecked(true);
    settings->close();
    // Runs pending deferred deletions, so the settings window is really gone before the wait
    // starts.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(QTest::qWaitFor([&] { return watch->poller(jcluster)->primed(); }, 5000));
    EXPECT_TRUE(indicator(jcluster)->isVisible());
}
