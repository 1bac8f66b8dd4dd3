// The history's file on its own (no threads): spots merged into sightings, searches, the band
// activity, last spotted per code and band, pruning.
#include "HistoryTestSpots.h"

#include "awards/Bands.h"
#include "history/HistoryDatabase.h"
#include "history/HistoryQueries.h"
#include "history/HistoryStore.h"

#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sqlite3.h>

using namespace qolt;
using namespace qolt::history;
using namespace qolt::history::test;

namespace {

// Each test gets its own temporary directory and its own SpotHistory.db, with a store and a query
// object sharing the one database handle.
class HistoryStoreTest : public ::testing::Test
{
protected:
    // The file must open as Ready before anything is built on its handle; a failed assert here
    // ends the test before store or queries exist.
    void SetUp() override
    {
        ASSERT_EQ(db.openForWriting(dir.filePath(QStringLiteral("SpotHistory.db"))),
            HistoryDatabase::Opened::Ready);
        store = std::make_unique<HistoryStore>(db.handle(), HistorySettings {});
        queries = std::make_unique<HistoryQueries>(db.handle());
    }
    // Every write in these tests is expected to return 0.
    void write(const SpotList &spots) { ASSERT_EQ(store->write(spots), 0); }
    // Forces sightings mode whatever the caller passed, so a caller only fills the filters.
    QList<Sighting> sightings(HistoryQuery q = {})
    {
        q.sightings = true;
        return queries->search(q).sightings;
    }

    // Members are destroyed in reverse order: queries and store go first, then db closes its
    // handle, and only then is the temporary directory removed, so nothing uses a closed handle or
    // a deleted file.
    QTemporaryDir dir;
    HistoryDatabase db;
    std::unique_ptr<HistoryStore> store;
    std::unique_ptr<HistoryQueries> queries;
};

// Every case writes the same first spot, JA1XYZ on 7012000 Hz at t0, then one second spot in a
// separate write, so merging is tested across writes and not only inside one batch.
TEST_F(HistoryStoreTest, SpotsMergeIntoSightingsBySameCallBandWithin1kHzAnd30Minutes)
{
    const QDateTime t0 = utc("2026-12-12T10:00:00");
    struct Case {
        const char *what;
        Spot second;
        bool merges;
    };
    // The pairs sit just either side of each window: 900 Hz joins and 1100 Hz does not, 29 minutes
    // joins and 31 does not; a spot ten minutes before the stored one also joins, so the window
    // reaches both ways in time.
    const Case cases[] = {
        { "same everything, later", spotOf(QStringLiteral("JA1XYZ"), 7012000, t0.addSecs(600)), true },
        { "900 Hz up", spotOf(QStringLiteral("JA1XYZ"), 7012900, t0.addSecs(60)), true },
        { "1.1 kHz up", spotOf(QStringLiteral("JA1XYZ"), 7013100, t0.addSecs(60)), false },
        { "29 minutes later", spotOf(QStringLiteral("JA1XYZ"), 7012000, t0.addSecs(29 * 60)), true },
        { "31 minutes later", spotOf(QStringLiteral("JA1XYZ"), 7012000, t0.addSecs(31 * 60)), false },
        { "another band", spotOf(QStringLiteral("JA1XYZ"), 14012000, t0.addSecs(60)), false },
        { "another call", spotOf(QStringLiteral("JA1XYA"), 7012000, t0.addSecs(60)), false },
        { "read back earlier", spotOf(QStringLiteral("JA1XYZ"), 7012000, t0.addSecs(-600)), true },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh file per case.
        QTemporaryDir caseDir;
        HistoryDatabase caseDb;
        ASSERT_EQ(
            caseDb.openForWriting(caseDir.filePath(QStringLiteral("h.db"))), HistoryDatabase::Opened::Ready);
        HistoryStore caseStore(caseDb.handle(), HistorySettings {});
        ASSERT_EQ(caseStore.write({ spotOf(QStringLiteral("JA1XYZ"), 7012000, t0) }), 0);
        ASSERT_EQ(caseStore.write({ c.second }), 0);
        // One sighting when the second spot merged, two when it started its own.
        EXPECT_EQ(HistoryQueries(caseDb.handle()).search({}).total, c.merges ? 1 : 2);
    }
}

// Three spots over two writes from three feeds (JCluster is spotOf's default) and two reporters,
// with JA1AAA reporting twice, so reporters counts distinct calls: 2, not 3.
TEST_F(HistoryStoreTest, ASightingKeepsFirstAndLastTimeSourcesAndCountsDistinctReporters)
{
    const QDateTime t0 = utc("2026-12-12T10:00:00");
    write({ spotOf(QStringLiteral("JA1XYZ"), 7012000, t0, QStringLiteral("JA1AAA")),
        spotOf(QStringLiteral("JA1XYZ"), 7012200, t0.addSecs(300), QStringLiteral("JA2BBB"),
            SpotFeed::Cluster) });
    write({ spotOf(QStringLiteral("JA1XYZ"), 7012400, t0.addSecs(900), QStringLiteral("JA1AAA"),
        SpotFeed::Dxscape, QStringLiteral("JCC#1001")) });
    const QList<Sighting> list = sightings();
    ASSERT_EQ(list.size(), 1);
    const Sighting &s = list.first();
    EXPECT_EQ(s.firstUtc, t0.toSecsSinceEpoch());
    EXPECT_EQ(s.lastUtc, t0.addSecs(900).toSecsSinceEpoch());
    EXPECT_EQ(s.spots, 3);
    EXPECT_EQ(s.reporters, 2);
    EXPECT_EQ(s.frequencyHz, 7012400) << "the latest spot's frequency";
    EXPECT_EQ(s.areaCode, u"JCC#1001") << "a code told by a later spot is kept";
    // sources is a bitmask with one bit per feed, the bit number being the feed's enum value.
    EXPECT_EQ(s.sources,
        (1u << int(SpotFeed::JCluster)) | (1u << int(SpotFeed::Cluster)) | (1u << int(SpotFeed::Dxscape)));
    HistoryQuery q;
    q.sightings = false;
    EXPECT_EQ(queries->search(q).total, 3) << "every spot stored as it arrived";
}

// The first spot is stored live at t0. The two backfilled copies differ only in time: the test
// expects 2 spots in all, so the copy 20 seconds later is taken for the spot already stored and
// dropped, while the one an hour earlier is new and stored.
TEST_F(HistoryStoreTest, ABackfilledSpotAlreadyStoredIsNotStoredTwice)
{
    const QDateTime t0 = utc("2026-12-12T10:00:00");
    write({ spotOf(QStringLiteral("JA1XYZ"), 7012000, t0) });
    Spot again = spotOf(QStringLiteral("JA1XYZ"), 7012000, t0.addSecs(20));
    again.origin = { SpotFeed::Cluster, SpotPane::Backfill };
    Spot older = spotOf(QStringLiteral("JA1XYZ"), 7012000, t0.addSecs(-3600));
    older.origin = again.origin;
    write({ again, older });
    HistoryQuery q;
    q.sightings = false;
    EXPECT_EQ(queries->search(q).total, 2);
}

// Six calls an hour apart on 7 MHz, odd ones from Cluster and even ones from JCluster, codes
// JCC#1000 to JCC#1002 on the first three and SSB only on W1AW; a seventh JA1ABC on 21 MHz at
// 07:00 is the newest. No two share a call and band, so the seven spots are also seven sightings
// and one expected list fits both modes.
TEST_F(HistoryStoreTest, SearchesFilterNewestFirstAndCountAll)
{
    const QDateTime t0 = utc("2026-12-12T00:00:00");
    SpotList spots;
    const QStringList calls { QStringLiteral("JA1ABC"), QStringLiteral("JA1ABD"), QStringLiteral("JA2ABC"),
        QStringLiteral("JH1ABC"), QStringLiteral("JA1A"), QStringLiteral("W1AW") };
    for (int i = 0; i < calls.size(); ++i)
        spots << spotOf(calls[i], 7010000 + i * 5000, t0.addSecs(i * 3600), QStringLiteral("JA9ZZZ"),
            i % 2 ? SpotFeed::Cluster : SpotFeed::JCluster,
            i < 3 ? QStringLiteral("JCC#100%1").arg(i) : QString(),
            i == 5 ? QStringLiteral("SSB") : QStringLiteral("CW"));
    spots << spotOf(QStringLiteral("JA1ABC"), 21010000, t0.addSecs(7 * 3600));
    write(spots);

    struct Case {
        const char *what;
        HistoryQuery query;
        QStringList calls; // newest first
    };
    // Builds a query by running the given filler on a default HistoryQuery, keeping each case to
    // one line.
    const auto q = [](auto fill) {
        HistoryQuery h;
        fill(h);
        return h;
    };
    // Traced expectations: "ja1abc" matches regardless of case; "*1AB?" needs exactly one
    // character after 1AB, so JA1A is left out; "100" matches the number after the JCC# tag; the
    // time range keeps both ends, giving the spots at 01:00 and 02:00; "ssb" matches SSB.
    const Case cases[] = {
        { "exact call", q([](HistoryQuery &h) { h.call = QStringLiteral("ja1abc"); }),
            { QStringLiteral("JA1ABC"), QStringLiteral("JA1ABC") } },
        { "call beginning", q([](HistoryQuery &h) { h.call = QStringLiteral("JA1*"); }),
            { QStringLiteral("JA1ABC"), QStringLiteral("JA1A"), QStringLiteral("JA1ABD"),
                QStringLiteral("JA1ABC") } },
        { "one character", q([](HistoryQuery &h) { h.call = QStringLiteral("J??ABC"); }),
            { QStringLiteral("JA1ABC"), QStringLiteral("JH1ABC"), QStringLiteral("JA2ABC"),
                QStringLiteral("JA1ABC") } },
        { "star inside", q([](HistoryQuery &h) { h.call = QStringLiteral("*1AB?"); }),
            { QStringLiteral("JA1ABC"), QStringLiteral("JH1ABC"), QStringLiteral("JA1ABD"),
                QStringLiteral("JA1ABC") } },
        { "code beginning", q([](HistoryQuery &h) { h.codeStart = QStringLiteral("100"); }),
            { QStringLiteral("JA2ABC"), QStringLiteral("JA1ABD"), QStringLiteral("JA1ABC") } },
        { "tagged code", q([](HistoryQuery &h) { h.codeStart = QStringLiteral("JCC#1001"); }),
            { QStringLiteral("JA1ABD") } },
        { "band", q([](HistoryQuery &h) { h.band = awards::bandForMhz(21.0); }),
            { QStringLiteral("JA1ABC") } },
        { "mode", q([](HistoryQuery &h) { h.mode = QStringLiteral("ssb"); }), { QStringLiteral("W1AW") } },
        { "source", q([](HistoryQuery &h) { h.feed = int(SpotFeed::Cluster); }),
            { QStringLiteral("W1AW"), QStringLiteral("JH1ABC"), QStringLiteral("JA1ABD") } },
        { "time range", q([&](HistoryQuery &h) {
             h.fromUtc = t0.addSecs(3600).toSecsSinceEpoch();
             h.toUtc = t0.addSecs(2 * 3600).toSecsSinceEpoch();
         }),
            { QStringLiteral("JA2ABC"), QStringLiteral("JA1ABD") } },
        { "no match", q([](HistoryQuery &h) { h.call = QStringLiteral("ZZ*"); }), {} },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Each case runs once as sightings and once as spots; only the list for that mode is
        // filled, so collecting from both gives the calls of whichever came back.
        for (const bool asSightings : { true, false }) {
            HistoryQuery query = c.query;
            query.sightings = asSightings;
            const HistoryResult r = queries->search(query);
            QStringList got;
            for (const Sighting &s : r.sightings)
                got << s.call;
            for (const Spot &s : r.spots)
                got << s.call;
            EXPECT_EQ(got, c.calls) << (asSightings ? "sightings" : "spots");
            EXPECT_EQ(r.total, c.calls.size());
        }
    }
    // With a limit of 2 only two sightings come back, yet total still counts all seven matches.
    HistoryQuery limited;
    limited.limit = 2;
    const HistoryResult r = queries->search(limited);
    EXPECT_EQ(r.sightings.size(), 2);
    EXPECT_EQ(r.total, 7) << "the count covers every match";
}

// The callback gets the full tagged code, the frequency in MHz and a third string, and marks only
// JCC#1001 below 8 MHz as not needed: JA1AAA drops out, JA1BBB keeps the same code on 14 MHz,
// JA1CCC has another code.
TEST_F(HistoryStoreTest, NeededOnlyAsksTheLogForEachCodeOnItsBand)
{
    const QDateTime t0 = utc("2026-12-12T00:00:00");
    write({ spotOf(QStringLiteral("JA1AAA"), 7010000, t0, {}, SpotFeed::JCluster, QStringLiteral("JCC#1001")),
        spotOf(QStringLiteral("JA1BBB"), 14010000, t0, {}, SpotFeed::JCluster, QStringLiteral("JCC#1001")),
        spotOf(QStringLiteral("JA1CCC"), 7020000, t0, {}, SpotFeed::JCluster, QStringLiteral("JCC#1002")) });
    HistoryQuery q;
    // Worked 1001 on 7 MHz only: needed elsewhere.
    q.needed = std::make_shared<const std::function<bool(const QString &, double, const QString &)>>(
        [](const QString &code, double mhz, const QString &) { return !(code == u"JCC#1001" && mhz < 8); });
    QStringList got;
    for (const Sighting &s : queries->search(q).sightings)
        got << s.call;
    // Sorted because this test does not check the order.
    got.sort();
    EXPECT_EQ(got, (QStringList { QStringLiteral("JA1BBB"), QStringLiteral("JA1CCC") }));
}

// Japan hour is UTC plus 9: JA1AAA at 00:30 and JA1BBB at 00:31 fall in hour 0 on 7 MHz, JA1CCC at
// 16:30 UTC is 01:30 in hour 1 on 14 MHz, and JA1DDD, ten days back, is outside the one-day
// window.
TEST_F(HistoryStoreTest, ActivityCountsSpotsPerBandAndJapanHourAndLastSpottedPerCodeAndBand)
{
    const QDateTime t0 = utc("2026-12-12T15:30:00"); // 00:30 in Japan
    write({ spotOf(QStringLiteral("JA1AAA"), 7010000, t0, {}, SpotFeed::JCluster, QStringLiteral("JCC#1001")),
        spotOf(QStringLiteral("JA1BBB"), 7020000, t0.addSecs(60), {}, SpotFeed::JCluster,
            QStringLiteral("JCC#1001")),
        spotOf(QStringLiteral("JA1CCC"), 14020000, t0.addSecs(3600), {}, SpotFeed::JCluster,
            QStringLiteral("JCG#01001A")),
        spotOf(QStringLiteral("JA1DDD"), 14020000, t0.addDays(-10)) });
    const ActivityMap map = queries->activity(t0.addDays(-1).toSecsSinceEpoch());
    // Only bands with spots get a row, lowest band first; counts is indexed as band row, then
    // hour.
    ASSERT_EQ(map.bands, (QList<int> { awards::bandForMhz(7), awards::bandForMhz(14) }));
    EXPECT_EQ(map.counts[0][0], 2);
    EXPECT_EQ(map.counts[1][1], 1);
    EXPECT_EQ(map.maximum, 2);
    // From eleven days back JA1DDD counts too; 15:30 UTC ten days earlier is again hour 0 in
    // Japan, on the 14 MHz row.
    EXPECT_EQ(queries->activity(t0.addDays(-11).toSecsSinceEpoch()).counts[1][0], 1)
        << "the older spot, 30 days";

    // Keys drop the tag: JCC#1001 is kept under "1001" and JCG#01001A under "01001". For 1001 on 7
    // MHz the value is the later of its two spots, JA1BBB's t0 plus 60 s.
    const LastSpotted last = queries->lastSpotted();
    EXPECT_EQ(
        last.value(QStringLiteral("1001")).value(awards::bandForMhz(7)), t0.addSecs(60).toSecsSinceEpoch());
    EXPECT_EQ(last.value(QStringLiteral("01001")).value(awards::bandForMhz(14)),
        t0.addSecs(3600).toSecsSinceEpoch());

    // timeline takes either a code or a call pattern; 1001 yields two sightings and JA1D* the
    // single JA1DDD one.
    const QList<Sighting> line = queries->timeline(QStringLiteral("1001"), 0);
    ASSERT_EQ(line.size(), 2);
    EXPECT_EQ(line[0].call, u"JA1AAA") << "oldest first";
    EXPECT_EQ(queries->timeline(QStringLiteral("JA1D*"), 0).size(), 1);
}

// Fifty spots 100 days old, each a second apart under its own call, plus one a day old; with the
// default keep days of 90 only JA1NEW should survive.
TEST_F(HistoryStoreTest, PruneDropsWhatIsOlderThanTheKeptDays)
{
    const QDateTime now = QDateTime::currentDateTimeUtc();
    SpotList spots;
    for (int i = 0; i < 50; ++i)
        spots << spotOf(QStringLiteral("JA1O%1").arg(i), 7010000, now.addDays(-100).addSecs(i));
    spots << spotOf(QStringLiteral("JA1NEW"), 7010000, now.addDays(-1));
    write(spots);
    // 0 until a prune has run; afterwards it holds the time handed to prune.
    EXPECT_EQ(store->lastPrune(), 0);
    ASSERT_EQ(store->prune(now.toSecsSinceEpoch()), 0);
    HistoryQuery q;
    EXPECT_EQ(queries->search(q).total, 1);
    q.sightings = false;
    EXPECT_EQ(queries->search(q).total, 1);
    EXPECT_EQ(queries->activity(0).bands.size(), 1);
    // The surviving spot's cell is at Japan hour (UTC hour + 9) % 24; a spot at 20:00 UTC lands in
    // hour 5.
    EXPECT_EQ(queries->activity(0).counts[0][size_t((now.addDays(-1).time().hour() + 9) % 24)], 1);
    EXPECT_EQ(store->lastPrune(), now.toSecsSinceEpoch());
}

// A program left running for days: the history's file grows with every spot, the memory the writer
// keeps for it must not.
TEST_F(HistoryStoreTest, WriterMemoryStaysBoundedAsTheFileGrows)
{
    // 20 writes of 2000 spots make 40000 in all, a second apart; each call carries n in base 36
    // padded to five digits, so n = 40 gives JA0X00014 and no two calls merge.
    const QDateTime t0 = utc("2026-12-12T00:00:00");
    for (int batch = 0; batch < 20; ++batch) {
        SpotList spots;
        for (int i = 0; i < 2000; ++i) {
            const int n = batch * 2000 + i;
            spots << spotOf(QStringLiteral("JA%1X%2").arg(n % 10).arg(n, 5, 36, QLatin1Char('0')).toUpper(),
                7000000 + (n % 300) * 100, t0.addSecs(n), QStringLiteral("JA%1REP").arg(n % 500));
        }
        write(spots);
    }
    const QString path = dir.filePath(QStringLiteral("SpotHistory.db"));
    // The database runs with a write-ahead log beside it, so the file's size is the main file plus
    // its -wal file.
    const qint64 fileBytes = QFileInfo(path).size() + QFileInfo(path + QStringLiteral("-wal")).size();
    int cacheBytes = 0, highest = 0;
    // SQLITE_DBSTATUS_CACHE_USED reports the bytes the page cache holds now; the final 0 leaves
    // the high-water mark unreset.
    ASSERT_EQ(
        sqlite3_db_status(db.handle(), SQLITE_DBSTATUS_CACHE_USED, &cacheBytes, &highest, 0), SQLITE_OK);
    EXPECT_GT(fileBytes, 2 * kPageCacheKb * 1024)
        << "the file must outgrow the cache for the check to mean anything";
    // Allows 10% over the configured page cache.
    EXPECT_LE(cacheBytes, kPageCacheKb * 1024 * 11 / 10);
}

} // namespace
