/*
 * Counts the operator's logged QSOs per DXCC entity key, band, mode and confirmation into a
 * WorkedTable. importEntities reads the files and keys each QSO through qsoEntityKey. EntityLog
 * runs it on a worker thread whenever the award log reports an import or setTable changes the
 * country table, and swaps in the finished table whole; m_cancel stops a run that is out of date
 * and m_again starts another once it ends. status() answers from whichever table is current.
 */
#include "countries/EntityLog.h"

#include "awards/AwardLog.h"
#include "awards/LogImport.h"
#include "awards/SpotCodeStatus.h"

#include <QFile>
#include <QThread>

namespace qolt::countries {

QString qsoEntityKey(const awards::LogQso &qso, const CountryTable &table)
{
    // A negative DXCC value does not end here: it falls through to the call lookup below.
    if (qso.dxcc == 0)
        return {}; // the log says: no entity (at sea, in the air)
    // The log's number is used only when the table knows numbers, so these keys have the same form
    // as CountryInfo::entityKey gives for spots.
    if (qso.dxcc > 0 && table.hasDxccNumbers())
        return QString::number(qso.dxcc);
    return table.lookup(qso.call).entityKey();
}

awards::WorkedTable entityTable(const QList<awards::LogQso> &qsos, const CountryTable &table)
{
    awards::WorkedTable worked;
    for (const awards::LogQso &qso : qsos) {
        const QString key = qsoEntityKey(qso, table);
        if (!key.isEmpty())
            worked.add(key, qso.band, qso.mode, qso.confirmed);
    }
    return worked;
}

EntityImport importEntities(
    const QStringList &paths, const CountryTable &table, const std::atomic_bool *cancel)
{
    EntityImport result;
    // The callback returns false as soon as cancel is set; a null cancel never stops the read.
    const awards::ReadProgress goOn = [cancel](qint64) { return !(cancel && cancel->load()); };
    for (const QString &path : paths) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QByteArray bytes = file.readAll();
        // Any one file read without error marks the log as readable, even if it held no QSO.
        result.anyReadable = result.anyReadable || file.error() == QFileDevice::NoError;
        const awards::LogRead read = awards::readLogBytes(path, bytes, goOn);
        for (const awards::LogQso &qso : read.qsos) {
            const QString key = qsoEntityKey(qso, table);
            if (!key.isEmpty())
                result.table.add(key, qso.band, qso.mode, qso.confirmed);
        }
        // Cancel is checked after each file, so a cancelled result may hold part of the log;
        // callers look at cancelled before using it.
        if (cancel && cancel->load()) {
            result.cancelled = true;
            break;
        }
    }
    return result;
}

EntityLog::EntityLog(const awards::AwardLog &log, QObject *parent)
    : QObject(parent)
    , m_log(log)
    , m_table(std::make_shared<awards::WorkedTable>())
{
    connect(&log, &awards::AwardLog::imported, this, &EntityLog::startImport);
}

EntityLog::~EntityLog()
{
    // Cancelling and waiting here keeps the worker, which uses this object's m_cancel, from
    // outliving it.
    if (m_thread) {
        m_cancel = true;
        m_thread->wait();
        delete m_thread;
    }
}

void EntityLog::setTable(std::shared_ptr<const CountryTable> table)
{
    m_countries = std::move(table);
    startImport();
}

void EntityLog::startImport()
{
    if (m_thread) {
        // A run is under way: it is told to stop and the finished handler starts a fresh one with
        // the current files and table.
        m_again = true;
        m_cancel = true; // what it reads is out of date
        return;
    }
    m_again = false;
    m_cancel = false;
    const QStringList paths = m_log.files();
    // With nothing to read, the table is emptied and imported is emitted at once, before this
    // returns.
    if (!m_countries || m_countries->isEmpty() || paths.isEmpty()) {
        m_loaded = false;
        m_table = std::make_shared<const awards::WorkedTable>();
        emit imported();
        return;
    }
    auto result = std::make_shared<EntityImport>();
    // The lambda holds its own shared pointer, so the table stays alive while read even if
    // setTable replaces m_countries meanwhile.
    const std::shared_ptr<const CountryTable> countries = m_countries;
    m_thread = QThread::create(
        [this, paths, countries, result] { *result = importEntities(paths, *countries, &m_cancel); });
    // A cancelled result is dropped and the previous table stays in use until a run finishes
    // uncancelled.
    connect(m_thread, &QThread::finished, this, [this, result] {
        m_thread->wait();
        delete m_thread;
        m_thread = nullptr;
        if (!result->cancelled) {
            m_loaded = result->anyReadable;
            m_table = std::make_shared<const awards::WorkedTable>(std::move(result->table));
            emit imported();
        }
        if (m_again)
            startImport();
    });
    m_thread->start();
}

std::optional<awards::CodeStatus> EntityLog::status(
    const QString &entityKey, double mhz, const QString &mode) const
{
    const int band = awards::bandForMhz(mhz);
    if (!m_loaded || entityKey.isEmpty() || band == awards::kNoBand)
        return std::nullopt;
    // With a log that does not count per mode, every spot is asked under kUnknownMode.
    return m_table->status(entityKey, band, m_log.byMode() ? awards::modeGroup(mode) : awards::kUnknownMode);
}

} // namespace qolt::countries
