/*
 * Gives 1-based string operations on top of QString's 0-based ones. Each function first clamps or
 * rejects its position and length, then shifts by one and lets QString do the work. Only UCase and
 * LCase walk the characters themselves, through one shared helper.
 */
#include "platform/text/VbString.h"

namespace qolt::vb {

qsizetype InStr(qsizetype start, const QString &text, const QString &find)
{
    // A start below 1 counts as 1. A start just past the end is still allowed, so that an empty
    // find can report it.
    if (start < 1)
        start = 1;
    if (start > text.size() + 1)
        return 0;
    if (find.isEmpty())
        return start;
    // InStr(2, "abcabc", "a") searches from index 1, finds index 3 and returns 4.
    const qsizetype at = text.indexOf(find, start - 1);
    return at < 0 ? 0 : at + 1;
}

qsizetype InStrRev(const QString &text, const QString &find)
{
    // An empty find reports the last position, which is 0 for an empty text.
    if (find.isEmpty())
        return text.size();
    const qsizetype at = text.lastIndexOf(find);
    return at < 0 ? 0 : at + 1;
}

QString Mid(const QString &text, qsizetype start, qsizetype length)
{
    if (start < 1)
        start = 1;
    // A length that reaches past the end is cut to the end by QString::mid.
    if (start > text.size())
        return {};
    if (length < 0)
        return text.mid(start - 1);
    return text.mid(start - 1, length);
}

QString Left(const QString &text, qsizetype length)
{
    return length <= 0 ? QString() : text.left(length);
}

QString Right(const QString &text, qsizetype length)
{
    return length <= 0 ? QString() : text.right(length);
}

QString Replace(const QString &text, const QString &find, const QString &with)
{
    // An empty find leaves the text as it is.
    if (find.isEmpty())
        return text;
    QString out = text;
    return out.replace(find, with);
}

QString LTrim(const QString &text)
{
    qsizetype i = 0;
    while (i < text.size() && text[i] == u' ')
        ++i;
    return text.mid(i);
}

QString RTrim(const QString &text)
{
    qsizetype n = text.size();
    // Only U+0020 is removed; tabs and ideographic spaces stay.
    while (n > 0 && text[n - 1] == u' ')
        --n;
    return text.left(n);
}

QString Trim(const QString &text)
{
    return LTrim(RTrim(text));
}

namespace {

QString mapCase(const QString &text, bool upper)
{
    QString out = text;
    for (QChar &qc : out) {
        const char16_t c = qc.unicode();
        if (upper) {
            // Both letter ranges lie 0x20 from their other case (ｆ U+FF46, Ｆ U+FF26), so one
            // subtraction serves ASCII and full-width letters.
            if ((c >= u'a' && c <= u'z') || (c >= 0xFF41 && c <= 0xFF5A))
                qc = QChar(char16_t(c - 0x20));
        } else {
            if ((c >= u'A' && c <= u'Z') || (c >= 0xFF21 && c <= 0xFF3A))
                qc = QChar(char16_t(c + 0x20));
        }
    }
    return out;
}

} // namespace

QString UCase(const QString &text)
{
    return mapCase(text, true);
}

QString LCase(const QString &text)
{
    return mapCase(text, false);
}

QString Space(qsizetype count)
{
    return count <= 0 ? QString() : QString(count, u' ');
}

} // namespace qolt::vb
