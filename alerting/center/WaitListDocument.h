#pragma once
// The wait list `MachiList.txt` as an editable table of records, written back in the form the scan
// reads (CP932, CR LF, fields in double quotes where the file had them or where they need them).
//
// A hand-written file keeps its bytes: records the operator did not change are written exactly as
// they stood (their spacing, quotes and line ends included), text after the last record (blank
// lines, an unfinished record) stays at the end, and a document nobody changed is written back
// byte for byte. Changed and new records are written one to a line. Saving goes through a
// temporary file, so a failed save leaves the old file as it was.

#include "alerting/matcher/WaitListFile.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace qolt {

class WaitListDocument
{
public:
    // Reads `path`; a missing file is an empty list. False when the file is there but cannot be read.
    bool load(const QString &path);
    void setBytes(const QByteArray &bytes);

    int count() const { return int(m_records.size()); }
    const WaitListRecord &record(int index) const { return m_records[index].record; }
    void setRecord(int index, const WaitListRecord &record);
    void append(const WaitListRecord &record);
    void remove(int index);
    bool modified() const { return m_modified; }
    // The file ended inside a record (the scan then shows "MachiList Error").
    bool unfinished() const { return m_unfinished; }

    QByteArray bytes() const;
    // Writes atomically; false (and the old file kept) when it cannot be written.
    bool save(const QString &path);

private:
    struct Entry {
        WaitListRecord record;
        QString source; // the record's text in the file; empty for a changed or new record
        bool quoted[4] = {};
        bool sharesLine = false; // `source` ends with the comma before the next record
    };

    QString m_head; // before the first record (nothing but blank lines)
    QList<Entry> m_records;
    QString m_tail; // after the last complete record
    QByteArray m_original;
    bool m_modified = false;
    bool m_unfinished = false;
};

} // namespace qolt
