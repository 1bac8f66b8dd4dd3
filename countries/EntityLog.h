#pragma once
// The DXCC entities of the operator's log, per band worked and confirmed: the same files as the
// area-code table (section AwardLog), each QSO counted for the entity of its ADIF DXCC field
// when the record has one and the country file knows the numbers, else for the entity its CALL
// looks up to.
//
// Lives on the user-interface thread; the import runs on a thread of its own and the finished
// table replaces the current one whole (as AwardLog does). It reads the files again whenever the
// award log was read again, or the country table changed.

#include "awards/LogRead.h"
#include "awards/WorkedTable.h"
#include "countries/CountryTable.h"

#include <QObject>
#include <QStringList>

#include <atomic>
#include <memory>
#include <optional>

class QThread;

namespace qolt::awards {
class AwardLog;
}

namespace qolt::countries {

// The entity key of one QSO ("339" or, without numbers, "JA"); "" when it has none.
QString qsoEntityKey(const awards::LogQso &qso, const CountryTable &table);
// The entities of a list of QSOs, keyed by qsoEntityKey.
awards::WorkedTable entityTable(const QList<awards::LogQso> &qsos, const CountryTable &table);

struct EntityImport {
    awards::WorkedTable table;
    bool anyReadable = false;
    bool cancelled = false;
};
EntityImport importEntities(
    const QStringList &paths, const CountryTable &table, const std::atomic_bool *cancel = nullptr);

class EntityLog : public QObject
{
    Q_OBJECT
public:
    explicit EntityLog(const awards::AwardLog &log, QObject *parent = nullptr);
    ~EntityLog() override;

    // The table calls are looked up in; nullptr empties the entity table and stops reading.
    void setTable(std::shared_ptr<const CountryTable> table);
    bool loaded() const { return m_loaded; }
    bool importing() const { return m_thread != nullptr; }
    // An entity's status on the band of `mhz` (in the spot's mode when the log counts per mode);
    // nullopt with no log, no entity key or no band we know.
    std::optional<awards::CodeStatus> status(
        const QString &entityKey, double mhz, const QString &mode = {}) const;

signals:
    void imported();

private:
    void startImport();

    const awards::AwardLog &m_log;
    std::shared_ptr<const CountryTable> m_countries;
    std::shared_ptr<const awards::WorkedTable> m_table;
    bool m_loaded = false;
    QThread *m_thread = nullptr;
    std::atomic_bool m_cancel { false };
    bool m_again = false;
};

} // namespace qolt::countries
