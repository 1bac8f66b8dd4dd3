#pragma once
// The reading side of the spot history: searches (sightings or single spots, newest first,
// counted), the band activity by hour of day in Japan time, one call's or code's sightings on a
// time line, and when each area code was last spotted per band.
//
// Used on the history's query thread, on a connection of its own: the write-ahead log lets it read
// while the writer writes.

#include "history/HistoryTypes.h"

struct sqlite3;

namespace qolt::history {

class HistoryQueries
{
public:
    explicit HistoryQueries(sqlite3 *db);

    HistoryResult search(const HistoryQuery &query);
    // Spots per band and Japan hour since `sinceUtc` (seconds).
    ActivityMap activity(qint64 sinceUtc);
    // Sightings of a call pattern or of an area code's beginning since `sinceUtc`, oldest first.
    QList<Sighting> timeline(const QString &callOrCode, qint64 sinceUtc, int limit = 5000);
    LastSpotted lastSpotted();

    // The running search's "needed only" answer (SQL function needed(area, freq_hz, mode)).
    bool isNeeded(const QString &code, double mhz, const QString &mode) const
    {
        return m_needed && (*m_needed)(code, mhz, mode);
    }

private:
    sqlite3 *m_db;
    const std::function<bool(const QString &, double, const QString &)> *m_needed = nullptr;
};

} // namespace qolt::history
