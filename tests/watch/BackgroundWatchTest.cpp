// The background watch against the site simulator: new spots of the sources the window does not
// show are alerted once, naming their source; a source somebody else reads is left alone; a
// failing site backs off and recovers without a word; one site is asked one page at a time.
#include "watch/BackgroundWatch.h"

#include "alerting/matcher/AlertOutputs.h"
#include "model/AppContext.h"
#include "model/SourceKeys.h"
#include "platform/text/Cp932.h"
#include "tools/sitesim/SiteSim.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace qolt;

namespace {

// Stands in for the program's outputs: it keeps the popup titles, log lines and wait-list error
// texts so the tests can check what reached the user, and drops the sound and tool notifications.
class RecordingOutputs : public AlertOutputs
{
public:
    void showPopup(const QString &, const QString &title) override { titles << title; }
    void playAlertSound() override { }
    void notifyTool(const QString &, const QString &) override { }
    void appendLog(const QString &text, const QDateTime &) override { logs << text; }
    void waitListError(const QString &text) override { messages << text; }
    QStringList titles, logs, messages;
};

// Fixture shared by every watch test: a site simulator, a temporary home folder, an AppContext
// built on that folder, and recording outputs.
class WatchTest : public ::testing::Test
{
protected:
    // Points every page URL at the simulator and makes CwBoard the shown source, so the watch may
    // fetch the others. It sets alert kind Sound and writes a wait list holding JA9QQQ. Last, it
    // turns the background switch on.
    void SetUp() override
    {
        // A fatal failure here makes gtest skip the test body, so no test runs without its folder
        // or simulator.
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(sim.isRunning());
        // Built from the simulator's base URL, so each page getter below resolves to a path the
        // simulator serves.
        context.sites = OutsideServices(sim.baseUrl());
        MainWindowState &main = context.main;
        main.DxscapeUrl = context.sites.dxscapeWorldPage();
        main.DxSummitUrl = context.sites.dxSummitPage();
        main.CwBoardUrl = context.sites.cwBoard();
        main.Board50Url = context.sites.board50();
        main.Board144Url = context.sites.board144();
        // A spot page, not an index page; the second test shows that an index page stops the
        // J-Cluster watch.
        main.JClusterLastUrl = sim.url(QStringLiteral("/jcluster/spot25.html"));
        // The window shows CwBoard, so the watch leaves that source alone; the first test relies
        // on this for CWIDO.
        main.SourceNumber = Source::CwBoard;
        AlertState &alert = context.alert;
        alert.ListCheck = 1;
        alert.AlertKind = QStringLiteral("Sound");
        alert.LogMode = 2;
        // The wait list is written in CP932 with CRLF, and the second field of its single record
        // is JA9QQQ, the call the first test spots.
        QFile list(context.homeFile(QStringLiteral("MachiList.txt")));
        ASSERT_TRUE(list.open(QIODevice::WriteOnly));
        list.write(toCp932(QStringLiteral("\"\",\"JA9QQQ\",\"\",\"\"\r\n")));
        list.close();
        // The switch lives in the ini store; the second test turns it off there to stop the watch.
        BackgroundWatch::setSwitch(context.ini, true);
    }

    // Waits for `count` more finished fetches of a source.
    bool waitForFetches(BackgroundWatch &watch, Source source, int count, int timeoutMs = 10000)
    {
        // The spy is made at call time, so only fetches finishing after the call are counted.
        QSignalSpy spy(watch.poller(source), &SourcePoller::fetched);
        // qWaitFor runs the event loop while waiting and returns false if the timeout ends first.
        return QTest::qWaitFor([&] { return spy.count() >= count; }, timeoutMs);
    }

    SiteSim sim;
    QTemporaryDir dir;
    // Members are built in declaration order, so dir exists before the context takes its path.
    AppContext context { dir.path() };
    RecordingOutputs outputs;
};

// A J-Cluster spot in the JSON form the simulator's feed takes. Only the call varies between
// spots.
QJsonObject jclusterSpot(const QString &call)
{
    return QJsonObject { { "date", "2024/05/12" }, { "time", "12:34" }, { "freq", "7023.5" },
        { "call", call }, { "qth", "1001" }, { "qthname", "札幌市" }, { "qthname_en", "SAPPORO" },
        { "mode", "CW" }, { "comments", "テスト" }, { "comments_en", "TEST" }, { "from", "JA1ZZZ" } };
}

// A board entry in the simulator's JSON form. Only the call varies.
QJsonObject boardEntry(const QString &call)
{
    return QJsonObject { { "date", "12/05" }, { "time", "10:30" }, { "from", "JA1XYZ" }, { "freq", "50.150" },
        { "call", call }, { "code", "JCC 1001" }, { "remarks", "59" } };
}

} // namespace

TEST_F(WatchTest, NewSpotsOfSourcesNotShownAreAlertedOnceNamingTheirSource)
{
    context.alert.JC = 1;
    context.alert.M50 = 1;
    // CWIDO's alert is on, but CwBoard is the shown source, so the last check expects no request
    // to its page.
    context.alert.CWIDO = 1; // shown by the window: not fetched here
    BackgroundWatch watch(context, outputs);
    // Short 150 ms intervals keep the test quick.
    watch.setInterval(Source::JCluster, 150);
    watch.setInterval(Source::Board50, 150);
    // Primed means the first page has been read; the spots on it become the baseline and are not
    // counted as new.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return watch.poller(Source::JCluster)->primed() && watch.poller(Source::Board50)->primed(); },
        10000));
    EXPECT_TRUE(outputs.logs.isEmpty()); // the first page counts nothing as new

    ASSERT_GT(
        sim.addSpots(QStringLiteral("jcluster"), QJsonArray { jclusterSpot(QStringLiteral("JA9QQQ")) }), 0);
    ASSERT_GT(
        sim.addSpots(QStringLiteral("board50"), QJsonArray { boardEntry(QStringLiteral("JA9QQQ")) }), 0);
    // One log line is expected per source, once each poller has seen its added spot.
    ASSERT_TRUE(QTest::qWaitFor([&] { return outputs.logs.size() >= 2; }, 10000));
    // Later pages of the same spots alert nothing more.
    ASSERT_TRUE(waitForFetches(watch, Source::JCluster, 2));
    ASSERT_TRUE(waitForFetches(watch, Source::Board50, 2));
    ASSERT_EQ(outputs.logs.size(), 2) << qPrintable(outputs.logs.join(u'|'));
    // Sorting fixes the order, whichever poller finished first.
    outputs.logs.sort();
    EXPECT_TRUE(outputs.logs[0].startsWith(QStringLiteral("[50MHzﾘｱﾙﾀｲﾑ] "))) << qPrintable(outputs.logs[0]);
    EXPECT_TRUE(outputs.logs[1].startsWith(QStringLiteral("[Ｊ－クラスタ] "))) << qPrintable(outputs.logs[1]);
    EXPECT_TRUE(outputs.logs[1].contains(QStringLiteral("JA9QQQ")));
    ASSERT_EQ(outputs.titles.size(), 2);
    for (const QString &title : outputs.titles)
        EXPECT_TRUE(title.startsWith(u'[') && title.contains(QStringLiteral("JA9QQQ"))) << qPrintable(title);

    // The shown source's page is never requested.
    for (const SimRequest &request : sim.requests())
        EXPECT_NE(request.path, QStringLiteral("/cwboard/cwido.cgi"));
}

TEST_F(WatchTest, ASourceSomebodyElseReadsIsNotWatched)
{
    context.alert.JC = 1;
    BackgroundWatch watch(context, outputs);
    const Source jcluster = Source::JCluster;
    ASSERT_TRUE(watch.watches(jcluster));
    // Each case flips one condition and then undoes it, so every check starts from the watched
    // state.
    struct Case {
        const char *what;
        std::function<void()> change, undo;
    };
    MainWindowState &main = context.main;
    const Case cases[] = {
        { "switch off", [&] { BackgroundWatch::setSwitch(context.ini, false); },
            [&] { BackgroundWatch::setSwitch(context.ini, true); } },
        { "watch switch off", [&] { context.alert.JC = 0; }, [&] { context.alert.JC = 1; } },
        { "shown by the window", [&] { main.SourceNumber = jcluster; },
            [&] { main.SourceNumber = Source::CwBoard; } },
        { "read by the domestic-and-DX sub-window", [&] { main.SubWindowMode = 2; },
            [&] { main.SubWindowMode = 0; } },
        { "an index page", [&] { main.JClusterLastUrl = context.sites.jclusterTopPage(); },
            [&] { main.JClusterLastUrl = sim.url(QStringLiteral("/jcluster/spot25.html")); } },
    };
    for (const Case &c : cases) {
        c.change();
        EXPECT_FALSE(watch.watches(jcluster)) << c.what;
        c.undo();
        EXPECT_TRUE(watch.watches(jcluster)) << c.what;
    }
    // While the window shows J-Cluster behind an open sub-window, nobody else reads it.
    main.SourceNumber = jcluster;
    main.SubWindowMode = 1;
    EXPECT_TRUE(watch.watches(jcluster));
}

TEST_F(WatchTest, AFailingSiteBacksOffWithoutAWordAndRecovers)
{
    context.alert.JC = 1;
    const QString path = QStringLiteral("/jcluster/spot25.html");
    // Every request for the spot page answers HTTP 500 until the failure is cleared.
    ASSERT_TRUE(sim.setFailure(path, SiteSim::Failure::Error, 0, 500));
    BackgroundWatch watch(context, outputs);
    SourcePoller *poller = watch.poller(Source::JCluster);
    // With a 100 ms interval, the delays after the first three failures are expected to double
    // each time: 200, 400, 800.
    watch.setInterval(Source::JCluster, 100);
    QList<int> delays;
    // Only failed fetches are recorded, with the delay chosen for the next try.
    QObject::connect(poller, &SourcePoller::fetched, [&](bool ok) {
        if (!ok)
            delays << poller->nextDelayMs();
    });
    ASSERT_TRUE(QTest::qWaitFor([&] { return delays.size() >= 3; }, 10000));
    EXPECT_EQ(delays.mid(0, 3), (QList<int> { 200, 400, 800 }));
    EXPECT_EQ(poller->lastError(), QStringLiteral("HTTP 500"));
    // The backoff is capped: 20000 doubled 20 times would pass the int range, yet the result is
    // kLongestBackoffMs.
    EXPECT_EQ(fetchDelayMs(20000, 20), kLongestBackoffMs);

    // Once the failure is cleared, one successful fetch must reset the count and bring the delay
    // back to the plain interval.
    ASSERT_TRUE(sim.setFailure(path, SiteSim::Failure::None));
    ASSERT_TRUE(waitForFetches(watch, Source::JCluster, 1, 5000));
    EXPECT_EQ(poller->failures(), 0);
    EXPECT_TRUE(poller->lastFetch().isValid());
    EXPECT_EQ(poller->nextDelayMs(), 100);
    // Every try was one request: nothing was fetched between the waits.
    int requests = 0;
    for (const SimRequest &request : sim.requests())
        requests += request.path == path ? 1 : 0;
    // Each failed try made one request, and the success made one more.
    EXPECT_EQ(requests, delays.size() + 1);
    // The backoff never reaches the user as a message or popup.
    EXPECT_TRUE(outputs.messages.isEmpty());
    EXPECT_TRUE(outputs.titles.isEmpty());
}

TEST_F(WatchTest, OneSiteIsAskedOnePageAtATime)
{
    AlertState &alert = context.alert;
    // Six page sources are watched, CWIDO among them.
    alert.JC = alert.M50 = alert.M2 = alert.DXSC = alert.DXSU = alert.CWIDO = 1;
    context.main.SourceNumber = Source::Cluster; // the live cluster: every page source is free
    // Every path is slowed, so fetches would overlap if the watch let them.
    ASSERT_TRUE(sim.setFailure(QStringLiteral("*"), SiteSim::Failure::Slow, 0.15));
    BackgroundWatch watch(context, outputs);
    // most holds the highest number of busy pollers seen when any fetch starts.
    int most = 0;
    QMap<Source, int> done;
    for (const auto &poller : watch.pollers()) {
        watch.setInterval(poller->source().source, 50);
        // The starting poller already counts as busy, so a value of 1 means no other fetch was
        // under way.
        QObject::connect(poller.get(), &SourcePoller::fetchStarted, [&] {
            int busy = 0;
            for (const auto &other : watch.pollers())
                busy += other->busy() ? 1 : 0;
            most = qMax(most, busy);
        });
        // operator[] inserts the key even when ok is false, so done.size() reaching 6 means every
        // source finished at least one fetch.
        QObject::connect(poller.get(), &SourcePoller::fetched,
            [&, source = poller->source().source](bool ok) { done[source] += ok ? 1 : 0; });
    }
    ASSERT_TRUE(QTest::qWaitFor([&] { return done.size() == 6; }, 15000)) << done.size();
    // Across all sources on the one site, no two fetches ever ran at the same time.
    EXPECT_EQ(most, 1);
}
