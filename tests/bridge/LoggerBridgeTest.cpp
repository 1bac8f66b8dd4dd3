// Transfers to the stand-in logger and award table, each running as its own process on a private
// bus, and the logger's fields read back through the main window's hook.
#include "PeerProcess.h"
#include "tests/support/LoggerBoxes.h"
#include "tests/support/MissingTool.h"

#include "bridge/hook/MessageHook.h"
#include "bridge/logger/LoggerBridge.h"
#include "core/SpotAct.h"
#include "model/AppContext.h"
#include "model/SpotGrid.h"
#include "platform/channel/MessageChannel.h"
#include "platform/channel/MessageWindow.h"
#include "rig/RigControl.h"
#include "tests/support/ScriptedDesktop.h"

#include <QElapsedTimer>
#include <QJsonObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <memory>

using namespace qolt;
using namespace qolt::test;

// These PrintTo overloads sit in Qt's namespace so gtest finds them by argument-dependent lookup
// and prints QString and QStringList values as text in failures.
QT_BEGIN_NAMESPACE
// Readable failures.
void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}
// One item per indented line, so a mismatch in a long event list shows the differing line.
void PrintTo(const QStringList &list, std::ostream *out)
{
    *out << "\n  " << list.join(QStringLiteral("\n  ")).toStdString();
}
QT_END_NAMESPACE

namespace {

// Builds a QString from a UTF-16 literal; used for the non-ASCII texts.
QString S(const char16_t *text)
{
    return QString::fromUtf16(text);
}

// One event of a stand-in's log, short: "cd 1 KH2 3" (copy-data dwData, the text as the receiver
// reads it, cbData), "activate", "keys %D".
QStringList events(const PeerProcess &peer)
{
    QStringList out;
    // Event kinds other than copydata, keys and activate are dropped, so the list keeps only
    // these, in logged order.
    for (const QJsonObject &e : peer.log()) {
        const QString kind = e.value(QStringLiteral("event")).toString();
        if (kind == QLatin1String("copydata")) {
            out << QStringLiteral("cd %1 %2 %3")
                       .arg(e.value(QStringLiteral("dwData")).toInteger())
                       .arg(e.value(QStringLiteral("text")).toString())
                       .arg(e.value(QStringLiteral("cbData")).toInteger());
        } else if (kind == QLatin1String("keys")) {
            out << QStringLiteral("keys ") + e.value(QStringLiteral("keys")).toString();
        } else if (kind == QLatin1String("activate")) {
            out << kind;
        }
    }
    return out;
}

QStringList clearRequests()
{
    QStringList out;
    // The fifteen clear requests the bridge sends first, each with empty text and cbData 0, hence
    // the double space; field 14 appears four times in this sequence. Tests compare these with the
    // first 15 events.
    for (const int field : { 0, 1, 2, 3, 14, 14, 6, 7, 8, 9, 14, 11, 12, 13, 14 })
        out << QStringLiteral("cd %1  0").arg(field);
    return out;
}

// Path of the built program file for one version; empty when QOLT_HAMLOG_DIR is undefined, which
// START_LOGGER treats as missing tools and startLogger as no logger.
QString hamlogFile(const char *digits)
{
#ifdef QOLT_HAMLOG_DIR
    return QStringLiteral(QOLT_HAMLOG_DIR "/hamlog") + QLatin1String(digits) + QStringLiteral("/HAMLOGW.EXE");
#else
    Q_UNUSED(digits);
    return QString();
#endif
}

class LoggerBridgeTest : public testing::Test
{
protected:
    // Field replies sent to the main window go through hook.OnCopyData into fields, the boxes
    // ImportFromHamlog fills; source "3" is the default that some tests replace with "6".
    void SetUp() override
    {
        ASSERT_NE(mainWindow.handle(), 0u);
        context.main.MainHwnd = qintptr(mainWindow.handle());
        context.main.OsPlatform = 2;
        context.main.SourceNumber = sourceFromNumber(u"3");
        mainWindow.setCopyDataHandler(
            [this](const CopyDataRecord &record) { return hook.OnCopyData(record, fields); });
    }

    // A stand-in logger whose program file has the version `digits` ("482", "490", "503").
    std::unique_ptr<PeerProcess> startLogger(const char *digits, const QStringList &more = {})
    {
        // Returns null both when the program file was not built and when the peer process shows no
        // window handle.
        if (hamlogFile(digits).isEmpty())
            return nullptr;
        auto peer = std::make_unique<PeerProcess>(QStringLiteral(QOLT_PEER_LOGGER),
            QStringList { QStringLiteral("--program-path"), hamlogFile(digits) } + more);
        return peer->handle() != 0 ? std::move(peer) : nullptr;
    }

    QTemporaryDir dir;
    AppContext context { dir.path() };
    MessageChannel channel;
    ScriptedDesktop desktop;
    MessageWindow mainWindow { QStringLiteral("ThunderRT6FormDC"), QStringLiteral("QOLT"), QString() };
    MessageHook hook { context };
    PostFields fields;
    LoggerBridge bridge { context, channel, desktop };
};

// Skips the test when the program files were not built, otherwise starts the logger and fails the
// test if it did not come up; extra arguments go to the peer's command line, and ## drops the
// comma when there are none.
#define START_LOGGER(var, digits, ...)                                                                       \
    if (hamlogFile(digits).isEmpty())                                                                        \
        QOLT_SKIP_WITHOUT_TOOL("no mingw-w64 tools to build the logger's program files");                    \
    auto var = startLogger(digits, ##__VA_ARGS__);                                                           \
    ASSERT_TRUE(var)

} // namespace

// Version 482 is read from the program file and gives protocol 4. KH2/JA1ABC arrives split: JA1ABC
// in 196608, the prefix KH2 in field 1 and a $DX marker in field 14; 7023.5 is sent as 7.0235, and
// the empty mode arrives as CW.
TEST_F(LoggerBridgeTest, PrefixedCallReachesAProtocol4LoggerAsCallPortableAndDxMarker)
{
    START_LOGGER(logger, "482");
    ASSERT_TRUE(bridge.FindHamlog());
    EXPECT_EQ(context.bridge.HamlogWnd, qintptr(logger->handle()));
    EXPECT_EQ(context.bridge.HamlogPath, hamlogFile("482"));
    EXPECT_EQ(context.bridge.HamlogVersion, 482);
    EXPECT_EQ(context.bridge.HamlogProtocol, 4);

    bridge.TransferSpot(
        1, QStringLiteral("7023.5"), QStringLiteral("KH2/JA1ABC"), QString(), QString(), QString());
    EXPECT_EQ(events(*logger),
        clearRequests()
            + (QStringList { QStringLiteral("cd 196608 JA1ABC 6"), QStringLiteral("cd 1 KH2 3"),
                QStringLiteral("cd 14 $DX    6"), QStringLiteral("cd 65542 7.0235 6"),
                QStringLiteral("cd 12  0"), QStringLiteral("cd 65543 CW 2"), QStringLiteral("activate"),
                QStringLiteral("keys %D"), QStringLiteral("keys {DOWN}") }));
    // Every record is the 256-character field and its NUL, never shorter than its length.
    for (const QJsonObject &e : logger->log(QStringLiteral("copydata"))) {
        // Ending in 2000 means the last field byte is 0x20 followed by the NUL, so short texts are
        // padded out to the full field.
        EXPECT_EQ(e.value(QStringLiteral("size")).toInteger(), 257);
        EXPECT_TRUE(e.value(QStringLiteral("hex")).toString().endsWith(QLatin1String("2000")));
    }
    // No message box or program start was recorded on the desktop.
    EXPECT_TRUE(desktop.calls.isEmpty());
}

// With CodeCheckOn the code is written only after Alt+D and Down, then field 19 is cleared and a
// second activation gets Alt+T. JCC#1001 arrives as 1001, 7.100 is sent unchanged, and the empty
// mode arrives as SSB.
TEST_F(LoggerBridgeTest, CodeIsWrittenAfterTheKeysAndTheCodeCheckOpensWithAltT)
{
    START_LOGGER(logger, "482");
    context.bridge.CodeCheckOn = 1;
    ASSERT_TRUE(bridge.FindHamlog());
    bridge.TransferSpot(3, QStringLiteral("7.100"), QStringLiteral("JA1ABC"), QStringLiteral("JCC#1001"),
        QString(), QString());
    const QStringList got = events(*logger);
    // 15 clear requests plus 12 transfer events; mid(15) skips the clears.
    ASSERT_EQ(got.size(), 15 + 12);
    EXPECT_EQ(got.mid(15),
        (QStringList { QStringLiteral("cd 196608 JA1ABC 6"), QStringLiteral("cd 1  0"),
            QStringLiteral("cd 65542 7.100 5"), QStringLiteral("cd 12  0"), QStringLiteral("cd 65543 SSB 3"),
            QStringLiteral("activate"), QStringLiteral("keys %D"), QStringLiteral("keys {DOWN}"),
            QStringLiteral("cd 8 1001 4"), QStringLiteral("cd 19  0"), QStringLiteral("activate"),
            QStringLiteral("keys %T") }));
}

// Version 490 maps to protocol 0: the transfer stops after the clears, and ImportFromHamlog
// returns false without sending any request, so the event count stays at 15.
TEST_F(LoggerBridgeTest, AVersion490LoggerGetsOnlyTheClearRequests)
{
    START_LOGGER(logger, "490");
    ASSERT_TRUE(bridge.FindHamlog());
    EXPECT_EQ(context.bridge.HamlogVersion, 490);
    EXPECT_EQ(context.bridge.HamlogProtocol, 0);
    bridge.TransferSpot(1, QStringLiteral("7023.5"), QStringLiteral("KH2/JA1ABC"), QStringLiteral("1001"),
        QString(), QString());
    EXPECT_EQ(events(*logger), clearRequests());
    EXPECT_FALSE(bridge.ImportFromHamlog());
    EXPECT_EQ(events(*logger).size(), 15);
}

// The transfer is driven through SpotAct::actOnRow with a JCluster row, as the program does,
// instead of calling TransferSpot directly.
TEST_F(LoggerBridgeTest, JClusterRowReachesAProtocol5LoggerWithQthAndTheGridsMode)
{
    START_LOGGER(logger, "503");
    context.main.SourceNumber = sourceFromNumber(u"6");
    SpotGrid grid;
    // 26 rows by 9 columns; row 2 gets six texts and its call column, 2, is made the current cell.
    grid.setRows(26);
    grid.setCols(9);
    const QStringList row { QStringLiteral("0123"), QStringLiteral("7023.5"), QStringLiteral("JA1ABC/1"),
        QStringLiteral("JCC#1001"), S(u"東京都"), QStringLiteral("RTTY") };
    for (int col = 0; col < row.size(); ++col)
        grid.setTextMatrix(2, col, row[col]);
    grid.setCurrentCell(2, 2);

    // Through the program's one way to act on a spot, with rig control off.
    RigControl rig;
    SpotAct act(context, rig, bridge);
    act.actOnRow(grid, 0, SourceKey::JCLUSTER); // the header row: nothing at all
    EXPECT_TRUE(logger->log().isEmpty());

    // Version 503 gives protocol 5: JA1ABC/1 stays whole in 196608, the frequency goes with 196614
    // instead of 65542, the row's QTH fills field 12 and its RTTY is sent as the mode.
    act.actOnRow(grid, 2, SourceKey::JCLUSTER);
    EXPECT_EQ(context.bridge.HamlogProtocol, 5);
    EXPECT_EQ(events(*logger).mid(15),
        (QStringList { QStringLiteral("cd 196608 JA1ABC/1 8"), QStringLiteral("cd 196614 7.0235 6"),
            S(u"cd 12 東京都 6"), QStringLiteral("cd 65543 RTTY 4"), QStringLiteral("activate"),
            QStringLiteral("keys %D"), QStringLiteral("keys {DOWN}"), QStringLiteral("cd 8 1001 4") }));
    EXPECT_TRUE(desktop.calls.isEmpty());
}

TEST_F(LoggerBridgeTest, ALoggerWhoseVersionCannotBeReadGetsTheVersion5Commands)
{
    // The program file is no Windows program: its version cannot be read.
    START_LOGGER(logger, "503", { QStringLiteral("--program-path"), QStringLiteral(QOLT_PEER_LOGGER) });
    // An unreadable version is reported as 0 and is handled with the protocol of version 503.
    ASSERT_TRUE(bridge.FindHamlog());
    EXPECT_EQ(context.bridge.HamlogVersion, 0);
    EXPECT_EQ(context.bridge.HamlogProtocol, 5);
    bridge.TransferSpot(
        1, QStringLiteral("7023.5"), QStringLiteral("JA1ABC/1"), QString(), QString(), QString());
    // One call write with the portable designator; no separate portable write over the call.
    EXPECT_EQ(events(*logger).mid(15, 2),
        (QStringList { QStringLiteral("cd 196608 JA1ABC/1 8"), QStringLiteral("cd 196614 7.0235 6") }));
}

TEST_F(LoggerBridgeTest, ImportFillsThePostingBoxesFromTheLoggersAnswers)
{
    START_LOGGER(logger, "482",
        { QStringLiteral("--field"), QStringLiteral("100=JA1ABC"), QStringLiteral("--field"),
            QStringLiteral("101=7"), QStringLiteral("--field"), QStringLiteral("106=7.025"),
            QStringLiteral("--field"), QStringLiteral("107=RTY"), QStringLiteral("--field"),
            QStringLiteral("108=1001"), QStringLiteral("--field"), S(u"112=東京都"),
            QStringLiteral("--field"), S(u"113=□12あいう,ほか"), QStringLiteral("--field"),
            QStringLiteral("114=") });
    // Each case gives the source, the request numbers expected in order, and the boxes expected
    // after the import.
    struct Case {
        QString source;
        QStringList reads;
        PostFields expected;
    };
    // Source 3 reads 100, 101, 106, 107, 108, 112 and 115: JA1ABC plus portable 7 gives JA1ABC/7,
    // 7.025 becomes 7,025.0, RTY gives mode index 5 and remarks end empty. Source 6 also reads 113
    // and 114, keeps 7.025 as sent and builds the remarks from the 113 reply.
    const Case cases[] {
        { QStringLiteral("3"),
            { QStringLiteral("100"), QStringLiteral("101"), QStringLiteral("106"), QStringLiteral("107"),
                QStringLiteral("108"), QStringLiteral("112"), QStringLiteral("115") },
            loggerBoxes(QStringLiteral("7,025.0"), QStringLiteral("JA1ABC/7"), QStringLiteral("1001"),
                QString(), 5) },
        { QStringLiteral("6"),
            { QStringLiteral("100"), QStringLiteral("101"), QStringLiteral("106"), QStringLiteral("107"),
                QStringLiteral("108"), QStringLiteral("112"), QStringLiteral("113"), QStringLiteral("114"),
                QStringLiteral("115") },
            loggerBoxes(QStringLiteral("7.025"), QStringLiteral("JA1ABC/7"), QStringLiteral("1001"),
                S(u"道の駅 あいう"), 5) },
    };
    // Counts the copy-data records already checked, so each case compares only the requests of its
    // own import.
    qsizetype seen = 0;
    for (const Case &c : cases) {
        context.main.SourceNumber = sourceFromNumber(c.source);
        // Every box starts as "old", so an empty expected value proves the import cleared it.
        fields = loggerBoxes(
            QStringLiteral("old"), QStringLiteral("old"), QStringLiteral("old"), QStringLiteral("old"), 0);
        ASSERT_TRUE(bridge.ImportFromHamlog());
        EXPECT_EQ(fields.frequency, c.expected.frequency) << c.source.toStdString();
        EXPECT_EQ(fields.call, c.expected.call) << c.source.toStdString();
        EXPECT_EQ(fields.areaCode, c.expected.areaCode) << c.source.toStdString();
        EXPECT_EQ(fields.remarks, c.expected.remarks) << c.source.toStdString();
        EXPECT_EQ(fields.modeIndex, c.expected.modeIndex) << c.source.toStdString();
        // RequestedField is back to "Dummy" after each import, so a late reply fills no box.
        EXPECT_EQ(context.bridge.RequestedField, u"Dummy");

        QStringList reads;
        const QList<QJsonObject> received = logger->log(QStringLiteral("copydata"));
        for (qsizetype i = seen; i < received.size(); ++i)
            reads << QString::number(received[i].value(QStringLiteral("dwData")).toInteger());
        seen = received.size();
        EXPECT_EQ(reads, c.reads) << c.source.toStdString();
    }
    // The 112 reply is remembered by the hook even under source 3, whose remarks box stays empty.
    EXPECT_EQ(hook.LastQth(), S(u"東京都"));
}

// Under protocol 5 the import skips 100 and takes the whole call, portable part included, from
// 101.
TEST_F(LoggerBridgeTest, Protocol5ImportReadsTheWholeCallWith101)
{
    START_LOGGER(logger, "503", { QStringLiteral("--field"), QStringLiteral("101=JA1ABC/1") });
    ASSERT_TRUE(bridge.ImportFromHamlog());
    EXPECT_EQ(fields.call, u"JA1ABC/1");
    QStringList reads;
    for (const QJsonObject &e : logger->log(QStringLiteral("copydata")))
        reads << QString::number(e.value(QStringLiteral("dwData")).toInteger());
    EXPECT_EQ(reads.join(u' '), u"101 106 107 108 112 115");
}

// With no logger running FindHamlog returns false, clears HamlogWnd and resets HamlogProtocol from
// 4 to 0. The user is asked first: yes without a path shows a message box, yes with a path starts
// the program minimized with -iforQOLT, and no does nothing more.
TEST_F(LoggerBridgeTest, WithoutARunningLoggerTheUserIsOfferedToStartIt)
{
    const QString offer = S(u"Turbo HAMLOG/Winが起動していません。\r\nここで起動しますか？");
    struct Case {
        QString path;
        bool yes;
        QStringList calls;
    };
    const Case cases[] {
        { QString(), true,
            { QStringLiteral("AskYesNo"),
                QStringLiteral(
                    "MsgBox HAMLOGの場所が設定されていません、「設定」から場所を登録して下さい。") } },
        { QStringLiteral("/opt/hamlog/HAMLOGW.EXE"), true,
            { QStringLiteral("AskYesNo"),
                QStringLiteral("StartProgram /opt/hamlog/HAMLOGW.EXE -iforQOLT") } },
        { QStringLiteral("/opt/hamlog/HAMLOGW.EXE"), false, { QStringLiteral("AskYesNo") } },
    };
    for (const Case &c : cases) {
        desktop.calls.clear();
        desktop.yesNoAnswers.clear();
        desktop.yesNoAnswers.enqueue(c.yes);
        context.bridge.HamlogPath = c.path;
        context.bridge.HamlogProtocol = 4;
        EXPECT_FALSE(bridge.FindHamlog());
        EXPECT_EQ(context.bridge.HamlogWnd, 0);
        EXPECT_EQ(context.bridge.HamlogProtocol, 0);
        QStringList calls;
        for (const ScriptedDesktop::Call &call : desktop.calls) {
            // Each dialog must carry the caption QOLT; StartProgram has no caption, so it is
            // mapped to QOLT to pass the same check.
            EXPECT_EQ(
                call.kind == QLatin1String("StartProgram") ? QStringLiteral("QOLT") : call.caption, u"QOLT");
            if (call.kind == QLatin1String("AskYesNo")) {
                EXPECT_EQ(call.text, offer);
                calls << call.kind;
            } else if (call.kind == QLatin1String("StartProgram")) {
                EXPECT_EQ(call.style, WindowStyle::Minimized);
                calls << call.kind + u' ' + call.text + u' ' + call.arguments.join(u' ');
            } else {
                calls << call.kind + u' ' + call.text;
            }
        }
        EXPECT_EQ(calls, c.calls) << c.path.toStdString() << c.yes;
    }
}

// With toAwardTable on, each spot goes as one '+'-joined text with dwData 0, then an activate.
// JCC#1001 arrives as 1001, a plain call is marked NOR and a prefixed one $DX; cbData counts
// encoded bytes, so the two double-byte characters make the second text 27 where it has 25
// characters.
TEST_F(LoggerBridgeTest, SpotReachesTheAwardTableAsOneText)
{
    PeerProcess table(QStringLiteral(QOLT_PEER_AWARDTABLE), {});
    ASSERT_NE(table.handle(), 0u);
    context.bridge.toAwardTable = true;
    bridge.TransferSpot(1, QStringLiteral("7023.5"), QStringLiteral("JA1ABC/1"), QStringLiteral("JCC#1001"),
        QString(), QString());
    // A prefixed call keeps its order for the award table; a double-byte code arrives whole.
    bridge.TransferSpot(
        1, QStringLiteral("14.025"), QStringLiteral("KH2/JA1ABC"), S(u"東京"), QString(), QString());
    EXPECT_EQ(events(table),
        (QStringList { QStringLiteral("cd 0 JA1ABC/1+1001+NOR+7.0235+ 25"), QStringLiteral("activate"),
            S(u"cd 0 KH2/JA1ABC+東京+$DX+14.025+ 27"), QStringLiteral("activate") }));
    EXPECT_TRUE(desktop.calls.isEmpty());
}

// With no table running the transfer shows one message box; a table that answers -1 gets a second,
// different message and no activation.
TEST_F(LoggerBridgeTest, AnAbsentOrRefusingAwardTableIsReported)
{
    context.bridge.toAwardTable = true;
    bridge.TransferSpot(1, QStringLiteral("7023.5"), QStringLiteral("JA1ABC/1"), QStringLiteral("1001"),
        QString(), QString());
    ASSERT_EQ(desktop.calls.size(), 1);
    EXPECT_EQ(desktop.calls[0].kind, u"MsgBox");
    EXPECT_EQ(desktop.calls[0].text, S(u"AJAPAが起動していないのでは？"));

    PeerProcess table(
        QStringLiteral(QOLT_PEER_AWARDTABLE), { QStringLiteral("--answer"), QStringLiteral("-1") });
    ASSERT_NE(table.handle(), 0u);
    bridge.TransferSpot(1, QStringLiteral("7023.5"), QStringLiteral("JA1ABC/1"), QStringLiteral("1001"),
        QString(), QString());
    ASSERT_EQ(desktop.calls.size(), 2);
    EXPECT_EQ(desktop.calls[1].text, S(u"AJAPA(進捗状況表)が起動していないのでは？"));
    EXPECT_TRUE(table.log(QStringLiteral("activate")).isEmpty());
}

// The table peer sends AJAPAreq to the main window; the hook emits mainBrowserReloadRequested and
// leaves the call box as it was.
TEST_F(LoggerBridgeTest, TheAwardTablesRefreshRequestReachesTheHook)
{
    int reloads = 0;
    QObject::connect(&hook, &MessageHook::mainBrowserReloadRequested, [&] { ++reloads; });
    PeerProcess table(QStringLiteral(QOLT_PEER_AWARDTABLE), {});
    ASSERT_NE(table.handle(), 0u);
    fields.call = QStringLiteral("JA1ABC");
    // The request comes from another process, so the test waits for the signal instead of checking
    // at once.
    table.command(QStringLiteral("send AJAPAreq to QOLT"));
    ASSERT_TRUE(waitUntil([&] { return reloads == 1; }));
    EXPECT_EQ(fields.call, u"JA1ABC");
}

// Each menu switch updates the context and is written as "1" to the settings under its section and
// key.
TEST_F(LoggerBridgeTest, MenusKeepTheirSwitchesInTheSettings)
{
    bridge.SetTransferTarget(true);
    bridge.SetCodeCheck(true);
    EXPECT_TRUE(context.bridge.toAwardTable);
    EXPECT_EQ(context.bridge.CodeCheckOn, 1);
    EXPECT_EQ(context.ini.read(
                  QStringLiteral("AjapaLink"), QStringLiteral("AjapaLinkon"), QStringLiteral("AjapaLink")),
        u"1");
    EXPECT_EQ(context.ini.read(QStringLiteral("HLcodeCHKwindow"), QStringLiteral("CodeCheck"),
                  QStringLiteral("HLcodeCHKwindow")),
        u"1");

    // The first open dialog is cancelled with an empty answer: ChooseHamlogPath returns false and
    // keeps the old path. The second answer replaces it.
    context.bridge.HamlogPath = QStringLiteral("/opt/hamlog/HAMLOGW.EXE");
    desktop.openAnswers.enqueue(QString());
    desktop.openAnswers.enqueue(QStringLiteral("/srv/hl/HAMLOGW.EXE"));
    EXPECT_FALSE(bridge.ChooseHamlogPath());
    EXPECT_EQ(context.bridge.HamlogPath, u"/opt/hamlog/HAMLOGW.EXE");
    EXPECT_TRUE(bridge.ChooseHamlogPath());
    EXPECT_EQ(context.bridge.HamlogPath, u"/srv/hl/HAMLOGW.EXE");
    // The dialog starts in the folder of the HamlogPath set before it opened.
    const FileOpenRequest &request = desktop.calls[0].open;
    EXPECT_EQ(request.title, S(u"Turbo Hamlog/Win の場所を指定します"));
    EXPECT_EQ(request.filter, u"(HAMLOGW.EXE)|HAMLOGW.EXE|");
    EXPECT_EQ(request.initialFolder, u"/opt/hamlog");
}

TEST_F(LoggerBridgeTest, AHungOrSlowLoggerCostsATransferAtMostItsBound)
{
    // A logger that never answers: the first send times out, the rest of the transfer is not sent
    // and the user hears of it once. One that answers each field after a second: the transfer
    // stops at its bound. Either way a double click costs about six seconds, not minutes.
    struct Case {
        const char *name;
        QStringList arguments;
        int maxSends;
    };
    // The hung logger allows one send; the slow one, at a second per answer, at most seven before
    // the bound ends the transfer. Either way no keys are sent and one message box reports the
    // logger not answering.
    for (const Case &c : { Case { "hung", { QStringLiteral("--hang") }, 1 },
             Case { "slow", { QStringLiteral("--delay"), QStringLiteral("1000") }, 7 } }) {
        SCOPED_TRACE(c.name);
        START_LOGGER(logger, "503", c.arguments);
        ASSERT_TRUE(bridge.FindHamlog());
        desktop.calls.clear();
        QElapsedTimer clock;
        clock.start();
        bridge.TransferSpot(1, QStringLiteral("7023.5"), QStringLiteral("JA1ABC"), QStringLiteral("1001"),
            QString(), QString());
        const qint64 transferMs = clock.elapsed();
        std::printf("%s logger: one transfer took %.1f s\n", c.name, double(transferMs) / 1000);
        // Allows 1.5 s beyond kTransferBoundMs.
        EXPECT_LT(transferMs, LoggerBridge::kTransferBoundMs + 1500);
        EXPECT_LE(logger->log(QStringLiteral("copydata")).size(), c.maxSends);
        EXPECT_TRUE(logger->log(QStringLiteral("keys")).isEmpty());
        ASSERT_EQ(desktop.calls.size(), 1);
        EXPECT_EQ(desktop.calls[0].kind, u"MsgBox");
        EXPECT_TRUE(desktop.calls[0].text.contains(u"応答しません"));

        // Reading the fields back is one transfer too.
        desktop.calls.clear();
        clock.restart();
        // The import still returns true against a hung or slow logger and shows one message box.
        EXPECT_TRUE(bridge.ImportFromHamlog());
        EXPECT_LT(clock.elapsed(), LoggerBridge::kTransferBoundMs + 2500); // with the lookup
        EXPECT_EQ(desktop.calls.size(), 1);
    }
}

// Two loggers run and the 482 one is frozen with SIGSTOP; FindWindow must finish within
// LookupTimeoutMs plus a second and return the running one. SIGCONT is sent before the checks, so
// a failed assertion cannot leave the process stopped.
TEST_F(LoggerBridgeTest, AStoppedPeerDoesNotHoldTheLookup)
{
    START_LOGGER(logger, "503");
    START_LOGGER(stopped, "482");
    ::kill(pid_t(stopped->process().processId()), SIGSTOP);
    QElapsedTimer clock;
    clock.start();
    const WindowHandle found = channel.FindWindow(QStringLiteral("TThwin"), QString());
    const qint64 lookupMs = clock.elapsed();
    ::kill(pid_t(stopped->process().processId()), SIGCONT);
    EXPECT_LT(lookupMs, MessageChannel::LookupTimeoutMs + 1000);
    EXPECT_EQ(found, logger->handle()) << "the stopped one cannot describe itself";
}
