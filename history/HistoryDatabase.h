#pragma once
// The spot history's file: one SQLite database in the program folder, write-ahead log on.
//
// Opening for writing checks what is in the file's place. A file that is no SQLite database, a
// SQLite database of another program (its application id is not ours), or a file SQLite finds
// damaged is moved aside under a new name ("SpotHistory.db.damaged-20261213-091500", its -wal and
// -shm with it) and a new database is started in its place. A database written by a newer
// version of the program (PRAGMA user_version above ours) is opened read-only and never written.
//
// One connection per thread; not shared between threads.

#include <QString>

struct sqlite3;

namespace qolt::history {

inline constexpr int kSchemaVersion = 1;
inline constexpr int kApplicationId = 0x514F4C54; // "QOLT"
// Each connection's page cache at most (kB). The file is read through a memory map, so the cache
// holds little more than the pages being written; a larger one only grew the program with the file.
inline constexpr int kPageCacheKb = 4096;

class HistoryDatabase
{
public:
    enum class Opened {
        Ready, // open for writing (a new file or one of ours)
        SetAside, // the old file was moved aside; a new one is open for writing
        Newer, // a newer version's database: open read-only
        DiskTrouble, // the file could not be written (a full disk, an I/O error): closed
        Failed, // could not be opened at all: closed
    };

    HistoryDatabase() = default;
    ~HistoryDatabase();
    HistoryDatabase(const HistoryDatabase &) = delete;
    HistoryDatabase &operator=(const HistoryDatabase &) = delete;

    // Opens `path` for the writer, with the checks above. `setAsidePath` names where a damaged
    // or foreign file went.
    Opened openForWriting(const QString &path, QString *setAsidePath = nullptr);
    // Opens an existing database read-only (the queries' connection); false when it cannot.
    bool openForReading(const QString &path);
    void close();

    sqlite3 *handle() const { return m_db; }
    bool isOpen() const { return m_db != nullptr; }

    // The new name a damaged file goes to (free at the time asked).
    static QString setAsideName(const QString &path);
    // Moves a closed file (with its -wal and -shm) to that name; answers it, "" when it could not.
    static QString moveAside(const QString &path);

private:
    int createOrCheck(); // SQLite code, or -1 foreign, -2 newer
    sqlite3 *m_db = nullptr;
};

// The schema version a database file says it has, 0 when none or unreadable (tests, tools).
int storedSchemaVersion(const QString &path);

} // namespace qolt::history
