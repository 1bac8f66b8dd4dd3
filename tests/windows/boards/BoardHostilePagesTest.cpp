// The SSB board window and a board monitor against pages no server should send, after a normal
// first load: a page of 50 MB, a page trickled a byte a second, a redirect loop, a page cut in the
// middle, binary noise. Each time no turn of the event loop takes 100 ms of this thread's
// processor time (so a busy machine does not make it fail), nothing sounds or is scanned for the
// bad page, and once the server behaves again a new post is signalled as usual.
#include "model/AppContext.h"
#include "model/SourceKeys.h"
#include "parsers/AlertHandoff.h"
#include "platform/transfer/Transfer.h"
#include "tests/support/LongestTurn.h"
#include "tests/support/ScriptedDesktop.h"
#include "tools/sitesim/SiteSim.h"
#include "windows/boards/BoardMonitor.h"
#include "windows/boards/OnajimiURL.h"

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonObject>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>

using namespace qolt;

namespace {

class RecordingScan : public AlertHandoff
{
public:
    void arrivalSound(const QString &) override { }
    void scanNewRows(const QString &key, int count) override { scans << qMakePair(key, count); }
    QList<QPair<QString, int>> scans;
};

struct Hostile {
    const char *what;
    std::function<bool(SiteSim &, const QString &path)> set;
};

const Hostile kHostile[] = {
    { "50 MB page", [](SiteSim &sim, const QString &path) { return sim.setHugeAnswer(path, 50 << 20); } },
    { "a byte a second",
        [](SiteSim &sim, const QString &path) {
            return sim.setFailure(path, SiteSim::Failure::Trickle, 1);
        } },
    { "redirect loop",
        [](SiteSim &sim, const QString &path) { return sim.setRedirect(path, sim.url(path)); } },
    { "cut in the middle",
        [](SiteSim &sim, const QString &path) { return sim.setFailure(path, SiteSim::Failure::Cut); } },
    { "binary noise",
        [](SiteSim &sim, const QString &path) { return sim.setFailure(path, SiteSim::Failure::Noise); } },
};

class BoardHostilePagesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(sim.isRunning());
        context = std::make_unique<AppContext>(dir.path());
        context->main.SsbBoardUrl = sim.url(QStringLiteral("/ssbboard/?ssb"));
        context->main.SsbBoardId = QStringLiteral("ssb");
        context->main.Board2Url = sim.url(QStringLiteral("/rtbbs/bbs.cgi"));
        context->main.WWWBeepon = true;
        context->alert.KS = 1;
        context->alert.ListCheck = 1;
        context->ini.write(
            QStringLiteral("WAVPOS"), QStringLiteral("WAVFPOS_sps"), QStringLiteral("ssb.wav"));
        context->ini.write(
            QStringLiteral("WAVPOS"), QStringLiteral("WAVFPOS_sps2"), QStringLiteral("rt.wav"));
        services.context = context.get();
        services.desktop = &desktop;
        services.alerts = &alerts;
        services.playSound = [this](const QString &path) { played << path; };
    }
    void TearDown() override
    {
        for (const QPointer<QWidget> &w : windows)
            delete w;
    }
    // Each hostile page in turn on `path`, with the window reloading every 250 ms.
    void throwPagesAt(const QString &path, const std::function<void(int ms)> &reloadEvery)
    {
        for (const Hostile &h : kHostile) {
            SCOPED_TRACE(h.what);
            played.clear();
            alerts.scans.clear();
            ASSERT_TRUE(h.set(sim, path));
            test::LongestTurn turn;
            reloadEvery(250);
            QTest::qWait(1500);
            reloadEvery(60000);
            EXPECT_LT(turn.longestUs(), 100000);
            EXPECT_TRUE(played.isEmpty()) << "no sound for a bad page";
            EXPECT_TRUE(alerts.scans.isEmpty()) << "no scan for a bad page";
            ASSERT_TRUE(sim.setFailure(path, SiteSim::Failure::None));
            QTest::qWait(300); // the last bad fetch ends
        }
    }

    QTemporaryDir dir;
    SiteSim sim;
    ScriptedDesktop desktop;
    RecordingScan alerts;
    QStringList played;
    std::unique_ptr<AppContext> context;
    BoardWindowServices services;
    QList<QPointer<QWidget>> windows;
};

} // namespace

TEST_F(BoardHostilePagesTest, SsbBoardStaysFreeAndQuietThenSignalsTheNextPost)
{
    auto *w = new OnajimiURLSSB(services);
    windows << w;
    w->Inet1().setRequestTimeout(2000);
    w->Navigate(context->main.SsbBoardUrl);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !w->grid().TextMatrix(1, 4).isEmpty(); }, 20000));
    throwPagesAt(QStringLiteral("/ssbboard/"), [w](int ms) { w->setReloadInterval(ms); });

    sim.addSpots(QStringLiteral("ssbboard"),
        QJsonArray { QJsonObject { { "freq", "7065" }, { "call", "JA1ABC/1" }, { "code", "JCC#1001" } } });
    w->setReloadInterval(250);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !played.isEmpty(); }, 10000));
    w->setReloadInterval(60000);
    EXPECT_EQ(w->grid().TextMatrix(1, 2), u"JA1ABC/1");
    ASSERT_FALSE(alerts.scans.isEmpty());
    EXPECT_EQ(alerts.scans.last(), qMakePair(SourceKey::BBBSSB, 1));
}

TEST_F(BoardHostilePagesTest, MonitorStaysFreeAndQuietThenSoundsForTheNextChange)
{
    auto *w = new BoardMonitor(BoardMonitor::Kind::RealtimeBoard, services);
    windows << w;
    w->Inet1().setRequestTimeout(2000);
    w->Navigate(w->watchedUrl());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !w->changeKey().isEmpty(); }, 20000));
    throwPagesAt(QStringLiteral("/rtbbs/bbs.cgi"), [w](int ms) { w->setReloadInterval(ms); });

    sim.addSpots(QStringLiteral("rtbbs"), 1);
    w->setReloadInterval(250);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !played.isEmpty(); }, 10000));
    w->setReloadInterval(60000);
    EXPECT_EQ(played, QStringList { QStringLiteral("rt.wav") });
}
