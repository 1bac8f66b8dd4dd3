// The SSB board window, the three board monitors and the chat room against the simulator's
// pages: each shows its page, signals a change once (sound, and for the SSB board the scan of its
// new rows under "BBBSSB"), posts and deletes with its board's form, and a monitor whose server
// is out of reach stops retrying and says so.
#include "BoardWindowFixture.h"
#include "PeerProcess.h"

#include "../../posting/FormFields.h"

#include "model/AppContext.h"
#include "model/SourceKeys.h"
#include "parsers/AlertHandoff.h"
#include "platform/browser/Browser.h"
#include "platform/transfer/Transfer.h"
#include "tests/support/ScriptedDesktop.h"
#include "tools/sitesim/SiteSim.h"
#include "windows/boards/BCRM.h"
#include "windows/boards/BoardMonitor.h"
#include "windows/boards/OnajimiURL.h"
#include "windows/boards/QrvSendPanel.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QGroupBox>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>

using namespace qolt;
using namespace qolt::test;

namespace {

class BoardWindowsTest : public BoardWindowFixture
{
protected:
    QList<SimRequest> posts(const QString &path) const
    {
        QList<SimRequest> found;
        for (const SimRequest &r : sim.requests())
            if (r.method == u"POST" && r.path == path)
                found << r;
        return found;
    }
    int gets(const QString &path) const
    {
        int n = 0;
        for (const SimRequest &r : sim.requests())
            n += r.method == u"GET" && r.path == path ? 1 : 0;
        return n;
    }
    QString lastMessage() const
    {
        const auto calls = desktop.callsOf(QStringLiteral("MsgBox"));
        return calls.isEmpty() ? QString() : calls.last().text;
    }
};

} // namespace

TEST_F(BoardWindowsTest, SsbBoardSignalsEachNewPostOnceAndUsesItsOwnKeys)
{
    context->ini.write(
        QStringLiteral("WAVPOS"), QStringLiteral("WAVFPOS_sps"), QStringLiteral("/snd/ssb.wav"));
    context->ini.write(QStringLiteral("VIEWClusPOS"), QStringLiteral("SendCLRs"), QStringLiteral("2"));
    context->alert.KS = 1;
    context->alert.ListCheck = 1;
    OnajimiURLSSB *w = keep(new OnajimiURLSSB(services));
    EXPECT_EQ(w->objectName(), u"OnajimiURLSSB");
    EXPECT_FALSE(w->Frame1()->Frame3->isVisibleTo(w)) << "no CW board buttons";
    EXPECT_TRUE(w->SendCLR[2]->isChecked());
    w->Inet1().setRequestTimeout(3000);
    w->Navigate(context->main.SsbBoardUrl);
    ASSERT_TRUE(waitUntil([&] { return !w->grid().TextMatrix(1, 4).isEmpty(); }, 20000));
    EXPECT_EQ(context->grids.grid(SourceKey::BBBSSB), &w->grid());
    EXPECT_TRUE(played.isEmpty()) << "the first page only records the newest post";
    EXPECT_TRUE(w->statusPanel(4)->isVisibleTo(w)) << "the wait list watches this board (KS)";

    // Two new posts: one tick of the reload timer signals them once.
    sim.addSpots(QStringLiteral("ssbboard"),
        QJsonArray { QJsonObject { { "freq", "7065" }, { "call", "JA1ABC/1" }, { "code", "JCC#1001" } },
            QJsonObject { { "freq", "14.250" }, { "call", "JH1OAY/1" }, { "code", "JCG#10005" } } });
    w->setReloadInterval(200);
    ASSERT_TRUE(waitUntil([&] { return !played.isEmpty(); }, 10000));
    w->setReloadInterval(60000);
    QTest::qWait(300);
    EXPECT_EQ(played, QStringList { u"/snd/ssb.wav"_qs });
    ASSERT_EQ(alerts.scans.size(), 1);
    EXPECT_EQ(alerts.scans[0], qMakePair(SourceKey::BBBSSB, 2));
    EXPECT_EQ(w->grid().TextMatrix(1, 2), u"JH1OAY/1");
    w->close();
    EXPECT_TRUE(context->ini.readOptional(QStringLiteral("VIEWClusPOS"), QStringLiteral("OKEIJIsPOSTop")));
    EXPECT_FALSE(context->ini.readOptional(QStringLiteral("VIEWClusPOS"), QStringLiteral("OKEIJIPOSTop")));
    EXPECT_TRUE(context->ini.readOptional(QStringLiteral("BBBsSIwindowPos"), QStringLiteral("SendInfosY")));
}

TEST_F(BoardWindowsTest, SsbBoardPostsAndDeletesWithItsForm)
{
    OnajimiURLSSB *w = keep(new OnajimiURLSSB(services));
    w->Inet1().setRequestTimeout(3000);
    w->Navigate(context->main.SsbBoardUrl);
    ASSERT_TRUE(waitUntil([&] { return !w->grid().TextMatrix(1, 4).isEmpty(); }, 20000));
    QrvSendPanel *p = w->Frame1();
    w->TESTH->trigger();
    p->Text6->setText(QStringLiteral("dk1"));
    w->SendCLR[4]->trigger();

    // "7065 JA1ABC/1 JCC#1001 " and 42 characters make 65: refused before anything is sent.
    p->Text1->setText(QStringLiteral("7065"));
    p->Text2->setText(QStringLiteral("JA1ABC/1"));
    p->Text3->setText(QStringLiteral("1001"));
    p->Text4->setText(QString(42, u'移'));
    p->Command1->click();
    EXPECT_EQ(lastMessage(), u"文字数オーバーです");
    EXPECT_TRUE(posts(QStringLiteral("/ssbboard/")).isEmpty());

    p->Text4->setText(QStringLiteral("移動中 A&B"));
    p->Command1->click();
    ASSERT_TRUE(waitUntil([&] { return posts(QStringLiteral("/ssbboard/")).size() == 1; }, 5000));
    const SimRequest post = posts(QStringLiteral("/ssbboard/")).first();
    EXPECT_EQ(post.query, "ssb/") << "posted to the board address followed by /";
    EXPECT_EQ(decodedText(post.body),
        u"id=ssb&a=w&p=0&del=dk1&nm=JA1XYZ&cl=4&msg=7065 JA1ABC/1 JCC#1001 移動中 A＆B");
    EXPECT_EQ(w->Timer1()->interval(), 1000) << "fast reloading after a post";
    // The board has the post on top once the fast reload fetched it.
    ASSERT_TRUE(waitUntil([&] { return w->grid().TextMatrix(1, 2) == u"JA1ABC/1"; }, 10000));
    const QString number = w->grid().TextMatrix(1, 4);

    desktop.inputAnswers.enqueue(number);
    p->Command3->click();
    ASSERT_TRUE(waitUntil([&] { return posts(QStringLiteral("/ssbboard/")).size() == 2; }, 5000));
    EXPECT_EQ(posts(QStringLiteral("/ssbboard/")).last().body,
        QStringLiteral("nb=%1&dk=dk1&id=ssb&a=d").arg(number).toLatin1());
    EXPECT_EQ(w->Timer1()->interval(), 1500);
    ASSERT_TRUE(waitUntil([&] { return w->grid().TextMatrix(1, 4) != number; }, 10000)) << "the post is gone";
}

// Each monitor records the key of its first page without a sound and sounds once per change seen
// from its timer; the real-time board also reloads its pane then.
TEST_F(BoardWindowsTest, MonitorsSoundOncePerChange)
{
    const struct {
        BoardMonitor::Kind kind;
        const char *site, *path, *soundKey;
    } cases[] = {
        { BoardMonitor::Kind::NewBoard, "newboard", "/newboard/bbs.cgi", "WAVFPOS_sps3" },
        { BoardMonitor::Kind::RealtimeBoard, "rtbbs", "/rtbbs/bbs.cgi", "WAVFPOS_sps2" },
        { BoardMonitor::Kind::AjanetBoard, "ajanet", "/ajanet/board.cgi", "WAVFPOS_sps4" },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.site);
        played.clear();
        context->ini.write(QStringLiteral("WAVPOS"), QLatin1String(c.soundKey), QLatin1String(c.site));
        BoardMonitor *w = keep(new BoardMonitor(c.kind, services));
        w->Inet1().setRequestTimeout(3000);
        w->Navigate(w->watchedUrl());
        ASSERT_TRUE(waitUntil([&] { return !w->changeKey().isEmpty(); }, 20000));
        const QString first = w->changeKey();
        EXPECT_TRUE(played.isEmpty());

        sim.addSpots(QLatin1String(c.site), 1);
        sim.clearRequests();
        w->setReloadInterval(250);
        ASSERT_TRUE(waitUntil([&] { return !played.isEmpty(); }, 10000));
        EXPECT_NE(w->changeKey(), first);
        // Further ticks see the same page: no second sound.
        QTest::qWait(800);
        w->setReloadInterval(60000);
        EXPECT_EQ(played, QStringList { QLatin1String(c.site) });
        EXPECT_GE(gets(QLatin1String(c.path)), 2);
        w->close();
        EXPECT_TRUE(context->ini.readOptional(
            QLatin1String(c.kind == BoardMonitor::Kind::NewBoard  ? "VIEWClusPOS10"
                    : c.kind == BoardMonitor::Kind::RealtimeBoard ? "VIEWClusPOS9"
                                                                  : "VIEWClusPOS11"),
            QStringLiteral("OKEIJIsPOSTop")));
    }
}

TEST_F(BoardWindowsTest, AjanetMonitorPostsItsMessage)
{
    BoardMonitor *w = keep(new BoardMonitor(BoardMonitor::Kind::AjanetBoard, services));
    w->Inet1().setRequestTimeout(3000);
    w->Navigate(w->watchedUrl());
    ASSERT_TRUE(waitUntil([&] { return !w->changeKey().isEmpty(); }, 20000));
    EXPECT_EQ(w->Text5->text(), u"JA1XYZ");
    EXPECT_EQ(w->TESTH->text(), u"カキコ(&S)");

    w->Text4->setText(QString(251, u'a'));
    w->Command1->click();
    EXPECT_EQ(lastMessage(), u"文字数オーバーです");
    w->Text4->setText(QStringLiteral("本日 50% A&B=C"));
    w->Command1->click();
    EXPECT_TRUE(posts(QStringLiteral("/ajanet/board.cgi/")).isEmpty()) << "no delete key: only a reload";
    w->Text6->setText(QStringLiteral("dk"));
    QTest::qWait(100);
    w->Command1->click();
    ASSERT_TRUE(waitUntil([&] { return posts(QStringLiteral("/ajanet/board.cgi/")).size() == 1; }, 5000));
    EXPECT_EQ(decodedText(posts(QStringLiteral("/ajanet/board.cgi/")).first().body),
        u"comd=send&code=5tQm8XrZ&m_id=boardid7&m_did=dk&l_name=JA1XYZ&l_col2=0000ff&l_comt=本日 50％ "
        u"A＆B＝C");
    EXPECT_EQ(w->reloadCounter(), 1);
    EXPECT_EQ(w->Timer1()->interval(), 1000);
    // The fast reload sees the new post and ends.
    ASSERT_TRUE(
        waitUntil([&] { return w->reloadCounter() == 0 && w->Timer1()->interval() == 60000; }, 15000));
}

// A server out of reach is retried at once a few times, then the window says so and waits for its
// next tick instead of trying without end.
TEST_F(BoardWindowsTest, MonitorRetriesAnUnreachableServerABoundedNumberOfTimes)
{
    quint16 port = 0;
    {
        QTcpServer server;
        ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
        port = server.serverPort();
    }
    context->main.Board3Url = QStringLiteral("http://127.0.0.1:%1/newboard/bbs.cgi").arg(port);
    BoardMonitor *w = keep(new BoardMonitor(BoardMonitor::Kind::NewBoard, services));
    int errors = 0;
    QObject::connect(&w->browser(), &Browser::NavigateError, [&] { ++errors; });
    w->Navigate(w->watchedUrl());
    ASSERT_TRUE(waitUntil([&] { return w->statusPanel(2)->text() == BoardMonitor::NoAnswer; }, 20000));
    QTest::qWait(1000);
    EXPECT_EQ(errors, BoardMonitor::kMaxRetries + 1);
    EXPECT_EQ(w->retries(), BoardMonitor::kMaxRetries);
    EXPECT_TRUE(desktop.callsOf(QStringLiteral("MsgBox")).isEmpty());
}

TEST_F(BoardWindowsTest, ChatRoomChimesOnNewMessagesAndSignsOutWithTheFormName)
{
    context->ini.write(QStringLiteral("WWWBeep"), QStringLiteral("BCRMBeepon"), QStringLiteral("1"));
    context->ini.write(
        QStringLiteral("WAVPOS"), QStringLiteral("WAVFPOS_ksp"), QStringLiteral("/snd/chat.wav"));
    QPointer<BCRM> w = keep(new BCRM(services, sim.url(QStringLiteral("/chat2/"))));
    EXPECT_TRUE(w->soundONOFF->isChecked());
    ASSERT_TRUE(waitUntil([&] { return !w->newestBlock().isEmpty(); }, 20000));
    EXPECT_TRUE(played.isEmpty()) << "the first page only records the newest message";

    sim.addSpots(QStringLiteral("chat2"), QJsonArray { QJsonObject { { "message", "こんにちは" } } });
    w->browser().Refresh();
    ASSERT_TRUE(waitUntil([&] { return w->newestBlock().contains(u"こんにちは"); }, 10000));
    EXPECT_EQ(played, QStringList { u"/snd/chat.wav"_qs });

    // With the chime off, messages are still followed, so turning it on later does not chime.
    w->soundONOFF->trigger();
    EXPECT_EQ(context->ini.read(QStringLiteral("WWWBeep"), QStringLiteral("BCRMBeepon")), u"0");
    sim.addSpots(QStringLiteral("chat2"), 1);
    const QString before = w->newestBlock();
    w->browser().Refresh();
    ASSERT_TRUE(waitUntil([&] { return w->newestBlock() != before; }, 10000));
    EXPECT_EQ(played.size(), 1);

    w->outRoom->trigger();
    ASSERT_TRUE(waitUntil([&] { return !w; }, 10000)) << "the window goes once the sign-out is answered";
    const QList<SimRequest> bye = posts(QStringLiteral("/chat2/chat_a.cgi"));
    ASSERT_EQ(bye.size(), 1);
    EXPECT_EQ(decodedText(bye[0].body), u"&room=jx2bbb&mode=bye&name=JA1XYZ");
    EXPECT_TRUE(context->ini.readOptional(QStringLiteral("VIEWClusPOS"), QStringLiteral("BCRMPOSTop")));

    // A form without the name field signs out with an empty name; closing by the program does not
    // sign out at all.
    sim.setPage(QStringLiteral("/chat2/chat_a.cgi"), QStringLiteral("chat.log"),
        QJsonObject { { "service", "chat2" }, { "name", "" } });
    QPointer<BCRM> second = keep(new BCRM(services, sim.url(QStringLiteral("/chat2/"))));
    second->SignOut();
    ASSERT_TRUE(waitUntil([&] { return !second; }, 10000));
    EXPECT_EQ(
        decodedText(posts(QStringLiteral("/chat2/chat_a.cgi")).last().body), u"&room=jx2bbb&mode=bye&name=");
    QPointer<BCRM> third = keep(new BCRM(services, sim.url(QStringLiteral("/chat2/"))));
    third->close();
    QTest::qWait(300);
    EXPECT_EQ(posts(QStringLiteral("/chat2/chat_a.cgi")).size(), 2);
}

// A server's error page is no page: the outage and the recovery after it signal nothing, on the
// QRV board (whose error page has no newest-post id) and on a monitor alike.
TEST_F(BoardWindowsTest, AnErrorPageSignalsNeitherTheOutageNorTheRecovery)
{
    const auto outage = [&](const QString &path, const std::function<void(int)> &reloadEvery) {
        played.clear();
        reloadEvery(250); // timer-driven from the first tick on
        const auto getsAfter = [&](int n) {
            const int from = gets(path);
            return waitUntil([&] { return gets(path) >= from + n; }, 10000);
        };
        ASSERT_TRUE(getsAfter(2));
        ASSERT_TRUE(sim.setFailure(path, SiteSim::Failure::Error, 0, 503));
        ASSERT_TRUE(getsAfter(3));
        ASSERT_TRUE(sim.setFailure(path, SiteSim::Failure::None));
        ASSERT_TRUE(getsAfter(3));
        reloadEvery(60000);
        EXPECT_TRUE(played.isEmpty()) << qPrintable(played.join(u' '));
    };
    {
        SCOPED_TRACE("QRV board");
        OnajimiURL *w = keep(new OnajimiURL(services));
        w->Inet1().setRequestTimeout(3000);
        w->Navigate(context->main.BoardUrl);
        ASSERT_TRUE(waitUntil([&] { return !w->board().newestPostId().isEmpty(); }, 20000));
        const QString newest = w->board().newestPostId();
        outage(QStringLiteral("/qrvboard/board.cgi"), [w](int ms) { w->setReloadInterval(ms); });
        EXPECT_EQ(w->board().newestPostId(), newest);
        // A post after the recovery still sounds.
        sim.addSpots(QStringLiteral("qrvboard"), 1);
        w->setReloadInterval(250);
        EXPECT_TRUE(waitUntil([&] { return played.size() == 1; }, 10000));
        w->setReloadInterval(60000);
    }
    {
        SCOPED_TRACE("NEW board monitor");
        BoardMonitor *w = keep(new BoardMonitor(BoardMonitor::Kind::NewBoard, services));
        w->Inet1().setRequestTimeout(3000);
        w->Navigate(w->watchedUrl());
        ASSERT_TRUE(waitUntil([&] { return !w->changeKey().isEmpty(); }, 20000));
        const QString key = w->changeKey();
        outage(QStringLiteral("/newboard/bbs.cgi"), [w](int ms) { w->setReloadInterval(ms); });
        EXPECT_EQ(w->changeKey(), key);
    }
}

// The chat room opened again while it is signing out is a new window: the one signing out still
// goes once its sign-out is answered, and the new one stays.
TEST_F(BoardWindowsTest, ChatRoomOpenedAgainDuringItsSignOutIsANewWindow)
{
    context->sites = OutsideServices(sim.baseUrl());
    context->ini.write(QStringLiteral("tgURL"), QStringLiteral("JX2BBBsChat"), QStringLiteral("ON"));
    OnajimiURL *board = keep(new OnajimiURL(services));
    board->bcrmv->trigger();
    QPointer<BCRM> first = keep(board->chatRoom());
    ASSERT_TRUE(first);
    ASSERT_TRUE(waitUntil([&] { return !first->newestBlock().isEmpty(); }, 20000));

    // The service takes its time to answer the sign-out.
    ASSERT_TRUE(sim.setFailure(QStringLiteral("/chat2/chat_a.cgi"), SiteSim::Failure::Slow, 2));
    first->outRoom->trigger();
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->signingOut());
    EXPECT_FALSE(first->isVisible());
    ASSERT_TRUE(sim.setFailure(QStringLiteral("/chat2/chat_a.cgi"), SiteSim::Failure::None));

    board->bcrmv->trigger();
    QPointer<BCRM> second = keep(board->chatRoom());
    ASSERT_TRUE(second);
    EXPECT_NE(second.data(), first.data());
    EXPECT_TRUE(second->isVisible());
    ASSERT_TRUE(waitUntil([&] { return !first; }, 10000)) << "the window signing out goes";
    ASSERT_TRUE(second);
    EXPECT_EQ(board->chatRoom(), second.data());
    EXPECT_TRUE(second->isVisible());
    EXPECT_EQ(posts(QStringLiteral("/chat2/chat_a.cgi")).size(), 1);
}
