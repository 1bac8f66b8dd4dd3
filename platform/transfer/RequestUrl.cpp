#include "platform/transfer/RequestUrl.h"

#include "platform/text/Cp932.h"

#include <cctype>

namespace qolt {

QUrl requestUrl(const QString &text)
{
    static constexpr char hex[] = "0123456789ABCDEF";
    const QByteArray bytes = toCp932(text.trimmed());
    QByteArray encoded;
    encoded.reserve(bytes.size() * 3);
    const auto isHex = [&bytes](qsizetype i) {
        return i < bytes.size() && std::isxdigit(static_cast<unsigned char>(bytes[i]));
    };
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const char c = bytes[i];
        const auto b = static_cast<unsigned char>(c);
        // A "%" that starts no %XX stands for itself.
        const bool lonePercent = c == '%' && !(isHex(i + 1) && isHex(i + 2));
        if (b <= 0x20 || b >= 0x7F || lonePercent) {
            encoded += '%';
            encoded += hex[b >> 4];
            encoded += hex[b & 0x0F];
        } else {
            encoded += c;
        }
    }
    // Tolerant mode accepts the few literal characters browsers also let through ("|", "^" ...).
    return QUrl::fromEncoded(encoded, QUrl::TolerantMode);
}

} // namespace qolt
