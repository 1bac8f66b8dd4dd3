/*
 * Reads one SH/DX answer line into a Spot for the Cluster feed's Backfill pane using a single
 * regular expression; a line of any other shape, an unreadable date or time, or a zero frequency
 * yields nothing.
 */
#include "cluster/ShowDxLine.h"

#include "cluster/ClusterLine.h"

#include <QLocale>
#include <QRegularExpression>
#include <QTimeZone>

#include <cmath>

namespace qolt {

std::optional<Spot> parseShowDxLine(const QString &line, const QDateTime &arrivedUtc)
{
    // Groups: 1 is the frequency in kHz with up to three decimals, 2 the DX call, 3 the date as
    // d-MMM-yyyy, 4 hhmm, 5 the optional comment (lazy, so trailing blanks fall outside it), 6 the
    // spotter inside angle brackets.
    static const QRegularExpression shape(QStringLiteral(
        R"(^\s*(\d{1,8}(?:\.\d{1,3})?)\s+([A-Za-z0-9/]{3,16})\s+(\d{1,2}-[A-Za-z]{3}-\d{4})\s+(\d{4})Z(?:\s+(.*?))?\s*<([A-Za-z0-9/#-]{3,16})>\s*$)"));
    const QRegularExpressionMatch m = shape.match(line);
    if (!m.hasMatch())
        return std::nullopt;
    const double kHz = m.captured(1).toDouble();
    // QLocale::c() reads English month abbreviations whatever the system locale is.
    const QDate date = QLocale::c().toDate(m.captured(3), QStringLiteral("d-MMM-yyyy"));
    const QTime time = QTime::fromString(m.captured(4), QStringLiteral("HHmm"));
    if (!date.isValid() || !time.isValid() || kHz <= 0)
        return std::nullopt;
    Spot spot;
    spot.origin = { SpotFeed::Cluster, SpotPane::Backfill };
    spot.timeUtc = QDateTime(date, time, QTimeZone::utc());
    spot.arrivedUtc = arrivedUtc;
    // Rounded to whole Hz: 7012.0 kHz gives 7012000 Hz.
    spot.frequencyHz = qint64(std::llround(kHz * 1000.0));
    spot.call = m.captured(2).toUpper();
    spot.remarks = m.captured(5).trimmed();
    spot.areaCode = areaCodeFromComment(spot.remarks);
    spot.reporter = m.captured(6).toUpper();
    const QString frequency = m.captured(1);
    // The grid row keeps the time as "hhmmZ" and the frequency exactly as the line wrote it; its
    // fifth column is left empty.
    spot.row = { m.captured(4) + u'Z', frequency, spot.call, spot.areaCode, QString(), spot.remarks,
        spot.reporter };
    return spot;
}

} // namespace qolt
