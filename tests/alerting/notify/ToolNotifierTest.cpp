/*
 * Drives ToolNotifier::NotifyTool against a real helper. A shell script in a temporary program
 * folder records its process id and execs the peer tool, which logs every message it gets as one
 * JSON object per line. StartingDesktop records start and message-box calls and really starts the
 * program, so a failed start reaches the notifier as a false result. Each test checks the returned
 * outcome, context.alert.ToolNotified, the boxes shown and the tool's log. The fixture's
 * destructor kills every process id the script recorded.
 */
#include "alerting/notify/ToolNotifier.h"

#include "platform/channel/MessageWindow.h"
#include "platform/text/Cp932.h"
#include "tests/support/ScriptedDesktop.h"

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <csignal>

using namespace qolt;

namespace {

// Records every call, answers no dialog, and starts programs for real as the desktop does.
class StartingDesktop : public ScriptedDesktop
{
public:
    // Returns what startDetached returns, after the call has been recorded, so a file that cannot
    // be run reports failure to the notifier.
    bool StartProgram(const QString &program, const QStringList &arguments, WindowStyle style) override
    {
        ScriptedDesktop::StartProgram(program, arguments, style);
        return QProcess::startDetached(program, arguments);
    }

    // Each box as text|caption, the same form as NotRunning.
    QStringList messages() const
    {
        QStringList texts;
        for (const Call &call : callsOf(QStringLiteral("MsgBox")))
            texts << call.text + u'|' + call.caption;
        return texts;
    }
};

// A program folder of its own per test, where "QOLTmail.EXE" is a small script that records its
// process id and runs the stand-in tool with the test's options and a log in the folder. Every
// copy the notifier starts is ended when the test ends.
class ToolNotifierTest : public testing::Test
{
protected:
    // Members are built in declaration order, so dir exists before context takes its path, and
    // context, channel and desktop all exist before notifier. MainHwnd is set so the tool's log
    // can name main.handle() as sender.
    ToolNotifierTest()
        : context(dir.path())
        , main(QStringLiteral("ThunderRT6FormDC"), QStringLiteral("QOLT"), QString())
        , notifier(context, channel, desktop)
    {
        context.main.MainHwnd = main.handle();
        channel.setTimeout(1000);
    }

    // The script execs the tool, so each recorded id is the tool's own process; the empty piece
    // after the last line end reads as 0 and is skipped.
    ~ToolNotifierTest() override
    {
        for (const QByteArray &pid : readFile(QStringLiteral("pids")).split('\n')) {
            if (pid.toInt() > 0)
                ::kill(pid.toInt(), SIGKILL);
        }
    }

    // Options are appended unquoted and joined by blanks; --lifetime 60 limits each tool to 60 s.
    void installTool(const QStringList &options = {})
    {
        QFile script(context.homeFile(QStringLiteral("QOLTmail.EXE")));
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        script.write("#!/bin/sh\necho $$ >> '" + dir.filePath(QStringLiteral("pids")).toUtf8() + "'\nexec '"
            + QByteArray(QOLT_PEER_MAIL) + "' --lifetime 60 --log '"
            + dir.filePath(QStringLiteral("tool.log")).toUtf8() + "' " + options.join(u' ').toUtf8() + '\n');
        script.close();
        // Without the owner execute bit the start would fail, which
        // AProgramFileThatCannotStartIsSkippedSilently relies on.
        script.setPermissions(script.permissions() | QFileDevice::ExeOwner);
    }

    QByteArray readFile(const QString &name) const
    {
        QFile file(dir.filePath(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Lines that do not parse, including the blank one after the last line end, give an empty
    // object whose event matches none of the names asked for here.
    QList<QJsonObject> toolLog(const QString &event) const
    {
        QList<QJsonObject> events;
        for (const QByteArray &line : readFile(QStringLiteral("tool.log")).split('\n')) {
            const QJsonObject e = QJsonDocument::fromJson(line).object();
            if (e.value(QStringLiteral("event")).toString() == event)
                events.append(e);
        }
        return events;
    }

    // One line per start of the script.
    qsizetype toolStarts() const { return readFile(QStringLiteral("pids")).count('\n'); }

    QTemporaryDir dir;
    AppContext context;
    MessageChannel channel;
    MessageWindow main;
    StartingDesktop desktop;
    ToolNotifier notifier;
};

const QString Alert
    = QStringLiteral("13:40 JA1ABC 7.0235 CW 東京都 1001\r\n13:41 JA2XYZ 14.0250 CW 愛知県 2001");
const QString Title = QStringLiteral("JA2XYZ 14.0250");
const QString NotRunning = QStringLiteral("QOLTお知らせツールが起動していないのでは？|QOLT");

} // namespace

// The first call starts the program once and sends one record; the second, with the same alert and
// title, returns AlreadyNotified.
TEST_F(ToolNotifierTest, TwoLineAlertReachesTheToolOnceAPage)
{
    installTool();
    ASSERT_NE(main.handle(), 0u);

    EXPECT_EQ(notifier.NotifyTool(Alert, Title), ToolNotifier::Outcome::Notified);
    EXPECT_EQ(context.alert.ToolNotified, 1);
    EXPECT_TRUE(desktop.messages().isEmpty());
    const QList<ScriptedDesktop::Call> starts = desktop.callsOf(QStringLiteral("StartProgram"));
    ASSERT_EQ(starts.size(), 1);
    EXPECT_EQ(starts[0].text, dir.filePath(QStringLiteral("QOLTmail.EXE")));
    EXPECT_EQ(starts[0].style, WindowStyle::Normal);

    const QList<QJsonObject> records = toolLog(QStringLiteral("copydata"));
    ASSERT_EQ(records.size(), 1);
    const QJsonObject &r = records[0];
    // The text as NotificationRecord builds it: alert, separator, title.
    const QString text = Alert + QStringLiteral("\\MAILTITLE\\QRV!>") + Title;
    EXPECT_EQ(r.value(QStringLiteral("sender")).toInteger(), main.handle());
    EXPECT_EQ(r.value(QStringLiteral("dwData")).toInteger(), 0);
    // Two bytes per UTF-16 unit of text, as in NotificationRecordTest.
    EXPECT_EQ(r.value(QStringLiteral("cbData")).toInteger(), text.size() * 2);
    const QByteArray sent = QByteArray::fromHex(r.value(QStringLiteral("hex")).toString().toLatin1());
    const QByteArray field = toCp932(text.leftJustified(256, u' '));
    EXPECT_EQ(sent.left(field.size()), field);
    EXPECT_EQ(sent.mid(field.size()), QByteArray(sent.size() - field.size(), '\0'));
    EXPECT_EQ(toolLog(QStringLiteral("activate")).size(), 1) << "the tool is brought to the front";

    // Same page again: nothing started, sent or shown.
    EXPECT_EQ(notifier.NotifyTool(Alert, Title), ToolNotifier::Outcome::AlreadyNotified);
    EXPECT_EQ(toolLog(QStringLiteral("copydata")).size(), 1);
    EXPECT_EQ(toolStarts(), 1);
    EXPECT_TRUE(desktop.messages().isEmpty());
}

TEST_F(ToolNotifierTest, TextLongerThanTheFieldArrivesCutWithEveryByteTheLengthClaims)
{
    installTool();
    const QString alert(300, u'A');

    // 300 characters: cbData is 512, that is 256 units, and the tool receives at least 512 bytes
    // but decodes only the 256 characters of the field.
    EXPECT_EQ(notifier.NotifyTool(alert, Title), ToolNotifier::Outcome::Notified);
    const QList<QJsonObject> records = toolLog(QStringLiteral("copydata"));
    ASSERT_EQ(records.size(), 1);
    EXPECT_EQ(records[0].value(QStringLiteral("cbData")).toInteger(), 512);
    EXPECT_GE(records[0].value(QStringLiteral("size")).toInteger(), 512);
    EXPECT_EQ(records[0].value(QStringLiteral("text")).toString(), QString(256, u'A'));
}

TEST_F(ToolNotifierTest, WithoutTheProgramFileTheUserIsTold)
{
    EXPECT_EQ(notifier.NotifyTool(Alert, Title), ToolNotifier::Outcome::NotReached);
    EXPECT_EQ(desktop.messages(),
        QStringList { QStringLiteral("QOLTお知らせツールが起動していないのでは？|QOLT") });
    EXPECT_EQ(context.alert.ToolNotified, 0);
}

TEST_F(ToolNotifierTest, WithoutTheProgramFileAToolAlreadyRunningStillGetsTheAlert)
{
    installTool();
    QProcess running;
    running.start(context.homeFile(QStringLiteral("QOLTmail.EXE")));
    ASSERT_TRUE(running.waitForStarted());
    const QDeadlineTimer deadline(5000);
    // Polls for up to 5 s for the tool's window; waitForReadyRead serves as a 50 ms pause between
    // searches.
    while (channel.FindWindow(QString(), QStringLiteral("QOLTお知らせツール")) == 0 && !deadline.hasExpired())
        running.waitForReadyRead(50);
    ASSERT_NE(channel.FindWindow(QString(), QStringLiteral("QOLTお知らせツール")), 0u);
    // With the file gone, the alert can arrive only through the window that is already running.
    QFile::remove(context.homeFile(QStringLiteral("QOLTmail.EXE")));

    EXPECT_EQ(notifier.NotifyTool(Alert, Title), ToolNotifier::Outcome::Notified);
    EXPECT_EQ(toolLog(QStringLiteral("copydata")).size(), 1);
    EXPECT_TRUE(desktop.messages().isEmpty());
    running.kill();
    running.waitForFinished();
}

TEST_F(ToolNotifierTest, AProgramFileThatCannotStartIsSkippedSilently)
{
    QFile file(context.homeFile(QStringLiteral("QOLTmail.EXE")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a program");
    file.close();
    // Without an execute bit the start fails, giving NotStarted with no box.
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);

    EXPECT_EQ(notifier.NotifyTool(Alert, Title), ToolNotifier::Outcome::NotStarted);
    EXPECT_TRUE(desktop.messages().isEmpty());
    EXPECT_EQ(context.alert.ToolNotified, 0);
}

TEST_F(ToolNotifierTest, ANegativeAnswerShowsTheMessageAndTheNextCallTriesAgain)
{
    // --answer -1 makes the tool reply negatively: the record is logged but counts as not reached,
    // and no activate follows.
    installTool({ QStringLiteral("--answer"), QStringLiteral("-1") });

    EXPECT_EQ(notifier.NotifyTool(Alert, Title), ToolNotifier::Outcome::NotReached);
    EXPECT_EQ(desktop.messages(), QStringList { NotRunning });
    EXPECT_EQ(context.alert.ToolNotified, 0);
    EXPECT_EQ(toolLog(QStringLiteral("copydata")).size(), 1) << "the tool got it and refused";
    EXPECT_TRUE(toolLog(QStringLiteral("activate")).isEmpty());

    // ToolNotified stayed 0, so the second call sends again instead of returning AlreadyNotified.
    EXPECT_EQ(notifier.NotifyTool(Alert, Title), ToolNotifier::Outcome::NotReached);
    EXPECT_EQ(toolLog(QStringLiteral("copydata")).size(), 2);
}

TEST_F(ToolNotifierTest, AHungToolHoldsTheCallerNoLongerThanTheChannelTimeout)
{
    installTool({ QStringLiteral("--hang") });
    // 500 ms per message wait; 3500 ms in total leaves room for the start and the window search.
    channel.setTimeout(500);

    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(notifier.NotifyTool(Alert, Title), ToolNotifier::Outcome::NotReached);
    // The stand-in hangs for its whole lifetime (60 s); a start and a find take well under 3 s.
    EXPECT_LT(clock.elapsed(), 3500);
    EXPECT_EQ(desktop.messages(), QStringList { NotRunning });
    EXPECT_EQ(context.alert.ToolNotified, 0);
}
