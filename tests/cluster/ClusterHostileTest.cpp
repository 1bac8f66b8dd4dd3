// A misbehaving cluster node (the simulator's node, a real TCP server): spot lines as fast as the
// socket takes, binary noise, a line without end, one byte a second, a node that never prompts,
// one that closes right after the login again and again, one that never answers. Each time the
// event loop keeps turning (no turn takes over 100 ms of this thread's processor time, so a busy
// machine does not make it fail), memory stays bounded, the status says what happened, and the
// source comes back once the node behaves.

#include "tests/cluster/NodeFixture.h"
#include "tests/support/LongestTurn.h"

#include <QFile>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdio>

#include <unistd.h>

using namespace qolt;
using State = ClusterConnection::State;

namespace {

// Growth of resident memory allowed during one misbehaviour; the address sanitizer keeps freed
// memory in quarantine (256 MB by default), so its build allows that much more.
// Likewise the longest turn: its instrumented build runs this code many times slower, so there
// only a frozen window counts.
#if defined(__SANITIZE_ADDRESS__)
constexpr qint64 kMemoryBound = qint64(320) << 20;
constexpr qint64 kTurnBoundUs = 1000000;
#else
constexpr qint64 kMemoryBound = qint64(64) << 20;
constexpr qint64 kTurnBoundUs = 100000;
#endif

qint64 residentBytes()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    return statm.readAll().split(' ').value(1).toLongLong() * sysconf(_SC_PAGESIZE);
}

// The longest turn of the event loop, and the highest resident memory seen at its ticks.
struct LoopWatch : test::LongestTurn {
    QTimer sampler;
    qint64 peakBytes = residentBytes();
    LoopWatch()
    {
        QObject::connect(
            &sampler, &QTimer::timeout, [this] { peakBytes = qMax(peakBytes, residentBytes()); });
        sampler.start(5);
    }
};

class ClusterHostileTest : public test::NodeFixture
{
protected:
    ClusterHostileTest()
        : NodeFixture(test::nodeTimings(500, 2000, 300), 0.0)
    {
    }
    // A node that behaves again sends spots now and then: one of the first few reaches the grid
    // (the first may still end a line of noise).
    bool spotArrives(const char *call)
    {
        for (int i = 0; i < 3; ++i) {
            if (sim->clusterLines(
                    { QStringLiteral("DX de JA9ZZZ:  14025.0  %1  UP 2  1231Z").arg(QLatin1String(call)) })
                != 1)
                return false;
            if (QTest::qWaitFor([&] { return source.grid().TextMatrix(1, 2) == QLatin1String(call); }, 1500))
                return true;
        }
        return false;
    }
};

TEST_F(ClusterHostileTest, FloodNoiseAndEndlessLineKeepTheLoopTurningAndMemoryBounded)
{
    struct Case {
        const char *mode;
        double seconds;
        int count;
        const char *status; // what the status bar says afterwards
    };
    const Case cases[] = {
        { "flood", 1.0, 100000, "読み捨て" },
        { "flood", 1.5, 0, "読み捨て" }, // as fast as the socket takes
        { "noise", 1.0, 0, "読めない行" },
        { "endless", 1.0, 0, "長すぎる行" },
    };
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.mode);
        ASSERT_TRUE(connection().start(settings));
        ASSERT_TRUE(waitOnline());
        LoopWatch watch;
        const qint64 before = residentBytes();
        ASSERT_EQ(sim->clusterHostile(QLatin1String(c.mode), c.seconds, c.count), 1);
        QTest::qWait(int(c.seconds * 1000) + 500);
        EXPECT_LT(watch.longestUs(), kTurnBoundUs);
        EXPECT_LT(watch.peakBytes - before, kMemoryBound);
        std::printf("%s %.1f s: longest turn %.1f ms of processor time, memory +%.1f MB; %s\n", c.mode,
            c.seconds, watch.longestUs() / 1000.0, (watch.peakBytes - before) / 1048576.0,
            qPrintable(connection().statusText()));
        EXPECT_TRUE(connection().statusText().contains(QString::fromUtf8(c.status)))
            << qPrintable(connection().statusText());
        // The node behaves again: the session still stands (or is back) and spots come through.
        const QByteArray call = "JA1OK" + QByteArray::number(n++);
        sim->clusterRaw("\r\n");
        ASSERT_TRUE(waitOnline());
        EXPECT_TRUE(spotArrives(call.constData()));
        connection().leave();
    }
}

TEST_F(ClusterHostileTest, OneByteASecondKeepsTheSessionAndTheLoopFree)
{
    ASSERT_TRUE(connection().start(settings));
    ASSERT_TRUE(waitOnline());
    LoopWatch watch;
    ASSERT_EQ(sim->clusterHostile(QStringLiteral("trickle"), 3), 1);
    QTest::qWait(3500);
    EXPECT_LT(watch.longestUs(), kTurnBoundUs);
    EXPECT_EQ(connection().state(), State::Online);
    sim->clusterRaw("\r\n");
    EXPECT_TRUE(spotArrives("JA1TRK"));
}

TEST_F(ClusterHostileTest, NodeWithoutPromptsStillLogsIn)
{
    ASSERT_TRUE(sim->clusterConfig({ { QStringLiteral("no_prompt"), true } }));
    ASSERT_TRUE(connection().start(settings));
    ASSERT_TRUE(waitOnline()); // the call after the prompt wait, online after the greeting
    EXPECT_TRUE(spotArrives("JA1NOP"));
}

TEST_F(ClusterHostileTest, NodeThatClosesAfterLoginOrNeverAnswersIsRetriedAndSaysWhy)
{
    struct Case {
        const char *config;
        const char *why;
    };
    const Case cases[] = {
        { "close_after_login", "ノードが切断しました" },
        { "mute", "ログインできません" },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.config);
        ASSERT_TRUE(sim->reset());
        ASSERT_TRUE(sim->clusterConfig({ { QLatin1String(c.config), true } }));
        ASSERT_TRUE(connection().start(settings));
        int connects = 0;
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                sim->clusterSessions(&connects);
                return connects >= 2 && connection().state() == State::Waiting;
            },
            10000));
        EXPECT_TRUE(connection().statusText().startsWith(QStringLiteral("再接続まで")));
        EXPECT_TRUE(connection().statusText().contains(QString::fromUtf8(c.why)))
            << qPrintable(connection().statusText());
        // Behaving again: the next attempt logs in.
        ASSERT_TRUE(sim->clusterConfig({ { QLatin1String(c.config), false } }));
        ASSERT_TRUE(waitOnline(10000));
        EXPECT_TRUE(spotArrives("JA1BAK"));
        connection().leave();
    }
}

} // namespace
