/*
 * Turns area-code text from a spot or a log into the award key. areaCode strips tags, separators
 * and a town letter, then accepts only 4 to 6 digits. spotAreaCode falls back to the first JCC#,
 * JCG# or AJA# tag in a longer cell.
 */
#include "awards/AreaCode.h"

#include "platform/text/Narrow.h"

#include <QRegularExpression>

namespace qolt::awards {

namespace {

bool allDigits(QStringView text)
{
    for (QChar c : text)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

} // namespace

QString areaCode(const QString &text)
{
    QString code = NarrowWidth(text).toUpper();
    // Tagged forms go first, because removing "JCC" before "JCC:" would leave a colon that nothing
    // in the list removes. Each entry removes every occurrence.
    for (const char16_t *tag : { u"JCC#", u"JCG#", u"AJA#", u"JCC:", u"JCG:", u"AJA:", u"JCC", u"JCG", u"AJA",
             u"#", u"/", u"=", u" " })
        code.remove(QString::fromUtf16(tag));
    // A town letter after a gun number: the gun counts.
    if (code.size() == 6 && code.back() >= u'A' && code.back() <= u'Z')
        code.chop(1);
    if (code.size() < 4 || code.size() > 6 || !allDigits(code))
        return {};
    return code;
}

QString spotAreaCode(const QString &cell)
{
    QString code = areaCode(cell);
    if (!code.isEmpty())
        return code;
    static const QRegularExpression tagged(QStringLiteral("(?:JCC|JCG|AJA)#([0-9]{4,6}[A-Z]?)"));
    const QRegularExpressionMatch match = tagged.match(cell.toUpper());
    // The captured code goes through areaCode again, so a tagged "01001A" still gives "01001".
    return match.hasMatch() ? areaCode(match.captured(1)) : QString();
}

} // namespace qolt::awards
