#include "awards/AreaCode.h"

#include "platform/text/Narrow.h"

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

} // namespace qolt::awards
