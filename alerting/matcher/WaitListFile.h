#pragma once
// The wait list `MachiList.txt`: the user's awaited bands, calls, area codes and places.
//
// Format (CP932 text): a sequence of fields, every four consecutive fields one record (band, call,
// code, QTH). Fields are separated by commas or line ends, so a record normally stands on one
// line. A field may be enclosed in double quotes, which are removed; inside quotes a comma belongs
// to the field. Blanks around an unquoted field are dropped; two commas in a row, or "", give an
// empty field. A line holding nothing but blanks separates nothing and is skipped, so blank lines
// between or after records do no harm.

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

namespace qolt {

struct AlertState;

inline const QString kWaitListFileName = QStringLiteral("MachiList.txt");

struct WaitListRecord {
    QString band, call, code, qth; // as written in the file
};

struct WaitListFile {
    QList<WaitListRecord> records;
    // False when the file is missing or unreadable, or ends inside a record; `records` then holds
    // the complete records before the break.
    bool complete = false;

    static WaitListFile read(const QString &path);
    static WaitListFile fromText(const QString &text);

    // The records one at a time, in order, without holding every field of the file at once (a
    // long file costs about three times its size: its bytes while decoding, then its text).
    // Answers what `complete` would be.
    static bool forEachRecord(const QString &text, const std::function<void(const WaitListRecord &)> &visit);
    static bool forEachRecordOfFile(
        const QString &path, const std::function<void(const WaitListRecord &)> &visit);
};

// Reads the fields of wait-list text one by one, in order.
class WaitListFieldReader
{
public:
    explicit WaitListFieldReader(const QString &text);
    // The next field; false when there is none.
    bool next(QString &field);
    // Where reading goes on: just past the separator of the last field read.
    qsizetype position() const { return m_pos; }
    // The last field read was enclosed in double quotes.
    bool lastQuoted() const { return m_lastQuoted; }

private:
    const QString &m_text;
    qsizetype m_pos = 0;
    bool m_afterComma = false; // the last field ended at a comma, so another one follows
    bool m_done = false;
    bool m_lastQuoted = false;
};

// A record as one line of the file (no line end): band, call, code and QTH joined by commas. A
// field is put in double quotes when `quoted` asks for it (index 0 to 3) or when it holds a comma or
// blanks at either end, which would otherwise be lost. A double quote or a line end cannot be
// written in this format at all (see canWriteField).
QString waitListLine(const WaitListRecord &record, const bool quoted[4] = nullptr);
bool canWriteField(const QString &field);

// The fields of wait-list text, in order.
QStringList waitListFields(const QString &text);

// The band rule shared with the alert settings window: trimmed; when not empty and without ".",
// a "." is appended; then everything after the first "." is dropped (7.0235 gives "7.").
QString normaliseBand(const QString &band);

// Makes a record the active criterion: band by the rule above, call, code and QTH trimmed and in
// upper case, and the code's length.
void setCriterion(AlertState &state, const WaitListRecord &record);
void clearCriterion(AlertState &state);

} // namespace qolt
