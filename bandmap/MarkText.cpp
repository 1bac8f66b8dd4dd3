/*
 * Formats a band map mark's label and tool tip. The tool tip gives the call and area code, the
 * frequency with grouped thousands, and the source, reporter and sighting counts. One line follows
 * for each sighting kept, showing both Japan and UTC times.
 */
#include "bandmap/MarkText.h"

#include <QLocale>
#include <QTimeZone>

namespace qolt::bandmap {

QString markLabel(const Mark &mark)
{
    const QString code = mark.spot.areaCode.trimmed();
    // A blank area code leaves only the call, with no trailing space.
    return code.isEmpty() ? mark.spot.call : mark.spot.call + QLatin1Char(' ') + code;
}

QString japanAndUtc(const QDateTime &utc)
{
    // Japan keeps no summer time: nine hours ahead of UTC all year.
    const QDateTime japan = utc.toUTC().toOffsetFromUtc(9 * 3600);
    // Both halves start from UTC, so any input zone shows the same instant: 00:30 UTC reads "09:30
    // JST (00:30 UTC)".
    return japan.toString(QStringLiteral("HH:mm")) + QStringLiteral(" JST (")
        + utc.toUTC().toString(QStringLiteral("HH:mm")) + QStringLiteral(" UTC)");
}

QString kHzText(double kHz, int decimals)
{
    // Thousands grouped whatever the desktop's locale: "7,012.5".
    QLocale locale = QLocale::c();
    // The C locale omits group separators by default; resetting the options brings the comma back.
    locale.setNumberOptions(QLocale::DefaultNumberOptions);
    return locale.toString(kHz, 'f', decimals);
}

QString markToolTip(const Mark &mark)
{
    QStringList lines;
    lines << markLabel(mark) + QStringLiteral("  ") + kHzText(double(mark.hz) / 1000.0)
            + QStringLiteral(" kHz")
            + (mark.spot.mode.isEmpty() ? QString() : QStringLiteral("  ") + mark.spot.mode);
    lines << QStringLiteral("%1 ソース・%2 報告者・%3 件")
                 .arg(mark.sources())
                 .arg(mark.reporterCount())
                 .arg(mark.sightingCount);
    for (const Sighting &seen : mark.sightings) {
        QString line = spotFeedName(seen.origin.feed) + QStringLiteral("  ")
            + (seen.reporter.isEmpty() ? QStringLiteral("-") : seen.reporter) + QStringLiteral("  ")
            + japanAndUtc(seen.timeUtc);
        if (!seen.remarks.isEmpty())
            line += QStringLiteral("  ") + seen.remarks;
        lines << line;
    }
    // More sightings were counted than kept, and the rest go on one line: 12 counted with 10
    // listed adds "ほか 2 件".
    if (mark.sightingCount > mark.sightings.size())
        lines << QStringLiteral("ほか %1 件").arg(mark.sightingCount - mark.sightings.size());
    return lines.join(QLatin1Char('\n'));
}

} // namespace qolt::bandmap
