/*
 * Holds a wait-list file as records, each with the exact text it came from, so an unchanged file
 * is written back byte for byte and an edit changes only its own record's text. setBytes() splits
 * the CP932 text into groups of four fields; setRecord(), append() and remove() clear that source
 * text or shift the list; bytes() rebuilds the file; save() writes it through a temporary file and
 * then reloads from what it wrote.
 */
#include "alerting/center/WaitListDocument.h"

#include "platform/text/Cp932.h"

#include <QFile>
#include <QSaveFile>

namespace qolt {

bool WaitListDocument::load(const QString &path)
{
    QFile file(path);
    if (!file.exists()) {
        // A missing file is an empty list and counts as loaded.
        setBytes({});
        return true;
    }
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.readAll();
    // A read error after opening returns false and leaves the current contents untouched.
    if (file.error() != QFileDevice::NoError)
        return false;
    setBytes(bytes);
    return true;
}

void WaitListDocument::setBytes(const QByteArray &bytes)
{
    m_original = bytes;
    m_modified = false;
    m_records.clear();
    const QString text = fromCp932(bytes);
    WaitListFieldReader reader(text);
    Entry entry;
    QString *const parts[]
        = { &entry.record.band, &entry.record.call, &entry.record.code, &entry.record.qth };
    int filled = 0;
    qsizetype recordStart = 0;
    for (QString field;;) {
        // A list ending in a comma has one more, empty field at its very end, after the comma.
        const bool atEnd = reader.position() >= text.size();
        if (!reader.next(field))
            break;
        entry.quoted[filled] = reader.lastQuoted();
        *parts[filled++] = field;
        if (filled == 4) {
            // The source is the raw text from the record's start up to the reader's position,
            // separators included.
            entry.source = text.mid(recordStart, reader.position() - recordStart);
            entry.sharesLine = !atEnd && entry.source.endsWith(u',');
            m_records.append(entry);
            recordStart = reader.position();
            entry = Entry();
            filled = 0;
        }
    }
    // Leftover fields of an unfinished record, and any text after the last record, become the
    // tail, which is written back as it is.
    m_unfinished = filled != 0;
    m_tail = text.mid(recordStart);
}

void WaitListDocument::setRecord(int index, const WaitListRecord &record)
{
    // The index is not checked here; the caller must pass one in range.
    Entry &entry = m_records[index];
    const WaitListRecord &old = entry.record;
    if (old.band == record.band && old.call == record.call && old.code == record.code
        && old.qth == record.qth)
        return;
    entry.record = record;
    // An empty source marks the record for writing anew by bytes().
    entry.source.clear();
    m_modified = true;
}

void WaitListDocument::append(const WaitListRecord &record)
{
    Entry entry;
    entry.record = record;
    m_records.append(entry);
    m_modified = true;
}

void WaitListDocument::remove(int index)
{
    m_records.removeAt(index);
    m_modified = true;
}

QByteArray WaitListDocument::bytes() const
{
    // An unmodified document returns exactly the bytes that were loaded.
    if (!m_modified)
        return m_original;
    QString text;
    // A record that shared its line with the next one ended at a comma; the comma is written only
    // when original text follows it, so a record removed or rewritten after it leaves no stray
    // empty field behind.
    bool commaOwed = false;
    const auto lineEnded = [&] { return text.isEmpty() || text.endsWith(u'\n') || text.endsWith(u'\r'); };
    for (const Entry &entry : m_records) {
        if (!entry.source.isEmpty()) {
            if (commaOwed)
                text += u',';
            text += entry.source;
            commaOwed = entry.sharesLine;
            // The shared-line comma is cut off and put back only if original text follows it.
            if (commaOwed)
                text.chop(1);
            continue;
        }
        // A record written anew drops any comma that was owed.
        commaOwed = false;
        // A record written anew starts on a line of its own.
        if (!lineEnded())
            text += QStringLiteral("\r\n");
        text += waitListLine(entry.record, entry.quoted) + QStringLiteral("\r\n");
    }
    const bool tailOnNewLine = m_tail.startsWith(u'\r') || m_tail.startsWith(u'\n');
    // A tail that would join the last line is separated from it by the owed comma, or otherwise by
    // a line break.
    if (!m_tail.isEmpty() && !lineEnded() && !tailOnNewLine)
        text += commaOwed ? QStringLiteral(",") : QStringLiteral("\r\n");
    else if (m_tail.isEmpty() && !lineEnded())
        text += QStringLiteral("\r\n");
    text += m_tail;
    return toCp932(text);
}

bool WaitListDocument::save(const QString &path)
{
    const QByteArray out = bytes();
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (file.write(out) != out.size()) {
        file.cancelWriting();
        return false;
    }
    if (!file.commit())
        return false;
    // Reloading from the written bytes makes the sources match the file and clears the modified
    // flag.
    setBytes(out);
    return true;
}

} // namespace qolt
