// The QRV board window on its own, against the simulator's board: what it reads at load, its
// timers and status bar, the send panel's refusals, keys and typing rules, the CW board post, the
// close after a server that does not answer, and the operator's log marks on its grid.
#include "PeerProcess.h"

#include "../../posting/FormFields.h"

#include "awards/AwardLogSettings.h"
#include "model/AppContext.h"
#include "parsers/AlertHandoff.h"
#include "platform/browser/Browser.h"
#include "platform/transfer/Transfer.h"
#include "tests/support/ScriptedDesktop.h"
#include "tools/sitesim/SiteSim.h"
#include "windows/boards/OnajimiURL.h"
#include "windows/boards/QrvSendPanel.h"
#include "windows/main/SpotGridModel.h"
#include "windows/main/SpotGridView.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QFile>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace qolt;
using namespace qolt::test;

namespace {

class NoScan : public AlertHandoff
{
public:
    void arrivalSound(const QString &) override { }
    void scanNewRows(const QString &, int) override { }
};

class OnajimiURLTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(sim.isRunning());
        context = std::make_unique<AppContext>(dir.path());
        context->main.BoardUrl = sim.url(QStringLiteral("/qrvboard/board.cgi"));
        context->main.CwBoardUrl = sim.url(QStringLiteral("/cwboard/cwido.cgi"));
        context->ini.write(QStringLiteral("MyCall"), QStringLiteral("MyCall"), QStringLiteral("JA1XYZ"));
    }
    OnajimiURL &open(bool loadBoard = true)
    {
        BoardWindowServices services;
        services.context = context.get();
        services.desktop = &desktop;
        services.alerts = &alerts;
        services.playSound = [this](const QString &path) { played << path; };
        window = new OnajimiURL(services);
        window->Inet1().setRequestTimeout(3000);
        if (loadBoard) {
            window->Navigate(context->main.BoardUrl);
            EXPECT_TRUE(waitUntil([&] { return !window->grid().TextMatrix(1, 4).isEmpty(); }, 20000));
        }
        return *window;
    }
    void TearDown() override { delete window; }
    int boardPosts() const
    {
        int n = 0;
        for (const SimRequest &r : sim.requests())
            n += r.method == u"POST" && r.path == u"/qrvboard/board.cgi" ? 1 : 0;
        return n;
    }
    QString lastMessage() const
    {
        const auto calls = desktop.callsOf(QStringLiteral("MsgBox"));
        return calls.isEmpty() ? QString() : calls.last().text;
    }

    QTemporaryDir dir;
    SiteSim sim;
    ScriptedDesktop desktop;
    NoScan alerts;
    QStringList played;
    std::unique_ptr<AppContext> context;
    QPointer<OnajimiURL> window;
};

} // namespace

TEST_F(OnajimiURLTest, LoadReadsItsSettingsWithTheirDefaults)
{
    {
        OnajimiURL &w = open(false);
        // Never placed: at the screen's corner, as no other window is open.
        EXPECT_EQ(w.pos(), QGuiApplication::primaryScreen()->availableGeometry().topLeft());
        EXPECT_EQ(w.size(), QSize(749, 478)); // 11235 x 7170 twips
        EXPECT_EQ(w.Frame1()->topTwips(), 2595); // 2600 twips, to the pixel
        EXPECT_FALSE(w.Frame1()->isVisible());
        EXPECT_FALSE(w.Frame2()->isVisibleTo(&w));
        EXPECT_TRUE(w.s60->isChecked());
        EXPECT_EQ(w.Timer1()->interval(), 60000);
        EXPECT_EQ(w.statusPanel(1)->text(), u"リロードタイマ稼働中");
        EXPECT_EQ(w.statusPanel(2)->text(), u"60");
        EXPECT_EQ(w.statusPanel(3)->text(), u"上書き");
        EXPECT_TRUE(w.SendCLR[0]->isChecked());
        EXPECT_FALSE(w.bcrmv->isVisible());
        EXPECT_EQ(w.Frame1()->Text5->text(), u"JA1XYZ");
        EXPECT_TRUE(context->main.QrvBoardOpen);
        w.move(30, 45);
        w.close();
        EXPECT_FALSE(context->main.QrvBoardOpen);
        EXPECT_EQ(context->ini.read(QStringLiteral("VIEWClusPOS"), QStringLiteral("OKEIJIPOSTop")), u"675");
        delete window;
    }
    IniStore &ini = context->ini;
    ini.write(QStringLiteral("VIEWClusPOS"), QStringLiteral("OKEIJIPOSTop"), QStringLiteral("-50"));
    ini.write(QStringLiteral("VIEWClusPOS"), QStringLiteral("SendCLR"), QStringLiteral("3"));
    ini.write(QStringLiteral("tgURL"), QStringLiteral("JX2BBBsChat"), QStringLiteral("on"));
    ini.write(QStringLiteral("HLwindow"), QStringLiteral("HLwindowonk"), QStringLiteral("1"));
    context->bridge.toAwardTable = true;
    OnajimiURL &w = open(false);
    EXPECT_EQ(w.y(), 1); // a top outside the screen becomes 10 twips
    EXPECT_TRUE(w.SendCLR[3]->isChecked());
    EXPECT_TRUE(w.bcrmv->isVisible());
    EXPECT_TRUE(w.bcrmv->isEnabled());
    EXPECT_TRUE(w.Frame2()->isVisibleTo(&w));
    EXPECT_EQ(w.Frame2()->title(), u"移動情報 Last 10 for AJAPA(ALT+MH で 開/閉 できます)");
    EXPECT_FALSE(w.Frame1()->Command4->isEnabled());
    w.SetTransferTarget(false);
    EXPECT_TRUE(w.Frame1()->Command4->isEnabled());
    EXPECT_EQ(w.toHL->text(), u"to HAMLOG(&H)");
}

TEST_F(OnajimiURLTest, StatusPanelStopsAndRestartsAndIntervalsRestartTheCountdown)
{
    OnajimiURL &w = open(false);
    w.s30->trigger();
    EXPECT_EQ(w.Timer1()->interval(), 30000);
    EXPECT_TRUE(w.s30->isChecked());
    EXPECT_FALSE(w.s60->isChecked());
    EXPECT_EQ(w.countdown(), 30);

    QTest::mouseClick(w.statusPanel(1), Qt::LeftButton);
    EXPECT_FALSE(w.Timer1()->isActive());
    EXPECT_FALSE(w.Timer2()->isActive());
    EXPECT_EQ(w.statusPanel(1)->text(), u"リロードタイマ停止中");
    EXPECT_TRUE(w.statusPanel(2)->text().isEmpty());
    QTest::mouseClick(w.statusPanel(1), Qt::LeftButton);
    EXPECT_TRUE(w.Timer1()->isActive());
    EXPECT_EQ(w.Timer1()->interval(), 30000);
    EXPECT_EQ(w.countdown(), 30);
    EXPECT_EQ(w.statusPanel(1)->text(), u"リロードタイマ稼働中");
}

TEST_F(OnajimiURLTest, SendPanelPostsToBothBoardsAndRefusesOrOnlyReloads)
{
    OnajimiURL &w = open();
    QrvSendPanel *p = w.Frame1();
    w.TESTH->trigger();
    p->Text6->setText(QStringLiteral("key"));
    const auto lastPost = [&](const QString &path) {
        const QList<SimRequest> all = sim.requests();
        for (qsizetype i = all.size() - 1; i >= 0; --i)
            if (all[i].method == u"POST" && all[i].path == path)
                return all[i].body;
        return QByteArray();
    };

    // The CW board: 201 characters are refused; a post goes there with n and m, and the fields
    // stay until the QRV board has the announcement too.
    p->Text4->setText(QString(201, u'B'));
    p->Command5->click();
    EXPECT_EQ(lastMessage(), u"文字数オーバーです （Max200文字）");
    p->Text1->setText(QStringLiteral("7,012"));
    p->Text2->setText(QStringLiteral("JA1ABC/1"));
    p->Text3->setText(QStringLiteral("100101"));
    p->Text4->setText(QStringLiteral("CQ 50%"));
    p->Command5->click();
    ASSERT_TRUE(waitUntil([&] { return !lastPost(QStringLiteral("/cwboard/cwido.cgi")).isEmpty(); }, 5000));
    EXPECT_EQ(decodedText(lastPost(QStringLiteral("/cwboard/cwido.cgi"))),
        u"n=JA1XYZ&m=7012 JA1ABC/1 AJA#100101 CQ 50%");
    EXPECT_EQ(p->Text1->text(), u"7,012");

    // "7,012 JA1ABC/1 AJA#100101 " and 475 characters of remarks are refused before anything is
    // sent; one character less goes out, and the fields clear as both boards have it.
    p->Text4->setText(QString(475, u'A'));
    p->Command1->click();
    EXPECT_EQ(lastMessage(), u"文字数オーバーです");
    EXPECT_EQ(w.Timer1()->interval(), 60000);
    EXPECT_EQ(boardPosts(), 0);
    p->Text4->setText(QString(474, u'A'));
    p->Command1->click();
    ASSERT_TRUE(waitUntil([&] { return boardPosts() == 1; }, 5000));
    EXPECT_EQ(
        formField(lastPost(QStringLiteral("/qrvboard/board.cgi")), QStringLiteral("l_comt")).size(), 500);
    EXPECT_TRUE(p->Text1->text().isEmpty());
    ASSERT_TRUE(waitUntil([&] { return !w.Inet1().StillExecuting(); }, 5000));
    // The board's answer is told in the status bar.
    EXPECT_TRUE(
        waitUntil([&] { return w.statusBar()->currentMessage() == QStringLiteral("送信しました"); }, 5000));

    // No delete key: the button only reloads and fetches a second later.
    p->Text6->clear();
    p->Text4->setText(QStringLiteral("CQ"));
    p->Command1->click();
    EXPECT_EQ(w.Timer1()->interval(), 1000);
    EXPECT_EQ(boardPosts(), 1);

    // Delete: without the window's delete key the user is told; with it, an empty answer to the
    // prompt does nothing.
    p->Command3->click();
    EXPECT_EQ(lastMessage(), u"削除ｷｰがありません");
    p->Text6->setText(QStringLiteral("key"));
    p->Text4->clear();
    p->Command1->click(); // takes the key, only reloads
    desktop.inputAnswers.enqueue(QString());
    p->Command3->click();
    EXPECT_EQ(desktop.callsOf(QStringLiteral("InputBox")).size(), 1);
    EXPECT_EQ(boardPosts(), 1);
}

TEST_F(OnajimiURLTest, KeysAndTypingRules)
{
    OnajimiURL &w = open(false);
    w.show();
    QrvSendPanel *p = w.Frame1();
    w.TESTH->trigger();
    ASSERT_TRUE(p->isVisible());

    QTest::keyClick(&w, Qt::Key_F1);
    QTest::keyClicks(p->Text1, QStringLiteral("7a.0,12"));
    EXPECT_EQ(p->Text1->text(), u"7.012");
    QTest::keyClick(p->Text1, Qt::Key_Return);
    QTest::keyClicks(p->Text2, QStringLiteral("ja1abc/1-"));
    EXPECT_EQ(p->Text2->text(), u"JA1ABC/1");
    // Typing overwrites the character after the caret.
    p->Text2->setCursorPosition(0);
    QTest::keyClicks(p->Text2, QStringLiteral("jh"));
    EXPECT_EQ(p->Text2->text(), u"JH1ABC/1");

    // Remarks: overwrite mode steps back with Backspace; Insert switches to inserting.
    p->Text4->setText(QStringLiteral("ABC"));
    p->Text4->setCursorPosition(1);
    QTest::keyClick(p->Text4, Qt::Key_Backspace);
    EXPECT_EQ(p->Text4->text(), u"ABC");
    QTest::keyClicks(p->Text4, QStringLiteral("X"));
    EXPECT_EQ(p->Text4->text(), u"XBC");
    QTest::keyClick(p->Text4, Qt::Key_Insert);
    EXPECT_EQ(w.statusPanel(3)->text(), u"挿入");
    QTest::keyClicks(p->Text4, QStringLiteral("Y"));
    EXPECT_EQ(p->Text4->text(), u"XYBC");

    QTest::keyClick(p->Text4, Qt::Key_C, Qt::AltModifier);
    EXPECT_TRUE(p->Text1->text().isEmpty());
    context->alert.ScanBusy = 1;
    QTest::keyClick(p->Text4, Qt::Key_Escape);
    EXPECT_FALSE(p->isVisible());
    EXPECT_EQ(context->alert.ScanBusy, 0);
}

// A board that cannot be reached closes the window with its three-line message.
TEST_F(OnajimiURLTest, ServerNotReachedClosesTheWindow)
{
    OnajimiURL &w = open(false);
    w.show();
    // A port nobody listens on (any longer).
    quint16 port = 0;
    {
        QTcpServer server;
        ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
        port = server.serverPort();
    }
    w.Navigate(QStringLiteral("http://127.0.0.1:%1/board.cgi").arg(port));
    ASSERT_TRUE(waitUntil([&] { return !window || !window->isVisible(); }, 20000));
    EXPECT_EQ(lastMessage(),
        QStringLiteral("サーバからの応答がありません\r\n因ってこのフォームを閉じます\r\n暫くしてから再トライ"
                       "してみてください"));
}

// Only a server that cannot be reached closes the window: a plain timeout of one that was reached
// (-7) and other errors leave it open without a word.
TEST_F(OnajimiURLTest, APlainTimeoutKeepsTheWindow)
{
    OnajimiURL &w = open(false);
    w.show();
    for (int code : { -7, -3, -324 }) {
        emit w.browser().NavigateError(context->main.BoardUrl, code);
        QCoreApplication::processEvents();
        ASSERT_TRUE(window && window->isVisible()) << code;
    }
    EXPECT_TRUE(desktop.callsOf(QStringLiteral("MsgBox")).isEmpty());
    emit w.browser().NavigateError(context->main.BoardUrl, -105); // the name was not resolved
    ASSERT_TRUE(waitUntil([&] { return !window || !window->isVisible(); }, 5000));
    EXPECT_EQ(desktop.callsOf(QStringLiteral("MsgBox")).size(), 1);
}

// The board's CODE cells carry the operator's log marks as the main grid's do.
TEST_F(OnajimiURLTest, CodeCellsCarryTheOperatorsLogMarks)
{
    const QString log = dir.filePath(QStringLiteral("log.adi"));
    QFile file(log);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<CALL:6>JA1ABC<BAND:3>40m<CNTY:4>1003<EOR>\n"); // 1003 worked on 7 MHz, no QSL
    file.close();
    awards::writeLogFiles(context->ini, { log });
    QSignalSpy imported(&context->awardLog, &awards::AwardLog::imported);
    context->awardLog.load();
    ASSERT_TRUE(imported.wait(5000));
    ASSERT_GT(sim.addSpots(QStringLiteral("qrvboard"),
                  QJsonArray { QJsonObject { { "name", "JH4ABC" }, { "freq", "7012" }, { "call", "JA1QRV/1" },
                                   { "code", "JCC#1003" }, { "remarks", "CW" } },
                      QJsonObject { { "name", "JH4ABC" }, { "freq", "7015" }, { "call", "JA1QRW" },
                          { "code", "JCC#1004" }, { "remarks", "CW" } } }),
        0);

    OnajimiURL &w = open();
    ASSERT_EQ(w.grid().TextMatrix(1, 2), u"JA1QRW");
    const SpotGridModel *model = w.MSFlexGrid1()->gridModel();
    const auto tip
        = [model](int row) { return model->data(model->index(row, 3), Qt::ToolTipRole).toString(); };
    EXPECT_EQ(tip(0), u"未交信 (7 MHz)");
    EXPECT_EQ(tip(1), u"未確認 (7 MHz)");
    EXPECT_EQ(model->data(model->index(1, 3), Qt::BackgroundRole).value<QColor>(),
        SpotGridModel::colorFor(SpotGridModel::kWorkedOnlyColor));
}
