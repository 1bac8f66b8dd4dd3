/*
 * Opens a read-only connection once and builds the queries on it.
 */
#include "history/HistoryReader.h"

namespace qolt::history {

HistoryReader::HistoryReader(QString path)
    : m_path(std::move(path))
{
}

void HistoryReader::open()
{
    // A failed open leaves queries() null, so a later call tries again.
    if (m_queries)
        return;
    if (m_db.openForReading(m_path))
        m_queries = std::make_unique<HistoryQueries>(m_db.handle());
}

} // namespace qolt::history
