// The rig controller against Hamlib's dummy rig: in process, and behind a rigctld of the test's
// own whose state is read back with rigctl. The rig going away or hanging costs one status
// message, and the event loop keeps running meanwhile.
#include "rig/RigControl.h"

#include "RigctldProcess.h"

#include "model/SourceKeys.h"
#include "model/SpotGrid.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

using namespace qolt;
using namespace qolt::test;

namespace {

int threadCount()
{
    return int(QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size());
}

// Runs the event loop until done() or the time is up; tells the longest time the loop went
// without handling a 10 ms timer.
struct LoopWatch {
    qint64 longestPauseMs = 0;

    bool runUntil(const std::function<bool()> &done, int timeoutMs)
    {
        QElapsedTimer total, sinceTick;
        total.start();
        sinceTick.start();
        QTimer tick;
        QObject::connect(
            &tick, &QTimer::timeout, [&] { longestPauseMs = qMax(longestPauseMs, sinceTick.restart()); });
        tick.start(10);
        while (!done() && total.elapsed() < timeoutMs)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        return done();
    }
};

class RigControlTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QObject::connect(&rig, &RigControl::statusMessage, [this](const QString &text) { messages << text; });
    }

    static RigSettings through(const RigctldProcess &rigctld)
    {
        RigSettings s;
        s.enabled = true;
        s.rigctld = rigctld.address();
        return s;
    }

    bool connect(const RigSettings &settings)
    {
        rig.configure(settings);
        return QTest::qWaitFor([this] { return rig.isConnected(); }, 10000);
    }

    // Tunes and waits until the rig has done it.
    bool tuneAndWait(const TuneRequest &request)
    {
        QSignalSpy done(&rig, &RigControl::tuned);
        rig.tune(request);
        return done.wait(10000);
    }

    RigControl rig;
    QStringList messages;
};

TEST_F(RigControlTest, RigctldDummyFollowsTheSpotRows)
{
    RigctldProcess rigctld;
    ASSERT_TRUE(rigctld.isListening());
    ASSERT_TRUE(connect(through(rigctld)));

    SpotGrid grid;
    grid.setRows(2);
    grid.setCols(9);
    grid.setSelection(1, 0, 1, 8); // the row double-clicked is the selected one
    struct Case {
        QString sourceKey;
        const char16_t *frequency;
        const char16_t *modeCell; // column 5: MODE or remarks
        qint64 hz;
        const char *mode;
    };
    const Case cases[] = {
        { SourceKey::JCLUSTER, u"7023.5", u"CW", 7023500, "CW" },
        { SourceKey::CWIDO, u"7.0235", u"QRV NOW", 7023500, "CW" },
        { SourceKey::DXSUMIT, u"14195.0", u"SSB 5/9 JA", 14195000, "USB" },
        { SourceKey::JCLUSTER, u"3525.0", u"SSB", 3525000, "LSB" },
        { SourceKey::DXSCAPE, u"21074.0", u"FT8 -12dB", 21074000, "PKTUSB" },
        { SourceKey::IN50M, u"５０．２５０", u"FM", 50250000, "FM" },
        { SourceKey::JCLUSTER, u"1294.5", u"ATV", 1294500000, "FM" }, // unknown mode: left as it was
    };
    for (const Case &c : cases) {
        grid.setTextMatrix(1, 1, QString::fromUtf16(c.frequency));
        grid.setTextMatrix(1, 5, QString::fromUtf16(c.modeCell));
        QSignalSpy done(&rig, &RigControl::tuned);
        rig.tuneToRow(grid, 1, c.sourceKey);
        ASSERT_TRUE(done.wait(10000)) << c.hz;
        const RigctldProcess::State state = rigctld.readBack();
        EXPECT_EQ(state.hz, c.hz);
        EXPECT_EQ(state.mode, QLatin1String(c.mode)) << c.hz;
    }
    // A double click on the header row tunes nothing.
    QSignalSpy header(&rig, &RigControl::tuned);
    rig.tuneToRow(grid, 0, SourceKey::JCLUSTER);
    QTest::qWait(300);
    EXPECT_TRUE(header.isEmpty());
    EXPECT_TRUE(messages.isEmpty()) << messages.join(QLatin1Char('|')).toStdString();
}

TEST_F(RigControlTest, InProcessDummyReportsFrequencyAndModeWhileConnected)
{
    rig.setPollInterval(100);
    RigSettings dummy;
    dummy.enabled = true;
    dummy.model = 1; // Hamlib's dummy rig
    QSignalSpy connection(&rig, &RigControl::connectedChanged);
    ASSERT_TRUE(connect(dummy));

    const auto readingIs = [this](qint64 hz, const char *mode) {
        return QTest::qWaitFor(
            [&] {
                return rig.reading() && rig.reading()->hz == hz && rig.reading()->mode == QLatin1String(mode);
            },
            5000);
    };
    ASSERT_TRUE(tuneAndWait(TuneForSpot(QStringLiteral("14195.0"), QStringLiteral("SSB"))));
    EXPECT_TRUE(readingIs(14195000, "USB"));
    ASSERT_TRUE(tuneAndWait(TuneForSpot(QStringLiteral("3.525"), QStringLiteral("SSB"))));
    EXPECT_TRUE(readingIs(3525000, "LSB"));
    ASSERT_TRUE(tuneAndWait(TuneForSpot(QStringLiteral("7023.5"), QStringLiteral("CW"))));
    EXPECT_TRUE(readingIs(7023500, "CW"));

    // Off: no reading, one change of the connection reported each way.
    dummy.enabled = false;
    rig.configure(dummy);
    EXPECT_FALSE(rig.isConnected());
    EXPECT_FALSE(rig.reading().has_value());
    ASSERT_EQ(connection.size(), 2);
    EXPECT_TRUE(connection[0][0].toBool());
    EXPECT_FALSE(connection[1][0].toBool());
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(RigControlTest, KilledRigctldCostsOneMessageAndNothingWaits)
{
    rig.setPollInterval(100);
    rig.setRetryInterval(200);
    auto rigctld = std::make_unique<RigctldProcess>();
    ASSERT_TRUE(rigctld->isListening());
    const quint16 port = rigctld->port();
    ASSERT_TRUE(connect(through(*rigctld)));

    rigctld->kill();
    LoopWatch watch;
    ASSERT_TRUE(watch.runUntil([this] { return !messages.isEmpty(); }, 10000));
    EXPECT_FALSE(rig.isConnected());
    EXPECT_TRUE(messages[0].startsWith(QStringLiteral("リグが応答しません"))) << messages[0].toStdString();

    // Several quiet retries; double clicks meanwhile return at once and are dropped.
    QElapsedTimer clicks;
    clicks.start();
    for (int i = 0; i < 20; ++i)
        rig.tune(TuneForSpot(QStringLiteral("7023.5"), QStringLiteral("CW")));
    EXPECT_LT(clicks.elapsed(), 100);
    watch.runUntil([] { return false; }, 1500);
    EXPECT_EQ(messages.size(), 1) << messages.join(QLatin1Char('|')).toStdString();
    EXPECT_LT(watch.longestPauseMs, 500);

    // The rig comes back: the next retry finds it, and the next outage is told again.
    rigctld = std::make_unique<RigctldProcess>(port);
    ASSERT_TRUE(rigctld->isListening());
    ASSERT_TRUE(QTest::qWaitFor([this] { return rig.isConnected(); }, 10000));
    ASSERT_TRUE(tuneAndWait(TuneForSpot(QStringLiteral("14.195"), QStringLiteral("SSB"))));
    EXPECT_EQ(rigctld->readBack().hz, 14195000);
    rigctld->kill();
    EXPECT_TRUE(QTest::qWaitFor([this] { return messages.size() == 2; }, 10000));
}

TEST_F(RigControlTest, HungRigTimesOutWithOneMessage)
{
    rig.setPollInterval(100);
    rig.setRetryInterval(200);
    RigctldProcess rigctld;
    ASSERT_TRUE(rigctld.isListening());
    ASSERT_TRUE(connect(through(rigctld)));

    rigctld.pause(); // connected, but it answers nothing any more
    LoopWatch watch;
    ASSERT_TRUE(watch.runUntil([this] { return !messages.isEmpty(); }, 4 * RigLink::kTimeoutMs + 2000));
    watch.runUntil([] { return false; }, 3 * RigLink::kTimeoutMs);
    EXPECT_EQ(messages.size(), 1) << messages.join(QLatin1Char('|')).toStdString();
    // Hamlib waits a second for each answer; the window's loop never waits with it.
    EXPECT_LT(watch.longestPauseMs, 500);
    EXPECT_FALSE(rig.isConnected());

    rigctld.resume();
    EXPECT_TRUE(QTest::qWaitFor([this] { return rig.isConnected(); }, 10000));
}

TEST_F(RigControlTest, AbsentRigIsToldOnceAndTriedAgain)
{
    rig.setRetryInterval(100);
    RigSettings nobody;
    nobody.enabled = true;
    nobody.rigctld = QStringLiteral("127.0.0.1:%1").arg(RigctldProcess::freePort());
    RigSettings unplugged;
    unplugged.enabled = true;
    unplugged.model = 1020; // a serial rig
    unplugged.port = QStringLiteral("/dev/qolt-no-such-port");
    for (const RigSettings &settings : { nobody, unplugged }) {
        messages.clear();
        rig.configure(settings);
        LoopWatch watch;
        ASSERT_TRUE(watch.runUntil([this] { return !messages.isEmpty(); }, 10000));
        watch.runUntil([] { return false; }, 1000);
        EXPECT_EQ(messages.size(), 1) << settings.hamlibPath().toStdString();
        EXPECT_TRUE(messages[0].startsWith(QStringLiteral("リグに接続できません")))
            << messages[0].toStdString();
        EXPECT_FALSE(rig.isConnected());
        EXPECT_LT(watch.longestPauseMs, 500);
    }
}

TEST_F(RigControlTest, OffRunsNoThreadAndTunesNothing)
{
    const int before = threadCount();
    RigSettings off;
    off.model = 1; // chosen, but Enabled is missing
    QSignalSpy tuned(&rig, &RigControl::tuned);
    rig.configure(off);
    rig.tune(TuneForSpot(QStringLiteral("7023.5"), QStringLiteral("CW")));
    QTest::qWait(200);
    EXPECT_EQ(threadCount(), before);
    EXPECT_TRUE(tuned.isEmpty());
    EXPECT_TRUE(messages.isEmpty());

    // On without a rig: said once, still nothing runs.
    RigSettings none;
    none.enabled = true;
    rig.configure(none);
    EXPECT_EQ(messages, QStringList { QStringLiteral("リグの機種が設定されていません") });
    EXPECT_FALSE(rig.isOn());
    EXPECT_EQ(threadCount(), before);
}

TEST_F(RigControlTest, ModelListComesFromTheWorkerSortedByMaker)
{
    const int before = threadCount();
    QList<RigModelInfo> models;
    rig.listModels([&models](const QList<RigModelInfo> &list) { models = list; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return !models.isEmpty(); }, 10000));
    const auto dummy
        = std::find_if(models.begin(), models.end(), [](const RigModelInfo &m) { return m.model == 1; });
    ASSERT_NE(dummy, models.end());
    EXPECT_EQ(dummy->maker, QStringLiteral("Hamlib"));
    EXPECT_EQ(dummy->name, QStringLiteral("Dummy"));
    EXPECT_TRUE(std::any_of(models.begin(), models.end(), [](const RigModelInfo &m) {
        return m.maker == QStringLiteral("Icom") && m.name == QStringLiteral("IC-7300");
    }));
    EXPECT_TRUE(
        std::is_sorted(models.begin(), models.end(), [](const RigModelInfo &a, const RigModelInfo &b) {
            return a.maker.compare(b.maker, Qt::CaseInsensitive) < 0;
        }));
    // With rig control off the worker ends once the list is made.
    EXPECT_TRUE(QTest::qWaitFor([&] { return threadCount() == before; }, 5000));
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
