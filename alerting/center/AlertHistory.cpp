#include "alerting/center/AlertHistory.h"

#include "awards/LoggerCsvReader.h"

#include <QFile>
#include <QSaveFile>

namespace qolt {

namespace {

const QStringList kHeader = { QStringLiteral("JST"), QStringLiteral("SOURCE"), QStringLiteral("TIME"),
    QStringLiteral("CALL"), QStringLiteral("FREQ"), QStringLiteral("MODE"), QStringLiteral("CODE"),
    QStringLiteral("REMARKS"), QStringLiteral("RULE"), QStringLiteral("REPEAT"), QStringLiteral("ACK") };

QString csvField(const QString &field)
{
    if (!field.contains(u',') && !field.contains(u'"') && !field.contains(u'\r') && !field.contains(u'\n'))
        return field;
    return u'"' + QString(field).replace(u'"', QStringLiteral("\"\"")) + u'"';
}

QString csvLine(const QStringList &fields)
{
    QStringList out;
    for (const QString &field : fields)
        out << csvField(field);
    return out.join(u',') + QStringLiteral("\r\n");
}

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
    for (const AlertHistoryEntry &e : m_entries)
        text += csvLine({ e.jst, e.source, e.spotTime, e.call, e.frequency, e.mode, e.code, e.remarks, e.rule,
            e.repeat ? QStringLiteral("1") : QStringLiteral("0"),
            e.acknowledged ? QStringLiteral("1") : QStringLiteral("0") });
    return text.toUtf8();
}

bool AlertHistory::fromCsv(const QByteArray &bytes, QList<AlertHistoryEntry> &entries)
{
    const QString text = QString::fromUtf8(bytes);
    qsizetype pos = 0;
    bool open = false;
    if (awards::csvFields(text, pos, open) != kHeader)
        return false;
    entries.clear();
    while (pos < text.size()) {
        const QStringList f = awards::csvFields(text, pos, open);
        if (f.size() < kHeader.size())
            continue; // a blank or cut line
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
    if (entries.size() > kMaxEntries)
        entries.remove(0, entries.size() - kMaxEntries);
    return true;
}

bool AlertHistory::load()
{
    if (m_path.isEmpty())
        return true;
    QFile file(m_path);
    if (!file.exists())
        return true;
    QList<AlertHistoryEntry> entries;
    if (!file.open(QIODevice::ReadOnly) || !fromCsv(file.readAll(), entries)) {
        m_foreignFile = true;
        return false;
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
