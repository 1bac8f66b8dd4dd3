/*
 * Reads and writes the wait-list text format and turns a record into the alert criterion.
 * WaitListFieldReader walks the text one field at a time, and waitListFields collects those
 * fields. forEachRecord groups every four fields into a record and answers whether the text ended
 * on a record boundary. forEachRecordOfFile adds reading CP932 from disk and rereading a file that
 * looks half-saved; read and fromText fill a WaitListFile from it. waitListLine writes a record
 * back, and setCriterion and clearCriterion fill or empty the AlertState criterion.
 */
#include "alerting/matcher/WaitListFile.h"

#include "model/AppContext.h"
#include "platform/text/Cp932.h"
#include "platform/text/VbString.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <algorithm>
#include <functional>

namespace qolt {

namespace {

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t';
}
bool isLineEnd(QChar c)
{
    return c == u'\r' || c == u'\n';
}

// Past one line end (CR LF, CR or LF) at `i`.
qsizetype skipLineEnd(const QString &text, qsizetype i)
{
    // Requires i < text.size(). A CR LF pair is consumed as one line end, so the LF is not met
    // again as a separator of its own.
    if (text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n')
        return i + 2;
    return i + 1;
}

} // namespace

WaitListFieldReader::WaitListFieldReader(const QString &text)
    : m_text(text)
{
}

bool WaitListFieldReader::next(QString &field)
{
    const QString &text = m_text;
    const qsizetype size = text.size();
    qsizetype &i = m_pos;
    while (!m_done) {
        while (i < size && isBlank(text[i]))
            ++i;
        // At the end of the text, a field that ended with a comma still owes one empty field, so
        // "a," yields "a" and then "", once.
        if (i >= size) {
            m_done = true;
            if (!m_afterComma)
                return false;
            m_lastQuoted = false;
            field.clear();
            return true;
        }
        // A line end straight after a comma is read as an empty field, not skipped: "a,\nb" yields
        // "a", "", "b".
        if (isLineEnd(text[i]) && !m_afterComma) {
            i = skipLineEnd(text, i); // a blank line
            continue;
        }
        m_lastQuoted = text[i] == u'"';
        if (m_lastQuoted) {
            // A quote that is never closed runs to the end of the text and may take in line ends:
            // "\"ab" yields "ab".
            const qsizetype close = text.indexOf(u'"', i + 1);
            const qsizetype end = close < 0 ? size : close;
            field = text.mid(i + 1, end - i - 1);
            i = close < 0 ? size : close + 1;
            // Anything between the closing quote and the separator is not part of the field.
            while (i < size && text[i] != u',' && !isLineEnd(text[i]))
                ++i;
        } else {
            const qsizetype start = i;
            while (i < size && text[i] != u',' && !isLineEnd(text[i]))
                ++i;
            qsizetype end = i;
            // Leading blanks were already skipped above; here trailing blanks go. Blanks inside
            // quotes are kept.
            while (end > start && isBlank(text[end - 1]))
                --end;
            field = text.mid(start, end - start);
        }
        if (i >= size) {
            m_done = true;
            return true;
        }
        // Remembering the comma is what makes a following line end or end of text count as an
        // empty field.
        m_afterComma = text[i] == u',';
        i = m_afterComma ? i + 1 : skipLineEnd(text, i);
        return true;
    }
    return false;
}

bool canWriteField(const QString &field)
{
    // The format has no escape for a quote, and line ends always separate fields, so these
    // characters cannot survive a round trip.
    return !field.contains(u'"') && !field.contains(u'\r') && !field.contains(u'\n');
}

QString waitListLine(const WaitListRecord &record, const bool quoted[4])
{
    const QString *const fields[] = { &record.band, &record.call, &record.code, &record.qth };
    QStringList parts;
    for (int i = 0; i < 4; ++i) {
        const QString &field = *fields[i];
        // Example: " JA1" is written as "\" JA1\"", because the reader would trim the leading
        // blank of an unquoted field; "a,b" is quoted so it is not split.
        const bool needsQuotes
            = field.contains(u',') || (!field.isEmpty() && (isBlank(field.front()) || isBlank(field.back())));
        parts << ((needsQuotes || (quoted && quoted[i])) ? u'"' + field + u'"' : field);
    }
    return parts.join(u',');
}

QStringList waitListFields(const QString &text)
{
    QStringList fields;
    WaitListFieldReader reader(text);
    for (QString field; reader.next(field);)
        fields.append(field);
    return fields;
}

bool WaitListFile::forEachRecord(
    const QString &text, const std::function<void(const WaitListRecord &)> &visit)
{
    WaitListFieldReader reader(text);
    WaitListRecord record;
    QString *const parts[] = { &record.band, &record.call, &record.code, &record.qth };
    int filled = 0;
    for (QString field; reader.next(field);) {
        *parts[filled++] = field;
        if (filled == 4) {
            visit(record);
            filled = 0;
        }
    }
    // Example: 6 fields visit one record and leave filled at 2, giving false; the 2 leftover
    // fields are never visited.
    return filled == 0;
}

namespace {

constexpr qint64 kJustSavedMs = 2000;
constexpr int kRereads = 4;
constexpr int kRereadPauseMs = 25;

bool readText(const QString &path, QString &text)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return false;
    text = fromCp932(bytes); // the bytes go before the records are read
    return true;
}

// Saved a moment ago and empty or ending inside a record: an editor that writes the list in place
// may be in the middle of it.
bool mayBeHalfWritten(const QString &path, const QString &text)
{
    const QDateTime saved = QFileInfo(path).lastModified();
    // Uses qAbs, so a modification time up to 2 s ahead of now also counts as just saved; an
    // invalid time never does.
    if (!saved.isValid() || qAbs(saved.msecsTo(QDateTime::currentDateTime())) > kJustSavedMs)
        return false;
    // Blank without a copy of the text (a long list is read twice as it is).
    const bool blank = std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.isSpace(); });
    // Blank text is tested on its own because forEachRecord answers true for zero fields. The
    // empty visitor is there only to get the completeness answer.
    return blank || !WaitListFile::forEachRecord(text, [](const WaitListRecord &) {});
}

} // namespace

bool WaitListFile::forEachRecordOfFile(
    const QString &path, const std::function<void(const WaitListRecord &)> &visit)
{
    QString text;
    if (!readText(path, text))
        return false;
    // A list caught half-written is read again after a pause (100 ms at most in all) before it
    // counts as broken or empty, so a save during a scan costs no alert and no false error.
    for (int i = 0; i < kRereads && mayBeHalfWritten(path, text); ++i) {
        QThread::msleep(kRereadPauseMs);
        if (!readText(path, text))
            return false;
    }
    // When the rereads run out, the last text read is used as it stands.
    return forEachRecord(text, visit);
}

WaitListFile WaitListFile::fromText(const QString &text)
{
    WaitListFile file;
    // Records before a break are kept, and complete alone tells the caller that the text was cut.
    file.complete = forEachRecord(text, [&](const WaitListRecord &record) { file.records.append(record); });
    return file;
}

WaitListFile WaitListFile::read(const QString &path)
{
    WaitListFile file;
    file.complete
        = forEachRecordOfFile(path, [&](const WaitListRecord &record) { file.records.append(record); });
    return file;
}

QString normaliseBand(const QString &band)
{
    QString text = vb::Trim(band);
    if (text.isEmpty())
        return text;
    // Examples: "14" gives "14.", " 21.1 " gives "21.", and an all-blank band stays "".
    const qsizetype point = text.indexOf(u'.');
    if (point < 0)
        return text + u'.';
    return text.left(point + 1);
}

void setCriterion(AlertState &state, const WaitListRecord &record)
{
    state.AlertBand = normaliseBand(record.band);
    state.AlertCall = vb::UCase(vb::Trim(record.call));
    state.AlertCode = vb::UCase(vb::Trim(record.code));
    // The length is taken after trimming, so surrounding blanks in the file do not count.
    state.AlertCodeLen = int(state.AlertCode.size());
    state.AlertQth = vb::UCase(vb::Trim(record.qth));
}

void clearCriterion(AlertState &state)
{
    state.AlertBand.clear();
    state.AlertCall.clear();
    state.AlertQth.clear();
    state.AlertCode.clear();
    state.AlertCodeLen = 0;
}

} // namespace qolt
