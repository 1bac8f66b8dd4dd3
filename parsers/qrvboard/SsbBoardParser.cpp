/*
 * Splits an upper-cased SSB board page into posts and fills the shared grid with the QRV board's
 * helpers. newestPostId and postsToScan read the page as a whole. parseBoard takes each post from
 * its "[" to its closing small-print line and cleans it with cleanPost. It then cuts the post into
 * words with the qrvboard word functions, drops posts that fail the filters, and writes the rest
 * as rows. The new-row count, colours and redraw are left to qrvboard::finishBoardParse.
 */
#include "parsers/qrvboard/SsbBoardParser.h"

#include "model/SpotGrid.h"
#include "parsers/qrvboard/QrvBoardParser.h"
#include "platform/text/Narrow.h"
#include "platform/text/VbNumber.h"
#include "platform/text/VbString.h"

namespace qolt::ssbboard {

using vb::InStr;
using vb::InStrRev;
using vb::Mid;
using vb::Replace;

namespace {
const QString kNewestMark = QStringLiteral(">[");
const QString kPostEnd = QStringLiteral("</SMALL></FONT><BR>");
const QString kPagingButton = QStringLiteral(R"(VALUE="次の)");
constexpr int kDefaultPosts = 10;
constexpr int kMostPosts = 99; // two digits of the button caption
} // namespace

std::optional<QString> newestPostId(const QString &upperPage)
{
    // InStr is 1-based and answers 0 when the mark is absent, so 0 here means no board page.
    const qsizetype at = InStr(upperPage, kNewestMark);
    if (at == 0)
        return std::nullopt;
    const qsizetype start = at + kNewestMark.size();
    const qsizetype close = InStr(start, upperPage, QStringLiteral("]"));
    // ">[123]" gives "123"; without a later "]" the whole rest of the page is taken.
    return close == 0 ? Mid(upperPage, start) : Mid(upperPage, start, close - start);
}

int postsToScan(const QString &upperPage)
{
    const qsizetype at = InStr(upperPage, kPagingButton);
    if (at == 0)
        return kDefaultPosts;
    // Only two characters are read, so "次の20件" gives 20; kMostPosts caps the result at 99.
    const int count = static_cast<int>(vb::Val(Mid(upperPage, at + kPagingButton.size(), 2)));
    // A caption without a number reads 0 posts on the board; reading the default keeps the grid filled.
    return count < 1 ? kDefaultPosts : qMin(count, kMostPosts);
}

QString cleanPost(const QString &postText)
{
    // The closing "]</SMALL></FONT><BR>" must go as a whole before the lone "]" is blanked, or the
    // tags would be left behind. Example: "123] JA1XYZ&GT; 7012 ... <SMALL>[12/05
    // 10:30]</SMALL></FONT><BR>" ends as "123 JA1XYZ 7012 ... 12/05 10:30".
    QString t = Replace(postText, QStringLiteral("]</SMALL></FONT><BR>"), {});
    t = Replace(t, QStringLiteral("]"), QStringLiteral(" "));
    t = Replace(t, QStringLiteral("&GT;"), QStringLiteral(" "));
    t = Replace(t, QStringLiteral("<SMALL>["), QStringLiteral(" "));
    t = NarrowWidth(t);
    // Longest runs first: the replaced "]" and "&GT;" leave double blanks such as "123  JA1XYZ",
    // which the last pass reduces to one.
    for (int run = 5; run >= 2; --run)
        t = Replace(t, QString(run, u' '), QStringLiteral(" "));
    return t.trimmed();
}

int parseBoard(const QString &upperPage, int postsToScan, SpotGrid &grid, QString &topRowKey)
{
    // Redraw stays off while the rows are written; finishBoardParse turns it back on, so every way
    // out of the loop ends there.
    grid.setRedraw(false);
    int valid = 0;
    qsizetype searchStart = 1;
    for (int k = 1; k <= postsToScan && valid < qrvboard::kGridRows; ++k) {
        // A page with fewer posts ends the loop at the first missing marker.
        const qsizetype open = InStr(searchStart, upperPage, QStringLiteral("["));
        if (open == 0)
            break;
        const qsizetype postStart = open + 1;
        const qsizetype endMark = InStr(postStart, upperPage, kPostEnd);
        if (endMark == 0)
            break;
        const qsizetype postEnd = endMark + kPostEnd.size();
        // The next search starts after this post's end mark, so the "<SMALL>[" of its date is
        // never taken as the next post's "[".
        searchStart = postEnd;
        const QString t = cleanPost(Mid(upperPage, postStart, postEnd - postStart));

        qsizetype pos = 1;
        // Word order: number, reporter, frequency, call, then an optional area code and one word
        // of remarks.
        const QString number = qrvboard::boardWord(t, pos);
        const QString reporter = qrvboard::boardWord(t, pos);
        const std::optional<QString> frequency = qrvboard::boardFrequency(qrvboard::boardWord(t, pos));
        if (!frequency)
            continue;
        const QString call = qrvboard::boardWord(t, pos);
        if (!qrvboard::isJapaneseBoardCall(call))
            continue;
        // valid is also the grid row, so passing posts fill rows 1, 2, ... with no gaps left by
        // skipped posts.
        ++valid;
        const QString code = qrvboard::boardAreaCode(t, pos);
        QString remarks = qrvboard::boardWord(t, pos);
        const qsizetype lastBlank = InStrRev(t, QStringLiteral(" "));
        // The date and time are the last two words: in "... 移動中 12/05 10:30", secondLast points at
        // the blank before "12/05".
        const qsizetype secondLast = lastBlank > 1 ? InStrRev(t.left(lastBlank - 1), QStringLiteral(" ")) : 0;
        const QString dateText = Mid(t, secondLast + 1);
        // A post without remarks has its date's first word read as the remark ("12/05" is in
        // "12/05 10:30"), so it is cleared.
        if (dateText.contains(remarks))
            remarks.clear();

        const QString cells[] = { dateText, *frequency, call, code, number, remarks, reporter };
        for (int col = 0; col < 7; ++col)
            grid.setTextMatrix(valid, col, cells[col]);
    }
    return qrvboard::finishBoardParse(grid, topRowKey);
}

} // namespace qolt::ssbboard
