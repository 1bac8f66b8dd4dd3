/*
 * Runs the spot history's read queries on one SQLite connection. whereOf turns a HistoryQuery into
 * SQL terms whose values are collected in a Where as numbered parameters, and bindAll binds them
 * in that same order for search and timeline. The constructor registers the SQL function needed(),
 * which calls back into isNeeded. search points m_needed at the query's predicate only while it
 * runs, so the function answers false at any other time.
 */
#include "history/HistoryQueries.h"

#include "awards/Bands.h"
#include "history/SqliteStatement.h"

#include <QTimeZone>
#include <QVariant>

#include <sqlite3.h>

#include <algorithm>

namespace qolt::history {

namespace {

// The smallest text above every text that begins with `prefix` (for an index range).
QString prefixEnd(const QString &prefix)
{
    QString end = prefix;
    // Raises the last character by one code point: "JA1" gives "JA2", so call>="JA1" AND
    // call<"JA2" covers exactly the texts that begin with "JA1" and can use an index. The prefix
    // must not be empty; both callers check this.
    end[end.size() - 1] = QChar(end.at(end.size() - 1).unicode() + 1);
    return end;
}

struct Where {
    QStringList terms;
    QList<QVariant> values; // ?1, ?2 ... in order
    // Appends the value and answers its placeholder. The first add gives "?1" and the second "?2",
    // which are the positions bindAll binds.
    QString add(const QVariant &value)
    {
        values << value;
        return u'?' + QString::number(values.size());
    }
};

void bindAll(SqliteStatement &s, const Where &w)
{
    for (int i = 0; i < w.values.size(); ++i) {
        const QVariant &v = w.values.at(i);
        // QString values bind as text. Every other value goes through toLongLong as an integer.
        if (v.typeId() == QMetaType::QString)
            s.bind(i + 1, v.toString());
        else
            s.bind(i + 1, v.toLongLong());
    }
}

// The filters of a query over the sightings (time: last spot) or the spots table.
Where whereOf(const HistoryQuery &q, bool sightings)
{
    Where w;
    const QString time = sightings ? QStringLiteral("last_t") : QStringLiteral("t");
    const QString call = q.call.trimmed().toUpper();
    if (!call.isEmpty()) {
        const QString prefix = literalPrefix(call);
        // When literalPrefix answers the whole call, the call is matched with "=". Otherwise the
        // literal lead narrows the rows by index range, and GLOB checks the full pattern on what
        // remains.
        if (prefix == call) {
            w.terms << QStringLiteral("call=") + w.add(call);
        } else {
            if (!prefix.isEmpty())
                w.terms << QStringLiteral("call>=") + w.add(prefix) + QStringLiteral(" AND call<")
                        + w.add(prefixEnd(prefix));
            w.terms << QStringLiteral("call GLOB ") + w.add(globPattern(call));
        }
    }
    const QString code = q.codeStart.trimmed().toUpper();
    if (!code.isEmpty()) {
        // Input that starts with a digit is searched as a prefix of the code column. Any other
        // input is compared with the start of the area column, over the input's own length.
        if (code.at(0).isDigit())
            w.terms << QStringLiteral("code>=") + w.add(code) + QStringLiteral(" AND code<")
                    + w.add(prefixEnd(code));
        else
            w.terms << QStringLiteral("substr(area, 1, ") + QString::number(code.size())
                    + QStringLiteral(")=") + w.add(code);
    }
    if (q.band >= 0)
        w.terms << QStringLiteral("band=") + w.add(qint64(q.band));
    if (!q.mode.trimmed().isEmpty())
        w.terms << QStringLiteral("upper(mode)=") + w.add(q.mode.trimmed().toUpper());
    if (q.feed >= 0) {
        // A sighting keeps a bitmask of its feeds, bit n for SpotFeed n. A single spot stores the
        // feed's word instead.
        if (sightings)
            w.terms << QStringLiteral("(sources & ") + w.add(qint64(1) << q.feed) + QStringLiteral(")!=0");
        else
            w.terms << QStringLiteral("feed=") + w.add(spotFeedWord(SpotFeed(q.feed)));
    }
    if (q.fromUtc > 0)
        w.terms << time + QStringLiteral(">=") + w.add(q.fromUtc);
    // For sightings the time terms test overlap: last_t from the start and first_t to the end. So
    // a sighting that began before fromUtc but lasted into it still matches.
    if (q.toUtc > 0)
        w.terms << (sightings ? QStringLiteral("first_t") : time) + QStringLiteral("<=") + w.add(q.toUtc);
    // This term takes no parameter. The SQL function reaches the predicate through the
    // HistoryQueries pointer given as user data.
    if (q.needed)
        w.terms << QStringLiteral("needed(area, freq_hz, mode)");
    return w;
}

QString whereText(const Where &w)
{
    // With no terms there is no WHERE clause, and every row is selected.
    return w.terms.isEmpty() ? QString() : QStringLiteral(" WHERE ") + w.terms.join(QStringLiteral(" AND "));
}

// The column indexes follow the order of kSightingColumns. The code column is not read.
Sighting sightingAt(const SqliteStatement &s)
{
    Sighting g;
    g.id = s.integer(0);
    g.call = s.text(1);
    g.band = int(s.integer(2));
    g.frequencyHz = s.integer(3);
    g.mode = s.text(4);
    g.areaCode = s.text(5);
    g.firstUtc = s.integer(6);
    g.lastUtc = s.integer(7);
    g.spots = int(s.integer(8));
    g.reporters = int(s.integer(9));
    g.sources = quint32(s.integer(10));
    g.remarks = s.text(11);
    g.reporter = s.text(12);
    return g;
}

const char *const kSightingColumns = "SELECT id, call, band, freq_hz, mode, area, first_t, last_t, spots, "
                                     "reporters, sources, remarks, reporter "
                                     "FROM sightings";

void neededFunction(sqlite3_context *context, int, sqlite3_value **args)
{
    auto *queries = static_cast<HistoryQueries *>(sqlite3_user_data(context));
    const auto text = [&](int i) {
        const auto *bytes = reinterpret_cast<const char *>(sqlite3_value_text(args[i]));
        return bytes ? QString::fromUtf8(bytes, sqlite3_value_bytes(args[i])) : QString();
    };
    // The stored frequency is in hertz, and dividing by 1e6 gives the MHz that isNeeded takes. A
    // null text argument becomes an empty QString.
    const bool needed = queries->isNeeded(text(0), double(sqlite3_value_int64(args[1])) / 1e6, text(2));
    sqlite3_result_int(context, needed ? 1 : 0);
}

} // namespace

HistoryQueries::HistoryQueries(sqlite3 *db)
    : m_db(db)
{
    // this is the function's user data, so the object must outlive its use of this connection.
    sqlite3_create_function_v2(db, "needed", 3, SQLITE_UTF8, this, neededFunction, nullptr, nullptr, nullptr);
}

HistoryResult HistoryQueries::search(const HistoryQuery &query)
{
    HistoryResult result;
    // m_needed points into the query, so it holds only until search returns, where it is reset to
    // null.
    m_needed = query.needed.get();
    const Where w = whereOf(query, query.sightings);
    const QString table = query.sightings ? QStringLiteral("sightings") : QStringLiteral("spots");
    {
        // The count runs the same filters without LIMIT, so total can exceed the number of rows
        // returned.
        SqliteStatement count(
            m_db, (QStringLiteral("SELECT count(*) FROM ") + table + whereText(w)).toUtf8().constData());
        bindAll(count, w);
        if (count.step() == SQLITE_ROW)
            result.total = count.integer(0);
    }
    // id DESC orders rows that share a time, keeping the order fixed between runs.
    const QString order = query.sightings ? QStringLiteral(" ORDER BY last_t DESC, id DESC LIMIT ")
                                          : QStringLiteral(" ORDER BY t DESC, id DESC LIMIT ");
    if (query.sightings) {
        SqliteStatement s(m_db,
            (QLatin1String(kSightingColumns) + whereText(w) + order + QString::number(query.limit))
                .toUtf8()
                .constData());
        bindAll(s, w);
        while (s.step() == SQLITE_ROW)
            result.sightings << sightingAt(s);
    } else {
        SqliteStatement s(m_db,
            (QStringLiteral(
                 "SELECT t, arrived, feed, pane, freq_hz, call, area, mode, remarks, reporter FROM spots")
                + whereText(w) + order + QString::number(query.limit))
                .toUtf8()
                .constData());
        bindAll(s, w);
        while (s.step() == SQLITE_ROW) {
            Spot spot;
            spot.timeUtc = QDateTime::fromSecsSinceEpoch(s.integer(0), QTimeZone::utc());
            spot.arrivedUtc = QDateTime::fromSecsSinceEpoch(s.integer(1), QTimeZone::utc());
            spotFeedFromWord(s.text(2), &spot.origin.feed);
            spotPaneFromWord(s.text(3), &spot.origin.pane);
            spot.frequencyHz = s.integer(4);
            spot.call = s.text(5);
            spot.areaCode = s.text(6);
            spot.mode = s.text(7);
            spot.remarks = s.text(8);
            spot.reporter = s.text(9);
            result.spots << spot;
        }
    }
    m_needed = nullptr;
    return result;
}

ActivityMap HistoryQueries::activity(qint64 sinceUtc)
{
    ActivityMap map;
    map.sinceUtc = sinceUtc;
    // One array of 24 counts per band, indexed by the hour of day in Japan time.
    QHash<int, std::array<int, 24>> perBand;
    SqliteStatement s(m_db, "SELECT hour, band, spots FROM activity WHERE hour>=?1 AND band>=0");
    s.bind(1, sinceUtc / 3600);
    while (s.step() == SQLITE_ROW) {
        // Stored hours count from the epoch. For example, hour 15 is 15:00 UTC; (15+9)%24 gives 0,
        // midnight in Japan.
        const int japanHour = int((s.integer(0) + 9) % 24);
        auto it = perBand.find(int(s.integer(1)));
        if (it == perBand.end())
            it = perBand.insert(int(s.integer(1)), std::array<int, 24> {});
        (*it)[size_t(japanHour)] += int(s.integer(2));
    }
    // Bands come out in ascending order, with counts in the same order. maximum is the largest
    // single cell over all bands, or 0 when there are none.
    QList<int> bands = perBand.keys();
    std::sort(bands.begin(), bands.end());
    for (int band : bands) {
        map.bands << band;
        map.counts << perBand.value(band);
        for (int n : perBand.value(band))
            map.maximum = std::max(map.maximum, n);
    }
    return map;
}

QList<Sighting> HistoryQueries::timeline(const QString &callOrCode, qint64 sinceUtc, int limit)
{
    HistoryQuery q;
    const QString key = callOrCode.trimmed().toUpper();
    // Digits or a tagged code ("JCC#1001") name an area code; anything else a call.
    if (!key.isEmpty() && (key.at(0).isDigit() || key.contains(u'#')))
        q.codeStart = key;
    else
        q.call = key;
    q.fromUtc = sinceUtc;
    Where w = whereOf(q, true);
    QList<Sighting> out;
    // An empty key answers nothing rather than letting the bare time filter return every sighting.
    if (key.isEmpty())
        return out;
    SqliteStatement s(m_db,
        (QLatin1String(kSightingColumns) + whereText(w) + QStringLiteral(" ORDER BY first_t LIMIT ")
            + QString::number(limit))
            .toUtf8()
            .constData());
    bindAll(s, w);
    while (s.step() == SQLITE_ROW)
        out << sightingAt(s);
    return out;
}

LastSpotted HistoryQueries::lastSpotted()
{
    LastSpotted out;
    SqliteStatement s(
        m_db, "SELECT code, band, max(last_t) FROM sightings WHERE code>'' GROUP BY code, band");
    while (s.step() == SQLITE_ROW)
        out[s.text(0)].insert(int(s.integer(1)), s.integer(2));
    return out;
}

} // namespace qolt::history
