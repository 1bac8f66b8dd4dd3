#pragma once
// What the spot history answers: sightings and single spots, the band activity, and the
// questions the history window asks. Plain values, passed between threads.

#include "model/Spot.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QMetaType>
#include <QString>

#include <array>
#include <functional>
#include <memory>

namespace qolt::history {

// One station on one band: spots of the same call on the same band close in frequency and time,
// merged. Times are seconds since 1970 (UTC).
struct Sighting {
    qint64 id = 0;
    QString call;
    int band = -1; // awards band index, -1 when none
    qint64 frequencyHz = 0; // the latest spot's
    QString mode;
    QString areaCode; // grid form, "JCC#1001"
    qint64 firstUtc = 0;
    qint64 lastUtc = 0;
    int spots = 0;
    int reporters = 0; // distinct reporters
    quint32 sources = 0; // bit (1 << SpotFeed) per source that reported it
    QString remarks; // the latest spot's
    QString reporter; // the latest spot's
};

// What a search asks. Empty fields do not filter.
struct HistoryQuery {
    QString call; // "JA1*", "JA?ABC", "JH1XYZ": * any run, ? one character; no wildcard is exact
    QString codeStart; // beginning of the area code: "1001", "JCC#10", "10"
    int band = -1;
    QString mode;
    int feed = -1; // a SpotFeed, -1 any
    qint64 fromUtc = 0; // seconds; 0 no lower bound
    qint64 toUtc = 0; // seconds; 0 no upper bound
    bool sightings = true; // sightings, or single spots
    int limit = 2000; // rows returned (the count covers all)
    // "Needed only": true for a code needed on the band (the award log's answer); null: all.
    std::shared_ptr<const std::function<bool(const QString &code, double mhz, const QString &mode)>> needed;
};

struct HistoryResult {
    qint64 total = 0; // rows matching, newest first
    QList<Sighting> sightings;
    SpotList spots;
};

// Spots per band and hour of day (Japan time) over a period.
struct ActivityMap {
    qint64 sinceUtc = 0;
    QList<int> bands; // rows: bands with spots, low to high
    QList<std::array<int, 24>> counts; // per row, per Japan hour
    int maximum = 0;
};

// Answers keyed by the award key ("1001") and band: when a code was last spotted (seconds UTC).
using LastSpotted = QHash<QString, QHash<int, qint64>>;

// A call pattern ("JA1*") as a SQLite GLOB pattern, and the plain prefix before its first wildcard
// (what an index range can use).
QString globPattern(const QString &callPattern);
QString literalPrefix(const QString &callPattern);

} // namespace qolt::history

Q_DECLARE_METATYPE(qolt::history::HistoryResult)
Q_DECLARE_METATYPE(qolt::history::ActivityMap)
Q_DECLARE_METATYPE(qolt::history::LastSpotted)
