// The QRV board window opened from the real main window's board menu, against the board of the site
// simulator: new posts reach the grid, the wait list and the alert log; the send panel posts and
// deletes as the board reads it, and the window reloads fast until the result shows.
#include "E2eHome.h"
#include "PeerProcess.h"
#include "app/Program.h"

#include "../posting/FormFields.h"

#include "alerting/sound/SoundPlayer.h"
#include "model/AppContext.h"
#include "platform/browser/Browser.h"
#include "platform/text/Cp932.h"
#include "platform/transfer/Transfer.h"
#include "tests/support/ScriptedDesktop.h"
#include "tools/sitesim/SiteSim.h"
#include "windows/boards/OnajimiURL.h"
#include "windows/boards/QrvSendPanel.h"
#include "windows/main/frmBrowser.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace qolt;
using namespace qolt::test;

namespace {

const QString kBoardPath = QStringLiteral("/qrvboard/board.cgi");

class BoardRoadTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(sim.isRunning());
        ASSERT_TRUE(home.isValid());
        home.setIni(QStringLiteral("tgURL"), QStringLiteral("JX2BBBs"), sim.url(kBoardPath));
        home.setIni(QStringLiteral("LastURL"), QStringLiteral("LastURL"), QStringLiteral("3"));
        home.setIni(QStringLiteral("WWWBeep"), QStringLiteral("WWWBeepon"), QStringLiteral("0"));
        home.setIni(QStringLiteral("MyCall"), QStringLiteral("MyCall"), QStringLiteral("JA1XYZ"));
    }

    // The main window, then the board window from its menu, with the board's first page parsed.
    OnajimiURL &open(const QStringList &commandLine = {})
    {
        window.reset(); // the old window and its services go before their context
        program.reset();
        context = std::make_unique<AppContext>(home.path());
        context->sites = OutsideServices(sim.baseUrl());
        window.reset();
        program = std::make_unique<Program>(*context, desktop);
        window = std::make_unique<frmBrowser>(program->services(), commandLine);
        window->Form_Load();
        return openBoard();
    }
    OnajimiURL &openBoard()
    {
        QAction *item = window->findChild<QAction *>(QStringLiteral("jx2bbb"));
        EXPECT_TRUE(item && item->isVisible() && item->isEnabled());
        item->trigger();
        OnajimiURL *board = window->boards().onajimiURL();
        EXPECT_TRUE(board);
        board->Inet1().setRequestTimeout(3000);
        EXPECT_TRUE(waitUntil([&] { return !board->grid().TextMatrix(1, 4).isEmpty(); }, 20000))
            << "the browser's first page fetches the board";
        return *board;
    }
    QList<SimRequest> boardRequests(const QString &method) const
    {
        QList<SimRequest> out;
        for (const SimRequest &r : sim.requests())
            if (r.method == method && r.path == kBoardPath)
                out << r;
        return out;
    }

    SiteSim sim;
    E2eHome home;
    ScriptedDesktop desktop;
    std::unique_ptr<AppContext> context;
    std::unique_ptr<Program> program;
    std::unique_ptr<frmBrowser> window;
};

} // namespace

// A post added on the board shows on the next reload painted new, goes through the wait list into
// the alert log, and the board's sound plays once.
TEST_F(BoardRoadTest, NewPostIsPaintedScannedAndSoundedOnce)
{
    const QString wav = home.writeWav(QStringLiteral("board.wav"));
    home.setIni(QStringLiteral("WAVPOS"), QStringLiteral("WAVFPOS_sp"), wav);
    home.setIni(QStringLiteral("WWWBeep"), QStringLiteral("WWWBeepon"), QStringLiteral("2"));
    home.setIni(QStringLiteral("MailConfig"), QStringLiteral("KQ"), QStringLiteral("1"));
    home.setIni(QStringLiteral("MailConfig"), QStringLiteral("ListChk"), QStringLiteral("1"));
    home.setIni(QStringLiteral("MailConfig"), QStringLiteral("Chkout"), QStringLiteral("Off"));
    home.setIni(QStringLiteral("HLwindow"), QStringLiteral("HLwindowonk"), QStringLiteral("1"));
    ASSERT_TRUE(home.writeWaitList({ QStringLiteral(",JA1QRV,,") }));

    OnajimiURL &board = open({ QStringLiteral("-LL") });
    EXPECT_TRUE(board.Frame2()->isVisible());
    EXPECT_EQ(board.windowTitle(), QStringLiteral("JX2BBB's QRV情報掲示板(国内用）"));
    EXPECT_TRUE(board.statusPanel(4)->isVisibleTo(&board)) << "the wait list watches this board";
    EXPECT_EQ(board.statusPanel(1)->text(), QStringLiteral("リロードタイマ稼働中"));
    EXPECT_TRUE(board.grid().TextMatrix(1, 0).contains(u'/'));
    SoundPlayer &player = window->soundPlayer();
    EXPECT_TRUE(player.SoundDevice().isEmpty()) << "the first page plays nothing";

    board.setReloadInterval(800);
    ASSERT_TRUE(waitUntil([&] { return boardRequests(QStringLiteral("GET")).size() >= 3; }, 10000));
    ASSERT_GT(sim.addSpots(QStringLiteral("qrvboard"),
                  QJsonArray { QJsonObject { { "name", "JH4ABC" }, { "freq", "7012" }, { "call", "JA1QRV/1" },
                      { "code", "JCC#1001" }, { "remarks", "CQ" } } }),
        0);
    ASSERT_TRUE(waitUntil([&] { return board.grid().TextMatrix(1, 2) == u"JA1QRV/1"; }, 10000));
    EXPECT_EQ(board.grid().rowTexts(1).mid(1, 4),
        QStringList({ u"7.012"_qs, u"JA1QRV/1"_qs, u"JCC#1001"_qs, board.board().newestPostId() }));
    EXPECT_EQ(board.grid().CellBackColor(1, 0), 0xC0FFFFu);
    EXPECT_EQ(board.grid().CellBackColor(2, 0), 0xFFFFFFu);
    EXPECT_TRUE(home.alertLog().contains(QStringLiteral("JA1QRV/1"))) << qPrintable(home.alertLog());

    EXPECT_EQ(player.SoundDevice(), wav);
    ASSERT_TRUE(waitUntil([&] { return player.SoundStatus(wav) == u"STOPPED"; }, 5000));
    // Later reloads of the unchanged board play nothing more.
    const int fetched = int(boardRequests(QStringLiteral("GET")).size());
    ASSERT_TRUE(waitUntil([&] { return boardRequests(QStringLiteral("GET")).size() >= fetched + 3; }, 10000));
    EXPECT_EQ(player.SoundStatus(wav), u"STOPPED");
    EXPECT_EQ(home.alertLog().count(QStringLiteral("JA1QRV/1")), 1);

    // For a look at the window: QOLT_SCREENSHOT_DIR=DIR keeps a picture of it with its send panel.
    if (const QString dir = qEnvironmentVariable("QOLT_SCREENSHOT_DIR"); !dir.isEmpty()) {
        board.TESTH->trigger();
        QTest::qWait(1500);
        board.grab().save(dir + QStringLiteral("/OnajimiURL.png"));
    }
}

// A post typed in the send panel reaches the board with the body the board reads, in CP932; the
// window fetches every second until the post shows, then at the chosen interval again. The delete
// key typed is stored, comes back in a new window, and deletes the post.
TEST_F(BoardRoadTest, PostAndDeleteFromTheSendPanel)
{
    OnajimiURL &board = open();
    QrvSendPanel *panel = board.Frame1();
    board.TESTH->trigger();
    ASSERT_TRUE(panel->isVisible());
    board.SendCLR[2]->trigger();
    EXPECT_EQ(home.ini(QStringLiteral("VIEWClusPOS"), QStringLiteral("SendCLR")), u"2");
    EXPECT_EQ(panel->Text5->text(), u"JA1XYZ");
    panel->Text1->setText(QStringLiteral("7012"));
    panel->Text2->setText(QStringLiteral("JA1ABC/1"));
    panel->Text3->setText(QStringLiteral("1001"));
    panel->Text4->setText(QStringLiteral("移動中 A&B=50%"));
    panel->Text6->setFocus();
    panel->Text6->setText(QStringLiteral("se cret"));
    panel->Text4->setFocus();
    QCoreApplication::processEvents();
    EXPECT_EQ(home.ini(QStringLiteral("WAVPOS"), QStringLiteral("WAVLOOPang")), u"se cretQOLT");

    // Fetching is the reload timer's once it has ticked.
    board.setReloadInterval(300);
    ASSERT_TRUE(waitUntil([&] { return boardRequests(QStringLiteral("GET")).size() >= 3; }, 5000));
    board.setReloadInterval(60000);
    sim.clearRequests();
    QElapsedTimer clock;
    clock.start();
    panel->Command1->click();
    EXPECT_EQ(board.Timer1()->interval(), 1000);
    EXPECT_EQ(board.fastReloadCounter(), 1);
    ASSERT_TRUE(waitUntil([&] { return !boardRequests(QStringLiteral("POST")).isEmpty(); }, 5000));
    const QByteArray expected = toCp932(QStringLiteral(
        "comd=send&code=Qb7x2K9m&m_id=boardid8&m_did=08&l_pnum=1&l_name=JA1XYZ&l_mail=\"&l_comt="
        "7012 JA1ABC/1 JCC#1001 移動中 A＆B＝50％&l_col2=0000ff&l_delkey=se cret"));
    EXPECT_EQ(QByteArray::fromPercentEncoding(boardRequests(QStringLiteral("POST")).first().body), expected);
    EXPECT_EQ(formKeys(boardRequests(QStringLiteral("POST")).first().body).size(), 10)
        << "no value adds a key";

    ASSERT_TRUE(waitUntil([&] { return board.grid().TextMatrix(1, 2) == u"JA1ABC/1"; }, 5000));
    // Fast reloading ends on the new newest post: the chosen interval applies again.
    ASSERT_TRUE(waitUntil([&] { return board.Timer1()->interval() == 60000; }, 8000));
    EXPECT_LT(clock.elapsed(), 6000);
    EXPECT_EQ(board.fastReloadCounter(), 0);
    EXPECT_GE(boardRequests(QStringLiteral("GET")).size(), 2) << "one fetch a second meanwhile";
    EXPECT_EQ(panel->Text1->text(), u"7012") << "kept until the CW board has it too";
    const QString posted = board.grid().TextMatrix(1, 4);

    // A new window: the stored key comes back with SendInfo, and deletes the post.
    board.close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    OnajimiURL &again = openBoard();
    again.TESTH->trigger();
    EXPECT_EQ(again.Frame1()->Text6->text(), u"se cret");
    desktop.inputAnswers.enqueue(QStringLiteral("12a"));
    again.Frame1()->Command3->click();
    EXPECT_EQ(desktop.callsOf(QStringLiteral("MsgBox")).last().text, QStringLiteral("記事番号が不正です"));
    desktop.inputAnswers.enqueue(posted);
    again.Frame1()->Command3->click();
    EXPECT_EQ(again.Timer1()->interval(), 1500);
    ASSERT_TRUE(waitUntil([&] { return again.grid().TextMatrix(1, 4) != posted; }, 8000));
    EXPECT_NE(again.grid().TextMatrix(1, 2), u"JA1ABC/1");
}
