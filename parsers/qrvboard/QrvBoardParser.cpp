/*
 * Reads the upper-cased QRV board page into spot grid rows. parseBoard finds each post by its
 * checkbox marker and cuts it at the end mark. It tidies the markup with cleanPost and walks the
 * blank-separated words with boardWord: reporter, frequency, call, an optional area code, remarks
 * and a trailing date. Posts failing the frequency or call check take no row. finishBoardParse
 * counts the rows above the previous top post number and stores the new one.
 */
#include "parsers/qrvboard/QrvBoardParser.h"

#include "model/SourceKeys.h"
#include "model/SpotGrid.h"
#include "parsers/GridMarks.h"
#include "platform/text/Cp932.h"
#include "platform/text/Narrow.h"
#include "platform/text/VbNumber.h"
#include "platform/text/VbString.h"

#include <QRegularExpression>

#include <cmath>

namespace qolt::qrvboard {

using vb::InStr;
using vb::InStrRev;
using vb::Mid;
using vb::Replace;
using vb::Trim;

namespace {

// The colours posters choose from, as the board writes them (upper-cased).
const char *const kFontTags[] = { "000000", "0000FF", "FF0000", "FF00FF", "33CC33", "33CCFF", "4B0082",
    "999999", "008080", "A52A2A", "FF99CC", "FFA500", "809900", "A0522D" };

// Removed before the kanji units are rewritten, since "(月)" and "(日)" would otherwise turn into
// separators.
const char *const kWeekdays[] = { "(月)", "(火)", "(水)", "(木)", "(金)", "(土)", "(日)" };

// Characters from the checkbox marker to the opening quote of its VALUE, and to the value itself.
constexpr int kValueQuoteOffset = 33;
constexpr int kValueOffset = 34;

// The checkbox VALUE of the marker at position p: up to the character before the next ">".
QString checkboxValue(const QString &page, qsizetype p)
{
    const qsizetype start = p + kValueOffset;
    const qsizetype close = InStr(start, page, QStringLiteral(">"));
    if (close == 0)
        return {};
    // The length stops one before ">", dropping the closing quote: for `123">` it is 3. qMax keeps
    // it at 0 when ">" follows at once.
    return Mid(page, start, qMax<qsizetype>(0, close - 1 - start));
}

} // namespace

QString boardWord(const QString &text, qsizetype &pos)
{
    // Out of range, including just past the last word, gives empty and leaves pos past the end, so
    // later calls also give empty.
    if (pos < 1 || pos > text.size()) {
        pos = text.size() + 1;
        return {};
    }
    const qsizetype blank = InStr(pos, text, QStringLiteral(" "));
    const QString word = blank == 0 ? Mid(text, pos) : Mid(text, pos, blank - pos);
    // Example: in "7.050 JA1ABC" from 1, the word is "7.050" and pos becomes 7; the next call
    // gives "JA1ABC" and pos 13.
    pos = blank == 0 ? text.size() + 1 : blank + 1;
    return word;
}

bool hasDoubleByte(const QString &text)
{
    // A character that CP932 encodes as two bytes makes the byte count exceed the character count.
    return toCp932(text).size() != text.size();
}

bool isJapaneseBoardCall(const QString &call)
{
    // An empty or one-letter call would pass the list test on its separators.
    return call.size() >= 2 && kJapanesePrefixes.contains(call.left(2));
}

QString newestPostId(const QString &upperPage)
{
    const qsizetype p = InStr(upperPage, kCheckboxMarker);
    return p == 0 ? QString() : checkboxValue(upperPage, p);
}

std::optional<QString> boardFrequency(const QString &word)
{
    if (word.isEmpty() || !vb::IsNumeric(word))
        return std::nullopt;
    const double value = vb::Val(QString(word).remove(u','));
    // Rounded as a whole number is (halves to even); above 3500 the word is kHz.
    const double whole = std::nearbyint(value);
    // Example: "7023.5" rounds to 7024 and becomes "7.024"; "144.1" rounds to 144 and is kept as
    // written; 3500.5 rounds to 3500 and is kept.
    if (whole > 3500)
        return QString::number(whole / 1000.0, 'g', 15);
    return word;
}

QString boardDateTime(const QString &text)
{
    QString t = text;
    for (const char *day : kWeekdays)
        t = Replace(t, QString::fromUtf8(day), {});
    t = Replace(t, QStringLiteral("月"), QStringLiteral("/"));
    t = Replace(t, QStringLiteral("日"), {});
    t = Replace(t, QStringLiteral("時"), QStringLiteral(":"));
    t = Replace(t, QStringLiteral("分"), {});
    static const QRegularExpression date(
        QStringLiteral(R"(^\s*(\d{1,2})/(\d{1,2}) +(\d{1,2}):(\d{1,2})\s*$)"));
    const QRegularExpressionMatch m = date.match(t);
    if (!m.hasMatch())
        return t;
    const int month = m.captured(1).toInt(), day = m.captured(2).toInt();
    const int hour = m.captured(3).toInt(), minute = m.captured(4).toInt();
    if (month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 || minute > 59)
        return t;
    // Example: "5月3日(金) 9時5分" becomes "5/3 9:5" above and "05/03 09:05" here. Text that does not
    // fit is returned as rewritten.
    return QStringLiteral("%1/%2 %3:%4")
        .arg(month, 2, 10, QLatin1Char('0'))
        .arg(day, 2, 10, QLatin1Char('0'))
        .arg(hour, 2, 10, QLatin1Char('0'))
        .arg(minute, 2, 10, QLatin1Char('0'));
}

QString cleanPost(const QString &postText)
{
    QString t = postText;
    // The dot is kept, so parseBoard finds it at position 1 and reads the reporter right after it.
    if (const qsizetype cut = InStr(t, QStringLiteral(". ")); cut > 0)
        t = Mid(t, cut);
    if (const qsizetype a = InStr(t, QStringLiteral("<A HREF")); a > 0) {
        if (const qsizetype close = InStr(a, t, QStringLiteral(">")); close > 0)
            t = Replace(t, Mid(t, a, close - a + 1), {});
    }
    for (const char *colour : kFontTags)
        t = Replace(
            t, QStringLiteral(R"(<FONT COLOR="%1">)").arg(QLatin1String(colour)), QStringLiteral(" "));
    t = Replace(t, QStringLiteral("&GT; "), QStringLiteral(" "));
    t = Replace(t, QStringLiteral("</FONT>"), QStringLiteral(" "));
    t = Replace(t, QStringLiteral("<FONT SIZE=-1>("), {});
    t = Replace(t, QStringLiteral("</A>"), {});
    t = NarrowWidth(t);
    // Longest runs go first: seven blanks become three after the five-run pass and one after the
    // three-run pass.
    for (int run = 5; run >= 2; --run)
        t = Replace(t, QString(run, u' '), QStringLiteral(" "));
    return t;
}

int parseBoard(const QString &upperPage, SpotGrid &grid, QString &topRowKey)
{
    grid.setRedraw(false);
    int valid = 0;
    qsizetype searchStart = 1;
    for (int k = 1; k <= kPostsScanned && valid < kGridRows; ++k) {
        // A page with fewer posts ends the loop at the first missing marker.
        const qsizetype marker = InStr(searchStart, upperPage, kCheckboxMarker);
        if (marker == 0)
            break;
        const qsizetype postStart = marker + kValueQuoteOffset;
        const qsizetype endMark = InStr(postStart, upperPage, kPostEnd);
        if (endMark == 0)
            break;
        searchStart = endMark + 1;
        const QString number = checkboxValue(upperPage, marker);
        const QString t = cleanPost(Mid(upperPage, postStart, endMark + 1 - postStart));

        const qsizetype dot = InStr(t, QStringLiteral("."));
        const qsizetype blank = InStr(dot + 2, t, QStringLiteral(" "));
        // A post with no blank after the reporter is skipped without using a row.
        if (blank == 0)
            continue;
        const QString reporter = Trim(Mid(t, dot + 1, blank - dot - 1));
        qsizetype pos = blank + 1;
        const std::optional<QString> frequency = boardFrequency(boardWord(t, pos));
        if (!frequency)
            continue;
        const QString call = boardWord(t, pos);
        if (!isJapaneseBoardCall(call))
            continue;
        ++valid;
        // boardAreaCode moves pos only when the next word is a code; otherwise that word is read
        // as the remarks.
        const QString code = boardAreaCode(t, pos);
        QString remarks = boardWord(t, pos);
        const qsizetype lastBlank = InStrRev(t, QStringLiteral(" "));
        const qsizetype secondLast = lastBlank > 1 ? InStrRev(t.left(lastBlank - 1), QStringLiteral(" ")) : 0;
        // The date is the last two blank-separated words, date and time.
        const QString dateText = Mid(t, secondLast + 1);
        // When the post has no remarks, the word just read belongs to the date, so it is cleared.
        if (dateText.contains(remarks))
            remarks.clear();

        // Column 4 holds the post number, the key that finishBoardParse compares.
        const QString cells[]
            = { boardDateTime(dateText), *frequency, call, code, number, remarks, reporter };
        for (int col = 0; col < 7; ++col)
            grid.setTextMatrix(valid, col, cells[col]);
    }

    return finishBoardParse(grid, topRowKey);
}

QString boardAreaCode(const QString &text, qsizetype &pos)
{
    qsizetype codePos = pos;
    const QString word = boardWord(text, codePos);
    if (!(word.contains(QStringLiteral("JC")) || word.contains(QStringLiteral("AJA"))) || hasDoubleByte(word))
        return {};
    pos = codePos;
    return word;
}

int finishBoardParse(SpotGrid &grid, QString &topRowKey)
{
    int count = 0;
    for (int row = 2; row <= kGridRows; ++row) {
        // Example: the previous top post number now in row 3 gives 2 new rows; found in no row
        // from 2 on, the count is 0.
        if (topRowKey == grid.TextMatrix(row, 4)) {
            count = row - 1;
            break;
        }
    }
    topRowKey = grid.TextMatrix(1, 4);
    if (count > 0)
        markNewRows(grid, count, kGridRows);
    resetGridView(grid);
    grid.setRedraw(true);
    return count;
}

} // namespace qolt::qrvboard
