// The logger bridge and the message channel reaching Windows programs under real Wine: the
// Windows stand-ins (logger "TThwin", notification tool) and the relay run in one Wine server and
// one Xvfb display for the whole executable, on a bus of the test's own.
#include "PeerProcess.h"
#include "WineTestEnvironment.h"

#include "alerting/notify/NotificationRecord.h"
#include "bridge/hook/MessageHook.h"
#include "bridge/logger/LoggerBridge.h"
#include "bridge/logger/WineLink.h"
#include "model/AppContext.h"
#include "platform/channel/MessageChannel.h"
#include "platform/channel/MessageWindow.h"
#include "platform/channel/WineRelay.h"
#include "platform/text/Cp932.h"
#include "tests/support/ScriptedDesktop.h"

#include <QElapsedTimer>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>

using namespace qolt;
using namespace qolt::test;

namespace {

// Registered during static initialisation, so the Xvfb display and the Wine server start once
// before any case and stay up for the whole executable. Each case reads their availability through
// REQUIRE_WINE.
const testing::Environment *const wineEnvironment = testing::AddGlobalTestEnvironment(new WineEnvironment);

class WineBridgeTest : public testing::Test
{
protected:
    // Each case gets a fresh context, channel and window, while the Wine server and display are
    // shared by all cases.
    void SetUp() override
    {
        // Skips the case, rather than failing it, when the display, wine or the cross-built
        // programs are missing.
        REQUIRE_WINE();
        ASSERT_NE(mainWindow.handle(), 0u);
        // The channel needs the relay to reach windows that live inside Wine.
        channel.setWineRelay(&relay);
        context.main.MainHwnd = qintptr(mainWindow.handle());
        context.main.OsPlatform = 2;
        context.main.SourceNumber = sourceFromNumber(u"3");
        // Messages sent to the main window are passed to the hook, which fills fields. The import
        // at the end of the first case depends on this.
        mainWindow.setCopyDataHandler(
            [this](const CopyDataRecord &record) { return hook.OnCopyData(record, fields); });
    }

    // Declared before the context because members are built in declaration order and the context
    // takes the directory's path. For the same reason the bridge comes last: it takes the context,
    // channel and desktop.
    QTemporaryDir dir;
    AppContext context { dir.path() };
    // Runs the cross-built relay with the plain wine command.
    WineRelay relay { WineSettings { QStringLiteral("wine"), QString(), QStringLiteral(QOLT_RELAY_EXE) } };
    MessageChannel channel;
    ScriptedDesktop desktop;
    MessageWindow mainWindow { QStringLiteral("ThunderRT6FormDC"), QStringLiteral("QOLT"), QString() };
    MessageHook hook { context };
    PostFields fields;
    LoggerBridge bridge { context, channel, desktop };
};

} // namespace

TEST_F(WineBridgeTest, SpotReachesTheLoggerInWineInOrderAndItsFieldsComeBack)
{
    auto logger = startWinPeer({ QStringLiteral("logger"), QStringLiteral("--field"),
        QStringLiteral("101=JA1ABC/1"), QStringLiteral("--field"), QStringLiteral("106=7.0235"),
        QStringLiteral("--field"), QStringLiteral("107=RTTY"), QStringLiteral("--field"),
        QStringLiteral("108=100105"), QStringLiteral("--field"), QStringLiteral("112=東京都") });
    ASSERT_TRUE(logger);

    // On failure, the relay's own reason is printed.
    ASSERT_TRUE(bridge.FindHamlog()) << relay.failure().toStdString();
    EXPECT_TRUE(MessageChannel::isWineWindow(WindowHandle(context.bridge.HamlogWnd)));
    EXPECT_EQ(
        channel.GetWindowText(WindowHandle(context.bridge.HamlogWnd)), QStringLiteral("Turbo HAMLOG/Win"));
    // The owner's Unix path lets the version be read from the program file itself.
    EXPECT_EQ(context.bridge.HamlogPath, QStringLiteral(QOLT_WIN_PEER));
    // Version 5.0.3 gives the digits 503 and command set 5, matching the version-digit cases of
    // the spot-field tests.
    EXPECT_EQ(context.bridge.HamlogVersion, 503);
    EXPECT_EQ(context.bridge.HamlogProtocol, 5);
    EXPECT_EQ(WineConnectionReport(channel), QStringLiteral("TThwin found, version 5.0.3"));

    // The frequency is passed in kilohertz and the area code with no tag.
    bridge.TransferSpot(1, QStringLiteral("7023.5"), QStringLiteral("JA1ABC"), QStringLiteral("100105"),
        QStringLiteral("CW"), QStringLiteral("東京都"), true);
    QStringList expected;
    // The transfer first sends fifteen empty copies, each with no text and zero length, with the
    // field numbers in this exact order, including repeats. The values follow. Byte counts are
    // CP932 without a terminator: "東京都" is three double-byte characters, so 6, and "CW" is 2. The
    // keystrokes fall between the mode and the code, so the whole list is compared in order.
    for (const int field : { 0, 1, 2, 3, 14, 14, 6, 7, 8, 9, 14, 11, 12, 13, 14 })
        expected << QStringLiteral("cd %1  0").arg(field);
    expected << QStringLiteral("cd 196608 JA1ABC 6") << QStringLiteral("cd 196614 7.0235 6")
             << QStringLiteral("cd 12 東京都 6") << QStringLiteral("cd 65543 CW 2")
             << QStringLiteral("keys %D") << QStringLiteral("keys {DOWN}") << QStringLiteral("cd 8 100105 6");
    EXPECT_EQ(winPeerEvents(*logger), expected);
    // No message box was raised through the scripted desktop.
    EXPECT_TRUE(desktop.callsOf(QStringLiteral("MsgBox")).isEmpty());

    // The import: every read's reply reaches the main window's hook through the relay's window.
    ASSERT_TRUE(bridge.ImportFromHamlog());
    EXPECT_EQ(fields.call, QStringLiteral("JA1ABC/1"));
    EXPECT_EQ(fields.frequency, QStringLiteral("7,023.5"));
    EXPECT_EQ(hook.LastFrequency(), QStringLiteral("7.0235"));
    EXPECT_EQ(hook.LastCode(), QStringLiteral("100105"));
    EXPECT_EQ(hook.LastQth(), QStringLiteral("東京都"));
    EXPECT_EQ(hook.HamlogModeIndex(), MessageHook::ModeIndex(QStringLiteral("RTTY")));
}

TEST_F(WineBridgeTest, NotificationRecordOf256BytesReachesTheToolInWine)
{
    // Only the notification tool runs here, so the report below says the logger is missing.
    auto tool = startWinPeer({ QStringLiteral("mail") });
    ASSERT_TRUE(tool);
    const WindowHandle window = channel.FindWindow(QString(), QStringLiteral("QOLTお知らせツール"));
    ASSERT_TRUE(MessageChannel::isWineWindow(window)) << relay.failure().toStdString();
    EXPECT_EQ(WineConnectionReport(channel), QStringLiteral("TThwin not found in Wine"));
    // Two hundred "あ" take 400 bytes in CP932, enough to make the record at least FieldLength
    // bytes, which the next assertion requires before sending.
    const NotificationRecord record
        = NotificationRecord::build(QString(200, u'あ'), QStringLiteral("JA1ABC 7.0235 CW"));
    ASSERT_GE(record.cbData, quint32(NotificationRecord::FieldLength));
    EXPECT_EQ(
        channel.SendCopyData(window, mainWindow.handle(), record.dwData, record.bytes, record.cbData), 0);
    const QList<QJsonObject> log = tool->log(QStringLiteral("copydata"));
    ASSERT_EQ(log.size(), 1);
    EXPECT_EQ(log[0].value(QStringLiteral("cbData")).toInteger(), record.cbData);
    EXPECT_EQ(QByteArray::fromHex(log[0].value(QStringLiteral("hex")).toString().toLatin1()), record.bytes);
}

TEST_F(WineBridgeTest, HungLoggerInWineCostsTheBoundAndADeadRelayIsRestartedOnce)
{
    auto logger = startWinPeer({ QStringLiteral("logger"), QStringLiteral("--hang") });
    ASSERT_TRUE(logger);
    const WindowHandle window = channel.FindWindow(QStringLiteral("TThwin"), QString());
    ASSERT_TRUE(MessageChannel::isWineWindow(window));
    // With a 500 ms bound, the call to the hung logger must give NoAnswer, mark a timeout and
    // return before the bound plus the relay's margin.
    channel.setTimeout(500);
    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(
        channel.SendCopyData(window, mainWindow.handle(), 16, QByteArray(), 0), MessageChannel::NoAnswer);
    EXPECT_TRUE(channel.lastCallTimedOut());
    EXPECT_LT(clock.elapsed(), 500 + WineRelay::MarginMs);

    // The relay ends: the next call starts it again; after a second end the relay is reported.
    for (int end = 0; end < 2; ++end) {
        // Each round kills the relay outright. After the first kill, the next lookup starts a new
        // relay and finds the same window. After the second kill, the lookup returns 0 and the
        // relay keeps a failure text, which the connection report then begins with.
        ASSERT_GT(relay.processId(), 0);
        ::kill(pid_t(relay.processId()), SIGKILL);
        // The condition never holds, so this only lets 300 ms of events pass before the lookup.
        waitUntil([&] { return false; }, 300);
        const WindowHandle again = channel.FindWindow(QStringLiteral("TThwin"), QString());
        if (end == 0)
            EXPECT_EQ(again, window);
        else
            EXPECT_EQ(again, 0u);
    }
    EXPECT_FALSE(relay.failure().isEmpty());
    EXPECT_TRUE(WineConnectionReport(channel).startsWith(QStringLiteral("Wine cannot be reached: ")));
}
