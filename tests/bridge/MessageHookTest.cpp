// What the main window's hook does with the logger's field replies and the award table's
// refresh requests, and the wheel rule of the spot grids.
#include "bridge/hook/MessageHook.h"
#include "bridge/hook/WheelScroll.h"

#include "model/AppContext.h"
#include "model/SpotGrid.h"
#include "platform/channel/CopyDataRecord.h"
#include "platform/text/Cp932.h"
#include "tests/support/LoggerBoxes.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace qolt;
using qolt::test::loggerBoxes;

namespace {

// Builds a QString from a UTF-16 literal.
QString S(const char16_t *text)
{
    return QString::fromUtf16(text);
}

// Each test gets a fresh hook over a context in its own temporary directory.
class MessageHookTest : public testing::Test
{
protected:
    QTemporaryDir dir;
    AppContext context { dir.path() };
    MessageHook hook { context };
};

} // namespace

// Each case sets RequestedField and the source, then feeds the reply to OnReply on fresh boxes.
// Port appends "/" and the reply to the call unless the reply is empty. Source 3 shows frequencies
// in kHz with a comma, 7.025 giving 7,025.0, while source 6 keeps the reply; an empty frequency
// changes nothing. QTH fills remarks only under source 6. REM replies holding □, two characters, a
// name and a comma put a fixed prefix before the name; without the □, the name or the comma,
// remarks stay as they were.
TEST_F(MessageHookTest, EachRequestedFieldFillsItsBox)
{
    struct Case {
        const char16_t *field;
        const char16_t *source;
        const char16_t *reply;
        PostFields expected; // starting from "f", "JA1ABC", "c", "r", mode 2
    };
    const Case cases[] {
        { u"Call", u"3", u"JA2XYZ", loggerBoxes(S(u"f"), S(u"JA2XYZ"), S(u"c"), S(u"r"), 2) },
        { u"Port", u"3", u"7", loggerBoxes(S(u"f"), S(u"JA1ABC/7"), S(u"c"), S(u"r"), 2) },
        { u"Port", u"3", u"", loggerBoxes(S(u"f"), S(u"JA1ABC"), S(u"c"), S(u"r"), 2) },
        { u"Freq", u"3", u"7.025", loggerBoxes(S(u"7,025.0"), S(u"JA1ABC"), S(u"c"), S(u"r"), 2) },
        { u"Freq", u"3", u"144.11", loggerBoxes(S(u"144,110.0"), S(u"JA1ABC"), S(u"c"), S(u"r"), 2) },
        { u"Freq", u"6", u"7.025", loggerBoxes(S(u"7.025"), S(u"JA1ABC"), S(u"c"), S(u"r"), 2) },
        { u"Freq", u"3", u"", loggerBoxes(S(u"f"), S(u"JA1ABC"), S(u"c"), S(u"r"), 2) },
        { u"Mode", u"3", u"RTY", loggerBoxes(S(u"f"), S(u"JA1ABC"), S(u"c"), S(u"r"), 5) },
        { u"Mode", u"3", u"WIR", loggerBoxes(S(u"f"), S(u"JA1ABC"), S(u"c"), S(u"r"), 9) },
        { u"Mode", u"3", u"DV", loggerBoxes(S(u"f"), S(u"JA1ABC"), S(u"c"), S(u"r"), 0) },
        { u"Code", u"3", u"1001", loggerBoxes(S(u"f"), S(u"JA1ABC"), S(u"1001"), S(u"r"), 2) },
        { u"QTH", u"6", u"東京都", loggerBoxes(S(u"f"), S(u"JA1ABC"), S(u"c"), S(u"東京都"), 2) },
        { u"QTH", u"3", u"東京都", loggerBoxes(S(u"f"), S(u"JA1ABC"), S(u"c"), QString(), 2) },
        { u"REM1", u"6", u"□12あいう,ほか",
            loggerBoxes(S(u"f"), S(u"JA1ABC"), S(u"c"), S(u"道の駅 あいう"), 2) },
        { u"REM2", u"6", u"QSL □ab富士川楽座,x",
            loggerBoxes(S(u"f"), S(u"JA1ABC"), S(u"c"), S(u"道の駅 富士川楽座"), 2) },
        { u"REM1", u"6", u"12あいう,ほか", loggerBoxes(S(u"f"), S(u"JA1ABC"), S(u"c"), S(u"r"), 2) },
        { u"REM1", u"6", u"□ab,xyz", loggerBoxes(S(u"f"), S(u"JA1ABC"), S(u"c"), S(u"r"), 2) },
        { u"REM1", u"6", u"□abあいう", loggerBoxes(S(u"f"), S(u"JA1ABC"), S(u"c"), S(u"r"), 2) },
        { u"Dummy", u"6", u"JA2XYZ", loggerBoxes(S(u"f"), S(u"JA1ABC"), S(u"c"), S(u"r"), 2) },
    };
    for (const Case &c : cases) {
        context.bridge.RequestedField = S(c.field);
        context.main.SourceNumber = sourceFromNumber(S(c.source));
        PostFields fields = loggerBoxes(S(u"f"), S(u"JA1ABC"), S(u"c"), S(u"r"), 2);
        hook.OnReply(S(c.reply), fields);
        EXPECT_EQ(fields, c.expected) << S(c.field).toStdString() << " " << S(c.reply).toStdString() << " -> "
                                      << fields.frequency.toStdString() << "|" << fields.call.toStdString()
                                      << "|" << fields.remarks.toStdString() << "|" << fields.modeIndex;
    }
    // The Last values keep what the final replies left: the last Freq reply was empty, and the
    // last Mode reply, DV, gave index 0.
    EXPECT_EQ(hook.LastFrequency(), S(u""));
    EXPECT_EQ(hook.LastCode(), S(u"1001"));
    EXPECT_EQ(hook.LastQth(), S(u"東京都"));
    EXPECT_EQ(hook.HamlogModeIndex(), 0);
}

// Three-letter and full mode names choose the same index; matching is case sensitive, so "rtty"
// gives 0.
TEST(MessageHookModes, BothVersionsModeNamesChooseTheSameBox)
{
    const struct {
        const char *reply;
        int index;
    } cases[] = { { "RTY", 5 }, { "RTTY", 5 }, { "STV", 7 }, { "SSTV", 7 }, { "CW", 2 }, { "DV", 0 },
        { "rtty", 0 } };
    for (const auto &c : cases)
        EXPECT_EQ(MessageHook::ModeIndex(QLatin1String(c.reply)), c.index) << c.reply;
}

TEST_F(MessageHookTest, ACopyDataReplyIsDecodedTrimmedAndCutToItsLength)
{
    context.bridge.RequestedField = QStringLiteral("QTH");
    context.main.SourceNumber = sourceFromNumber(u"6");
    CopyDataRecord record;
    // The bytes are the encoded text, two NULs and a tail; cbData stops after the NULs, so
    // decoding ends before "tail" and trimming leaves the name. OnCopyData returns 0.
    record.bytes = toCp932(S(u"  東京都 ")) + QByteArray("\0\0  tail", 8);
    record.cbData = quint32(record.bytes.size() - 6); // the sender's length ends before "tail"
    PostFields fields;
    EXPECT_EQ(hook.OnCopyData(record, fields), 0);
    EXPECT_EQ(fields.remarks, S(u"東京都"));

    record.cbData = 1000; // claims more than arrived: only what arrived is read
    record.bytes = toCp932(S(u"大阪府"));
    hook.OnCopyData(record, fields);
    EXPECT_EQ(fields.remarks, S(u"大阪府"));
}

// AJAPAreq reloads the main browser under each SubWindowMode tried, and under mode 1 also
// refreshes the CW board; AJAPABBB under mode 1 refreshes the QRV board. When both appear,
// AJAPAreq alone acts, and lowercase text matches nothing.
TEST_F(MessageHookTest, RefreshRequestsBecomeSignalsAndReqWinsOverBbb)
{
    int reloads = 0, cwFetches = 0, qrvFetches = 0;
    QObject::connect(&hook, &MessageHook::mainBrowserReloadRequested, [&] { ++reloads; });
    QObject::connect(&hook, &MessageHook::cwBoardRefreshRequested, [&] { ++cwFetches; });
    QObject::connect(&hook, &MessageHook::qrvBoardRefreshRequested, [&] { ++qrvFetches; });
    struct Case {
        QString reply;
        int subWindowMode;
        int reloads, cwFetches, qrvFetches;
    };
    const Case cases[] {
        { QStringLiteral("AJAPAreq"), 0, 1, 0, 0 },
        { QStringLiteral("AJAPAreq"), 1, 1, 1, 0 },
        { QStringLiteral("AJAPAreq"), 2, 1, 0, 0 },
        { QStringLiteral("AJAPABBB"), 1, 0, 0, 1 },
        { QStringLiteral("xAJAPABBB AJAPAreq"), 0, 1, 0, 0 },
        { QStringLiteral("ajapareq"), 0, 0, 0, 0 },
    };
    for (const Case &c : cases) {
        reloads = cwFetches = qrvFetches = 0;
        context.main.SubWindowMode = c.subWindowMode;
        PostFields fields = loggerBoxes(S(u"f"), S(u"JA1ABC"), S(u"c"), S(u"r"), 2);
        const PostFields before = fields;
        hook.OnReply(c.reply, fields);
        EXPECT_EQ(reloads, c.reloads) << c.reply.toStdString();
        EXPECT_EQ(cwFetches, c.cwFetches) << c.reply.toStdString();
        EXPECT_EQ(qrvFetches, c.qrvFetches) << c.reply.toStdString();
        EXPECT_EQ(fields, before); // RequestedField is "Dummy" between exchanges
    }
}

// WheelScroll moves TopRow by one row per call whatever the delta's size, up for a positive delta
// and down for a negative one. It does nothing when the focus flag is 0, the delta is 0, the top
// is already 1, or the top is 25, the last of 26 rows.
TEST(WheelScrollTest, OneRowPerMessageOnlyWithTheFocusFlagAndInsideTheGrid)
{
    struct Case {
        int top, flag, delta;
        int expectedTop;
        bool moved;
    };
    const Case cases[] {
        { 5, 1, 120, 4, true }, { 5, 1, 240, 4, true }, // two notches in one message still move one row
        { 5, 1, -360, 6, true }, { 5, 0, 120, 5, false }, // the grid does not have the focus
        { 5, 1, 0, 5, false }, { 1, 1, 120, 1, false }, // already at the top
        { 25, 1, -120, 25, false }, // the last row cannot go further down
    };
    for (const Case &c : cases) {
        SpotGrid grid;
        grid.setRows(26);
        grid.setCols(7);
        grid.setTopRow(c.top);
        EXPECT_EQ(WheelScroll(grid, c.flag, c.delta), c.moved) << c.top << " " << c.delta;
        EXPECT_EQ(grid.TopRow(), c.expectedTop) << c.top << " " << c.delta;
    }
}
