#include "platform/text/Narrow.h"

#include <array>

namespace qolt {
namespace {

// Half-width forms of the katakana block U+30A1..U+30F6, in code order. Two characters stand for
// a voiced (ﾞ) or semi-voiced (ﾟ) letter; an empty entry has no half-width form.
constexpr std::array<const char16_t *, 0x30F6 - 0x30A1 + 1> kKatakana = {
    u"ｧ", u"ｱ", u"ｨ", u"ｲ", u"ｩ", u"ｳ", u"ｪ", u"ｴ", u"ｫ", u"ｵ", // ァアィイゥウェエォオ
    u"ｶ", u"ｶﾞ", u"ｷ", u"ｷﾞ", u"ｸ", u"ｸﾞ", u"ｹ", u"ｹﾞ", u"ｺ", u"ｺﾞ", // カガキギクグケゲコゴ
    u"ｻ", u"ｻﾞ", u"ｼ", u"ｼﾞ", u"ｽ", u"ｽﾞ", u"ｾ", u"ｾﾞ", u"ｿ", u"ｿﾞ", // サザシジスズセゼソゾ
    u"ﾀ", u"ﾀﾞ", u"ﾁ", u"ﾁﾞ", u"ｯ", u"ﾂ", u"ﾂﾞ", u"ﾃ", u"ﾃﾞ", u"ﾄ", u"ﾄﾞ", // タダチヂッツヅテデトド
    u"ﾅ", u"ﾆ", u"ﾇ", u"ﾈ", u"ﾉ", // ナニヌネノ
    u"ﾊ", u"ﾊﾞ", u"ﾊﾟ", u"ﾋ", u"ﾋﾞ", u"ﾋﾟ", u"ﾌ", u"ﾌﾞ", u"ﾌﾟ", // ハバパヒビピフブプ
    u"ﾍ", u"ﾍﾞ", u"ﾍﾟ", u"ﾎ", u"ﾎﾞ", u"ﾎﾟ", // ヘベペホボポ
    u"ﾏ", u"ﾐ", u"ﾑ", u"ﾒ", u"ﾓ", // マミムメモ
    u"ｬ", u"ﾔ", u"ｭ", u"ﾕ", u"ｮ", u"ﾖ", // ャヤュユョヨ
    u"ﾗ", u"ﾘ", u"ﾙ", u"ﾚ", u"ﾛ", // ラリルレロ
    u"", u"ﾜ", u"", u"", u"ｦ", u"ﾝ", u"ｳﾞ", u"", u"", // ヮワヰヱヲンヴヵヶ
};

const char16_t *punctuation(char16_t c)
{
    switch (c) {
    case u'　':
        return u" ";
    case u'、':
        return u"､";
    case u'。':
        return u"｡";
    case u'「':
        return u"｢";
    case u'」':
        return u"｣";
    case u'ー':
        return u"ｰ";
    case u'゛':
        return u"ﾞ";
    case u'゜':
        return u"ﾟ";
    case u'ヾ':
        return u"ヽﾞ";
    case u'‘':
    case u'’':
        return u"'";
    case u'“':
    case u'”':
        return u"\"";
    case u'￥': // the narrow yen sign is written as 0x5C
        return u"\\";
    case u'￤': // the broken bar is written as "|"
        return u"|";
    default:
        return nullptr;
    }
}

} // namespace

QString NarrowWidth(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar qc : text) {
        const char16_t c = qc.unicode();
        if (c >= 0xFF01 && c <= 0xFF5E && c != u'＼') {
            out += QChar(char16_t(c - 0xFF01 + 0x21));
        } else if (c >= 0x30A1 && c <= 0x30F6 && *kKatakana[c - 0x30A1]) {
            out += QString::fromUtf16(kKatakana[c - 0x30A1]);
        } else if (const char16_t *p = punctuation(c)) {
            out += QString::fromUtf16(p);
        } else {
            out += qc;
        }
    }
    return out;
}

} // namespace qolt
