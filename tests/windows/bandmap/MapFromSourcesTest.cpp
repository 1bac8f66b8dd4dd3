// The band map against the site simulator and its cluster node: a cluster spot and a post on the
// CW board the main window shows land on the 7 MHz map, as one mark when the same call comes from
// both.

#include "app/Program.h"
#include "awards/Bands.h"
#include "bandmap/SpotMarks.h"
#include "cluster/ClusterSource.h"
#include "model/AppContext.h"
#include "platform/browser/Browser.h"
#include "platform/transfer/Transfer.h"
#include "tests/support/ScriptedDesktop.h"
#include "tools/sitesim/SiteSim.h"
#include "windows/bandmap/BandMapPart.h"
#include "windows/main/ClusterPart.h"
#include "windows/main/SourcePages.h"
#include "windows/main/frmBrowser.h"

#include <QJsonArray>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace qolt;

TEST(MapFromSources, AClusterSpotAndABoardPostOfOneCallAreOneMark)
{
    SiteSim sim;
    ASSERT_TRUE(sim.isRunning());
    ASSERT_NE(sim.clusterPort(), 0);
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    AppContext context(dir.path());
    context.sites = OutsideServices(sim.baseUrl());
    const auto store = [&](const char *section, const char *key, const QString &value) {
        context.ini.write(QLatin1String(section), QLatin1String(key), value);
    };
    store("LastURL", "LastURL", QStringLiteral("3")); // the CW board
    store("MyCall", "MyCall", QStringLiteral("JA1XYZ"));
    store("Cluster", "Host", QStringLiteral("127.0.0.1"));
    store("Cluster", "Port", QString::number(sim.clusterPort()));
    ScriptedDesktop desktop;
    Program program(context, desktop);
    frmBrowser window(program.services(), {});
    window.Inet1().setRequestTimeout(3000);
    int pages = 0;
    QObject::connect(&window.pages(), &SourcePages::pageDispatched, &window, [&] { ++pages; });
    window.Form_Load();
    const int band7 = awards::bandForKey(QStringLiteral("7"));
    window.spotWindows().bandMaps().open(band7);
    const bandmap::SpotMarks &marks = window.spotWindows().bandMaps().marks();
    const auto calls = [&] {
        QStringList out;
        for (const bandmap::Mark *mark : marks.marksOf(band7))
            out << mark->spot.call;
        return out;
    };

    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return window.cluster().source().connection().state() == ClusterConnection::State::Online; },
        10000));
    // Spotted now: a spot older than the map's time is no mark.
    const QString now = QDateTime::currentDateTimeUtc().toString(u"hhmm");
    ASSERT_EQ(sim.clusterLines({ QStringLiteral(
                  "DX de JA9ZZZ:     7012.0  JA1QRV       CQ JCC 1001                    %1Z")
                                     .arg(now) }),
        1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return calls().contains(u"JA1QRV"); }, 5000));

    // The board's first page is the baseline; the post comes with the next one.
    ASSERT_TRUE(QTest::qWaitFor([&] { return pages > 0; }, 20000));
    // Written now, in Japan time as the board writes it: a post older than the map's time is no mark.
    const QDateTime japan = QDateTime::currentDateTimeUtc().addSecs(9 * 3600);
    ASSERT_GT(
        sim.addSpots(QStringLiteral("cwboard"),
            QJsonArray { QJsonObject { { "date", japan.toString(u"MM/dd") },
                { "time", japan.toString(u"HH:mm") }, { "from", "JA1ZZZ" }, { "freq", "7012.5" },
                { "call", "JA1QRV" }, { "code", "JCC 1001" }, { "remarks", "CQ" }, { "class", "new" } } }),
        0);
    const int seen = pages;
    window.browser().Refresh();
    ASSERT_TRUE(QTest::qWaitFor([&] { return pages > seen; }, 20000));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            const auto on7 = marks.marksOf(band7);
            return on7.size() == 1 && on7.front()->sources() == 2;
        },
        5000))
        << calls().join(u' ').toStdString();
    const bandmap::Mark *mark = marks.marksOf(band7).front();
    EXPECT_EQ(mark->spot.call, u"JA1QRV");
    EXPECT_EQ(mark->hz, 7012500) << "the newest sighting gives the place";
    EXPECT_EQ(mark->spot.areaCode, u"JCC#1001");
    window.close();
}
