#include "platform/text/DecodeEuc.h"

#include "platform/text/Cp932.h"

namespace qolt {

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
    bool leadPending = false;
    bool leadOdd = false;
    unsigned s1 = 0;
    for (const char ch : bytes) {
        const auto b = static_cast<unsigned char>(ch);
        if (!leadPending && b >= 161 && b <= 222) {
            s1 = (b + 1) / 2 + 48;
            leadOdd = (b % 2) == 1;
            leadPending = true;
            continue;
        }
        if (!leadPending && b >= 223 && b <= 254) {
            s1 = (b + 1) / 2 + 112;
            leadOdd = (b % 2) == 1;
            leadPending = true;
            continue;
        }
        if (leadPending && b >= 161 && b <= 254) {
            const unsigned s2 = leadOdd ? (b < 224 ? b - 97 : b - 96) : b - 2;
            sjis.append(static_cast<char>(s1));
            sjis.append(static_cast<char>(s2));
        } else if (b < 0x80 || (b >= 0xA1 && b <= 0xDF)) {
            sjis.append(ch);
        } else {
            flush();
            out += fromCp932(&ch, 1);
        }
        leadPending = false;
        leadOdd = false;
    }
    flush();
    return out;
}

} // namespace qolt
