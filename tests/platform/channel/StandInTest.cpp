#include "PeerProcess.h"

#include "platform/channel/MessageChannel.h"
#include "platform/channel/MessageWindow.h"
#include "platform/text/Cp932.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <gtest/gtest.h>

using namespace qolt;
using namespace qolt::test;

namespace {

const QString AwardTitle = QStringLiteral("AJA/JCC/JCG 進捗状況");
const QString ToolTitle = QStringLiteral("QOLTお知らせツール");

} // namespace

TEST(StandInTest, AwardTableTakesATransferAndAsksTheMainWindowForRefreshes)
{
    MessageChannel channel;
    MessageWindow main(QStringLiteral("ThunderRT6FormDC"), QStringLiteral("QOLT 主画面"), QString());
    QStringList texts;
    main.setCopyDataHandler([&](const CopyDataRecord &record) {
        texts.append(record.text());
        return 0;
    });
    PeerProcess table(QStringLiteral(QOLT_PEER_AWARDTABLE), {});
    ASSERT_NE(table.handle(), 0u);

    const WindowHandle found = channel.FindWindow(QString(), AwardTitle);
    ASSERT_EQ(found, table.handle());
    const QByteArray text = toCp932(QStringLiteral("JA1ABC/1+1001+NOR+7.0235+"));
    // The log is read right after this call with no wait, so the transfer must already be
    // delivered and logged when SendCopyData returns.
    EXPECT_EQ(channel.SendCopyData(found, main.handle(), 0, text, quint32(text.size())), 0);
    const QList<QJsonObject> log = table.log(QStringLiteral("copydata"));
    ASSERT_EQ(log.size(), 1);
    EXPECT_EQ(log[0].value(QStringLiteral("text")).toString(), u"JA1ABC/1+1001+NOR+7.0235+");

    const QStringList requests { QStringLiteral("AJAPAreq"), QStringLiteral("AJAPABBB") };
    // Each request is waited for before the next is sent. After request i there are exactly i+1
    // received texts and i+1 output lines. For example, after the second request there are two
    // texts and the output is "sent 0\nsent 0\n".
    for (qsizetype i = 0; i < requests.size(); ++i) {
        table.command(QStringLiteral("send ") + requests[i] + QStringLiteral(" to QOLT 主画面"));
        ASSERT_TRUE(waitUntil([&] { return texts.size() == i + 1 && table.output().count(u'\n') == i + 1; }))
            << requests[i].toStdString();
        EXPECT_EQ(texts[i], requests[i]);
    }
    EXPECT_EQ(table.output(), u"sent 0\nsent 0\n");
}

TEST(StandInTest, NotificationToolRunsUnderItsFileNameAndAnswersZero)
{
    // The tool must run from a file with exactly this name, not just carry the right window title.
    EXPECT_EQ(QFileInfo(QStringLiteral(QOLT_PEER_MAIL)).fileName(), u"QOLTmail.EXE");
    MessageChannel channel;
    PeerProcess tool(QStringLiteral(QOLT_PEER_MAIL), {});
    ASSERT_NE(tool.handle(), 0u);
    const WindowHandle found = channel.FindWindow(QString(), ToolTitle);
    ASSERT_EQ(found, tool.handle());

    const QString alert = QStringLiteral("13:40 JA1ABC 7.0235 CW\\MAILTITLE\\QRV!>JA1ABC 7.0235");
    // The field is padded with blanks to 256 characters and ends in a NUL, while the length passed
    // is two bytes per character of the unpadded alert. The alert is 51 characters, so cbData is
    // 102 against a 257-byte field. That still covers all 51 alert bytes plus 51 blanks.
    const QByteArray field = toCp932(alert.leftJustified(256, u' ')) + '\0';
    EXPECT_EQ(channel.SendCopyData(found, 4242, 0, field, quint32(alert.size() * 2)), 0);
    const QList<QJsonObject> log = tool.log(QStringLiteral("copydata"));
    ASSERT_EQ(log.size(), 1);
    EXPECT_EQ(log[0].value(QStringLiteral("sender")).toInteger(), 4242);
    EXPECT_EQ(log[0].value(QStringLiteral("cbData")).toInteger(), alert.size() * 2);
    // trimmed() drops the blank padding that fell inside the 102 bytes.
    EXPECT_EQ(log[0].value(QStringLiteral("text")).toString().trimmed(), alert);
}

TEST(StandInTest, ActivationThenKeystrokesArriveInOrder)
{
    MessageChannel channel;
    PeerProcess logger(QStringLiteral(QOLT_PEER_LOGGER),
        { QStringLiteral("--title"), QStringLiteral("Turbo HAMLOG/Win [入力]") });
    ASSERT_NE(logger.handle(), 0u);

    // An unknown title activates nothing and gives 0. SendKeys without a handle then has no window
    // to go to and fails.
    EXPECT_EQ(channel.ActivateWindow(QStringLiteral("no such window")), 0u);
    EXPECT_FALSE(channel.SendKeys(QStringLiteral("%D"))) << "nothing was activated yet";

    // ActivateWindow gives back the handle of the window it activated.
    EXPECT_EQ(channel.ActivateWindow(QStringLiteral("Turbo HAMLOG/Win [入力]")), logger.handle());
    EXPECT_TRUE(channel.SendKeys(QStringLiteral("%D")));
    EXPECT_TRUE(channel.SendKeys(QStringLiteral("{DOWN}")));
    // This overload sends to the given handle directly, not to the activated window.
    EXPECT_TRUE(channel.SendKeys(logger.handle(), QStringLiteral("%T")));

    QStringList events;
    // Each event becomes "kind keys". Activation has no keys, so it reads "activate " with a
    // trailing blank.
    for (const QJsonObject &e : logger.log())
        events.append(
            e.value(QStringLiteral("event")).toString() + u' ' + e.value(QStringLiteral("keys")).toString());
    EXPECT_EQ(events,
        QStringList({ QStringLiteral("activate "), QStringLiteral("keys %D"), QStringLiteral("keys {DOWN}"),
            QStringLiteral("keys %T") }));

    logger.process().kill();
    logger.process().waitForFinished(5000);
    EXPECT_FALSE(channel.SendKeys(QStringLiteral("%D"))) << "the activated window is gone";
}
