/*
 * Builds a fixed 256-character field, sent as CP932 bytes plus a NUL, and sizes cbData from the
 * trimmed text.
 */
#include "platform/channel/CopyDataText.h"

#include "platform/text/Cp932.h"
#include "platform/text/VbString.h"

namespace qolt {

namespace {
constexpr qsizetype FieldCharacters = 256;
}

CopyDataText MakeCopyDataText(const QString &text, LengthRule rule)
{
    const QString field = vb::Left(text + vb::Space(FieldCharacters), FieldCharacters);
    const QString trimmed = vb::RTrim(field);
    const qsizetype characters = rule == LengthRule::Bytes ? 2 * trimmed.size() : trimmed.size();

    CopyDataText out;
    // "移動中" counts 3 characters but 6 CP932 bytes, so cbData is 6. Under Bytes, 200 ASCII
    // characters give 400, more than the 257 bytes sent, so zeros pad the bytes to 400.
    out.cbData = quint32(qMax(characters, cp932Length(trimmed)));
    out.bytes = toCp932(field);
    out.bytes.append('\0');
    if (out.bytes.size() < qsizetype(out.cbData))
        out.bytes.append(QByteArray(qsizetype(out.cbData) - out.bytes.size(), '\0'));
    return out;
}

} // namespace qolt
