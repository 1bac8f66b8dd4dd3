/*
 * Makes a spot's area code, call, frequency and mode ready for the logger or the award table. Each
 * function stands alone and keeps no state. The target changes the result in two of them:
 * CleanCode strips double-byte characters only for the logger, and SplitCall swaps a prefix call's
 * parts only for the logger. The frequency helpers share readNumber, which accepts thousands
 * commas.
 */
#include "bridge/logger/SpotFields.h"

#include "platform/text/VbNumber.h"
#include "platform/text/VbString.h"

#include <array>
#include <utility>

namespace qolt {

namespace {

// A character the logger takes as one byte: ASCII or half-width katakana. Everything else is
// double-byte in the logger's code page (or not in it at all).
bool isSingleByte(QChar c)
{
    // 0xFF61 to 0xFF9F is the half-width katakana block.
    return c.unicode() < 0x80 || (c.unicode() >= 0xFF61 && c.unicode() <= 0xFF9F);
}

// A frequency or number as the system reads one: thousands commas allowed.
bool readNumber(const QString &text, double &value)
{
    if (!vb::IsNumeric(text))
        return false;
    // Commas are dropped only for Val, so "7,023.5" reads as 7023.5.
    value = vb::Val(vb::Replace(text, QStringLiteral(","), QString()));
    return true;
}

} // namespace

QString CleanCode(const QString &code, TransferTo target)
{
    // Each tag with a mark goes before its bare form; otherwise "JCC:1001" would lose "JCC" and
    // keep ":1001", because ":" is not removed on its own.
    static const std::array<QString, 12> tags { QStringLiteral("JCC#"), QStringLiteral("JCG#"),
        QStringLiteral("AJA#"), QStringLiteral("JCC:"), QStringLiteral("JCG:"), QStringLiteral("AJA:"),
        QStringLiteral("JCC"), QStringLiteral("JCG"), QStringLiteral("AJA"), QStringLiteral("#"),
        QStringLiteral("/"), QStringLiteral("=") };
    QString out = code;
    for (const QString &tag : tags)
        out = vb::Replace(out, tag, QString());
    // The award table gets the text with only the tags removed: it is not trimmed and keeps its
    // double-byte characters.
    if (target == TransferTo::AwardTable)
        return out;
    QString single;
    for (const QChar c : std::as_const(out)) {
        if (isSingleByte(c))
            single.append(c);
    }
    return vb::Trim(single);
}

QString CheckedCall(const QString &call)
{
    const QString trimmed = vb::Trim(call);
    for (const QChar c : trimmed) {
        // 44 to 90 runs from ',' to 'Z', so lower-case letters and any inner space empty the call;
        // outer spaces are already trimmed off.
        if (c.unicode() < 44 || c.unicode() > 90)
            return QString();
    }
    return trimmed;
}

CallParts SplitCall(const QString &checkedCall, TransferTo target)
{
    CallParts parts;
    // InStr counts from 1 and answers 0 when there is no "/", which is why Left takes slash - 1.
    const qsizetype slash = vb::InStr(checkedCall, QStringLiteral("/"));
    if (slash == 0) {
        parts.base = checkedCall;
        return parts;
    }
    parts.base = vb::Trim(vb::Left(checkedCall, slash - 1));
    parts.portable = vb::Trim(vb::Mid(checkedCall, slash + 1));
    // "KH2/JA1ABC" gives base "KH2" (3 characters) and portable "JA1ABC" (6), so the marker is
    // "$DX" and the logger gets base "JA1ABC" and portable "KH2". "JA1ABC/1" stays "NOR", and
    // parts of equal length are not swapped.
    if (parts.base.size() < parts.portable.size()) {
        parts.marker = QStringLiteral("$DX");
        if (target == TransferTo::Logger)
            std::swap(parts.base, parts.portable);
    }
    return parts;
}

QString CheckedFrequency(const QString &frequency)
{
    const QString trimmed = vb::Trim(frequency);
    for (const QChar c : trimmed) {
        // '-' and '/' fall inside 44 to 57 and are refused separately, which leaves only ',', '.'
        // and digits.
        if (c == u'-' || c == u'/' || c.unicode() < 44 || c.unicode() > 57)
            return QString();
    }
    double value = 0;
    // Values below 1300 are taken as MHz already, so 430.05 stays "430.05". Text that fails
    // readNumber comes back trimmed.
    if (readNumber(trimmed, value) && value >= 1300)
        return vb::Format(value / 1000, QStringLiteral("#.0000"));
    return trimmed;
}

QString ModeForFrequency(const QString &frequency)
{
    double value = 0;
    if (!readNumber(vb::Trim(frequency), value))
        return QString();
    // Compared in single precision, range ends included (7.03 itself is CW).
    const float f = float(value);
    struct Range {
        float low, high;
    };
    static constexpr Range cwRanges[] { { 7.0f, 7.03f }, { 10.1f, 10.14f }, { 14.0f, 14.1f },
        { 18.068f, 18.1f }, { 21.0f, 21.15f }, { 24.89f, 24.93f }, { 28.0f, 28.2f }, { 50.0f, 50.1f },
        { 144.0f, 144.1f }, { 430.0f, 430.1f }, { 1294.0f, 1294.5f } };
    // Everything below 3.526 is CW, including the 1.9 MHz band.
    if (f < 3.526f)
        return QStringLiteral("CW");
    // The ranges are in MHz: 14.05 gives CW and 14.2 gives SSB, while a kHz figure such as 7023
    // matches no range and gives SSB.
    for (const Range &r : cwRanges) {
        if (f >= r.low && f <= r.high)
            return QStringLiteral("CW");
    }
    return QStringLiteral("SSB");
}

} // namespace qolt
