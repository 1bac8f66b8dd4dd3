#include "parsers/qrvboard/SsbBoardParser.h"
#include "parsers/qrvboard/MonitorKeys.h"
#include "parsers/qrvboard/QrvBoard.h"

#include "model/SourceKeys.h"
#include "tests/parsers/PageFixture.h"

#include <gtest/gtest.h>

using namespace qolt;
using namespace qolt::test;

namespace {

const QString kPosts = QStringLiteral("ssbboard/posts.html");
const QString kFewer = QStringLiteral("ssbboard/fewer.html");

QString rawPage(const QString &name)
{
    QFile file(QStringLiteral(QOLT_TEST_DATA "/") + name);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return fromCp932(file.readAll());
}

} // namespace

// One rule of the cut per post of the fixture: a station abroad and a post without a frequency
// are left out; a word that is no area code becomes the remarks; a remark that is part of the date
// is dropped; the date stays as the board writes it.
TEST(SsbBoardParser, PostsThatPassFillTheGridWithTheirFields)
{
    SpotGrid grid;
    layOut(grid, SourceKey::BBBSSB);
    QString topRowKey = QStringLiteral("1");
    const QString page = upperPage(kPosts);
    EXPECT_EQ(ssbboard::postsToScan(page), 20);
    EXPECT_EQ(ssbboard::newestPostId(page), u"312"_qs);
    EXPECT_EQ(ssbboard::parseBoard(page, 20, grid, topRowKey), 0);
    struct Row {
        const char16_t *date, *freq, *call, *code, *number, *remarks, *reporter;
    };
    const Row rows[] = {
        { u"12/05 10:30", u"7.065", u"JA1ABC/1", u"JCC#1001", u"312", u"移動中", u"JA1XYZ" },
        { u"12/05 10:26", u"14.250", u"JH1OAY/1", u"JCG#10001", u"311", u"CQ", u"JH4ABC" },
        { u"12/05 10:14", u"50.150", u"JA4DDD", u"", u"308", u"移動", u"JA7FBZ" },
        { u"12/05 10:10", u"7.080", u"JA5EEE", u"JCC#0301", u"307", u"", u"JE1ZZZ" },
        { u"12/05 09:50", u"7.000", u"JA6F00", u"JCC#0101", u"306", u"QRV", u"JA1XYZ" },
    };
    for (int i = 0; i < 5; ++i) {
        const Row &r = rows[i];
        EXPECT_EQ(grid.rowTexts(i + 1),
            QStringList({ QString::fromUtf16(r.date), QString::fromUtf16(r.freq), QString::fromUtf16(r.call),
                QString::fromUtf16(r.code), QString::fromUtf16(r.number), QString::fromUtf16(r.remarks),
                QString::fromUtf16(r.reporter) }))
            << "row " << i + 1;
    }
    EXPECT_EQ(grid.TextMatrix(10, 4), u"301"_qs) << "ten posts that pass, from the first twenty";
}

// The paging button says how many posts are read: ten of the page's posts hold only seven that pass.
TEST(SsbBoardParser, PagingButtonBoundsThePostsRead)
{
    const std::pair<QString, int> cases[]
        = { { u"<INPUT VALUE=\"次の20件\">"_qs, 20 }, { u"<INPUT VALUE=\"次の5件\">"_qs, 5 },
              { u"<P>NO BUTTON</P>"_qs, 10 }, { u"VALUE=\"次の件\""_qs, 10 } };
    for (const auto &[page, posts] : cases)
        EXPECT_EQ(ssbboard::postsToScan(page), posts) << page.toStdString();

    SpotGrid grid;
    layOut(grid, SourceKey::BBBSSB);
    QString topRowKey = QStringLiteral("1");
    const QString page = upperPage(kPosts);
    ssbboard::parseBoard(page, 10, grid, topRowKey);
    EXPECT_EQ(grid.TextMatrix(8, 4), u"303"_qs);
    EXPECT_TRUE(grid.TextMatrix(9, 4).isEmpty()) << "ten posts read, eight passed";
}

// The board state: new posts are handed on under "BBBSSB" once, a page without ">[" changes
// nothing, and the change signal follows the newest post.
TEST(SsbBoardParser, BoardStateSignalsEachNewPostOnce)
{
    SpotGrid grid;
    layOut(grid, SourceKey::BBBSSB);
    RecordingHandoff handoff;
    QrvBoard board(grid, handoff, QrvBoard::Format::Ssb);
    EXPECT_EQ(board.sourceKey(), SourceKey::BBBSSB);

    QString before = rawPage(kPosts);
    // The page before: the two newest posts not yet there.
    before.remove(before.indexOf(u"<font color=\"#0000ff\">[312]"_qs),
        before.indexOf(u"<font color=\"#000000\">[310]"_qs)
            - before.indexOf(u"<font color=\"#0000ff\">[312]"_qs));
    EXPECT_TRUE(board.takePage(before)) << "first page: a new newest id";
    EXPECT_TRUE(handoff.calls.isEmpty());
    EXPECT_FALSE(board.takePage(u"<html>NO POSTS [HERE</html>"_qs));
    EXPECT_FALSE(board.takePage(u"<html>Not Found</html>"_qs));
    EXPECT_EQ(board.newestPostId(), u"310"_qs) << "pages without posts leave the state alone";

    EXPECT_TRUE(board.takePage(rawPage(kPosts)));
    ASSERT_EQ(handoff.calls.size(), 1);
    EXPECT_EQ(handoff.calls[0], qMakePair(SourceKey::BBBSSB, 2));
    EXPECT_EQ(yellowRows(grid), rowRange(1, 2));
    EXPECT_FALSE(board.takePage(rawPage(kPosts))) << "the same page again is no change";
    EXPECT_EQ(handoff.calls.size(), 1);
    EXPECT_EQ(board.postsToScan(), 20);
    EXPECT_FALSE(board.takePage(rawPage(kFewer)));
    EXPECT_EQ(board.postsToScan(), 10);
}

TEST(MonitorKeys, ChangeKeysOfTheMonitoredPages)
{
    using namespace monitorkeys;
    EXPECT_EQ(newBoardKey(u"<b>T</b> 投稿者：JA1XYZ 投稿日：2024/12/05(木) 10:30 <!-- 1 --><br>"_qs),
        u"2024/12/05(木) 10:30 "_qs);
    EXPECT_EQ(newBoardKey(u"<p>no posts</p>"_qs), std::nullopt);
    EXPECT_EQ(realtimeBoardKey(u"<INPUT TYPE=\"CHECKBOX\" NAME=\"DEL\" VALUE=\"215\">215."_qs), u"215"_qs);
    EXPECT_EQ(realtimeBoardKey(u"<P>NONE</P>"_qs), std::nullopt);
    EXPECT_EQ(ajanetBoardKey(u"<INPUT TYPE=\"CHECKBOX\" NAME=\"DEL\" VALUE=\"77\">77."_qs), u"77"_qs);
    EXPECT_EQ(ajanetBoardKey(u"<INPUT TYPE=\"CHECKBOX\" NAME=\"DEL\" VALUE=\"77"_qs), std::nullopt)
        << "cut short";

    // A key whose end mark is missing is no key (the monitor keeps the one it had): the rest of the
    // page would hold its clock, and every tick would count as a new post.
    for (const char16_t *clock : { u"10:30:01", u"10:30:02" }) {
        SCOPED_TRACE(QString::fromUtf16(clock).toStdString());
        const QString time = QString::fromUtf16(clock);
        EXPECT_EQ(newBoardKey(u"投稿日：2024/12/05(木) 10:30 <p>現在 "_qs + time + u"</p>"_qs), std::nullopt);
        EXPECT_EQ(realtimeBoardKey(u"<INPUT TYPE=\"CHECKBOX\" NAME=\"DEL\" VALUE=\"215 <P>"_qs + time),
            std::nullopt);
        EXPECT_EQ(
            ajanetBoardKey(u"<INPUT TYPE=\"CHECKBOX\" NAME=\"DEL\" VALUE=\"77 <P>"_qs + time), std::nullopt);
    }

    EXPECT_EQ(newestChatBlock(u"<body><hr><font>A &gt; hi</font><br><hr><font>B</font><br>"_qs),
        u"<hr><font>A &gt; hi"_qs);
    EXPECT_EQ(newestChatBlock(u"<body>empty room</body>"_qs), QString());
    EXPECT_EQ(chatName(u"<b>おなまえ</b> <input type=\"text\" name=\"name\" value=\"JA1XYZ\"> <input>"_qs),
        u"JA1XYZ"_qs);
    EXPECT_EQ(chatName(u"<form><input type=\"text\" name=\"comment\"></form>"_qs), QString());
}
