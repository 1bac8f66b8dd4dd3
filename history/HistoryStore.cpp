/*
 * Stores batches of spots in SQLite and keeps three derived tables in step with them: sightings,
 * per-sighting reporters, and hourly band counts. Each spot first looks for a nearby sighting of
 * the same call and band, which it updates or creates. Its own row then goes into spots, and its
 * hour's activity count rises by one. write wraps a whole batch in one transaction, and prune
 * deletes old rows in short chunked transactions. All statements but the prune ones are prepared
 * once in the constructor and reset before each use, so the store needs the open connection for
 * its whole life.
 */
#include "history/HistoryStore.h"

#include "awards/AreaCode.h"
#include "awards/Bands.h"
#include "history/SqliteStatement.h"

#include <sqlite3.h>

#include <cstdlib>
#include <initializer_list>
#include <vector>

namespace qolt::history {

namespace {

constexpr qint64 kDaySeconds = 24 * 3600;
constexpr int kPruneChunk = 20000; // rows a delete statement takes at once

} // namespace

qint64 spotSeconds(const Spot &spot)
{
    // The spot's own time wins, then its arrival, then the current clock, so a spot with neither
    // time is still filed under some time.
    if (spot.timeUtc.isValid())
        return spot.timeUtc.toSecsSinceEpoch();
    return spot.arrivedUtc.isValid() ? spot.arrivedUtc.toSecsSinceEpoch()
                                     : QDateTime::currentSecsSinceEpoch();
}

int spotBand(const Spot &spot)
{
    // A spot with no positive frequency gets kNoBand, so it can still merge with other bandless
    // spots of the same call.
    return spot.frequencyHz > 0 ? awards::bandForMhz(spot.mHz()) : awards::kNoBand;
}

HistoryStore::HistoryStore(sqlite3 *db, const HistorySettings &settings)
    : m_db(db)
    , m_settings(settings)
{
    const auto prepare = [db](const char *sql) { return std::make_unique<SqliteStatement>(db, sql); };
    // Picks sightings whose span overlaps [t - window, t + window], newest last_t first, at most
    // 16. writeOne takes the first one within mergeHz. Example: window 1800 s and a spot at t =
    // 10000 on 14025000 Hz. A sighting with last_t 9000 on 14025500 Hz matches, since 9000 >= 8200
    // and the gap is 500 <= 1000.
    m_findSighting = prepare("SELECT id, freq_hz, first_t, last_t FROM sightings WHERE call=?1 AND band=?2 "
                             "AND last_t>=?3 AND first_t<=?4 ORDER BY last_t DESC LIMIT 16");
    // The span widens both ways. Frequency, remarks and reporter follow only a spot at or after
    // last_t, so an older backfilled spot cannot overwrite the latest values. Mode, area and code
    // are filled only while still empty. Reporters grows by ?8, and the feed bit is OR'd into
    // sources.
    m_updateSighting = prepare(
        "UPDATE sightings SET first_t=min(first_t, ?2), last_t=max(last_t, ?3), "
        "freq_hz=CASE WHEN ?3>=last_t THEN ?4 ELSE freq_hz END, "
        "mode=CASE WHEN mode='' THEN ?5 ELSE mode END, area=CASE WHEN area='' THEN ?6 ELSE area END, "
        "code=CASE WHEN code='' THEN ?7 ELSE code END, spots=spots+1, reporters=reporters+?8, "
        "sources=sources|?9, remarks=CASE WHEN ?3>=last_t THEN ?10 ELSE remarks END, "
        "reporter=CASE WHEN ?3>=last_t THEN ?11 ELSE reporter END WHERE id=?1");
    // A new sighting starts with first_t = last_t = ?7 and one spot.
    m_insertSighting
        = prepare("INSERT INTO sightings(call, band, freq_hz, mode, area, code, first_t, last_t, "
                  "spots, reporters, sources, remarks, reporter) "
                  "VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?7, 1, ?8, ?9, ?10, ?11)");
    // A reporter already linked to the sighting is ignored, so sqlite3_changes reports 0 for it.
    m_addReporter = prepare("INSERT OR IGNORE INTO sighting_reporters(sighting, reporter) VALUES(?1, ?2)");
    m_insertSpot = prepare("INSERT INTO spots(sighting, t, arrived, feed, pane, freq_hz, band, call, area, "
                           "code, mode, remarks, reporter) "
                           "VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13)");
    // The upsert creates the (hour, band) row with 1 or adds one to it.
    m_countActivity = prepare("INSERT INTO activity(hour, band, spots) VALUES(?1, ?2, 1) "
                              "ON CONFLICT(hour, band) DO UPDATE SET spots=spots+1");
    // A spot counts as stored when the same call and reporter appear within 60 s either side and
    // within mergeHz in frequency.
    m_sameSpot = prepare("SELECT count(*) FROM spots WHERE call=?1 AND t BETWEEN ?2-60 AND ?2+60 "
                         "AND reporter=?3 AND abs(freq_hz-?4)<=?5");
}

HistoryStore::~HistoryStore() = default;

bool HistoryStore::isStoredAlready(const Spot &spot, qint64 t, const QString &call)
{
    SqliteStatement &s = *m_sameSpot;
    s.reset();
    s.bind(1, call);
    s.bind(2, t);
    s.bind(3, spot.reporter.trimmed());
    s.bind(4, spot.frequencyHz);
    s.bind(5, qint64(m_settings.mergeHz));
    return s.step() == SQLITE_ROW && s.integer(0) > 0;
}

int HistoryStore::addReporter(qint64 sighting, const QString &reporter, int *added)
{
    *added = 0;
    // An empty reporter is neither linked nor counted: added stays 0.
    if (reporter.isEmpty())
        return SQLITE_OK;
    SqliteStatement &add = *m_addReporter;
    add.reset();
    add.bind(1, sighting);
    add.bind(2, reporter);
    const int rc = add.step();
    if (rc != SQLITE_DONE)
        return rc;
    *added = sqlite3_changes(m_db);
    return SQLITE_OK;
}

int HistoryStore::writeOne(const Spot &spot)
{
    // Calls are compared trimmed and upper-cased. A spot without a call is skipped with SQLITE_OK,
    // so the rest of the batch still goes in.
    const QString call = spot.call.trimmed().toUpper();
    if (call.isEmpty())
        return SQLITE_OK;
    const qint64 t = spotSeconds(spot);
    const int band = spotBand(spot);
    // Only backfilled spots are checked for duplicates, because a cluster's history answer can
    // repeat spots already taken live.
    if (spot.origin.pane == SpotPane::Backfill && isStoredAlready(spot, t, call))
        return SQLITE_OK;
    const QString code = awards::spotAreaCode(spot.areaCode);
    const QString reporter = spot.reporter.trimmed();
    const qint64 window = qint64(m_settings.mergeMinutes) * 60;
    // Each feed sets its own bit, e.g. feed value 2 gives 4.
    const qint64 source = qint64(1) << int(spot.origin.feed);

    // The sighting this spot belongs to: the nearest in time within the windows.
    qint64 sighting = 0;
    SqliteStatement &find = *m_findSighting;
    find.reset();
    find.bind(1, call);
    find.bind(2, qint64(band));
    find.bind(3, t - window);
    find.bind(4, t + window);
    int rc = SQLITE_OK;
    while ((rc = find.step()) == SQLITE_ROW) {
        if (std::llabs(find.integer(1) - spot.frequencyHz) <= m_settings.mergeHz) {
            sighting = find.integer(0);
            break;
        }
    }
    // Resets the search even after a break, so its read is not left open while the writes below
    // run.
    find.reset();
    if (rc != SQLITE_ROW && rc != SQLITE_DONE)
        return rc;

    int newReporter = 0;
    // The reporter is linked before the update, so ?8 adds 1 only for a reporter new to this
    // sighting.
    if (sighting != 0 && (rc = addReporter(sighting, reporter, &newReporter)) != SQLITE_OK)
        return rc;
    SqliteStatement &w = sighting != 0 ? *m_updateSighting : *m_insertSighting;
    w.reset();
    if (sighting != 0) {
        w.bind(1, sighting);
        w.bind(2, t);
        w.bind(3, t);
        w.bind(4, spot.frequencyHz);
        w.bind(5, spot.mode);
        w.bind(6, spot.areaCode);
        w.bind(7, code);
        w.bind(8, qint64(newReporter));
        w.bind(9, source);
        w.bind(10, spot.remarks);
        w.bind(11, reporter);
    } else {
        w.bind(1, call);
        w.bind(2, qint64(band));
        w.bind(3, spot.frequencyHz);
        w.bind(4, spot.mode);
        w.bind(5, spot.areaCode);
        w.bind(6, code);
        w.bind(7, t);
        w.bind(8, qint64(reporter.isEmpty() ? 0 : 1));
        w.bind(9, source);
        w.bind(10, spot.remarks);
        w.bind(11, reporter);
    }
    if ((rc = w.step()) != SQLITE_DONE)
        return rc;
    if (sighting == 0) {
        sighting = sqlite3_last_insert_rowid(m_db);
        // A new sighting's reporter can be linked only after the insert has given it a rowid. Its
        // count was already set to 1 or 0 in the insert itself.
        if ((rc = addReporter(sighting, reporter, &newReporter)) != SQLITE_OK)
            return rc;
    }

    SqliteStatement &s = *m_insertSpot;
    s.reset();
    s.bind(1, sighting);
    s.bind(2, t);
    // Arrival falls back to the spot's time when the spot carries no valid arrival.
    s.bind(3, spot.arrivedUtc.isValid() ? spot.arrivedUtc.toSecsSinceEpoch() : t);
    s.bind(4, spotFeedWord(spot.origin.feed));
    s.bind(5, spotPaneWord(spot.origin.pane));
    s.bind(6, spot.frequencyHz);
    s.bind(7, qint64(band));
    s.bind(8, call);
    s.bind(9, spot.areaCode);
    s.bind(10, code);
    s.bind(11, spot.mode);
    s.bind(12, spot.remarks);
    s.bind(13, reporter);
    if ((rc = s.step()) != SQLITE_DONE)
        return rc;

    SqliteStatement &a = *m_countActivity;
    a.reset();
    // Hours are counted since 1970 UTC, e.g. t = 7200..10799 gives hour 2.
    a.bind(1, t / 3600);
    a.bind(2, qint64(band));
    if ((rc = a.step()) != SQLITE_DONE)
        return rc;
    // The count rises only after all four writes have succeeded for this spot.
    ++m_stored;
    return SQLITE_OK;
}

int HistoryStore::write(const SpotList &spots)
{
    // IMMEDIATE takes the write lock at the start, so the batch cannot fail midway for another
    // writer taking it first.
    int rc = execSql(m_db, "BEGIN IMMEDIATE");
    if (rc != SQLITE_OK)
        return rc;
    const qint64 before = m_stored;
    for (const Spot &spot : spots) {
        rc = writeOne(spot);
        if (rc != SQLITE_OK)
            break;
    }
    if (rc == SQLITE_OK)
        rc = execSql(m_db, "COMMIT");
    if (rc != SQLITE_OK) {
        execSql(m_db, "ROLLBACK");
        // The batch left the file untouched, so stored() goes back to count only committed spots.
        m_stored = before;
    }
    return rc;
}

int HistoryStore::prune(qint64 nowUtc)
{
    // With 90 kept days, the cutoff is now minus 7,776,000 seconds.
    const qint64 cutoff = nowUtc - qint64(m_settings.keepDays) * kDaySeconds;
    // Short transactions, so the batches of new spots go on between them. Each round runs its
    // statements over the same chunk; the last one's count tells whether more is left.
    const auto chunked = [this](std::initializer_list<const char *> sqls, qint64 bound) {
        std::vector<std::unique_ptr<SqliteStatement>> statements;
        for (const char *sql : sqls)
            statements.push_back(std::make_unique<SqliteStatement>(m_db, sql));
        for (;;) {
            int rc = execSql(m_db, "BEGIN IMMEDIATE");
            if (rc != SQLITE_OK)
                return rc;
            int changed = 0;
            for (const auto &s : statements) {
                s->reset();
                s->bind(1, bound);
                s->bind(2, qint64(kPruneChunk));
                rc = s->step();
                if (rc != SQLITE_DONE)
                    break;
                rc = SQLITE_OK;
                changed = sqlite3_changes(m_db);
            }
            rc = rc == SQLITE_OK ? execSql(m_db, "COMMIT") : rc;
            if (rc != SQLITE_OK) {
                execSql(m_db, "ROLLBACK");
                return rc;
            }
            // A round that changed fewer rows than a chunk has found the last ones.
            if (changed < kPruneChunk)
                return SQLITE_OK;
        }
    };
    // Spots go first. A sighting with last_t before the cutoff has all its spots at or before
    // last_t, so none of them are left once its sighting goes.
    int rc = chunked({ "DELETE FROM spots WHERE id IN (SELECT id FROM spots WHERE t<?1 LIMIT ?2)" }, cutoff);
    // Reporters go before their sightings in each round: both subqueries pick the same first chunk
    // of ids only while those sightings still exist.
    if (rc == SQLITE_OK)
        rc = chunked({ "DELETE FROM sighting_reporters WHERE sighting IN "
                       "(SELECT id FROM sightings WHERE last_t<?1 ORDER BY id LIMIT ?2)",
                         "DELETE FROM sightings WHERE id IN "
                         "(SELECT id FROM sightings WHERE last_t<?1 ORDER BY id LIMIT ?2)" },
            cutoff);
    if (rc == SQLITE_OK)
        rc = chunked({ "DELETE FROM activity WHERE hour<?1 AND ?2>0" }, cutoff / 3600);
    if (rc == SQLITE_OK) {
        SqliteStatement mark(m_db, "INSERT OR REPLACE INTO meta(key, value) VALUES('last_prune', ?1)");
        mark.bind(1, nowUtc);
        rc = mark.step() == SQLITE_DONE ? SQLITE_OK : SQLITE_ERROR;
    }
    return rc;
}

qint64 HistoryStore::lastPrune() const
{
    SqliteStatement s(m_db, "SELECT value FROM meta WHERE key='last_prune'");
    // No mark yet gives 0, which the writer reads as a prune long overdue.
    return s.step() == SQLITE_ROW ? s.integer(0) : 0;
}

} // namespace qolt::history
