#include "platform/text/Cp932.h"

#include <unicode/uchar.h>
#include <unicode/ucnv.h>
#include <unicode/ucnv_cb.h>

#include <memory>

namespace qolt {
namespace {

// "windows-31j" is ICU's table of the Windows code page 932 (NEC and IBM extensions, 0x5C as
// backslash, 0x7E as tilde). It differs from Windows on a few single bytes, which are mapped here
// before ICU sees them. One converter per call keeps the functions re-entrant.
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

constexpr char16_t kDefaultCharacter = 0x30FB;

// Bytes that are not CP932 decode to the Japanese system's default character.
void defaultCharacter(const void *, UConverterToUnicodeArgs *args, const char *, int32_t,
    UConverterCallbackReason reason, UErrorCode *status)
{
    if (reason > UCNV_IRREGULAR)
        return;
    static const UChar kDefault = kDefaultCharacter;
    *status = U_ZERO_ERROR;
    ucnv_cbToUWriteUChars(args, &kDefault, 1, 0, status);
}

// The single bytes whose Windows mapping ICU's table does not have, and their characters.
struct SingleByte {
    unsigned char byte;
    char16_t character;
};
constexpr SingleByte kSingleBytes[] = {
    { 0x1A, 0x001A },
    { 0x1C, 0x001C },
    { 0x7F, 0x007F },
    { 0x80, 0x0080 },
    { 0xA0, 0xF8F0 },
    { 0xFD, 0xF8F1 },
    { 0xFE, 0xF8F2 },
    { 0xFF, 0xF8F3 },
};

char16_t singleByteCharacter(unsigned char b)
{
    for (const SingleByte &s : kSingleBytes) {
        if (s.byte == b)
            return s.character;
    }
    return 0;
}

int singleByteFor(char32_t c)
{
    for (const SingleByte &s : kSingleBytes) {
        if (s.character == c)
            return s.byte;
    }
    return -1;
}

// Windows best fits of the Latin-1 letters and signs U+00A0..U+00FF; a blank has none (the
// character is either in CP932 itself or becomes "?").
constexpr char16_t kLatin1BestFit[] = u" !￠￡ \\|  ca≪￢-R￣"
                                      u"  23 μ ・，1o≫    "
                                      u"AAAAAAACEEEEIIII"
                                      u"DNOOOOO OUUUUYTs"
                                      u"aaaaaaaceeeeiiii"
                                      u"dnooooo ouuuuyty";

// CP932's user-defined area holds U+E000..U+E757; the private-use characters above it have no code.
constexpr char32_t kPrivateUseOutsideCp932 = 0xE758;

char16_t bestFit(char32_t c)
{
    if (c >= 0xA0 && c <= 0xFF && kLatin1BestFit[c - 0xA0] != u' ')
        return kLatin1BestFit[c - 0xA0];
    if (c == U'ゔ')
        return u'ヴ';
    return 0;
}

void appendDecoded(QString &out, UConverter *conv, const char *data, qsizetype size)
{
    if (size <= 0)
        return;
    const qsizetype at = out.size();
    out.resize(at + size + 1);
    UErrorCode status = U_ZERO_ERROR;
    auto *dst = reinterpret_cast<UChar *>(out.data() + at);
    const int32_t n = ucnv_toUChars(conv, dst, int32_t(size + 1), data, int32_t(size), &status);
    out.resize(U_FAILURE(status) && status != U_STRING_NOT_TERMINATED_WARNING ? at : at + n);
}

void appendEncoded(QByteArray &out, UConverter *conv, QString &run)
{
    if (run.isEmpty())
        return;
    const auto *src = reinterpret_cast<const UChar *>(run.utf16());
    const qsizetype at = out.size();
    out.resize(at + run.size() * 2 + 2);
    UErrorCode status = U_ZERO_ERROR;
    const int32_t n
        = ucnv_fromUChars(conv, out.data() + at, int32_t(out.size() - at), src, int32_t(run.size()), &status);
    out.resize(U_FAILURE(status) ? at : at + n);
    run.clear();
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

    // Characters ICU's table maps as Windows does collect in `run` and are converted together.
    QByteArray out;
    out.reserve(text.size() * 2);
    QString run;
    run.reserve(text.size());
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        char32_t c = text[i].unicode();
        qsizetype width = 1;
        if (QChar::isHighSurrogate(c) && i + 1 < n && text[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text[i], text[i + 1]);
            width = 2;
        }
        if (const int byte = singleByteFor(c); byte >= 0) {
            appendEncoded(out, conv.get(), run);
            out.append(char(byte));
        } else if (c >= kPrivateUseOutsideCp932 && c <= 0xF8FF) {
            run.append(u'?'); // ICU's table would write some of them as the IBM codes
        } else if (const char16_t fit = bestFit(c)) {
            run.append(QChar(fit));
        } else if (!u_hasBinaryProperty(UChar32(c), UCHAR_DEFAULT_IGNORABLE_CODE_POINT)) {
            run.append(text.constData() + i, width);
        }
        i += width - 1;
    }
    appendEncoded(out, conv.get(), run);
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

    // ICU decodes the runs between the single bytes it maps otherwise than Windows.
    QString out;
    out.reserve(size);
    qsizetype start = 0;
    qsizetype i = 0;
    while (i < size) {
        const auto b = static_cast<unsigned char>(data[i]);
        if (isCp932LeadByte(b) && i + 1 < size && isCp932TrailByte(static_cast<unsigned char>(data[i + 1]))) {
            i += 2;
            continue;
        }
        if (const char16_t c = singleByteCharacter(b)) {
            appendDecoded(out, conv.get(), data + start, i - start);
            out.append(QChar(c));
            start = i + 1;
        }
        ++i;
    }
    appendDecoded(out, conv.get(), data + start, size - start);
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
