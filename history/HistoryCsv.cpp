/*
 * Turns a history search result into UTF-8 CSV bytes. There is one header line, then one line per
 * sighting or per spot; times go through historyTime and sources through sourceNames.
 */
#include "history/HistoryCsv.h"

#include "awards/Bands.h"
#include "model/CsvLine.h"

#include <QDateTime>
#include <QTimeZone>

namespace qolt::history {

namespace {

QByteArray csvLine(const QStringList &fields)
{
    return qolt::csvLine(fields).toUtf8();
}

// Hertz to kilohertz with one decimal: 14025300 gives "14025.3". Zero or a negative value gives an
// empty cell.
QString kHzText(qint64 hz)
{
    return hz > 0 ? QString::number(double(hz) / 1000.0, 'f', 1) : QString();
}

} // namespace

QString historyTime(qint64 utcSeconds, bool japanTime)
{
    // Japan time is UTC moved nine hours while staying in the UTC zone, so the printed text never
    // depends on the machine's zone.
    const QDateTime t
        = QDateTime::fromSecsSinceEpoch(utcSeconds, QTimeZone::utc()).addSecs(japanTime ? 9 * 3600 : 0);
    return t.toString(QStringLiteral("yyyy-MM-dd HH:mm"));
}

QString sourceNames(quint32 sources)
{
    QStringList names;
    // Bit n of the mask stands for SpotFeed n. A mask of 5 (bits 0 and 2) gives the names of feeds
    // 0 and 2, in feed order.
    for (int feed = 0; feed <= int(SpotFeed::Cluster); ++feed)
        if (sources & (1u << feed))
            names << spotFeedName(SpotFeed(feed));
    return names.join(QStringLiteral(", "));
}

QByteArray historyCsv(const HistoryResult &result, bool japanTime)
{
    const QString zone = japanTime ? QStringLiteral("JST") : QStringLiteral("UTC");
    QByteArray out;
    // Sightings, or an empty result, use the sighting layout. Only a result holding spots alone
    // gets the spot layout.
    if (!result.sightings.isEmpty() || result.spots.isEmpty()) {
        out += csvLine({ QStringLiteral("FIRST ") + zone, QStringLiteral("LAST ") + zone,
            QStringLiteral("KHZ"), QStringLiteral("BAND"), QStringLiteral("CALL"), QStringLiteral("CODE"),
            QStringLiteral("MODE"), QStringLiteral("SPOTS"), QStringLiteral("REPORTERS"),
            QStringLiteral("SOURCES"), QStringLiteral("REMARKS"), QStringLiteral("REPORTER") });
        for (const Sighting &s : result.sightings)
            out += csvLine({ historyTime(s.firstUtc, japanTime), historyTime(s.lastUtc, japanTime),
                kHzText(s.frequencyHz), awards::bandKey(s.band), s.call, s.areaCode, s.mode,
                QString::number(s.spots), QString::number(s.reporters), sourceNames(s.sources), s.remarks,
                s.reporter });
        return out;
    }
    out += csvLine({ QStringLiteral("TIME ") + zone, QStringLiteral("KHZ"), QStringLiteral("CALL"),
        QStringLiteral("CODE"), QStringLiteral("MODE"), QStringLiteral("SOURCE"), QStringLiteral("REMARKS"),
        QStringLiteral("REPORTER") });
    for (const Spot &s : result.spots)
        out += csvLine({ historyTime(s.timeUtc.toSecsSinceEpoch(), japanTime), kHzText(s.frequencyHz), s.call,
            s.areaCode, s.mode, spotFeedName(s.origin.feed), s.remarks, s.reporter });
    return out;
}

} // namespace qolt::history
