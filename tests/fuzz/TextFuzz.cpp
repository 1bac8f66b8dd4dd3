// The text helpers on hostile bytes: CP932 both ways, EUC-JP pages, width narrowing, number
// reading and formatting.
#include "tests/fuzz/FuzzInput.h"

#include "platform/text/DecodeEuc.h"
#include "platform/text/Narrow.h"
#include "platform/text/VbNumber.h"

#include <cstring>

using namespace qolt;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = fuzz::bytesOf(data, size);
    const QString text = fromCp932(bytes);
    const QString utf8 = QString::fromUtf8(bytes); // characters CP932 cannot hold

    for (const QString &t : { text, utf8 }) {
        const QByteArray out = toCp932(t);
        fuzz::require(cp932Length(t) == out.size(), "cp932Length disagrees with toCp932");
        const qsizetype limit = qsizetype(size % 131);
        const QByteArray cut = cp932CutBytes(out, limit);
        fuzz::require(cut.size() <= limit && out.startsWith(cut), "cp932CutBytes");
        (void)NarrowWidth(t);
        (void)vb::Val(t);
        (void)vb::IsNumeric(t);
    }
    (void)DecodeEuc(bytes);

    // A number from the first eight bytes (any bit pattern: NaN, infinities, huge), the pattern
    // from the rest.
    double value = 0;
    if (size >= sizeof value)
        std::memcpy(&value, data, sizeof value);
    const QString pattern = fromCp932(bytes.mid(sizeof value).left(64));
    (void)vb::Format(value, pattern);
    (void)vb::Format(vb::Val(text), QStringLiteral("#,##0.0"));
    (void)vb::Format(vb::CSng(value), QStringLiteral("#.0000"));
    return 0;
}
