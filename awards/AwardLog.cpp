/*
 * Keeps the log's worked table current. load or setFiles starts an import on a QThread, and
 * finishImport swaps in the result and renews the file watches. A watched change restarts a
 * single-shot settle timer, which leads back to startImport. At most one import thread exists at a
 * time; a request made during one sets m_again and runs after it.
 */
#include "awards/AwardLog.h"

#include "awards/AwardLogSettings.h"
#include "settings/IniStore.h"

#include <QFileInfo>
#include <QThread>

namespace qolt::awards {

AwardLog::AwardLog(IniStore &ini, QObject *parent)
    : QObject(parent)
    , m_ini(ini)
    , m_table(std::make_shared<WorkedTable>())
{
    // Each change restarts the timer, so a burst of writes gives one import 500 ms after the last.
    m_settle.setSingleShot(true);
    m_settle.setInterval(500);
    connect(&m_settle, &QTimer::timeout, this, &AwardLog::startImport);
    // An editor that saves by writing a new file and renaming it drops the path from the watch;
    // watchFiles() adds it again after the import.
    connect(&m_watcher, &QFileSystemWatcher::fileChanged, this, [this] { m_settle.start(); });
    // A file that did not exist yet: its folder tells when it appears.
    connect(&m_watcher, &QFileSystemWatcher::directoryChanged, this, [this] { m_settle.start(); });
}

AwardLog::~AwardLog()
{
    if (m_thread) {
        m_cancel = true;
        m_thread->wait();
        delete m_thread;
    }
}

void AwardLog::load()
{
    m_byMode = readByMode(m_ini);
    m_files = readLogFiles(m_ini);
    startImport();
}

void AwardLog::setFiles(const QStringList &paths)
{
    m_files = paths;
    writeLogFiles(m_ini, paths);
    startImport();
}

void AwardLog::setByMode(bool byMode)
{
    m_byMode = byMode;
    writeByMode(m_ini, byMode);
    emit imported(); // the marks change with the switch
}

void AwardLog::startImport()
{
    // A running thread cannot take the new list, so m_again makes finishImport start another
    // import with the current m_files.
    if (m_thread) {
        m_again = true;
        return;
    }
    m_again = false;
    m_cancel = false;
    if (m_files.isEmpty()) { // no log chosen: nothing to read, nothing to mark
        m_loaded = false;
        m_table = std::make_shared<const WorkedTable>();
        m_summary.clear();
        m_damaged = 0;
        watchFiles();
        emit imported();
        return;
    }
    // The worker gets its own copy of the paths, so a setFiles during the import leaves alone what
    // it reads. Both lambdas share result, so it outlives the thread.
    const QStringList paths = m_files;
    auto result = std::make_shared<LogImport>();
    m_thread = QThread::create([this, paths, result] {
        *result = importLogs(
            paths,
            [this](int percent) {
                // The callback runs on the worker thread; the signal is emitted on this object's
                // thread through its event loop.
                QMetaObject::invokeMethod(
                    this, [this, percent] { emit progress(percent); }, Qt::QueuedConnection);
            },
            &m_cancel);
    });
    // With this as context, the slot runs on this object's thread once the worker has emitted
    // finished.
    connect(m_thread, &QThread::finished, this, [this, result] { finishImport(result); });
    m_thread->start();
}

void AwardLog::finishImport(const std::shared_ptr<LogImport> &result)
{
    // wait() lets the thread run to its end before it is deleted.
    m_thread->wait();
    delete m_thread;
    m_thread = nullptr;
    // A cancelled import is dropped, and the previous table, summary and damage count stay in
    // place.
    if (!result->cancelled) {
        bool anyReadable = false;
        for (const LogFileSummary &file : result->files)
            anyReadable = anyReadable || file.readable;
        m_loaded = anyReadable;
        m_table = std::make_shared<const WorkedTable>(std::move(result->table));
        m_summary = result->files;
        m_damaged = result->damaged;
        watchFiles();
        emit imported();
    }
    if (m_again)
        startImport();
}

void AwardLog::watchFiles()
{
    // QFileSystemWatcher warns when removePaths gets an empty list, hence the checks.
    if (!m_watcher.files().isEmpty())
        m_watcher.removePaths(m_watcher.files());
    if (!m_watcher.directories().isEmpty())
        m_watcher.removePaths(m_watcher.directories());
    // A path that is missing and has no existing folder is not watched at all.
    for (const QString &path : m_files) {
        if (QFileInfo::exists(path))
            m_watcher.addPath(path);
        else if (QFileInfo::exists(QFileInfo(path).absolutePath()))
            m_watcher.addPath(QFileInfo(path).absolutePath());
    }
}

std::optional<CodeStatus> AwardLog::spotStatus(const QString &code, double mhz, const QString &mode) const
{
    if (!m_loaded)
        return std::nullopt;
    return spotStatusIn(*m_table, m_byMode, code, mhz, mode);
}

} // namespace qolt::awards
