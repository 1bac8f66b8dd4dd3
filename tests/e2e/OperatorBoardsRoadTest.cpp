// The SSB board window, the board monitors and the chat room opened from the real main window's
// menus against the site simulator: a new SSB board post goes through the wait list into the alert
// log once, each monitor shows its page, and the chat room opens from the board window.
#include "E2eHome.h"
#include "PeerProcess.h"
#include "app/Program.h"

#include "alerting/sound/SoundPlayer.h"
#include "model/AppContext.h"
#include "platform/transfer/Transfer.h"
#include "tests/support/ScriptedDesktop.h"
#include "tools/sitesim/SiteSim.h"
#include "windows/boards/BCRM.h"
#include "windows/boards/BoardMonitor.h"
#include "windows/boards/OnajimiURL.h"
#include "windows/boards/QrvSendPanel.h"
#include "windows/main/frmBrowser.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QTest>

using namespace qolt;
using namespace qolt::test;

namespace {

// Drives the real main window in-process against the site simulator. SetUp writes the folder's
// settings, and open() builds context, Program and frmBrowser from them, so any setIni must come
// before open().
class OperatorBoardsRoadTest : public ::testing::Test
{
protected:
    // Every board address under tgURL points at a simulator path. The chat entry is switched on
    // and VIEWClusPOS/ch is set to 1, which the chat-room step relies on.
    void SetUp() override
    {
        ASSERT_TRUE(sim.isRunning());
        ASSERT_TRUE(home.isValid());
        const auto tg = [&](const char *key, const char *path) {
            home.setIni(QStringLiteral("tgURL"), QLatin1String(key), sim.url(QLatin1String(path)));
        };
        tg("JX2BBBs", "/qrvboard/board.cgi");
        tg("JX2BBBsSSB", "/ssbboard/?ssb");
        tg("JX2BBBs2", "/rtbbs/bbs.cgi");
        tg("JX2BBBs3", "/newboard/bbs.cgi");
        tg("JX2BBBsAJAnet", "/ajanet/board.cgi");
        home.setIni(QStringLiteral("tgURL"), QStringLiteral("JX2BBBsChat"), QStringLiteral("on"));
        home.setIni(QStringLiteral("VIEWClusPOS"), QStringLiteral("ch"), QStringLiteral("1"));
        home.setIni(QStringLiteral("LastURL"), QStringLiteral("LastURL"), QStringLiteral("3"));
        home.setIni(QStringLiteral("MyCall"), QStringLiteral("MyCall"), QStringLiteral("JA1XYZ"));
    }
    void open(const QStringList &commandLine = {})
    {
        // The window uses the program's services and the program uses the context, so they are
        // dropped in that order before the context is replaced. Otherwise the old window would
        // outlive what it refers to.
        window.reset(); // the old window and its services go before their context
        program.reset();
        context = std::make_unique<AppContext>(home.path());
        context->sites = OutsideServices(sim.baseUrl());
        window.reset();
        program = std::make_unique<Program>(*context, desktop);
        window = std::make_unique<frmBrowser>(program->services(), commandLine);
        window->Form_Load();
    }
    // The 1.5 s wait lets the page render before the grab. Without the variable, nothing is waited
    // for or saved.
    void screenshot(QWidget &w, const QString &name)
    {
        // For a look at the windows: QOLT_SCREENSHOT_DIR=DIR keeps a picture of each.
        if (const QString dir = qEnvironmentVariable("QOLT_SCREENSHOT_DIR"); !dir.isEmpty()) {
            QTest::qWait(1500);
            w.grab().save(dir + u'/' + name + QStringLiteral(".png"));
        }
    }
    // Counts the board's page loads; the reload tests wait on this number instead of on time.
    int ssbGets() const
    {
        int n = 0;
        for (const SimRequest &r : sim.requests())
            n += r.method == u"GET" && r.path == u"/ssbboard/" ? 1 : 0;
        return n;
    }

    // Members are destroyed in reverse order, so window, program and context go before home. That
    // means the tool copies are ended and the folder removed only after the program is gone, and
    // the simulator stops last.
    SiteSim sim;
    E2eHome home;
    ScriptedDesktop desktop;
    std::unique_ptr<AppContext> context;
    std::unique_ptr<Program> program;
    std::unique_ptr<frmBrowser> window;
};

} // namespace

TEST_F(OperatorBoardsRoadTest, SsbBoardPostReachesTheAlertLogOnceAndOpensTheChatRoom)
{
    const QString wav = home.writeWav(QStringLiteral("ssb.wav"));
    home.setIni(QStringLiteral("WAVPOS"), QStringLiteral("WAVFPOS_sps"), wav);
    home.setIni(QStringLiteral("WWWBeep"), QStringLiteral("WWWBeepon"), QStringLiteral("2"));
    home.setIni(QStringLiteral("MailConfig"), QStringLiteral("KS"), QStringLiteral("1"));
    home.setIni(QStringLiteral("MailConfig"), QStringLiteral("ListChk"), QStringLiteral("1"));
    home.setIni(QStringLiteral("MailConfig"), QStringLiteral("Chkout"), QStringLiteral("Off"));
    home.setIni(QStringLiteral("HLwindow"), QStringLiteral("HLwindowonk"), QStringLiteral("1"));
    // The list line leaves the first field empty. The spot added later, JA1QRV/1, is expected to
    // match it.
    ASSERT_TRUE(home.writeWaitList({ QStringLiteral(",JA1QRV,,") }));
    open({ QStringLiteral("-LL") });

    QAction *item = window->menu(MenuItem::jx2bbbSSB);
    ASSERT_TRUE(item->isVisible() && item->isEnabled());
    item->trigger();
    OnajimiURLSSB *board = window->boards().onajimiURLSSB();
    ASSERT_TRUE(board);
    // A 3000 ms request timeout keeps a stalled fetch from using up the 20 s wait below.
    board->Inet1().setRequestTimeout(3000);
    // Text in row 1, column 4 means the first page has been parsed into the grid.
    ASSERT_TRUE(waitUntil([&] { return !board->grid().TextMatrix(1, 4).isEmpty(); }, 20000));
    EXPECT_EQ(board->windowTitle(), u"JX2BBB's SSB-QRV情報掲示板");
    EXPECT_EQ(context->main.SsbBoardId, u"ssb");
    SoundPlayer &player = window->soundPlayer();
    EXPECT_TRUE(player.SoundDevice().isEmpty()) << "the first page plays nothing";

    board->setReloadInterval(600);
    // Waiting for three fetches ensures the first page has been taken in as already seen, so only
    // the spot added next counts as new.
    ASSERT_TRUE(waitUntil([&] { return ssbGets() >= 3; }, 10000));
    ASSERT_GT(sim.addSpots(QStringLiteral("ssbboard"),
                  QJsonArray { QJsonObject { { "name", "JH4ABC" }, { "freq", "7065" }, { "call", "JA1QRV/1" },
                      { "code", "JCC#1001" }, { "remarks", "CQ" } } }),
        0);
    ASSERT_TRUE(waitUntil([&] { return board->grid().TextMatrix(1, 2) == u"JA1QRV/1"; }, 10000));
    EXPECT_EQ(board->grid().CellBackColor(1, 0), 0xC0FFFFu);
    EXPECT_TRUE(home.alertLog().contains(QStringLiteral("JA1QRV/1"))) << qPrintable(home.alertLog());
    EXPECT_EQ(player.SoundDevice(), wav);
    // After three more fetches of the unchanged page, the call must still appear exactly once, so
    // a reload does not signal the same post again.
    const int fetched = ssbGets();
    ASSERT_TRUE(waitUntil([&] { return ssbGets() >= fetched + 3; }, 10000));
    EXPECT_EQ(home.alertLog().count(QStringLiteral("JA1QRV/1")), 1) << "signalled once";
    // The long interval stops further reloads during the rest of the test.
    board->setReloadInterval(60000);
    board->TESTH->trigger();
    screenshot(*board, QStringLiteral("OnajimiURLSSB"));

    // The chat room on chat service 1 ("ch" is "1").
    ASSERT_TRUE(board->bcrmv->isVisible());
    board->bcrmv->trigger();
    BCRM *chat = board->chatRoom();
    ASSERT_TRUE(chat);
    ASSERT_TRUE(waitUntil([&] { return !chat->newestBlock().isEmpty(); }, 20000));
    bool roomFetched = false;
    // The chat room counts as opened from the board only if service 1's chat page was actually
    // requested.
    for (const SimRequest &r : sim.requests())
        roomFetched = roomFetched || r.path == u"/chat1/chat_a.cgi";
    EXPECT_TRUE(roomFetched);
    screenshot(*chat, QStringLiteral("BCRM"));
}

TEST_F(OperatorBoardsRoadTest, EachMonitorOpensFromItsMenuAndShowsItsPage)
{
    open();
    // Each row pairs a menu item with the monitor kind it opens, the expected caption, and the
    // expected objectName.
    const struct {
        MenuItem item;
        BoardMonitor::Kind kind;
        const char16_t *caption;
        const char *form;
    } cases[] = {
        { MenuItem::jx2bbbNK, BoardMonitor::Kind::NewBoard, u"JX2BBBs New掲示板", "OnajimiURLBBB2" },
        { MenuItem::jx2bbbSSB2, BoardMonitor::Kind::RealtimeBoard, u"JX3CCC リアルタイムＢＢＳ",
            "OnajimiURLSSB2" },
        { MenuItem::jx2bbbAJAnet, BoardMonitor::Kind::AjanetBoard, u"JX2BBBs AJAnet伝言板",
            "OnajimiURLBBB3" },
    };
    for (const auto &c : cases) {
        // Labels any failure inside the loop with the form name of the case being checked.
        SCOPED_TRACE(c.form);
        QAction *item = window->menu(c.item);
        ASSERT_TRUE(item->isVisible() && item->isEnabled());
        item->trigger();
        BoardMonitor *monitor = window->boards().boardMonitor(c.kind);
        ASSERT_TRUE(monitor);
        EXPECT_EQ(monitor->objectName(), QLatin1String(c.form));
        EXPECT_EQ(monitor->windowTitle(), QString::fromUtf16(c.caption));
        // A non-empty changeKey shows the monitor has fetched and read its page.
        ASSERT_TRUE(waitUntil([&] { return !monitor->changeKey().isEmpty(); }, 20000));
        screenshot(*monitor, QLatin1String(c.form));
    }
    // Closing the main window closes them.
    QPointer<BoardMonitor> monitor = window->boards().boardMonitor(BoardMonitor::Kind::NewBoard);
    window->close();
    EXPECT_TRUE(!monitor || !monitor->isVisible());
}
