// The main window handing a spot to the Windows stand-in logger under real Wine, reached through
// the window's own relay: QOLT.INI names the prefix and the logger's program file inside it, as a
// user sets them; nothing of the channel is set up by the test. One Xvfb display and one Wine
// server serve every case of the executable.
#include "PeerProcess.h"
#include "WineTestEnvironment.h"
#include "app/Program.h"

#include "model/AppContext.h"
#include "model/SpotGrid.h"
#include "tests/support/ScriptedDesktop.h"
#include "tests/windows/main/frmBrowserTestAccess.h"
#include "tools/sitesim/SiteSim.h"
#include "windows/main/PostingPanel.h"
#include "windows/main/SourcePages.h"
#include "windows/main/SpotGridView.h"
#include "windows/main/frmBrowser.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <cstdio>

using namespace qolt;
using namespace qolt::test;

namespace {

const testing::Environment *const wineEnvironment = testing::AddGlobalTestEnvironment(new WineEnvironment);

class WineWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        REQUIRE_WINE();
        ASSERT_TRUE(home.isValid());
        // The logger's program file where a user installs it: inside the prefix.
        const QString folder = WineEnvironment::prefix() + QStringLiteral("/drive_c/HAMLOG");
        ASSERT_TRUE(QDir().mkpath(folder));
        QFile::remove(loggerFile());
        ASSERT_TRUE(QFile::copy(QStringLiteral(QOLT_WIN_PEER), loggerFile()));
        context.ini.write(QStringLiteral("HAMLOGpos"), QStringLiteral("HAMLOGの場所"), loggerFile());
        context.ini.write(QStringLiteral("Wine"), QStringLiteral("Prefix"), WineEnvironment::prefix());
        // The relay is built beside the program, not beside the test.
        context.ini.write(
            QStringLiteral("Wine"), QStringLiteral("RelayProgram"), QStringLiteral(QOLT_RELAY_EXE));
    }

    void openWindow(const QString &sites = QStringLiteral("http://127.0.0.1:9"))
    {
        context.sites = OutsideServices(sites);
        window.reset();
        program = std::make_unique<Program>(context, desktop);
        window = std::make_unique<frmBrowser>(program->services(), QStringList());
        QObject::connect(&window->pages(), &SourcePages::pageDispatched, window.get(), [this] { ++pages; });
        window->Form_Load();
    }

    static QString loggerFile()
    {
        return WineEnvironment::prefix() + QStringLiteral("/drive_c/HAMLOG/HAMLOGW.EXE");
    }
    std::unique_ptr<PeerProcess> startLogger(const QStringList &options)
    {
        auto logger = std::make_unique<PeerProcess>(
            QStringLiteral("wine"), QStringList { loggerFile(), QStringLiteral("logger") } + options);
        return logger->handle() != 0 ? std::move(logger) : nullptr;
    }
    // A J-Cluster row in the main grid, as a page fills it.
    void putSpotRow()
    {
        context.main.SourceNumber = Source::JCluster;
        SpotGrid &grid = window->grid();
        grid.setTextMatrix(1, 1, QStringLiteral("7023.5"));
        grid.setTextMatrix(1, 2, QStringLiteral("JA1ABC"));
        grid.setTextMatrix(1, 3, QStringLiteral("100105"));
        grid.setTextMatrix(1, 4, QStringLiteral("東京都"));
        grid.setTextMatrix(1, 5, QStringLiteral("CW"));
        window->MSFlexGrid1()->show();
    }
    // A real double click on the row's call cell; answers how long the hand-off held the window.
    qint64 doubleClickRow()
    {
        SpotGridView *view = window->MSFlexGrid1();
        const QRect cell = view->visualRect(view->model()->index(0, 2));
        EXPECT_TRUE(cell.isValid());
        QElapsedTimer clock;
        clock.start();
        QTest::mouseDClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
        return clock.elapsed();
    }

    QTemporaryDir home;
    AppContext context { home.path() };
    ScriptedDesktop desktop;
    std::unique_ptr<Program> program;
    std::unique_ptr<frmBrowser> window;
    int pages = 0;
};

} // namespace

TEST_F(WineWindowTest, DoubleClickHandsTheSpotToTheLoggerInWineAndTheImportFillsThePanel)
{
    auto logger = startLogger({ QStringLiteral("--field"), QStringLiteral("101=JA1ABC/1"),
        QStringLiteral("--field"), QStringLiteral("106=7.0235"), QStringLiteral("--field"),
        QStringLiteral("107=RTTY"), QStringLiteral("--field"), QStringLiteral("108=100105"),
        QStringLiteral("--field"), QStringLiteral("112=東京都") });
    ASSERT_TRUE(logger);
    openWindow();
    putSpotRow();
    // The settings menu's connection check finds it in the prefix the settings name.
    window->menu(MenuItem::WineCheck)->trigger();
    ASSERT_EQ(desktop.callsOf(QStringLiteral("MsgBox")).size(), 1);
    EXPECT_EQ(
        desktop.callsOf(QStringLiteral("MsgBox"))[0].text, QStringLiteral("TThwin found, version 5.0.3"));

    const qint64 first = doubleClickRow();
    QStringList expected;
    for (const int field : { 0, 1, 2, 3, 14, 14, 6, 7, 8, 9, 14, 11, 12, 13, 14 })
        expected << QStringLiteral("cd %1  0").arg(field);
    expected << QStringLiteral("cd 196608 JA1ABC 6") << QStringLiteral("cd 196614 7.0235 6")
             << QStringLiteral("cd 12 東京都 6") << QStringLiteral("cd 65543 CW 2")
             << QStringLiteral("keys %D") << QStringLiteral("keys {DOWN}") << QStringLiteral("cd 8 100105 6");
    EXPECT_EQ(winPeerEvents(*logger), expected);
    EXPECT_EQ(desktop.callsOf(QStringLiteral("MsgBox")).size(), 1);
    EXPECT_EQ(context.bridge.HamlogProtocol, 5);

    // Later hand-offs, with the relay running: each one whole again.
    QList<qint64> times;
    for (int i = 0; i < 3; ++i)
        times << doubleClickRow();
    EXPECT_EQ(winPeerEvents(*logger).size(), 4 * expected.size());
    std::printf(
        "hand-off through the window and the relay: first %lld ms (relay start), then %lld, %lld, %lld ms\n",
        first, times[0], times[1], times[2]);

    // The import: the logger's replies reach the window through the relay's hidden window.
    window->menu(MenuItem::sendDxspot)->setEnabled(true);
    window->menu(MenuItem::sendDxspot)->trigger();
    PostingPanel *panel = window->Frame1();
    ASSERT_TRUE(panel->isVisible());
    QTest::mouseClick(panel->Command4, Qt::LeftButton);
    EXPECT_EQ(panel->Text1->text(), QStringLiteral("7.0235")); // J-Cluster posts take the logger's MHz
    EXPECT_EQ(panel->Text2->text(), QStringLiteral("JA1ABC/1"));
    EXPECT_EQ(panel->Text3->text(), QStringLiteral("100105"));
    EXPECT_EQ(panel->Combo3->currentText(), QStringLiteral("RTTY"));
    EXPECT_EQ(desktop.callsOf(QStringLiteral("MsgBox")).size(), 1);
}

// A logger that never answers holds the hand-off for the channel's bound, no longer; the window's
// timers go on meanwhile, and the user is told the transfer was given up.
TEST_F(WineWindowTest, HungLoggerInWineCostsTheBoundWhileTheWindowKeepsRunning)
{
    auto logger = startLogger({ QStringLiteral("--hang") });
    ASSERT_TRUE(logger);
    openWindow();
    putSpotRow();
    constexpr int bound = 500;
    frmBrowserTestAccess::setChannelTimeout(*window, bound);

    QTimer ticker;
    int ticks = 0;
    QObject::connect(&ticker, &QTimer::timeout, [&] { ++ticks; });
    ticker.start(20);
    const qint64 held = doubleClickRow();
    std::printf("hand-off to a hung logger through the window (relay start included): %lld ms with a %d ms "
                "bound, %d timer ticks\n",
        held, bound, ticks);
    // Well short of the default bound: the window's bound held, the relay's start included.
    EXPECT_LT(held, MessageChannel::DefaultTimeoutMs);
    EXPECT_GE(ticks, 5) << "the event loop ran while the send waited";
    const QList<ScriptedDesktop::Call> boxes = desktop.callsOf(QStringLiteral("MsgBox"));
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_EQ(boxes[0].text, QStringLiteral("Turbo HAMLOG/Winが応答しません。転送を中止しました。"));
    EXPECT_LE(winPeerEvents(*logger).size(), 1) << "nothing sent after the first send went unanswered";
}

// With the relay switched on, a page's alert reaches the notification tool running in Wine as one
// copy-data record in CP932.
TEST_F(WineWindowTest, PageAlertReachesTheNotificationToolInWine)
{
    SiteSim sim;
    ASSERT_TRUE(sim.isRunning());
    // No logger path in the prefix: the switch alone brings the relay in.
    context.ini.write(QStringLiteral("HAMLOGpos"), QStringLiteral("HAMLOGの場所"), QString());
    context.ini.write(QStringLiteral("Wine"), QStringLiteral("Relay"), QStringLiteral("1"));
    context.ini.write(QStringLiteral("LastURL"), QStringLiteral("LastURL"), QStringLiteral("6"));
    context.ini.write(QStringLiteral("JClustcfg"), QStringLiteral("LastURL"),
        sim.url(QStringLiteral("/jcluster/spot25.html")));
    context.ini.write(QStringLiteral("MailConfig"), QStringLiteral("JC"), QStringLiteral("1"));
    context.ini.write(QStringLiteral("MailConfig"), QStringLiteral("ListChk"), QStringLiteral("1"));
    context.ini.write(QStringLiteral("MailConfig"), QStringLiteral("Chkout"), QStringLiteral("Mail"));
    context.ini.write(QStringLiteral("WWWBeep"), QStringLiteral("WWWBeepon"), QStringLiteral("0"));
    QFile list(home.filePath(QStringLiteral("MachiList.txt")));
    ASSERT_TRUE(list.open(QIODevice::WriteOnly));
    list.write("7,JA9QQQ,,\r\n");
    list.close();
    PeerProcess tool(QStringLiteral("wine"), { QStringLiteral(QOLT_WIN_PEER), QStringLiteral("mail") });
    ASSERT_NE(tool.handle(), 0u);

    openWindow(sim.baseUrl());
    ASSERT_TRUE(waitUntil([&] { return pages > 0; }, 20000));
    const int seen = pages;
    sim.addSpots(QStringLiteral("jcluster"),
        QJsonArray { QJsonObject { { "date", "2024/05/12" }, { "time", "12:34" }, { "freq", "7023.5" },
            { "call", "JA9QQQ" }, { "qth", "1001" }, { "qthname", "札幌市" }, { "qthname_en", "SAPPORO" },
            { "mode", "CW" }, { "comments", "テスト" }, { "comments_en", "TEST" }, { "from", "JA1ZZZ" } } });
    window->menu(MenuItem::reload)->trigger();
    ASSERT_TRUE(waitUntil([&] { return pages > seen; }, 20000));
    ASSERT_TRUE(waitUntil([&] { return !tool.log(QStringLiteral("copydata")).isEmpty(); }, 5000));
    // A Windows receiver gets cbData bytes of the 256-character field: two per character of the
    // text without its padding, so the whole text, whatever its mix of one- and two-byte characters.
    const QJsonObject record = tool.log(QStringLiteral("copydata"))[0];
    const QByteArray bytes = QByteArray::fromHex(record.value(QStringLiteral("hex")).toString().toLatin1());
    const QString text = fromCp932(bytes).remove(QChar(0)).trimmed();
    EXPECT_EQ(record.value(QStringLiteral("dwData")).toInteger(), 0);
    EXPECT_EQ(record.value(QStringLiteral("cbData")).toInteger(), 2 * text.size()) << qPrintable(text);
    EXPECT_TRUE(text.startsWith(QStringLiteral("12:34 JA9QQQ 7.0235 CW "))) << qPrintable(text);
    EXPECT_TRUE(text.endsWith(QStringLiteral("\\MAILTITLE\\QRV!>JA9QQQ 7.0235"))) << qPrintable(text);
    EXPECT_TRUE(desktop.callsOf(QStringLiteral("MsgBox")).isEmpty());
}
