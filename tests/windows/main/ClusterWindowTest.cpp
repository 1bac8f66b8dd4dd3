// The live cluster source in the real main window against the simulator's node: it logs in with
// the stored call at start-up, shows its state in the status bar, a wait-list spot reaches the
// alert log once and its duplicate never, a skimmer spot stays out when the switch is on, a dropped
// session comes back by itself, the toolbar button shows the console and the cluster grid (whose
// header toggles the time), Send Info on this source sends the DX command, and the source's watch
// switch in the alert settings window.

#include "app/Program.h"
#include "windows/main/SourcePages.h"
#include "windows/main/frmBrowser.h"

#include "model/AppContext.h"
#include "platform/browser/Browser.h"
#include "platform/transfer/Transfer.h"
#include "tests/support/LongestTurn.h"
#include "tests/support/ScriptedDesktop.h"
#include "tools/sitesim/SiteSim.h"
#include "windows/alerts/MAILcfg.h"
#include "windows/main/ClusterPart.h"
#include "windows/main/PostingPanel.h"
#include "windows/main/SpotGridView.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolBar>

using namespace qolt;
using State = ClusterConnection::State;

namespace {

class ClusterWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(sim.isRunning());
        ASSERT_NE(sim.clusterPort(), 0);
        window.reset(); // the old window and its services go before their context
        program.reset();
        context = std::make_unique<AppContext>(dir.path());
        context->sites = OutsideServices(sim.baseUrl());
        const auto store = [this](const char *section, const char *key, const QString &value) {
            context->ini.write(QLatin1String(section), QLatin1String(key), value);
        };
        store("LastURL", "LastURL", QStringLiteral("1"));
        store("MyCall", "MyCall", QStringLiteral("JA1XYZ"));
        store("MailConfig", "ListChk", QStringLiteral("1"));
        store("MailConfig", "Chkout", QStringLiteral("Off"));
        store("Cluster", "Host", QStringLiteral("127.0.0.1"));
        store("Cluster", "Port", QString::number(sim.clusterPort()));
        store("Cluster", "HideSkimmer", QStringLiteral("1"));
        QFile list(context->homeFile(QStringLiteral("MachiList.txt")));
        ASSERT_TRUE(list.open(QIODevice::WriteOnly));
        list.write(",JA1QRV,,\r\n");
        list.close();
        window.reset();
        program = std::make_unique<Program>(*context, desktop);
        window = std::make_unique<frmBrowser>(program->services(), QStringList { QStringLiteral("-LL") });
        window->Inet1().setRequestTimeout(3000);
        window->Form_Load();
    }
    ClusterPart &cluster() { return window->cluster(); }
    bool online(int ms = 10000)
    {
        return QTest::qWaitFor(
            [this] { return cluster().source().connection().state() == State::Online; }, ms);
    }
    QString alertLog()
    {
        QFile log(context->homeFile(QStringLiteral("hlt_dat.TXT")));
        return log.open(QIODevice::ReadOnly) ? QString::fromLatin1(log.readAll()) : QString();
    }
    bool spot(const char *line) { return sim.clusterLines({ QString::fromUtf8(line) }) == 1; }

    SiteSim sim;
    QTemporaryDir dir;
    std::unique_ptr<AppContext> context;
    ScriptedDesktop desktop;
    std::unique_ptr<Program> program;
    std::unique_ptr<frmBrowser> window;
};

} // namespace

TEST_F(ClusterWindowTest, LogsInAlertsOnceHidesSkimmersAndComesBack)
{
    ASSERT_TRUE(online());
    EXPECT_EQ(sim.clusterSessions().value(0).login, u"JA1XYZ");
    EXPECT_EQ(cluster().statusLabel()->text(), QStringLiteral("接続中 127.0.0.1:%1").arg(sim.clusterPort()));

    // Watched in the background whatever source is shown.
    ASSERT_TRUE(spot("DX de JA9ZZZ:     7012.0  JA1QRV       CQ JCC 1001                    1234Z"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return alertLog().contains(u"JA1QRV"); }, 5000));
    ASSERT_TRUE(spot("DX de JA8YYY:     7025.0  JA1QRV       CW                             1236Z"));
    ASSERT_TRUE(spot("DX de JA1ABC-#:  14023.0  JA1QRVX      CW 23 dB 25 WPM CQ             1237Z"));
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return cluster().source().grid().TextMatrix(1, 1) == u"7025.0"; }, 5000));
    QTest::qWait(400);
    EXPECT_EQ(alertLog().count(u"JA1QRV"), 1) << alertLog().toStdString();
    EXPECT_EQ(cluster().source().grid().TextMatrix(2, 3), u"JCC#1001");

    // The node drops us: the session comes back by itself.
    ASSERT_TRUE(sim.clusterDisconnect());
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return cluster().statusLabel()->text().startsWith(QStringLiteral("再接続まで")); }, 3000));
    ASSERT_TRUE(online(5000));
    int connects = 0;
    sim.clusterSessions(&connects);
    EXPECT_EQ(connects, 2);
}

// The spot stream hears every source: the node's spots as they come (repeats too) and the new rows
// of the page the main window shows, each once, as values.
TEST_F(ClusterWindowTest, TheNodesSpotsAndThePagesNewRowsReachTheSpotStream)
{
    SpotList heard;
    QObject::connect(&window->spotStream(), &SpotStream::spotsArrived, window.get(),
        [&](const SpotList &spots) { heard += spots; });
    ASSERT_TRUE(online());
    ASSERT_TRUE(spot("DX de JA9ZZZ:     7012.0  JA1QRV       CQ JCC 1001                    1234Z"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !heard.isEmpty(); }, 5000));
    EXPECT_EQ(heard.at(0).origin, (SpotOrigin { SpotFeed::Cluster, SpotPane::Main }));
    EXPECT_EQ(heard.at(0).call, u"JA1QRV");
    EXPECT_EQ(heard.at(0).frequencyHz, 7012000);
    EXPECT_EQ(heard.at(0).areaCode, u"JCC#1001");
    EXPECT_EQ(heard.at(0).reporter, u"JA9ZZZ");
    EXPECT_EQ(heard.at(0).timeUtc.time(), QTime(12, 34));

    // The DXSCAPE page the window shows: its first load is the baseline, the next one's new rows
    // are spots.
    int pages = 0;
    QObject::connect(&window->pages(), &SourcePages::pageDispatched, window.get(), [&] { ++pages; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return pages > 0; }, 20000));
    heard.clear();
    ASSERT_GT(sim.addSpots(QStringLiteral("dxscape"), 2), 0);
    const int seen = pages;
    window->browser().Refresh();
    ASSERT_TRUE(QTest::qWaitFor([&] { return pages > seen; }, 20000));
    ASSERT_EQ(heard.size(), 2);
    for (const Spot &s : std::as_const(heard)) {
        EXPECT_EQ(s.origin, (SpotOrigin { SpotFeed::Dxscape, SpotPane::Main }));
        EXPECT_FALSE(s.call.isEmpty());
        EXPECT_GT(s.frequencyHz, 0);
    }
    // Oldest first: the grid's row 2 came before row 1.
    EXPECT_EQ(heard.at(0).gridRow, 2);
    EXPECT_EQ(heard.at(1).call, window->grid().TextMatrix(1, 2).trimmed());
}

TEST_F(ClusterWindowTest, ButtonShowsConsoleAndGridAndSendInfoPostsTheSpot)
{
    ASSERT_TRUE(online());
    window->Toolbar1()->findChild<QAction *>(QStringLiteral("Button7"))->trigger();
    EXPECT_EQ(context->main.SourceNumber, Source::Cluster);
    EXPECT_TRUE(cluster().console()->isVisibleTo(window.get()));
    EXPECT_TRUE(cluster().gridView()->isVisibleTo(window.get()));
    EXPECT_FALSE(window->MSFlexGrid1()->isVisibleTo(window.get()));

    ASSERT_EQ(sim.clusterAnnounce(QStringLiteral("contest at 0900")), 1);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return cluster().console()->toPlainText().contains(u"To ALL de JA1XYZ: contest at 0900"); },
        5000));

    // Send Info: the DX command goes to the node, whose echo lands in the grid.
    window->menu(MenuItem::sendDxspot)->trigger();
    PostingPanel *p = window->Frame1();
    p->Text1->setText(QStringLiteral("7012.0"));
    p->Text2->setText(QStringLiteral("JA1QRV"));
    p->Text3->setText(QStringLiteral("JCC 1001"));
    p->Text4->setText(QStringLiteral("CQ"));
    p->Command1->click();
    EXPECT_EQ(window->StatusBar1()->currentMessage(), QStringLiteral("DXクラスタに送信しました"));
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return cluster().source().grid().TextMatrix(1, 2) == u"JA1QRV"; }, 5000));
    EXPECT_TRUE(
        sim.clusterSessions().value(0).lines.contains(QStringLiteral("DX 7012.0 JA1QRV JCC 1001 CQ")));

    // The header toggles the time column; another source brings the browser back.
    const QString utc = cluster().source().grid().TextMatrix(1, 0);
    emit cluster().gridView()->horizontalHeader()->sectionClicked(0);
    EXPECT_NE(cluster().source().grid().TextMatrix(1, 0), utc);
    EXPECT_TRUE(cluster().source().grid().TextMatrix(1, 0).endsWith(u'J'));
    window->Toolbar1()->findChild<QAction *>(QStringLiteral("Button1"))->trigger();
    EXPECT_FALSE(cluster().console()->isVisibleTo(window.get()));
    EXPECT_EQ(context->main.SourceNumber, Source::Dxscape);
}

// The cluster's grid is seen under the console, in the data panel and on top of everything behind
// it: on a fresh start straight onto the source, after the data panel was switched off and on,
// after the browser behind the console finished a page, and after the window was resized.
TEST_F(ClusterWindowTest, ItsGridIsSeenUnderTheConsole)
{
    window.reset();
    window.reset(); // the old window and its services go before their context
    program.reset();
    context = std::make_unique<AppContext>(dir.path());
    context->sites = OutsideServices(sim.baseUrl());
    context->ini.write(QStringLiteral("LastURL"), QStringLiteral("LastURL"), QStringLiteral("7"));
    window.reset();
    program = std::make_unique<Program>(*context, desktop);
    window = std::make_unique<frmBrowser>(program->services(), QStringList { QStringLiteral("-LL") });
    window->Inet1().setRequestTimeout(3000);
    window->Form_Load();
    window->resize(1100, 760);
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    ASSERT_EQ(context->main.SourceNumber, Source::Cluster);

    const auto gridSeen = [&](const char *when) {
        SpotGridView *grid = cluster().gridView();
        const QRect rows = grid->viewport()->rect();
        EXPECT_TRUE(window->Frame2()->isVisible()) << when;
        EXPECT_TRUE(grid->isVisible()) << when;
        EXPECT_GE(rows.height(), 5 * grid->verticalHeader()->defaultSectionSize()) << when;
        EXPECT_GE(rows.width(), 300) << when;
        // Nothing covers it: the widget under the middle of its rows is the grid.
        QWidget *under = window->childAt(grid->viewport()->mapTo(window.get(), rows.center()));
        EXPECT_TRUE(under && grid->isAncestorOf(under))
            << when << " " << qPrintable(under ? under->objectName() : QString());
        const QRect console = cluster().console()->geometry();
        EXPECT_TRUE(console.isValid() && console.top() < window->Frame2()->geometry().top()) << when;
    };
    gridSeen("fresh start");

    window->menu(MenuItem::hlwind)->trigger();
    window->menu(MenuItem::hlwind)->trigger();
    gridSeen("panel off and on");

    QSignalSpy loaded(&window->browser(), &Browser::DocumentComplete);
    window->browser().Navigate(sim.url(QStringLiteral("/dxscape/ww25.html")));
    ASSERT_TRUE(loaded.wait(20000));
    QTest::qWait(200);
    gridSeen("a page behind the console");

    window->resize(900, 700);
    QTest::qWait(50);
    gridSeen("resized");
}

// The cluster's watch switch in the alert settings window: on for a file without the key, and
// stored as soon as the window closes; while it is off a spot for a wait-list call only shows.
TEST_F(ClusterWindowTest, WatchSwitchInTheAlertSettingsWindow)
{
    ASSERT_TRUE(online());
    const auto setWatch = [this](bool on) {
        window->menu(MenuItem::setMAIL)->trigger();
        MAILcfg *settings = window->alertWindows().mailConfig();
        ASSERT_NE(settings, nullptr);
        auto *box = settings->findChild<QCheckBox *>(QStringLiteral("ClusterWatch"));
        ASSERT_NE(box, nullptr);
        EXPECT_NE(box->isChecked(), on);
        box->click();
        settings->findChild<QAction *>(QStringLiteral("MCend"))->trigger();
    };
    EXPECT_FALSE(context->ini.readOptional(QStringLiteral("Cluster"), QStringLiteral("Watch")).has_value());

    setWatch(false);
    EXPECT_EQ(context->ini.read(QStringLiteral("Cluster"), QStringLiteral("Watch")), u"0");
    ASSERT_TRUE(spot("DX de JA9ZZZ:     7012.0  JA1QRV       CQ JCC 1001                    1234Z"));
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return cluster().source().grid().TextMatrix(1, 2) == u"JA1QRV"; }, 5000));

    // Back on: the next spot alerts, the one before never did.
    setWatch(true);
    EXPECT_EQ(context->ini.read(QStringLiteral("Cluster"), QStringLiteral("Watch")), u"1");
    ASSERT_TRUE(spot("DX de JA9ZZZ:    14012.0  JA1QRV       CQ JCC 1001                    1240Z"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return alertLog().contains(u"1240Z"); }, 5000))
        << alertLog().toStdString();
    EXPECT_FALSE(alertLog().contains(u"1234Z")) << alertLog().toStdString();
}

// With the country lookup on and the operator's DX log chosen, "14,,NEW," alerts on the node's
// spot of an overseas station whose entity is not in the log on 14 MHz and on a Japanese station
// whose area code is not; the cluster grid's CALL cell tells the entity.
TEST_F(ClusterWindowTest, NewRecordsAskForNeededEntitiesOfOverseasStations)
{
    context->awardLog.setFiles({ QStringLiteral(QOLT_TEST_DATA "/countries/dx-log.adi") });
    ASSERT_TRUE(context->countries.apply({ true, QStringLiteral("PM95") }));
    ASSERT_TRUE(QTest::qWaitFor([&] { return context->countries.answersEntities(); }, 10000));
    QFile list(context->homeFile(QStringLiteral("MachiList.txt")));
    ASSERT_TRUE(list.open(QIODevice::WriteOnly | QIODevice::Truncate));
    list.write("14,,NEW,\r\n");
    list.close();
    ASSERT_TRUE(online());

    ASSERT_TRUE(spot("DX de JA9ZZZ:    14030.0  W1AW         CQ                             1234Z"));
    ASSERT_TRUE(spot("DX de JA9ZZZ:    14025.0  DL2AAA       CQ                             1235Z"));
    ASSERT_TRUE(spot("DX de JA9ZZZ:    14010.0  JA1AAA       CQ JCC 1001                    1236Z"));
    ASSERT_TRUE(spot("DX de JA9ZZZ:    14012.0  JA1BBB       CQ JCC 1003                    1237Z"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return alertLog().contains(u"JA1BBB"); }, 5000))
        << alertLog().toStdString();
    QTest::qWait(400);
    const QString log = alertLog();
    EXPECT_TRUE(log.contains(u"DL2AAA")) << log.toStdString();
    EXPECT_FALSE(log.contains(u"W1AW")) << log.toStdString(); // confirmed on 20 m
    EXPECT_FALSE(log.contains(u"JA1AAA")) << log.toStdString(); // 1001 confirmed on 20 m

    SpotGridView *view = cluster().gridView();
    ASSERT_NE(view, nullptr);
    const SpotGrid &grid = cluster().source().grid();
    int dlRow = -1;
    for (int r = 1; r < grid.Rows(); ++r)
        if (grid.TextMatrix(r, 2) == u"DL2AAA")
            dlRow = r;
    ASSERT_GT(dlRow, 0);
    const QString tip = view->model()->data(view->model()->index(dlRow - 1, 2), Qt::ToolTipRole).toString();
    EXPECT_TRUE(tip.startsWith(u"Fed. Rep. of Germany (DL)")) << tip.toStdString();
    EXPECT_TRUE(tip.contains(u"未交信 DXCC (14 MHz)")) << tip.toStdString();
}

// A misbehaving node while the console is shown: binary noise and spot lines as fast as the socket
// takes. No turn of the event loop takes 100 ms of this thread's processor time (a busy machine
// does not make it fail), the console stays bounded, and the status bar says what happened.
TEST_F(ClusterWindowTest, NoiseAndFloodWithTheConsoleShownKeepTheWindowAnswering)
{
    ASSERT_TRUE(online());
    window->Toolbar1()->findChild<QAction *>(QStringLiteral("Button7"))->trigger();
    test::LongestTurn turn;
    for (const char *mode : { "noise", "flood" }) {
        SCOPED_TRACE(mode);
        ASSERT_EQ(sim.clusterHostile(QLatin1String(mode), 1.0), 1);
        QTest::qWait(1500);
        EXPECT_LT(turn.longestUs(), 100000);
        turn.restart();
    }
    EXPECT_LE(cluster().console()->document()->blockCount(), ClusterSource::kConsoleLines);
    EXPECT_TRUE(cluster().statusLabel()->text().contains(u"読めない行"))
        << qPrintable(cluster().statusLabel()->text());
    EXPECT_TRUE(cluster().statusLabel()->text().contains(u"読み捨て"))
        << qPrintable(cluster().statusLabel()->text());
    EXPECT_EQ(cluster().source().connection().state(), State::Online);
}
