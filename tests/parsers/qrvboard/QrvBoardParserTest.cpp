#include "parsers/qrvboard/QrvBoardParser.h"
#include "parsers/qrvboard/QrvBoard.h"

#include "model/SourceKeys.h"
#include "tests/parsers/PageFixture.h"

#include <gtest/gtest.h>

using namespace qolt;
using namespace qolt::test;

namespace {

const QString kPosts = QStringLiteral("qrvboard/posts.html");
const QString kBefore = QStringLiteral("qrvboard/posts_before.html");
const QString kAbroad = QStringLiteral("qrvboard/abroad.html");

// The page as received (not upper-cased).
QString rawPage(const QString &name)
{
    QFile file(QStringLiteral(QOLT_TEST_DATA "/") + name);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return fromCp932(file.readAll());
}

class QrvBoardParserTest : public ::testing::Test
{
protected:
    void SetUp() override { layOut(grid, SourceKey::BBB); }
    int load(const QString &name) { return qrvboard::parseBoard(upperPage(name), grid, topRowKey); }

    SpotGrid grid;
    QString topRowKey = QStringLiteral("1");
};

} // namespace

// Each row of the fixture shows one rule of the cut: posts 2 (a station abroad) and 3 (no number
// for a frequency) are left out, and the first ten posts that pass fill the grid.
TEST_F(QrvBoardParserTest, TenPostsThatPassFillTheGridWithTheirCleanedFields)
{
    EXPECT_EQ(load(kPosts), 0); // the first load has nothing to compare with
    struct Row {
        const char16_t *date, *freq, *call, *code, *number, *remarks, *reporter;
        const char *why;
    };
    const Row rows[] = {
        { u"12/05 10:30", u"7.012", u"JA1ABC/1", u"JCC#1001", u"216", u"移動中", u"JA1XYZ", "kHz to MHz" },
        { u"12/05 10:27", u"14.025", u"JH1OAY/1", u"JCG#10001", u"213", u"CQ", u"JA7FBZ", "kHz to MHz" },
        { u"12/05 10:24", u"3500", u"JA3CCC", u"AJA#100101", u"212", u"599", u"JE1ZZZ", "3500 stays" },
        { u"12/05 10:21", u"50.123", u"7K4VPR/4", u"JCC#2501", u"211", u"QRV", u"JF3CCC", "MHz stays" },
        { u"12/05 10:18", u"7.025", u"JA4DDD", u"JCC#1101", u"210", u"CW", u"JA1XYZ", "full-width narrowed" },
        { u"12/05 10:15", u"7.003", u"JA5EEE", u"", u"209", u"移動運用中", u"JA1XYZ", "no code" },
        { u"12/05 10:12", u"7.01", u"JA6FFF", u"", u"208", u"JCC千代田", u"JA1XYZ", "code with kanji" },
        { u"12/05 10:09", u"7.014", u"JA7GGG", u"JCC#0301", u"207", u"", u"JA1XYZ", "no remarks" },
        { u"12/05 10:06", u"7.016", u"JA8HHH", u"JCC#0101", u"206", u"", u"JA1XYZ",
            "remark inside the date" },
        { u"01/05 09:03", u"7.021", u"JA9III", u"JCC#0901", u"205", u"QRV.", u"JA9III", "link, short date" },
    };
    for (int i = 0; i < 10; ++i) {
        const Row &r = rows[i];
        const QStringList expected { QString::fromUtf16(r.date), QString::fromUtf16(r.freq),
            QString::fromUtf16(r.call), QString::fromUtf16(r.code), QString::fromUtf16(r.number),
            QString::fromUtf16(r.remarks), QString::fromUtf16(r.reporter) };
        EXPECT_EQ(grid.rowTexts(i + 1), expected) << "row " << i + 1 << ": " << r.why;
    }
    EXPECT_EQ(topRowKey, u"216");
    EXPECT_EQ(grid.Row(), 1);
    EXPECT_TRUE(yellowRows(grid).isEmpty());
}

TEST_F(QrvBoardParserTest, OnlyTheFirstTwentyPostsAreReadAndRowsAfterTheLastKeepTheirText)
{
    grid.setTextMatrix(9, 2, QStringLiteral("JA1OLD"));
    load(kAbroad);
    // Twelve of the first twenty posts are stations abroad; posts 21 to 25 are not read.
    EXPECT_EQ(grid.TextMatrix(8, 2), u"JA1N19");
    EXPECT_EQ(grid.TextMatrix(9, 2), u"JA1OLD");
    EXPECT_TRUE(grid.TextMatrix(10, 2).isEmpty());
}

TEST_F(QrvBoardParserTest, NewRowsAreCountedByPostNumberAndPainted)
{
    load(kBefore);
    // Three posts arrived on top; only the first of them passes.
    EXPECT_EQ(load(kPosts), 1);
    EXPECT_EQ(yellowRows(grid), rowRange(1, 1));
    // The same page again: nothing new, the colours stay.
    EXPECT_EQ(load(kPosts), 0);
    EXPECT_EQ(yellowRows(grid), rowRange(1, 1));
}

TEST(QrvBoardWords, FrequencyAndDateRules)
{
    const std::pair<const char16_t *, const char16_t *> freqs[]
        = { { u"7012", u"7.012" }, { u"14025", u"14.025" }, { u"3500", u"3500" }, { u"3501", u"3.501" },
              { u"50.123", u"50.123" }, { u"145000", u"145" }, { u"abc", nullptr }, { u"", nullptr } };
    for (const auto &[word, shown] : freqs) {
        const std::optional<QString> got = qrvboard::boardFrequency(QString::fromUtf16(word));
        if (!shown)
            EXPECT_FALSE(got.has_value()) << QString::fromUtf16(word).toStdString();
        else
            EXPECT_EQ(got.value_or(u"<none>"_qs), QString::fromUtf16(shown));
    }
    EXPECT_EQ(qrvboard::boardDateTime(u"12月05日(土) 10時30分"_qs), u"12/05 10:30");
    EXPECT_EQ(qrvboard::boardDateTime(u"13月40日 10時30分"_qs), u"13/40 10:30"); // no date: as cleaned
}

// The board as the window keeps it: the change signal, pages that change nothing, the hand-off.
TEST(QrvBoardFetch, ChangeSignalAndHandOffFollowTheNewestPost)
{
    SpotGrid grid;
    layOut(grid, SourceKey::BBB);
    RecordingHandoff handoff;
    QrvBoard board(grid, handoff);

    EXPECT_TRUE(board.takePage(rawPage(kBefore)));
    EXPECT_EQ(board.newestPostId(), u"213");
    EXPECT_TRUE(handoff.calls.isEmpty());
    EXPECT_FALSE(board.takePage(rawPage(kBefore)));

    // Nothing reached, the server's "not found" page, or a page without a post (noise): grid, ids
    // and alerts stay as they were, and the same board after it is no new post.
    EXPECT_FALSE(board.takePage(QString()));
    EXPECT_FALSE(board.takePage(u"<HTML><BODY>404 Not Found</BODY></HTML>"_qs));
    EXPECT_FALSE(board.takePage(u"\x1f\x8b<<\x7f noise"_qs));
    EXPECT_FALSE(board.tookBoard());
    EXPECT_EQ(grid.TextMatrix(1, 4), u"213");
    EXPECT_FALSE(board.takePage(rawPage(kBefore)));
    EXPECT_TRUE(board.tookBoard());

    EXPECT_TRUE(board.takePage(rawPage(kPosts)));
    EXPECT_EQ(board.newestPostId(), u"216");
    ASSERT_EQ(handoff.calls.size(), 1);
    EXPECT_EQ(handoff.calls[0], qMakePair(SourceKey::BBB, 1));
    EXPECT_FALSE(board.takePage(rawPage(kPosts)));
    EXPECT_EQ(handoff.calls.size(), 1);
}
