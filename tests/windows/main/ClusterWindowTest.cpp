// The live cluster source in the real main window against the simulator's node: it logs in with
// the stored call at start-up, shows its state in the status bar, a wait-list spot reaches the
// alert log once and its duplicate never, a skimmer spot stays out when the switch is on, a dropped
// session comes back by itself, the toolbar button shows the console and the cluster grid (whose
// header toggles the time), Send Info on this source sends the DX command, and the source's watch
// switch in the alert settings window.

#include "windows/main/frmBrowser.h"

#include "model/AppContext.h"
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
        window = std::make_unique<frmBrowser>(*context, desktop, QStringList { QStringLiteral("-LL") });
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

// The cluster's watch switch in the alert settings window: on for a file without the key, and
// stored as soon as the window closes; while it is off a spot for a wait-list call only shows.
TEST_F(ClusterWindowTest, WatchSwitchInTheAlertSettingsWindow)
{
    ASSERT_TRUE(online());
    const auto setWatch = [this](bool on) {
        window->menu(MenuItem::setMAIL)->trigger();
        MAILcfg *settings = window->mailConfig();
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
