#pragma once
// The alert history: every hit of the wait-list scan with the Japan time it arrived, its source,
// the spot's fields and the criterion that matched, newest last, and whether the operator has
// acknowledged it. Hits held back as repeats are kept as well, marked.
//
// It is kept in a file of the program's folder (AlertHistory.csv): UTF-8, a header line, then one
// CSV line per alert (fields in double quotes where they need them, CR LF line ends). Only the
// last 10,000 alerts are kept. Writing goes through a temporary file, so a failed write leaves the
// previous file whole. The same text is what an export writes.
//
// A damaged file (cut short, noise in it): every intact line is kept, each damaged one is skipped
// (a stray quote does not swallow the lines after it), and the file as it was is copied to
// AlertHistory.csv.bad before it is next written, so nothing is lost; loadProblem() says so once.
//
// User-interface thread only.

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>

namespace qolt {

struct AlertHistoryEntry {
    QString jst; // "yyyy-MM-dd HH:mm:ss", Japan time
    QString source; // source key
    QString spotTime, call, frequency, mode, code, remarks;
    QString rule; // the criterion that matched
    bool repeat = false; // held back: the same call on the same band alerted a short while ago
    bool acknowledged = false;
};

inline const QString kAlertHistoryFileName = QStringLiteral("AlertHistory.csv");

class AlertHistory : public QObject
{
    Q_OBJECT
public:
    static constexpr int kMaxEntries = 10000;

    // `path` empty: kept in memory only.
    explicit AlertHistory(QString path = {}, QObject *parent = nullptr);

    const QList<AlertHistoryEntry> &entries() const { return m_entries; }
    int unacknowledgedCount() const { return m_unacknowledged; }

    // Reads the file; a missing file is an empty history. False (and nothing changed) when the
    // file is there but is no history file (wrong header) or cannot be read: such a file is never
    // written over, the history is then kept in memory only.
    bool load();
    // What load() found wrong, in words for the operator ("" when nothing).
    QString loadProblem() const { return m_loadProblem; }
    // Writes the file now; false when it could not be written (the old file stays).
    bool save() const;

    void add(const AlertHistoryEntry &entry);
    void acknowledge(int index);
    void acknowledgeAll();

    // The history as its file holds it.
    QByteArray csv() const;
    // False when the text is no history (wrong header); `damaged` counts the lines skipped.
    static bool fromCsv(const QByteArray &bytes, QList<AlertHistoryEntry> &entries, int *damaged = nullptr);
    // Writes the history to another file (an export).
    bool exportTo(const QString &path) const;

signals:
    // Entries added or acknowledged, or the file loaded.
    void changed();

private:
    void recount();

    QString m_path;
    bool m_foreignFile = false; // the file could not be read as a history: left alone
    QString m_loadProblem;
    QList<AlertHistoryEntry> m_entries;
    int m_unacknowledged = 0;
};

} // namespace qolt
