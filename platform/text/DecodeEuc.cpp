#include "platform/text/DecodeEuc.h"

#include "platform/text/Cp932.h"

#include <unicode/ucnv.h>

namespace qolt {
namespace {

constexpr bool isEucByte(unsigned char b)
{
    return b >= 0xA1 && b <= 0xFE;
}

// JIS X 0212 fills rows 1 to 77; ICU's EUC-JP table also has IBM extensions above them, which are
// not JIS X 0212 and read as "・" like every unassigned code.
QString jisX0212(const char *sequence)
{
    constexpr auto kLastRow = static_cast<unsigned char>(0xA0 + 77);
    const QString unknown(QChar(0x30FB));
    if (static_cast<unsigned char>(sequence[1]) > kLastRow)
        return unknown;
    UErrorCode status = U_ZERO_ERROR;
    UConverter *conv = ucnv_open("EUC-JP", &status);
    if (U_FAILURE(status))
        return unknown;
    UChar out[4];
    const int32_t n = ucnv_toUChars(conv, out, 4, sequence, 3, &status);
    ucnv_close(conv);
    if (U_FAILURE(status) || n < 1 || n > 2 || out[0] == 0xFFFD || out[0] == 0x1A)
        return unknown;
    return QString(reinterpret_cast<const QChar *>(out), n);
}

} // namespace

QString DecodeEuc(const QByteArray &bytes)
{
    // Shift-JIS bytes collect in `sjis` and are decoded in one go; a single byte that CP932 would
    // take as the start of a pair is decoded on its own so it cannot swallow the next character.
    QString out;
    QByteArray sjis;
    sjis.reserve(bytes.size());
    auto flush = [&] {
        out += fromCp932(sjis);
        sjis.clear();
    };
    const qsizetype n = bytes.size();
    qsizetype i = 0;
    while (i < n) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        const auto next
            = [&](qsizetype k) { return i + k < n ? static_cast<unsigned char>(bytes[i + k]) : 0; };
        if (isEucByte(b)) {
            if (isEucByte(next(1))) {
                const unsigned t = next(1);
                const unsigned s1 = (b + 1) / 2 + (b <= 222 ? 48 : 112);
                const unsigned s2 = (b % 2) == 1 ? (t < 224 ? t - 97 : t - 96) : t - 2;
                sjis.append(static_cast<char>(s1));
                sjis.append(static_cast<char>(s2));
                i += 2;
            } else {
                ++i; // a lead byte without its trail
            }
        } else if (b == 0x8E) {
            if (next(1) >= 0xA1 && next(1) <= 0xDF) {
                sjis.append(bytes[i + 1]); // the half-width kana have the same byte in Shift-JIS
                i += 2;
            } else {
                ++i;
            }
        } else if (b == 0x8F) {
            if (isEucByte(next(1)) && isEucByte(next(2))) {
                flush();
                out += jisX0212(bytes.constData() + i);
                i += 3;
            } else {
                i += isEucByte(next(1)) ? 2 : 1;
            }
        } else {
            if (b < 0x80) {
                sjis.append(static_cast<char>(b));
            } else {
                flush();
                out += fromCp932(bytes.constData() + i, 1);
            }
            ++i;
        }
    }
    flush();
    return out;
}

} // namespace qolt
