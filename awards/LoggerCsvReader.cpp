/*
 * Reads the logger's CSV export. The bytes are decoded from CP932 once, and csvFields splits off
 * one logical line at a time. Each line is checked before it becomes a QSO with its band, mode
 * group, area code and QSL flag.
 */
#include "awards/LoggerCsvReader.h"

#include "awards/AreaCode.h"
#include "platform/text/Cp932.h"
#include "platform/text/Narrow.h"

namespace qolt::awards {

namespace {

constexpr int kProgressEvery = 4096;

// A line needs columns 0 to 7, up to the area code; QSL, column 9, may be absent.
enum Column { kCall = 0, kDate = 1, kFreq = 5, kMode = 6, kCode = 7, kQsl = 9, kMinColumns = 8 };

// yy/mm/dd or yyyy/mm/dd ("-" and "." are seen as separators too).
bool isDate(const QString &text)
{
    // Each of the three parts needs 1 to 4 digits: "24/05/01" and "2024-5-1" pass, while
    // "2024//1", "24/05/" and "24/05" fail.
    int parts = 1, digits = 0;
    for (QChar c : text) {
        if (c >= u'0' && c <= u'9') {
            if (++digits > 4)
                return false;
        } else if (c == u'/' || c == u'-' || c == u'.') {
            if (digits == 0)
                return false;
            ++parts;
            digits = 0;
        } else {
            return false;
        }
    }
    return parts == 3 && digits > 0;
}

bool isCall(const QString &call)
{
    // The caller narrows and upper-cases the text first.
    if (call.isEmpty())
        return false;
    for (QChar c : call)
        if (!((c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'/'))
            return false;
    return true;
}

double readMhz(QString text, bool &ok)
{
    text = text.trimmed().toUpper();
    // Example: "10G" gives 10 * 1000 = 10000 MHz, the 10 GHz band. ok is false when the number
    // cannot be read.
    double scale = 1;
    if (text.endsWith(u'G')) {
        text.chop(1);
        scale = 1000;
    }
    const double value = text.toDouble(&ok);
    return value * scale;
}

} // namespace

QStringList csvFields(const QString &text, qsizetype &pos, bool &open)
{
    QStringList fields;
    QString field;
    bool quoted = false;
    open = false;
    const qsizetype size = text.size();
    while (pos < size) {
        const QChar c = text[pos++];
        if (quoted) {
            if (c == u'"') {
                if (pos < size && text[pos] == u'"') {
                    field += u'"';
                    ++pos;
                } else {
                    quoted = false;
                }
            } else {
                field += c;
            }
        } else if (c == u'"') {
            quoted = true;
        } else if (c == u',') {
            fields.append(field);
            field.clear();
        } else if (c == u'\n' || c == u'\r') {
            if (c == u'\r' && pos < size && text[pos] == u'\n')
                ++pos;
            break;
        } else {
            field += c;
        }
    }
    open = quoted;
    // The last field is always appended, so an empty line gives one empty field.
    fields.append(field);
    return fields;
}

LogRead readLoggerCsv(const QByteArray &bytes, const ReadProgress &progress)
{
    LogRead result;
    const QString text = fromCp932(bytes);
    qsizetype pos = 0;
    bool first = true;
    int sinceReport = 0;
    while (pos < text.size()) {
        bool open = false;
        const QStringList fields = csvFields(text, pos, open);
        // This counts lines, and pos counts characters, clamped to the byte size. A false answer
        // returns the QSOs read so far.
        if (++sinceReport == kProgressEvery) {
            sinceReport = 0;
            // Bytes are about characters here; near enough for a progress bar.
            if (progress && !progress(qMin<qint64>(pos, bytes.size())))
                return result;
        }
        if (fields.size() == 1 && fields[0].trimmed().isEmpty())
            continue;
        const QString call = NarrowWidth(fields[kCall]).trimmed().toUpper();
        // Only the first non-blank line can be a header, and only when its first column is no
        // call.
        const bool header = first && !isCall(call);
        first = false;
        if (header)
            continue;
        // The size test comes first, so fields[kDate] is only read when it exists.
        if (open || fields.size() < kMinColumns || !isCall(call)
            || !isDate(NarrowWidth(fields[kDate]).trimmed())) {
            ++result.damaged;
            continue;
        }
        bool ok = false;
        const double mhz = readMhz(NarrowWidth(fields[kFreq]), ok);
        const int band = ok ? bandForMhz(mhz) : kNoBand;
        if (band == kNoBand) {
            ++result.damaged;
            continue;
        }
        LogQso qso;
        qso.call = call;
        qso.band = band;
        qso.mode = modeGroup(fields[kMode]);
        // A line without a readable code is still kept, with an empty code.
        qso.code = areaCode(fields[kCode]);
        // The QSL field is not trimmed: "J**" is confirmed, while "J  " and a field under three
        // characters are not.
        qso.confirmed = fields.size() > kQsl && fields[kQsl].size() >= 3 && !fields[kQsl][2].isSpace();
        result.qsos.append(std::move(qso));
    }
    return result;
}

} // namespace qolt::awards
