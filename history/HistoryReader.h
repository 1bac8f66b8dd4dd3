#pragma once
// The spot history's query side on a thread of its own: a read-only connection and the queries.

#include "history/HistoryDatabase.h"
#include "history/HistoryQueries.h"

#include <QObject>

#include <memory>

namespace qolt::history {

class HistoryReader : public QObject
{
    Q_OBJECT
public:
    explicit HistoryReader(QString path);

    // Query thread only. Without a readable file every answer is empty.
    void open();
    HistoryQueries *queries() { return m_queries.get(); }

private:
    QString m_path;
    HistoryDatabase m_db;
    std::unique_ptr<HistoryQueries> m_queries;
};

} // namespace qolt::history
