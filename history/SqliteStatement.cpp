/*
 * Wraps one prepared SQLite statement: construction prepares it, bind, step and reset run it, and
 * integer and text read the current row. A failed preparation leaves no statement and keeps its
 * result code for step to return.
 */
#include "history/SqliteStatement.h"

#include <sqlite3.h>

namespace qolt::history {

SqliteStatement::SqliteStatement(sqlite3 *db, const char *sql)
{
    m_prepareCode = sqlite3_prepare_v2(db, sql, -1, &m_stmt, nullptr);
    if (m_prepareCode != SQLITE_OK) {
        sqlite3_finalize(m_stmt);
        m_stmt = nullptr;
    }
}

SqliteStatement::~SqliteStatement()
{
    sqlite3_finalize(m_stmt);
}

void SqliteStatement::bind(int index, qint64 value)
{
    sqlite3_bind_int64(m_stmt, index, value);
}

void SqliteStatement::bind(int index, const QString &text)
{
    bind(index, text.toUtf8());
}

void SqliteStatement::bind(int index, const QByteArray &utf8)
{
    // SQLITE_TRANSIENT makes SQLite copy the bytes, so the temporary UTF-8 array made by the
    // QString overload may go away after this call.
    sqlite3_bind_text(m_stmt, index, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
}

int SqliteStatement::step()
{
    return m_stmt ? sqlite3_step(m_stmt) : m_prepareCode;
}

void SqliteStatement::reset()
{
    if (!m_stmt)
        return;
    sqlite3_reset(m_stmt);
    sqlite3_clear_bindings(m_stmt);
}

qint64 SqliteStatement::integer(int column) const
{
    return sqlite3_column_int64(m_stmt, column);
}

QString SqliteStatement::text(int column) const
{
    const auto *bytes = reinterpret_cast<const char *>(sqlite3_column_text(m_stmt, column));
    return bytes ? QString::fromUtf8(bytes, sqlite3_column_bytes(m_stmt, column)) : QString();
}

int execSql(sqlite3 *db, const char *sql)
{
    return sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
}

bool isDamageCode(int code)
{
    // Extended result codes carry the primary code in their low eight bits, so the extended
    // corruption codes count as damage too.
    const int primary = code & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB || primary == SQLITE_FORMAT;
}

} // namespace qolt::history
