#include "history/HistoryDatabase.h"

#include "history/SqliteStatement.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

namespace qolt::history {

namespace {

constexpr int kForeign = -1, kNewer = -2;
constexpr int kBusyTimeoutMs = 5000;

const char *const kSchema = R"sql(
CREATE TABLE meta(key TEXT PRIMARY KEY, value INTEGER NOT NULL) WITHOUT ROWID;
CREATE TABLE sightings(id INTEGER PRIMARY KEY, call TEXT NOT NULL, band INTEGER NOT NULL,
  freq_hz INTEGER NOT NULL, mode TEXT NOT NULL, area TEXT NOT NULL, code TEXT NOT NULL,
  first_t INTEGER NOT NULL, last_t INTEGER NOT NULL, spots INTEGER NOT NULL,
  reporters INTEGER NOT NULL, sources INTEGER NOT NULL, remarks TEXT NOT NULL,
  reporter TEXT NOT NULL);
CREATE INDEX sightings_call ON sightings(call, band, last_t);
CREATE INDEX sightings_code ON sightings(code, band, last_t);
CREATE INDEX sightings_last ON sightings(last_t);
CREATE TABLE sighting_reporters(sighting INTEGER NOT NULL, reporter TEXT NOT NULL,
  PRIMARY KEY(sighting, reporter)) WITHOUT ROWID;
CREATE TABLE spots(id INTEGER PRIMARY KEY, sighting INTEGER NOT NULL, t INTEGER NOT NULL,
  arrived INTEGER NOT NULL, feed TEXT NOT NULL, pane TEXT NOT NULL, freq_hz INTEGER NOT NULL,
  band INTEGER NOT NULL, call TEXT NOT NULL, area TEXT NOT NULL, code TEXT NOT NULL,
  mode TEXT NOT NULL, remarks TEXT NOT NULL, reporter TEXT NOT NULL);
CREATE INDEX spots_call ON spots(call, t);
CREATE INDEX spots_code ON spots(code, t);
CREATE INDEX spots_t ON spots(t);
CREATE TABLE activity(hour INTEGER NOT NULL, band INTEGER NOT NULL, spots INTEGER NOT NULL,
  PRIMARY KEY(hour, band)) WITHOUT ROWID;
)sql";

bool looksLikeSqlite(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return true; // nothing there (or unreadable): SQLite itself will tell
    if (f.size() == 0)
        return true;
    return f.read(16) == QByteArray("SQLite format 3", 16);
}

qint64 pragmaValue(sqlite3 *db, const char *sql, int *code)
{
    SqliteStatement s(db, sql);
    const int rc = s.step();
    if (rc != SQLITE_ROW) {
        *code = rc;
        return 0;
    }
    *code = SQLITE_OK;
    return s.integer(0);
}

bool isDiskCode(int code)
{
    const int primary = code & 0xff;
    return primary == SQLITE_FULL || primary == SQLITE_IOERR || primary == SQLITE_CANTOPEN
        || primary == SQLITE_READONLY;
}

// The indexes of a large history are read through a memory map of the file rather than copied
// into the page cache: merging a spot and a search then stay as fast with a small cache as with one
// of 32 MB, and the program does not grow with the file.
void useMappedReads(sqlite3 *db)
{
    execSql(db,
        QByteArray("PRAGMA cache_size=-" + QByteArray::number(kPageCacheKb) + "; PRAGMA mmap_size=268435456")
            .constData());
}

} // namespace

HistoryDatabase::~HistoryDatabase()
{
    close();
}

void HistoryDatabase::close()
{
    if (m_db)
        sqlite3_close_v2(m_db);
    m_db = nullptr;
}

QString HistoryDatabase::setAsideName(const QString &path)
{
    const QString base = path + QStringLiteral(".damaged-")
        + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString name = base;
    for (int n = 2; QFileInfo::exists(name); ++n)
        name = base + u'-' + QString::number(n);
    return name;
}

QString HistoryDatabase::moveAside(const QString &path)
{
    const QString aside = setAsideName(path);
    if (!QFile::rename(path, aside))
        return {};
    // The old file's log and index belong to it: a new database must not pick them up.
    for (const char *suffix : { "-wal", "-shm" }) {
        const QString side = path + QLatin1String(suffix);
        if (QFileInfo::exists(side) && !QFile::rename(side, aside + QLatin1String(suffix)))
            QFile::remove(side);
    }
    return aside;
}

int HistoryDatabase::createOrCheck()
{
    int rc = SQLITE_OK;
    const qint64 appId = pragmaValue(m_db, "PRAGMA application_id", &rc);
    if (rc != SQLITE_OK)
        return rc;
    const qint64 version = pragmaValue(m_db, "PRAGMA user_version", &rc);
    if (rc != SQLITE_OK)
        return rc;
    const qint64 tables = pragmaValue(m_db, "SELECT count(*) FROM sqlite_master", &rc);
    if (rc != SQLITE_OK)
        return rc;
    if (appId == 0 && tables == 0) {
        // A new file: the write-ahead log first, then the schema in one transaction.
        if ((rc = execSql(m_db, "PRAGMA journal_mode=WAL")) != SQLITE_OK)
            return rc;
        if ((rc = execSql(m_db, "BEGIN")) != SQLITE_OK)
            return rc;
        rc = execSql(m_db, kSchema);
        if (rc == SQLITE_OK)
            rc = execSql(m_db,
                QByteArray("PRAGMA application_id=" + QByteArray::number(kApplicationId)
                    + ";PRAGMA user_version=" + QByteArray::number(kSchemaVersion))
                    .constData());
        if (rc == SQLITE_OK)
            rc = execSql(m_db, "COMMIT");
        if (rc != SQLITE_OK)
            execSql(m_db, "ROLLBACK");
        return rc;
    }
    if (appId != kApplicationId)
        return kForeign;
    if (version > kSchemaVersion)
        return kNewer;
    // A database of ours that is structurally broken (a page of the schema lost) shows here.
    const qint64 ok = pragmaValue(m_db, "SELECT count(*) FROM sqlite_master WHERE name='spots'", &rc);
    if (rc != SQLITE_OK)
        return rc;
    if (ok != 1)
        return SQLITE_CORRUPT;
    return execSql(m_db, "PRAGMA journal_mode=WAL");
}

HistoryDatabase::Opened HistoryDatabase::openForWriting(const QString &path, QString *setAsidePath)
{
    close();
    bool movedAside = false;
    for (int attempt = 0; attempt < 2; ++attempt) {
        int rc = SQLITE_OK;
        if (!looksLikeSqlite(path)) {
            rc = SQLITE_NOTADB;
        } else {
            rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &m_db,
                SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
            if (rc == SQLITE_OK) {
                sqlite3_extended_result_codes(m_db, 1);
                sqlite3_busy_timeout(m_db, kBusyTimeoutMs);
                useMappedReads(m_db);
                rc = createOrCheck();
            }
        }
        if (rc == SQLITE_OK) {
            // A process killed mid-write loses only what it had not committed: committed
            // transactions are in the log, which the next open replays.
            execSql(m_db, "PRAGMA synchronous=NORMAL");
            // The log is cut back after a checkpoint, so the file's size on disk stays near the data.
            execSql(m_db, "PRAGMA journal_size_limit=8388608");
            return movedAside ? Opened::SetAside : Opened::Ready;
        }
        close();
        if (rc == kNewer) {
            return openForReading(path) ? Opened::Newer : Opened::Failed;
        }
        if (rc != kForeign && !isDamageCode(rc))
            return isDiskCode(rc) ? Opened::DiskTrouble : Opened::Failed;
        if (attempt > 0)
            return Opened::Failed;
        const QString aside = moveAside(path);
        if (aside.isEmpty())
            return Opened::Failed;
        if (setAsidePath)
            *setAsidePath = aside;
        movedAside = true;
    }
    return Opened::Failed;
}

bool HistoryDatabase::openForReading(const QString &path)
{
    close();
    if (!QFileInfo::exists(path))
        return false;
    if (sqlite3_open_v2(
            QFile::encodeName(path).constData(), &m_db, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr)
        != SQLITE_OK) {
        close();
        return false;
    }
    sqlite3_extended_result_codes(m_db, 1);
    sqlite3_busy_timeout(m_db, kBusyTimeoutMs);
    useMappedReads(m_db);
    return true;
}

int storedSchemaVersion(const QString &path)
{
    HistoryDatabase db;
    if (!db.openForReading(path))
        return 0;
    int rc = SQLITE_OK;
    const qint64 v = pragmaValue(db.handle(), "PRAGMA user_version", &rc);
    return rc == SQLITE_OK ? int(v) : 0;
}

} // namespace qolt::history
