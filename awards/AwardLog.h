#pragma once
// The operator's log as the running program sees it: the files chosen in the alert settings
// window (section AwardLog of QOLT.INI), imported into a worked table on a worker thread, and
// read again when one of them changes on disk.
//
// Lives on the user-interface thread. The import runs on its own thread and reports through
// queued signals; the finished table replaces the current one whole, so readers on the
// user-interface thread always see a complete table. A change that arrives during an import
// starts another one once it is over. Destroying the object cancels a running import and waits
// for it (the import stops within a few thousand records).

#include "awards/LogImport.h"
#include "awards/SpotCodeStatus.h"
#include "awards/WorkedTable.h"

#include <QFileSystemWatcher>
#include <QObject>
#include <QStringList>
#include <QTimer>

#include <atomic>
#include <memory>
#include <optional>

class QThread;

namespace qolt {
class IniStore;
}

namespace qolt::awards {

class AwardLog : public QObject, public SpotCodeStatus
{
    Q_OBJECT
public:
    explicit AwardLog(IniStore &ini, QObject *parent = nullptr);
    ~AwardLog() override;

    // Reads the settings and imports the stored files (nothing to do when there are none).
    void load();
    QStringList files() const { return m_files; }
    // Stores the list and imports it.
    void setFiles(const QStringList &paths);
    bool byMode() const { return m_byMode; }
    void setByMode(bool byMode);

    // True once a table from at least one readable file is in place.
    bool loaded() const { return m_loaded; }
    bool hasLog() const override { return m_loaded; }
    bool importing() const { return m_thread != nullptr; }
    const WorkedTable &table() const { return *m_table; }
    // What the last finished import read, file by file.
    const QList<LogFileSummary> &summary() const { return m_summary; }
    int damaged() const { return m_damaged; }

    // nullopt also while no log is loaded.
    std::optional<CodeStatus> spotStatus(
        const QString &code, double mhz, const QString &mode = {}) const override;

    // Milliseconds a change on disk settles before the log is read again.
    void setSettleTime(int ms) { m_settle.setInterval(ms); }

signals:
    void progress(int percent);
    // A new table is in place (also after an import that read nothing).
    void imported();

private:
    void startImport();
    void finishImport(const std::shared_ptr<LogImport> &result);
    void watchFiles();

    IniStore &m_ini;
    QStringList m_files;
    bool m_byMode = false;
    bool m_loaded = false;
    std::shared_ptr<const WorkedTable> m_table;
    QList<LogFileSummary> m_summary;
    int m_damaged = 0;

    QFileSystemWatcher m_watcher;
    QTimer m_settle;
    QThread *m_thread = nullptr;
    std::atomic_bool m_cancel { false };
    bool m_again = false; // a change arrived during the import
};

} // namespace qolt::awards
