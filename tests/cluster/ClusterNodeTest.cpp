// The session against the simulator's cluster node: login with the stored call and the node's
// prompt forms, password, commands after login, spots and announcements through the parser into
// the grid, garbage and slow output, posting, keep-alive, reconnect after drops with backoff and
// the next node of the list, and "bye" on leave.

#include "tests/cluster/NodeFixture.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTest>

#include <gtest/gtest.h>

using namespace qolt;
using State = ClusterConnection::State;

namespace {

class ClusterNodeTest : public test::NodeFixture
{
protected:
    ClusterNodeTest()
        : NodeFixture(test::nodeTimings(1500, 5000, 500), 0.5)
    {
    }
    // The node's sessions once `count` of them exist.
    QList<SimClusterSession> sessions(qsizetype count = 1)
    {
        QList<SimClusterSession> list;
        [[maybe_unused]] const bool enough = QTest::qWaitFor(
            [&] {
                list = sim->clusterSessions();
                return list.size() >= count;
            },
            5000);
        return list;
    }
};

TEST_F(ClusterNodeTest, LogsInWithEachPromptFormAndSendsTheCommands)
{
    const char *prompts[] = { "login: ", "Please enter your call: ", "call:", "Enter your callsign:\r\n" };
    for (const char *prompt : prompts) {
        SCOPED_TRACE(prompt);
        ASSERT_TRUE(sim->reset());
        ASSERT_TRUE(sim->clusterConfig({ { QStringLiteral("prompt"), QLatin1String(prompt) } }));
        settings.commands = QStringList { QStringLiteral("set/skimmer"), QStringLiteral("sh/dx 5") };
        QElapsedTimer clock;
        clock.start();
        ASSERT_TRUE(connection().start(settings));
        ASSERT_TRUE(waitOnline());
        // The prompt was recognised: no wait for the fallback.
        EXPECT_LT(clock.elapsed(), 1500);
        EXPECT_EQ(connection().statusText(), QStringLiteral("接続中 127.0.0.1:%1").arg(sim->clusterPort()));
        ASSERT_TRUE(QTest::qWaitFor([&] { return sessions().value(0).lines.size() >= 3; }, 5000));
        EXPECT_EQ(sessions().value(0).lines.mid(0, 3),
            (QStringList {
                QStringLiteral("JA1ABC"), QStringLiteral("set/skimmer"), QStringLiteral("sh/dx 5") }));
        connection().leave();
    }
}

TEST_F(ClusterNodeTest, PasswordAndAnUnrecognisedPrompt)
{
    ASSERT_TRUE(sim->clusterConfig({ { QStringLiteral("prompt"), QStringLiteral("Your handle please ") },
        { QStringLiteral("passwords"),
            QJsonObject { { QStringLiteral("JA1ABC"), QStringLiteral("s3cret") } } } }));
    settings.password = QStringLiteral("s3cret");
    ASSERT_TRUE(connection().start(settings));
    ASSERT_TRUE(waitOnline()); // the call goes out after the prompt wait
    EXPECT_EQ(sessions().value(0).lines.mid(0, 2),
        (QStringList { QStringLiteral("JA1ABC"), QStringLiteral("s3cret") }));
    EXPECT_TRUE(sessions().value(0).online);
}

TEST_F(ClusterNodeTest, LinesReachGridAndConsoleThroughGarbageAndSlowOutput)
{
    ASSERT_TRUE(connection().start(settings));
    ASSERT_TRUE(waitOnline());
    QSignalSpy shown(&source, &ClusterSource::batchShown);
    // Negotiation, a broken byte mid-line, a NUL, overlong junk without a line end, then spots.
    ASSERT_EQ(
        sim->clusterRaw(QByteArray("\xff\xfd\x18jun\x80k\x00\r\n", 11) + QByteArray(5000, 'z') + "\r\n"), 1);
    ASSERT_EQ(
        sim->clusterSpots(QJsonArray { QJsonObject { { QStringLiteral("spotter"), QStringLiteral("JA9ZZZ") },
            { QStringLiteral("freq"), QStringLiteral("7012.0") },
            { QStringLiteral("call"), QStringLiteral("JH1XYZ/1") },
            { QStringLiteral("comment"), QStringLiteral("CQ JCC 1001") },
            { QStringLiteral("time"), QStringLiteral("1234Z") } } }),
        1);
    ASSERT_EQ(sim->clusterAnnounce(QStringLiteral("contest at 0900")), 1);
    ASSERT_TRUE(shown.wait(3000));
    EXPECT_EQ(source.grid().rowTexts(1),
        (QStringList { QStringLiteral("1234Z"), QStringLiteral("7012.0"), QStringLiteral("JH1XYZ/1"),
            QStringLiteral("JCC#1001"), QString(), QStringLiteral("CQ JCC 1001"),
            QStringLiteral("JA9ZZZ") }));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return source.console().contains(QStringLiteral("To ALL de JA1XYZ: contest at 0900")); },
        3000));

    // One byte every millisecond: the line still arrives whole.
    ASSERT_TRUE(sim->clusterConfig({ { QStringLiteral("slow"), 0.001 } }));
    ASSERT_EQ(sim->clusterLines({ QStringLiteral("DX de JA9ZZZ:  14025.0  VK9XX  UP 2  1231Z") }), 1);
    ASSERT_TRUE(shown.wait(5000));
    EXPECT_EQ(source.grid().TextMatrix(1, 2), QStringLiteral("VK9XX"));
    EXPECT_EQ(handoff.alerted, 2);
    EXPECT_EQ(connection().state(), State::Online);
}

TEST_F(ClusterNodeTest, PostingSendsTheDxCommandAndTheEchoShows)
{
    ASSERT_TRUE(connection().start(settings));
    ASSERT_TRUE(waitOnline());
    QSignalSpy shown(&source, &ClusterSource::batchShown);
    ASSERT_TRUE(
        source.postSpot(QStringLiteral("7012.0"), QStringLiteral("ja1qrv"), QStringLiteral("CQ 東京")));
    ASSERT_TRUE(shown.wait(3000));
    EXPECT_TRUE(sessions().value(0).lines.contains(QStringLiteral("DX 7012.0 JA1QRV CQ 東京")));
    EXPECT_EQ(source.grid().TextMatrix(1, 2), QStringLiteral("JA1QRV"));
    EXPECT_EQ(source.grid().TextMatrix(1, 5), QStringLiteral("CQ 東京"));
    connection().leave();
    EXPECT_FALSE(source.postSpot(QStringLiteral("7012.0"), QStringLiteral("JA1QRV"), {}));
}

TEST_F(ClusterNodeTest, DroppedConnectionComesBackAndLeaveSaysBye)
{
    ASSERT_TRUE(connection().start(settings));
    ASSERT_TRUE(waitOnline());
    ASSERT_TRUE(sim->clusterDisconnect());
    ASSERT_TRUE(QTest::qWaitFor([&] { return connection().state() == State::Waiting; }, 3000));
    EXPECT_EQ(connection().statusText(), QStringLiteral("再接続まで 1 秒（ノードが切断しました）"));
    QElapsedTimer clock;
    clock.start();
    ASSERT_TRUE(waitOnline());
    EXPECT_LT(clock.elapsed(), 3000);
    ASSERT_EQ(sessions(2).size(), 2);

    connection().leave();
    EXPECT_EQ(connection().state(), State::Off);
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return sessions(2).value(1).lines.contains(QStringLiteral("bye")); }, 3000));
    QTest::qWait(1500); // no reconnect after leaving
    int connects = 0;
    sim->clusterSessions(&connects);
    EXPECT_EQ(connects, 2);
}

TEST_F(ClusterNodeTest, SilentNodeIsDroppedAfterTheKeepAlive)
{
    ClusterConnection::Timings t;
    t.settleMs = 300;
    t.keepAliveMs = 400;
    t.deadMs = 400;
    connection().setTimings(t);
    ASSERT_TRUE(connection().start(settings));
    ASSERT_TRUE(waitOnline());
    // A live node answers the keep-alive with its prompt and the session stays.
    QTest::qWait(1500);
    EXPECT_EQ(connection().state(), State::Online);
    EXPECT_TRUE(sessions().value(0).lines.contains(QString()));
    // A node that stops answering is taken for dead and tried again.
    ASSERT_TRUE(sim->clusterConfig({ { QStringLiteral("mute"), true } }));
    ASSERT_TRUE(QTest::qWaitFor([&] { return connection().state() == State::Waiting; }, 3000));
    EXPECT_EQ(source.console().last(),
        QStringLiteral("127.0.0.1:%1 との接続が切れました（応答がなくなりました）").arg(sim->clusterPort()));
}

TEST_F(ClusterNodeTest, RepeatedFailuresBackOffAndMoveToTheNextNode)
{
    quint16 deadPort = 0;
    {
        QTcpServer probe;
        ASSERT_TRUE(probe.listen(QHostAddress::LocalHost));
        deadPort = probe.serverPort(); // closed again: connecting there is refused
    }
    settings.fallbackNodes = { settings.node };
    settings.node = { QStringLiteral("127.0.0.1"), deadPort };
    connection().setRandom([] { return 0.0; }); // the shortest spread: 750 ms, 1.5 s, 3 s
    QList<int> waits; // the failure count at each wait
    State previous = State::Off;
    QObject::connect(&connection(), &ClusterConnection::stateChanged, [&] {
        if (connection().state() == State::Waiting && previous != State::Waiting)
            waits << connection().failures();
        previous = connection().state();
    });
    ASSERT_TRUE(connection().start(settings));
    ASSERT_TRUE(waitOnline(12000));
    EXPECT_EQ(waits, (QList<int> { 1, 2, 3 }));
    EXPECT_EQ(connection().currentNode().port, sim->clusterPort());
    // The console says which node was tried and why it failed, not only a countdown.
    const QString dead = QStringLiteral("127.0.0.1:%1").arg(deadPort);
    EXPECT_EQ(source.console().count(dead + QStringLiteral(" に接続しています")), 3)
        << source.console().join(u'\n').toStdString();
    EXPECT_EQ(source.console().count(dead + QStringLiteral(" に接続できません（接続を拒否されました）")), 3);
    EXPECT_TRUE(
        source.console().contains(QStringLiteral("127.0.0.1:%1 に接続しています").arg(sim->clusterPort())));
}

TEST_F(ClusterNodeTest, NodeThatNeverLogsUsInIsDroppedInBoundedTime)
{
    ASSERT_TRUE(sim->clusterConfig({ { QStringLiteral("mute"), true } }));
    ClusterConnection::Timings t;
    t.promptMs = 300;
    t.loginMs = 1000;
    t.settleMs = 5000;
    connection().setTimings(t);
    ASSERT_TRUE(connection().start(settings));
    ASSERT_TRUE(QTest::qWaitFor([&] { return connection().state() == State::LoggingIn; }, 3000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return connection().state() == State::Waiting; }, 3000));
    EXPECT_EQ(sessions().value(0).lines.value(0), QStringLiteral("JA1ABC")); // the call went out anyway
    EXPECT_FALSE(ClusterConnection().start(ClusterSettings {})); // nothing to connect to
}

} // namespace
