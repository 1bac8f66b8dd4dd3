// The QRV and SSB board windows, the three board monitors and the chat room against pages no
// server should send, after a normal first load: an HTTP 500 page, a page of 50 MB, a page
// trickled a byte a second, a redirect loop, a page cut in the middle, binary noise. Each time no
// turn of the event loop takes 100 ms of this thread's processor time (so a busy machine does not
// make it fail), nothing sounds, is scanned or pops up for the bad page nor for the good one after
// it, and the status bar says what happened; once the server behaves again a new post is
// signalled once.
#include "BoardWindowFixture.h"

#include "model/SourceKeys.h"
#include "platform/browser/Browser.h"
#include "platform/transfer/Transfer.h"
#include "tests/support/HostilePages.h"
#include "tests/support/LongestTurn.h"
#include "windows/boards/BCRM.h"
#include "windows/boards/BoardMonitor.h"
#include "windows/boards/OnajimiURL.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QScopeGuard>
#include <QStatusBar>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <functional>

using namespace qolt;
using namespace qolt::test;

namespace {

using Hostile = test::HostilePage;
const auto &kHostile = test::kHostilePages;

// One window under test: the page it reads, how it is made to read it again and again, where it
// says what happened, and a change at the server that it signals with its sound.
struct Subject {
    QPointer<QWidget> window;
    QString path;
    QStatusBar *bar;
    std::function<void(int ms)> reloadEvery;
    std::function<void()> change;
    // Reloads of good pages, 60000 to stop them; none: as reloadEvery.
    std::function<void(int ms)> reloadGood = nullptr;
};

class BoardHostilePagesTest : public BoardWindowFixture
{
protected:
    static constexpr int kGoodReloadMs = 1000;

    void SetUp() override
    {
        BoardWindowFixture::SetUp();
        context->alert.KS = context->alert.KQ = 1;
        context->alert.ListCheck = 1;
        for (const char *key :
            { "WAVFPOS_sp", "WAVFPOS_sps", "WAVFPOS_sps2", "WAVFPOS_sps3", "WAVFPOS_sps4", "WAVFPOS_ksp" })
            context->ini.write(QStringLiteral("WAVPOS"), QLatin1String(key), QLatin1String(key));
        context->ini.write(QStringLiteral("WWWBeep"), QStringLiteral("BCRMBeepon"), QStringLiteral("1"));
    }

    // Each hostile page in turn, then a good page, then a new post at the server.
    void throwPagesAt(const Subject &s)
    {
        QStringList said;
        const QMetaObject::Connection listening
            = QObject::connect(s.bar, &QStatusBar::messageChanged, s.bar, [&said](const QString &text) {
                  if (!text.isEmpty())
                      said << text;
              });
        const auto stopListening = qScopeGuard([&listening] { QObject::disconnect(listening); });
        const auto reloadGood = s.reloadGood ? s.reloadGood : s.reloadEvery;
        for (const Hostile &h : kHostile) {
            SCOPED_TRACE(h.what);
            played.clear();
            alerts.scans.clear();
            said.clear();
            ASSERT_TRUE(h.set(sim, s.path));
            LongestTurn turn;
            s.reloadEvery(250);
            QTest::qWait(1500);
            // A pane still loading the last page ends that load in peace.
            s.reloadEvery(60000);
            EXPECT_TRUE(
                QTest::qWaitFor([&] { return said.join(u'|').contains(QString::fromUtf8(h.said)); }, 15000))
                << qPrintable(said.join(u'|'));
            EXPECT_LT(turn.longestUs(), 100000);
            std::printf("%s, %s: longest turn %.1f ms\n",
                ::testing::UnitTest::GetInstance()->current_test_info()->name(), h.what,
                turn.longestUs() / 1000.0);
            ASSERT_TRUE(s.window) << "the window is still there";
            // The server behaves again: a good page takes the note back, and it is no new post.
            ASSERT_TRUE(sim.setFailure(s.path, SiteSim::Failure::None));
            reloadGood(kGoodReloadMs);
            EXPECT_TRUE(QTest::qWaitFor([&] { return s.bar->currentMessage().isEmpty(); }, 15000))
                << qPrintable(s.bar->currentMessage());
            reloadGood(60000);
            EXPECT_TRUE(played.isEmpty()) << "no sound for a bad page: " << qPrintable(played.join(u' '));
            EXPECT_TRUE(alerts.scans.isEmpty()) << "no scan for a bad page";
        }
        EXPECT_TRUE(desktop.callsOf(QStringLiteral("MsgBox")).isEmpty());

        played.clear();
        s.change();
        reloadGood(kGoodReloadMs);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !played.isEmpty(); }, 15000))
            << "the next post is signalled";
        reloadGood(60000);
        QTest::qWait(500);
        EXPECT_EQ(played.size(), 1) << qPrintable(played.join(u' '));
    }

    template <typename Board> Subject board(const QString &path, const QString &url, const QString &site)
    {
        auto *w = keep(new Board(services));
        w->Inet1().setRequestTimeout(2000);
        w->Navigate(url);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !w->grid().TextMatrix(1, 4).isEmpty(); }, 20000));
        return { w, path, w->statusBar(), [w](int ms) { w->setReloadInterval(ms); },
            [this, site] { sim.addSpots(site, 1); } };
    }

    Subject monitor(BoardMonitor::Kind kind, const QString &path, const QString &site)
    {
        auto *w = keep(new BoardMonitor(kind, services));
        w->Inet1().setRequestTimeout(2000);
        w->Navigate(w->watchedUrl());
        EXPECT_TRUE(QTest::qWaitFor([&] { return !w->changeKey().isEmpty(); }, 20000));
        Subject s { w, path, w->statusBar(), [w](int ms) { w->setReloadInterval(ms); },
            [this, site] { sim.addSpots(site, 1); } };
        if (kind == BoardMonitor::Kind::RealtimeBoard)
            return s;
        // The pane is the page: good pages are asked for once the last load has ended, as a
        // slow load (over a second and a half after a broken answer here) is aborted by the
        // window's next tick.
        auto *idle = new QTimer(w);
        QObject::connect(idle, &QTimer::timeout, w, [w] {
            if (!w->browser().Busy())
                w->Navigate(w->watchedUrl());
        });
        s.reloadGood = [w, idle](int ms) {
            w->setReloadInterval(60000);
            if (ms >= 60000) {
                idle->stop();
                return;
            }
            w->Navigate(w->watchedUrl()); // ends a load that never would (a page trickled)
            idle->start(ms);
        };
        return s;
    }
};

} // namespace

TEST_F(BoardHostilePagesTest, QrvBoard)
{
    throwPagesAt(board<OnajimiURL>(
        QStringLiteral("/qrvboard/board.cgi"), context->main.BoardUrl, QStringLiteral("qrvboard")));
}

TEST_F(BoardHostilePagesTest, SsbBoard)
{
    throwPagesAt(board<OnajimiURLSSB>(
        QStringLiteral("/ssbboard/"), context->main.SsbBoardUrl, QStringLiteral("ssbboard")));
    EXPECT_EQ(alerts.scans.last(), qMakePair(SourceKey::BBBSSB, 1));
}

TEST_F(BoardHostilePagesTest, NewBoardMonitor)
{
    throwPagesAt(monitor(
        BoardMonitor::Kind::NewBoard, QStringLiteral("/newboard/bbs.cgi"), QStringLiteral("newboard")));
}

TEST_F(BoardHostilePagesTest, RealtimeBoardMonitor)
{
    throwPagesAt(monitor(
        BoardMonitor::Kind::RealtimeBoard, QStringLiteral("/rtbbs/bbs.cgi"), QStringLiteral("rtbbs")));
}

TEST_F(BoardHostilePagesTest, AjanetMonitor)
{
    throwPagesAt(monitor(
        BoardMonitor::Kind::AjanetBoard, QStringLiteral("/ajanet/board.cgi"), QStringLiteral("ajanet")));
}

TEST_F(BoardHostilePagesTest, ChatRoom)
{
    auto *w = keep(new BCRM(services, sim.url(QStringLiteral("/chat2/"))));
    w->Inet1().setRequestTimeout(2000);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !w->newestBlock().isEmpty(); }, 20000));
    // The room's pane reloads as its page asks; here a timer does it, once a load has ended.
    QTimer refresh;
    QObject::connect(&refresh, &QTimer::timeout, w, [w] {
        if (!w->browser().Busy())
            w->browser().Refresh();
    });
    throwPagesAt({ w, QStringLiteral("/chat2/chat_a.cgi"), w->statusBar(),
        [&refresh](int ms) { refresh.start(ms); }, [this] { sim.addSpots(QStringLiteral("chat2"), 1); } });
}
