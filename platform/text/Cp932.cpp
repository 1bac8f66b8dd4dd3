#include "platform/text/Cp932.h"

#include <unicode/ucnv.h>
#include <unicode/ucnv_cb.h>

#include <memory>

namespace qolt {
namespace {

// "windows-31j" is ICU's table of the Windows code page 932 (NEC and IBM extensions, 0x5C as
// backslash, 0x7E as tilde). One converter per call keeps the functions re-entrant.
struct ConverterCloser {
    void operator()(UConverter *c) const { ucnv_close(c); }
};
using Converter = std::unique_ptr<UConverter, ConverterCloser>;

Converter openConverter()
{
    UErrorCode status = U_ZERO_ERROR;
    Converter conv(ucnv_open("windows-31j", &status));
    if (U_FAILURE(status))
        return nullptr;
    return conv;
}

// Bytes that are not CP932 decode to the Japanese system's default character U+30FB.
void defaultCharacter(const void *, UConverterToUnicodeArgs *args, const char *, int32_t,
    UConverterCallbackReason reason, UErrorCode *status)
{
    if (reason > UCNV_IRREGULAR)
        return;
    static const UChar kDefault = 0x30FB;
    *status = U_ZERO_ERROR;
    ucnv_cbToUWriteUChars(args, &kDefault, 1, 0, status);
}

} // namespace

QByteArray toCp932(const QString &text)
{
    if (text.isEmpty())
        return {};
    Converter conv = openConverter();
    if (!conv)
        return text.toLatin1();
    UErrorCode status = U_ZERO_ERROR;
    ucnv_setSubstChars(conv.get(), "?", 1, &status);
    status = U_ZERO_ERROR;
    const auto *src = reinterpret_cast<const UChar *>(text.utf16());
    QByteArray out(text.size() * 2 + 2, Qt::Uninitialized);
    int32_t n
        = ucnv_fromUChars(conv.get(), out.data(), int32_t(out.size()), src, int32_t(text.size()), &status);
    if (status == U_BUFFER_OVERFLOW_ERROR) {
        status = U_ZERO_ERROR;
        out.resize(n + 1);
        n = ucnv_fromUChars(conv.get(), out.data(), int32_t(out.size()), src, int32_t(text.size()), &status);
    }
    if (U_FAILURE(status))
        return {};
    out.truncate(n);
    return out;
}

QString fromCp932(const char *data, qsizetype size)
{
    if (size <= 0)
        return {};
    Converter conv = openConverter();
    if (!conv)
        return QString::fromLatin1(data, size);
    UErrorCode status = U_ZERO_ERROR;
    ucnv_setToUCallBack(conv.get(), defaultCharacter, nullptr, nullptr, nullptr, &status);
    status = U_ZERO_ERROR;
    QString out(size + 1, Qt::Uninitialized);
    auto *dst = reinterpret_cast<UChar *>(out.data());
    int32_t n = ucnv_toUChars(conv.get(), dst, int32_t(out.size()), data, int32_t(size), &status);
    if (U_FAILURE(status) && status != U_STRING_NOT_TERMINATED_WARNING)
        return {};
    out.truncate(n);
    return out;
}

QString fromCp932(const QByteArray &bytes)
{
    return fromCp932(bytes.constData(), bytes.size());
}

qsizetype cp932Length(const QString &text)
{
    return toCp932(text).size();
}

QByteArray cp932CutBytes(const QByteArray &bytes, qsizetype maxBytes)
{
    if (bytes.size() <= maxBytes)
        return bytes;
    qsizetype i = 0;
    while (i < maxBytes) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        const qsizetype width = isCp932LeadByte(b) ? 2 : 1;
        if (i + width > maxBytes)
            break;
        i += width;
    }
    return bytes.left(i);
}

} // namespace qolt
