/*
 * Cuts fixed excerpts out of upper-cased page text with the VbString helpers, whose positions
 * count from 1 and where 0 means not found. Equal pages only need to give equal excerpts, so the
 * excerpts are taken at fixed offsets and lengths instead of being parsed; the dispatcher compares
 * each one with the previous load's.
 */
#include "core/PageText.h"

#include "platform/text/VbString.h"

namespace qolt {

using namespace vb;

namespace PageText {

QString PreText(const QString &page)
{
    const qsizetype start = InStr(page, QStringLiteral("<PRE>")) + 5;
    qsizetype end = InStr(page, QStringLiteral("</PRE>"));
    if (end == 0)
        end = InStr(page, QStringLiteral("/CENTER"));
    // The length is the end position itself, as the sites' pages have always been read.
    return end > 0 ? Mid(page, start, end) : page;
}

QString DxExcerpt(const QString &preText)
{
    // Link markup is removed before the cut, so the 71 characters hold list text rather than tags.
    QString text = Replace(preText, QStringLiteral("<A HREF=\"WEBJUMP.CGI?CALL="), QString());
    text = Replace(text, QStringLiteral("\" TARGET=\"_BLANK\">"), QStringLiteral("  "));
    text = Replace(text, QStringLiteral("</A>"), QString());
    // Characters 2 to 72 of the cleaned text.
    QString excerpt = Mid(text, 2, 71);
    excerpt = Replace(excerpt, QStringLiteral("\r"), QStringLiteral(" "));
    excerpt = Replace(excerpt, QStringLiteral("\n"), QStringLiteral(" "));
    excerpt = Replace(excerpt, QStringLiteral("&#43;"), QStringLiteral("+"));
    excerpt = Replace(excerpt, QStringLiteral("&#043;"), QStringLiteral("+"));
    excerpt = Replace(excerpt, QStringLiteral("&#45;"), QStringLiteral("-"));
    excerpt = Replace(excerpt, QStringLiteral("&#045;"), QStringLiteral("-"));
    excerpt = Replace(excerpt, QStringLiteral("&GT;"), QStringLiteral(">"));
    excerpt = Replace(excerpt, QStringLiteral("&LT;"), QStringLiteral("<"));
    // The replacement is not repeated: twelve blanks become two, and runs shorter than six stay.
    return Replace(excerpt, QStringLiteral("      "), QStringLiteral(" "));
}

QString BoardExcerpt(const QString &page)
{
    // A page with fewer than two "(" gives an empty excerpt, which never counts as changed.
    const qsizetype first = InStr(page, QStringLiteral("("));
    if (first == 0)
        return {};
    const qsizetype next = InStr(first + 1, page, QStringLiteral("("));
    if (next == 0)
        return {};
    // Runs from the first "(" up to, but not including, the second.
    QString excerpt = Mid(page, first, next - first);
    for (const char *tag : { "</SMALL>", "<SMALL>", "<B>", "<BR>", "&NBSP;" })
        excerpt = Replace(excerpt, QLatin1String(tag), QStringLiteral(" "));
    excerpt = Replace(excerpt, QStringLiteral("</B>"), QStringLiteral("\r\n"));
    excerpt = Replace(excerpt, QStringLiteral("&LT;"), QStringLiteral("<"));
    return Replace(excerpt, QStringLiteral("&GT;"), QStringLiteral(">"));
}

QString CwExcerpt(const QString &page)
{
    const QString newMark = QStringLiteral("CLASS=\"NEW");
    // The start lies 12 past the mark's position, two beyond its 10 characters; with no mark at
    // all the start is 12.
    const qsizetype start = InStr(page, newMark) + 12;
    // The search for the end starts 10 characters further on, so the first mark is never found
    // again.
    qsizetype end = InStr(start + 10, page, newMark);
    if (end == 0)
        end = InStr(start + 10, page, QStringLiteral("CLASS=\"STD"));
    if (end == 0)
        end = InStr(start + 10, page, QStringLiteral("<BR>"));
    // An end that is not after the start, or was not found, gives an empty excerpt.
    if (end <= start)
        return {};
    return Mid(page, start, end - start);
}

bool IsNonSpotPage(Source sourceNumber, const QString &upperUrl)
{
    if (sourceNumber == Source::JCluster && !upperUrl.contains(QStringLiteral("HTML")))
        return true;
    return upperUrl.contains(QStringLiteral("INDEX")) || upperUrl.contains(QStringLiteral("LIST"))
        || upperUrl.contains(QStringLiteral("LASTONAIR"));
}

bool HasDeleteMarker(const QString &page)
{
    // Only whether the form is present matters; its position is not used.
    return InStrRev(page,
               QStringLiteral("INPUT TYPE=\"HIDDEN\" NAME=\"U\" VALUE=\"OK\"><INPUT TYPE=\"SUBMIT\" "
                              "VALUE=\"元に戻す\">"))
        > 0;
}

bool IsBoardOwnPage(Source sourceNumber, const QString &page)
{
    if (sourceNumber == Source::Board50)
        return page.contains(QStringLiteral("<TITLE>６Ｍ"));
    if (sourceNumber == Source::Board144)
        return page.contains(QStringLiteral("<TITLE>144MHZ"));
    return false;
}

QString ArrivalSoundKey(const QString &sourceKey)
{
    // A sub-window's copy of a source plays the source's own sound.
    if (sourceKey == SourceKey::DXSCAPE || sourceKey == SourceKey::DXSCAPE2)
        return QStringLiteral("WAVFPOS");
    if (sourceKey == SourceKey::DXSUMIT)
        return QStringLiteral("WAVFPOS2");
    if (sourceKey == SourceKey::CWIDO || sourceKey == SourceKey::CWIDO2)
        return QStringLiteral("WAVFPOS3");
    if (sourceKey == SourceKey::IN50M || sourceKey == SourceKey::IN50M2)
        return QStringLiteral("WAVFPOS4");
    if (sourceKey == SourceKey::JCLUSTER || sourceKey == SourceKey::JCLUSTER1)
        return QStringLiteral("WAVFPOS5");
    // DXSUMIT and IN144M have no second key, so no sub-window copy of them shares a sound.
    if (sourceKey == SourceKey::IN144M)
        return QStringLiteral("WAVFPOS6");
    return {};
}

} // namespace PageText

} // namespace qolt
