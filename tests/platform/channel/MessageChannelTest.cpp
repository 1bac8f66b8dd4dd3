/*
 * Tests MessageChannel against a peer logger run as a child through PeerProcess, and against
 * windows in this process. It covers finding windows by class and title, the owner path and title,
 * copy-data sends and their answers, timeouts, and killed, refusing or slow peers. The fixture's
 * main window records each copy-data message it receives and whether one of its own sends was
 * still pending. This lets the tests check that replies arrive before the send returns. Each
 * peer's behaviour is set by flags, and what it received is checked afterwards in its JSON log.
 */
#include "PeerProcess.h"

#include "platform/channel/MessageChannel.h"
#include "platform/channel/MessageWindow.h"
#include "platform/text/Cp932.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <memory>

using namespace qolt;
using namespace qolt::test;

namespace {

// The class name every FindWindow call in these tests searches for to reach the peer logger.
const QString LoggerClass = QStringLiteral("TThwin");

// The program's main window: records every copy-data message, and whether it came while one of
// its own sends was still waiting.
class ChannelTest : public testing::Test
{
protected:
    ChannelTest()
    {
        // Each record is stored with the sending flag as it stood when the record arrived. The
        // handler returns 0 as its answer.
        main.setCopyDataHandler([this](const CopyDataRecord &record) {
            received.push_back({ record, sending });
            return 0;
        });
    }

    // The flag is raised only for the length of SendCopyData. Tests that expect duringSend to be
    // true therefore need the peer's reply to be handled before SendCopyData returns.
    qint32 send(WindowHandle target, quint32 dwData, const QByteArray &bytes, quint32 cbData)
    {
        sending = true;
        const qint32 answer = channel.SendCopyData(target, main.handle(), dwData, bytes, cbData);
        sending = false;
        return answer;
    }

    struct Received {
        CopyDataRecord record;
        bool duringSend;
    };
    MessageChannel channel;
    // The program's main window; its handle is the sender in every send, and the peer logs it as
    // the sender.
    MessageWindow main { QStringLiteral("ThunderRT6FormDC"), QStringLiteral("QOLT"),
        QCoreApplication::applicationFilePath() };
    std::vector<Received> received;
    bool sending = false;
};

std::unique_ptr<PeerProcess> startLogger(QStringList arguments = {})
{
    // PeerProcess appends its own flags to these arguments.
    return std::make_unique<PeerProcess>(QStringLiteral(QOLT_PEER_LOGGER), arguments);
}

} // namespace

TEST_F(ChannelTest, LoggerAnswersEachReadAtTheSendersWindowBeforeTheSendReturns)
{
    // Each --field sets the value the peer sends back when asked for that command number.
    auto logger = startLogger({ QStringLiteral("--program-path"), QStringLiteral("/opt/hamlog/HAMLOGW.EXE"),
        QStringLiteral("--field"), QStringLiteral("106=7.025"), QStringLiteral("--field"),
        QStringLiteral("112=東京都千代田区") });
    ASSERT_NE(logger->handle(), 0u);
    ASSERT_NE(main.handle(), 0u);

    // An empty title matches any title, as the finds table in RegistrationFollowsTheWindow also
    // shows.
    const WindowHandle found = channel.FindWindow(LoggerClass, QString());
    EXPECT_EQ(found, logger->handle());
    EXPECT_EQ(channel.OwnerProgramPath(found), u"/opt/hamlog/HAMLOGW.EXE");
    EXPECT_EQ(channel.GetWindowText(found), u"Turbo HAMLOG/Win");

    struct Read {
        quint32 command;
        QString reply;
    };
    const Read reads[]
        = { { 106, QStringLiteral("7.025") }, { 112, QStringLiteral("東京都千代田区") }, { 100, QString() } };
    for (const Read &read : reads) {
        SCOPED_TRACE(read.command);
        received.clear();
        EXPECT_GT(send(found, read.command, QByteArray(), 0), 0);
        ASSERT_EQ(received.size(), 1u);
        EXPECT_TRUE(received[0].duringSend);
        EXPECT_EQ(received[0].record.sender, logger->handle());
        EXPECT_EQ(received[0].record.dwData, read.command);
        EXPECT_EQ(received[0].record.text(), read.reply);
    }
    const QList<QJsonObject> log = logger->log(QStringLiteral("copydata"));
    // Each of the three reads adds one copydata entry to the peer's log.
    ASSERT_EQ(log.size(), 3);
    EXPECT_EQ(log[0].value(QStringLiteral("sender")).toInteger(), qint64(main.handle()));
    EXPECT_EQ(log[0].value(QStringLiteral("dwData")).toInteger(), 106);
}

TEST_F(ChannelTest, ReceiverReadsNoMoreThanTheBytesSentWhateverCbDataSays)
{
    auto logger = startLogger();
    ASSERT_NE(logger->handle(), 0u);
    // A 256-character blank-padded field with its NUL, as the logger's QTH write carries it.
    const QByteArray qth = toCp932(QStringLiteral("東京都").leftJustified(256, u' ')) + '\0';
    const QByteArray call("JA1ABC");
    struct Case {
        QByteArray bytes;
        quint32 cbData;
        QString text;
    };
    // The text read is the shorter of cbData and the byte count: cbData 1000 or 0xFFFFFFFF on 6
    // bytes gives all 6 bytes, cbData 2 gives "JA", and no bytes with cbData 256 gives empty text.
    const Case cases[] = {
        { qth, 6, QStringLiteral("東京都") },
        { call, 1000, QStringLiteral("JA1ABC") },
        { call, 0xFFFFFFFFu, QStringLiteral("JA1ABC") },
        { call, 2, QStringLiteral("JA") },
        { QByteArray(), 256, QString() },
    };
    MessageWindow other(QStringLiteral("Other"), QStringLiteral("other"), QString());
    std::vector<CopyDataRecord> atOther;
    // The handler's return value 7 comes back as the answer to the send, unlike the peer's answer
    // of 1.
    other.setCopyDataHandler([&](const CopyDataRecord &r) {
        atOther.push_back(r);
        return 7;
    });
    for (const Case &c : cases) {
        SCOPED_TRACE(c.cbData);
        EXPECT_EQ(send(logger->handle(), 12, c.bytes, c.cbData), 1);
        // and to a window of this very process
        EXPECT_EQ(send(other.handle(), 12, c.bytes, c.cbData), 7);
        ASSERT_FALSE(atOther.empty());
        // cbData reaches the receiver as sent, even when it claims more than the bytes hold.
        EXPECT_EQ(atOther.back().cbData, c.cbData);
        EXPECT_EQ(atOther.back().sender, main.handle());
        EXPECT_EQ(atOther.back().text(), c.text);
    }
    const QList<QJsonObject> log = logger->log(QStringLiteral("copydata"));
    ASSERT_EQ(log.size(), qsizetype(std::size(cases)));
    for (qsizetype i = 0; i < log.size(); ++i) {
        EXPECT_EQ(log[i].value(QStringLiteral("dwData")).toInteger(), 12);
        EXPECT_EQ(log[i].value(QStringLiteral("cbData")).toInteger(), qint64(cases[i].cbData));
        EXPECT_EQ(log[i].value(QStringLiteral("size")).toInteger(), cases[i].bytes.size());
        EXPECT_EQ(log[i].value(QStringLiteral("text")).toString(), cases[i].text);
    }
}

TEST_F(ChannelTest, HungLoggerIsStillFoundButItsSendTurnsNegativeAfterTheTimeout)
{
    auto logger
        = startLogger({ QStringLiteral("--hang"), QStringLiteral("--field"), QStringLiteral("106=7.025") });
    ASSERT_NE(logger->handle(), 0u);
    // With a 700 ms timeout, the bounds of 650 and 4000 ms allow for timer slack and a busy
    // machine.
    channel.setTimeout(700);
    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(send(logger->handle(), 106, QByteArray(), 0), MessageChannel::NoAnswer);
    EXPECT_GE(clock.elapsed(), 650);
    EXPECT_LT(clock.elapsed(), 4000);
    // The peer never answered, so no field came back to the main window.
    EXPECT_TRUE(received.empty());
    // Its thread is stuck, yet the window stays on the desktop.
    EXPECT_EQ(channel.FindWindow(LoggerClass, QString()), logger->handle());
}

TEST_F(ChannelTest, KilledLoggerIsNotFoundAndAnswersNegativeAtOnce)
{
    auto logger = startLogger();
    const WindowHandle window = logger->handle();
    ASSERT_EQ(channel.FindWindow(LoggerClass, QString()), window);
    logger->process().kill();
    ASSERT_TRUE(logger->process().waitForFinished(5000));

    // Once the peer is killed, its window is gone. It is not found, its title reads empty, and a
    // send fails well before any timeout.
    EXPECT_EQ(channel.FindWindow(LoggerClass, QString()), 0u);
    EXPECT_EQ(channel.GetWindowText(window), QString());
    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(send(window, 0x30000, QByteArrayLiteral("JA1ABC"), 6), MessageChannel::NoAnswer);
    EXPECT_LT(clock.elapsed(), 2000);
}

TEST_F(ChannelTest, RefusingAndSlowLoggers)
{
    {
        auto refusing = startLogger({ QStringLiteral("--answer"), QStringLiteral("-1") });
        // With --answer -1, both a write (0x30000) and a read (106) get a negative answer.
        EXPECT_LT(send(refusing->handle(), 0x30000, QByteArrayLiteral("JA1ABC"), 6), 0);
        EXPECT_LT(send(refusing->handle(), 106, QByteArray(), 0), 0);
        EXPECT_TRUE(received.empty()) << "a refused read sends no field";
    }
    // A reply 400 ms late still counts. The fixture never calls setTimeout, so the default timeout
    // must be longer than that.
    auto slow = startLogger({ QStringLiteral("--delay"), QStringLiteral("400") });
    QElapsedTimer clock;
    clock.start();
    EXPECT_EQ(send(slow->handle(), 0x30000, QByteArrayLiteral("JA1ABC"), 6), 1);
    EXPECT_GE(clock.elapsed(), 390);
}

TEST_F(ChannelTest, RegistrationFollowsTheWindow)
{
    auto window = std::make_unique<MessageWindow>(
        QStringLiteral("TAjapaForm"), QStringLiteral("before"), QStringLiteral("/opt/ajapa/AJAPA.EXE"));
    const WindowHandle handle = window->handle();
    ASSERT_NE(handle, 0u);
    EXPECT_NE(handle, main.handle());

    struct Find {
        QString className, title;
        WindowHandle expected;
    };
    // Class names match case-sensitively. With neither class nor title given, the lower of this
    // test's two handles is expected.
    const Find finds[] = {
        { QStringLiteral("TAjapaForm"), QString(), handle },
        { QString(), QStringLiteral("before"), handle },
        { QStringLiteral("TAjapaForm"), QStringLiteral("before"), handle },
        { QStringLiteral("TAjapaForm"), QStringLiteral("QOLT"), 0 },
        { QStringLiteral("tajapaform"), QString(), 0 },
        { QString(), QString(), qMin(handle, main.handle()) },
    };
    for (const Find &f : finds)
        EXPECT_EQ(channel.FindWindow(f.className, f.title), f.expected) << f.className.toStdString();

    // A new title shows at once in GetWindowText and FindWindow, and the old title no longer
    // matches.
    window->setTitle(QStringLiteral("after"));
    EXPECT_EQ(channel.GetWindowText(handle), u"after");
    EXPECT_EQ(channel.FindWindow(QString(), QStringLiteral("after")), handle);
    EXPECT_EQ(channel.FindWindow(QString(), QStringLiteral("before")), 0u);

    // Destroying the MessageWindow unregisters it. Sends to its stale handle, and to handle 0,
    // give NoAnswer.
    window.reset();
    EXPECT_EQ(channel.FindWindow(QStringLiteral("TAjapaForm"), QString()), 0u);
    EXPECT_EQ(
        channel.SendCopyData(handle, main.handle(), 0, QByteArrayLiteral("x"), 1), MessageChannel::NoAnswer);
    EXPECT_EQ(channel.SendCopyData(0, main.handle(), 0, QByteArrayLiteral("x"), 1), MessageChannel::NoAnswer);
}
