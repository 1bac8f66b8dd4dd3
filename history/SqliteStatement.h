#pragma once
// A small owner of one SQLite connection and its prepared statements, for the history's two
// threads (each thread has its own connection). Errors come back as SQLite's result codes; the
// caller decides what they mean (a full disk, a damaged file).

#include <QByteArray>
#include <QString>

struct sqlite3;
struct sqlite3_stmt;

namespace qolt::history {

class SqliteStatement
{
public:
    SqliteStatement(sqlite3 *db, const char *sql);
    ~SqliteStatement();
    SqliteStatement(const SqliteStatement &) = delete;
    SqliteStatement &operator=(const SqliteStatement &) = delete;

    bool valid() const { return m_stmt != nullptr; }
    int prepareCode() const { return m_prepareCode; }

    // Binding is 1-based, as in SQL's ?1.
    void bind(int index, qint64 value);
    void bind(int index, const QString &text);
    void bind(int index, const QByteArray &utf8);
    // SQLITE_ROW (100), SQLITE_DONE (101) or an error code.
    int step();
    void reset();

    qint64 integer(int column) const;
    QString text(int column) const;

private:
    sqlite3_stmt *m_stmt = nullptr;
    int m_prepareCode = 0;
};

// Runs SQL without results; answers SQLite's result code.
int execSql(sqlite3 *db, const char *sql);

// True for the codes that mean the file cannot be trusted or is no database.
bool isDamageCode(int code);

} // namespace qolt::history
