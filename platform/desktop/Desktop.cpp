/*
 * Builds Qt name filters from the pipe-separated pairs. "Sounds|*.WAV;*.Mp3" gives "Sounds (*.WAV
 * *.wav *.Mp3 *.mp3)". A last text that has no pattern after it is dropped.
 */
#include "platform/desktop/Desktop.h"

namespace qolt {

QStringList fileDialogFilters(const QString &filter)
{
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList filters;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString patterns = parts[i + 1];
        patterns.replace(QLatin1Char(';'), QLatin1Char(' '));
        // Patterns match without case, so "*.WAV" finds "alert.wav" too.
        QStringList both;
        for (const QString &p : patterns.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            both << p;
            // Patterns that are already lower case are not added twice.
            if (p.toLower() != p)
                both << p.toLower();
        }
        filters << parts[i] + QStringLiteral(" (") + both.join(QLatin1Char(' ')) + QLatin1Char(')');
    }
    return filters;
}

} // namespace qolt
