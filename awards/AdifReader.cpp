/*
 * Reads an ADIF log from raw bytes into LogQso entries and counts the damaged records. A file not
 * opening with '<' has its header skipped up to <EOH>. Tags are then scanned one by one, and the
 * fields kept are gathered into a Record. Each <EOR> hands that Record to finish, which either
 * appends a QSO or counts a damaged record. Every 4096 records the progress callback gets the byte
 * position and may stop the read. Fields left after the last <EOR> count as one more damaged
 * record.
 */
#include "awards/AdifReader.h"

#include "awards/AreaCode.h"
#include "platform/text/Cp932.h"

#include <QStringDecoder>

#include <cctype>

namespace qolt::awards {

namespace {

// Counted in records, while the callback receives a byte offset.
constexpr int kProgressEvery = 4096; // records between two progress reports

// Case-insensitive against an upper-case name, but the lengths must agree: "call" matches "CALL",
// "CALLS" does not.
bool sameName(const char *data, qsizetype size, const char *upper)
{
    qsizetype i = 0;
    for (; i < size && upper[i]; ++i) {
        char c = data[i];
        if (c >= 'a' && c <= 'z')
            c = char(c - 'a' + 'A');
        if (c != upper[i])
            return false;
    }
    return i == size && !upper[i];
}

QString decode(const QByteArray &bytes)
{
    // Pure ASCII is taken as Latin-1. Otherwise UTF-8 is tried, and any invalid sequence makes the
    // whole field decode as CP932.
    bool ascii = true;
    for (char c : bytes)
        if (uchar(c) >= 0x80) {
            ascii = false;
            break;
        }
    if (ascii)
        return QString::fromLatin1(bytes);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    return utf8.hasError() ? fromCp932(bytes) : text;
}

// Where a field's data holds the start of another tag ("<EOR>", "<CALL:6>"): its length was
// too long. -1 when it holds none.
qsizetype tagInside(const QByteArray &value)
{
    // A tag name is letters, digits or '_'. "AB<EOR>" gives 2, and "<CALL:6>" counts only when a
    // digit follows the colon.
    for (qsizetype at = value.indexOf('<'); at >= 0; at = value.indexOf('<', at + 1)) {
        qsizetype i = at + 1;
        while (i < value.size() && (std::isalnum(uchar(value[i])) || value[i] == '_'))
            ++i;
        if (i == at + 1 || i >= value.size())
            continue;
        if (value[i] == '>' && value.mid(at + 1, i - at - 1).toUpper() == "EOR")
            return at;
        if (value[i] == ':' && i + 1 < value.size() && std::isdigit(uchar(value[i + 1])))
            return at;
    }
    return -1;
}

// Raw field bytes; damaged marks a malformed field, and any marks that at least one field tag was
// seen since the last clear.
struct Record {
    QByteArray call, freq, band, mode, cnty, qslRcvd, dxcc;
    bool damaged = false;
    bool any = false;

    void clear() { *this = Record(); }
};

// Rejects damaged records, an empty call and a missing band. FREQ in MHz decides the band first,
// with BAND's name as the fallback. QSL_RCVD "Y" or "V" means confirmed; DXCC is -1 when
// unreadable or negative.
bool finish(const Record &r, LogQso &qso)
{
    if (r.damaged)
        return false;
    qso.call = decode(r.call).trimmed().toUpper();
    if (qso.call.isEmpty())
        return false;
    bool ok = false;
    const double mhz = decode(r.freq).trimmed().toDouble(&ok);
    qso.band = ok ? bandForMhz(mhz) : kNoBand;
    if (qso.band == kNoBand)
        qso.band = bandForAdifName(decode(r.band));
    if (qso.band == kNoBand)
        return false;
    qso.mode = modeGroup(decode(r.mode));
    qso.code = areaCode(decode(r.cnty));
    const QByteArray qsl = r.qslRcvd.trimmed().toUpper();
    qso.confirmed = qsl == "Y" || qsl == "V";
    const int dxcc = r.dxcc.trimmed().toInt(&ok);
    qso.dxcc = ok && dxcc >= 0 ? dxcc : -1;
    return true;
}

} // namespace

LogRead readAdif(const QByteArray &bytes, const ReadProgress &progress)
{
    LogRead result;
    const char *data = bytes.constData();
    const qsizetype size = bytes.size();
    qsizetype pos = 0;
    // Text before the first tag is a header only when the file does not open with a tag.
    if (size > 0 && data[0] != '<') {
        // Only these two spellings are searched; with neither, scanning starts at byte 0.
        const qsizetype eoh = bytes.indexOf("<EOH>") >= 0 ? bytes.indexOf("<EOH>") : bytes.indexOf("<eoh>");
        // Five is the length of "<EOH>".
        pos = eoh >= 0 ? eoh + 5 : 0;
    }

    Record record;
    int sinceReport = 0;
    while (true) {
        const qsizetype open = bytes.indexOf('<', pos);
        if (open < 0)
            break;
        qsizetype i = open + 1;
        while (i < size && data[i] != ':' && data[i] != '>' && data[i] != '<')
            ++i;
        // A tag left unclosed at the end stops the read.
        if (i >= size)
            break;
        const char *name = data + open + 1;
        const qsizetype nameSize = i - open - 1;
        if (data[i] == '<') { // a stray "<": not a tag
            pos = i;
            continue;
        }
        if (data[i] == '>') {
            pos = i + 1;
            if (sameName(name, nameSize, "EOR")) {
                LogQso qso;
                if (finish(record, qso))
                    result.qsos.append(std::move(qso));
                else
                    ++result.damaged;
                record.clear();
                if (++sinceReport == kProgressEvery) {
                    sinceReport = 0;
                    // A false answer returns the QSOs read so far, without the trailing-record
                    // check.
                    if (progress && !progress(pos))
                        return result;
                }
            } else if (sameName(name, nameSize, "EOH")) {
                // Fields seen before the header's end are dropped.
                record.clear();
            }
            continue;
        }
        // <NAME:LENGTH[:TYPE]>
        qsizetype j = i + 1;
        qint64 length = 0;
        bool digits = false;
        // The cap near 2^40 keeps the length from overflowing. A longer number stops on a digit,
        // so the tag is then damaged. "<FREQ:5:N>" gives 5, and the type is skipped below.
        while (j < size && data[j] >= '0' && data[j] <= '9' && length < (qint64(1) << 40)) {
            length = length * 10 + (data[j] - '0');
            digits = true;
            ++j;
        }
        if (j < size && data[j] == ':')
            while (j < size && data[j] != '>' && data[j] != '<')
                ++j;
        record.any = true;
        // With no length or no closing '>', the field is unusable; scanning resumes where it
        // stopped.
        if (!digits || j >= size || data[j] != '>') {
            record.damaged = true;
            pos = j;
            continue;
        }
        const qsizetype start = j + 1;
        // The data would run past the end of the buffer, so the read ends here.
        if (length > size - start) {
            record.damaged = true;
            pos = start;
            break;
        }
        const QByteArray value = bytes.mid(start, qsizetype(length));
        // A length too long swallows the end of the record; read on from that tag.
        const qsizetype swallowed = tagInside(value);
        if (swallowed >= 0) {
            record.damaged = true;
            // Resuming at the swallowed tag keeps the next field or <EOR> from being lost.
            pos = start + swallowed;
            continue;
        }
        // Unknown field names are still stepped over by their length.
        pos = start + qsizetype(length);
        if (sameName(name, nameSize, "CALL"))
            record.call = value;
        else if (sameName(name, nameSize, "FREQ"))
            record.freq = value;
        else if (sameName(name, nameSize, "BAND"))
            record.band = value;
        else if (sameName(name, nameSize, "MODE"))
            record.mode = value;
        else if (sameName(name, nameSize, "CNTY"))
            record.cnty = value;
        else if (sameName(name, nameSize, "QSL_RCVD"))
            record.qslRcvd = value;
        else if (sameName(name, nameSize, "DXCC"))
            record.dxcc = value;
    }
    // Fields after the last <EOR>: a record cut short.
    if (record.any)
        ++result.damaged;
    return result;
}

} // namespace qolt::awards
