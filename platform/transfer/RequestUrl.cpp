#include "platform/transfer/RequestUrl.h"

#include "platform/text/Cp932.h"

namespace qolt {

QUrl requestUrl(const QString &text)
{
    static constexpr char hex[] = "0123456789ABCDEF";
    const QByteArray bytes = toCp932(text.trimmed());
    QByteArray encoded;
    encoded.reserve(bytes.size() * 3);
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        if (b <= 0x20 || b >= 0x7F) {
            encoded += '%';
            encoded += hex[b >> 4];
            encoded += hex[b & 0x0F];
        } else {
            encoded += c;
        }
    }
    // Tolerant mode turns a lone "%" (not followed by two hex digits) into "%25".
    return QUrl::fromEncoded(encoded, QUrl::TolerantMode);
}

} // namespace qolt
