#pragma once
// The writing side of the spot history: batches of spots into the file, each spot stored as it
// arrived and merged into a sighting (the same call on the same band within the frequency and time
// windows of the settings), the hourly band activity counted, and old rows pruned.
//
// Used by the history's one writer thread only. Every batch is one transaction: it is in the file
// whole or not at all.

#include "history/HistorySettings.h"
#include "model/Spot.h"

#include <memory>

struct sqlite3;

namespace qolt::history {

class SqliteStatement;

class HistoryStore
{
public:
    HistoryStore(sqlite3 *db, const HistorySettings &settings);
    ~HistoryStore();

    // Stores the spots; SQLITE_OK (0) or the error that rolled the batch back. Spots read back
    // from a cluster's history answer (pane Backfill) that are already stored are skipped.
    int write(const SpotList &spots);
    // Deletes spots, sightings and activity older than the kept days before `nowUtc` (seconds);
    // SQLite code.
    int prune(qint64 nowUtc);
    // When the last prune ran (seconds, 0 never).
    qint64 lastPrune() const;

    qint64 stored() const { return m_stored; } // spots stored by this store

private:
    int writeOne(const Spot &spot);
    // Counts a reporter once per sighting; `added` is 1 when it is new to the sighting.
    int addReporter(qint64 sighting, const QString &reporter, int *added);
    bool isStoredAlready(const Spot &spot, qint64 t, const QString &call);

    sqlite3 *m_db;
    HistorySettings m_settings;
    std::unique_ptr<SqliteStatement> m_findSighting, m_updateSighting, m_insertSighting, m_addReporter,
        m_countReporter, m_insertSpot, m_countActivity, m_sameSpot;
    qint64 m_stored = 0;
};

// The time a spot is kept under (seconds UTC): its own time, else its arrival.
qint64 spotSeconds(const Spot &spot);
int spotBand(const Spot &spot);

} // namespace qolt::history
