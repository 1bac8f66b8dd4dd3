/*
 * Keeps the alert history in memory and in a CSV file. load() reads the file through fromCsv(),
 * which accepts text only when its first line matches the header exactly, skips damaged lines and
 * keeps the newest kMaxEntries. add() and the acknowledge calls keep the unacknowledged count in
 * step and emit `changed`. save() writes csv() through a temporary file, but never once load() has
 * marked the file as one it must leave alone.
 */
#include "alerting/center/AlertHistory.h"

#include "awards/LoggerCsvReader.h"
#include "model/CsvLine.h"

#include <QFile>
#include <QSaveFile>

namespace qolt {

namespace {

const QStringList kHeader = { QStringLiteral("JST"), QStringLiteral("SOURCE"), QStringLiteral("TIME"),
    QStringLiteral("CALL"), QStringLiteral("FREQ"), QStringLiteral("MODE"), QStringLiteral("CODE"),
    QStringLiteral("REMARKS"), QStringLiteral("RULE"), QStringLiteral("REPEAT"), QStringLiteral("ACK") };

// QSaveFile writes to a temporary file and renames it over the target on commit(); a short write
// cancels, so the old file stays whole.
bool writeAtomically(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

} // namespace

AlertHistory::AlertHistory(QString path, QObject *parent)
    : QObject(parent)
    , m_path(std::move(path))
{
}

// A full recount, used after load() replaces the whole list; the other changes adjust the count in
// place.
void AlertHistory::recount()
{
    m_unacknowledged = 0;
    for (const AlertHistoryEntry &entry : m_entries)
        if (!entry.acknowledged)
            ++m_unacknowledged;
}

QByteArray AlertHistory::csv() const
{
    QString text = csvLine(kHeader);
    // The flags are written as "1" or "0", the only values fromCsv() accepts in those columns.
    for (const AlertHistoryEntry &e : m_entries)
        text += csvLine({ e.jst, e.source, e.spotTime, e.call, e.frequency, e.mode, e.code, e.remarks, e.rule,
            e.repeat ? QStringLiteral("1") : QStringLiteral("0"),
            e.acknowledged ? QStringLiteral("1") : QStringLiteral("0") });
    return text.toUtf8();
}

bool AlertHistory::fromCsv(const QByteArray &bytes, QList<AlertHistoryEntry> &entries, int *damaged)
{
    const QString text = QString::fromUtf8(bytes);
    qsizetype pos = 0;
    bool open = false;
    // The first line must equal the header field by field; anything else returns false before
    // `entries` is cleared.
    if (awards::csvFields(text, pos, open) != kHeader)
        return false;
    entries.clear();
    int skipped = 0;
    const auto isFlag = [](const QString &field) { return field == u"0" || field == u"1"; };
    while (pos < text.size()) {
        const qsizetype start = pos;
        const QStringList f = awards::csvFields(text, pos, open);
        // An empty line comes back as a single empty field.
        if (f.size() == 1 && f[0].isEmpty())
            continue; // a blank line
        // A line is damaged when the reader says a quote is still open, when it has other than 11
        // fields, or when either flag is not 0 or 1; for example, a line with 10 fields is
        // skipped.
        if (open || f.size() != kHeader.size() || !isFlag(f[9]) || !isFlag(f[10])) {
            // A cut or garbled line: go on at the next line, so that a stray quote in it does not
            // take the intact lines after it along.
            ++skipped;
            const qsizetype end = text.indexOf(u'\n', start);
            // Reading restarts just after the first newline that follows this line's start, or at
            // the end of the text when there is none.
            pos = end < 0 ? text.size() : end + 1;
            continue;
        }
        AlertHistoryEntry e;
        e.jst = f[0];
        e.source = f[1];
        e.spotTime = f[2];
        e.call = f[3];
        e.frequency = f[4];
        e.mode = f[5];
        e.code = f[6];
        e.remarks = f[7];
        e.rule = f[8];
        e.repeat = f[9] == u"1";
        e.acknowledged = f[10] == u"1";
        entries.append(e);
    }
    // The oldest are dropped: 10,005 good lines keep the last 10,000.
    if (entries.size() > kMaxEntries)
        entries.remove(0, entries.size() - kMaxEntries);
    if (damaged)
        *damaged = skipped;
    return true;
}

bool AlertHistory::load()
{
    // An empty path means a history kept in memory only, so there is nothing to read.
    if (m_path.isEmpty())
        return true;
    QFile file(m_path);
    if (!file.exists())
        return true;
    QList<AlertHistoryEntry> entries;
    int damaged = 0;
    // Unreadable or wrong header: the entries in memory stay as they are, and the file is marked
    // so that save() never writes over it.
    if (!file.open(QIODevice::ReadOnly) || !fromCsv(file.readAll(), entries, &damaged)) {
        m_foreignFile = true;
        m_loadProblem = QStringLiteral("%1 はアラート履歴として読めません。このファイルには書き込まないので、"
                                       "今回のアラートは履歴に残りません。")
                            .arg(m_path);
        return false;
    }
    file.close();
    if (damaged > 0) {
        // The file as it was stays beside the one written from now on.
        const QString bad = m_path + QStringLiteral(".bad");
        // QFile::copy() fails when the target already exists, so an older .bad is removed first.
        QFile::remove(bad);
        if (!QFile::copy(m_path, bad)) { // no copy: the damaged file is not written over either
            m_foreignFile = true;
            m_loadProblem = QStringLiteral("アラート履歴の壊れた %1 行を読み飛ばしました。元のファイルを"
                                           "残せないので、今回のアラートは履歴に残りません。")
                                .arg(damaged);
            // The intact lines are still used; only the file is left unwritten.
            m_entries = entries;
            recount();
            emit changed();
            return true;
        }
        m_loadProblem = QStringLiteral("アラート履歴の壊れた %1 行を読み飛ばしました（元のファイルは %2）。")
                            .arg(damaged)
                            .arg(bad);
    }
    m_entries = entries;
    recount();
    emit changed();
    return true;
}

bool AlertHistory::save() const
{
    if (m_foreignFile)
        return false;
    // An empty path counts as a successful save.
    return m_path.isEmpty() || writeAtomically(m_path, csv());
}

bool AlertHistory::exportTo(const QString &path) const
{
    return writeAtomically(path, csv());
}

void AlertHistory::add(const AlertHistoryEntry &entry)
{
    m_entries.append(entry);
    if (!entry.acknowledged)
        ++m_unacknowledged;
    // The oldest goes once the history is full.
    while (m_entries.size() > kMaxEntries) {
        if (!m_entries.first().acknowledged)
            --m_unacknowledged;
        m_entries.removeFirst();
    }
    emit changed();
}

void AlertHistory::acknowledge(int index)
{
    // An index out of range or an entry already acknowledged is ignored, so the count never drops
    // twice for one entry.
    if (index < 0 || index >= m_entries.size() || m_entries[index].acknowledged)
        return;
    m_entries[index].acknowledged = true;
    --m_unacknowledged;
    emit changed();
}

void AlertHistory::acknowledgeAll()
{
    for (AlertHistoryEntry &entry : m_entries)
        entry.acknowledged = true;
    m_unacknowledged = 0;
    emit changed();
}

} // namespace qolt
