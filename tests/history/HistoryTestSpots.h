#pragma once
// Spots for the history's tests: a call on a frequency at a time, from a source and a reporter.

#include "model/Spot.h"

#include <QDateTime>
#include <QTimeZone>

namespace qolt::history::test {

inline QDateTime utc(const char *text)
{
    QDateTime t = QDateTime::fromString(QLatin1String(text), Qt::ISODate);
    t.setTimeZone(QTimeZone::utc());
    return t;
}

inline Spot spotOf(const QString &call, qint64 hz, const QDateTime &when,
    const QString &reporter = QStringLiteral("JA1AAA"), SpotFeed feed = SpotFeed::JCluster,
    const QString &code = {}, const QString &mode = QStringLiteral("CW"))
{
    Spot s;
    s.origin.feed = feed;
    s.call = call;
    s.frequencyHz = hz;
    s.timeUtc = when;
    s.arrivedUtc = when;
    s.reporter = reporter;
    s.areaCode = code;
    s.mode = mode;
    s.remarks = QStringLiteral("CQ");
    return s;
}

} // namespace qolt::history::test
