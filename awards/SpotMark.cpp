/*
 * Builds the mark for a spot grid's code cell: it reads the frequency as shown, asks the log, and
 * words the tool tip, giving no mark when the log is absent, the frequency does not read, or the
 * code is confirmed.
 */
#include "awards/SpotMark.h"

namespace qolt::awards {

std::optional<SpotMark> spotMark(
    const SpotCodeStatus &log, const QString &code, const QString &frequency, const QString &mode)
{
    if (!log.hasLog())
        return std::nullopt;
    bool ok = false;
    double value = QString(frequency).remove(u',').trimmed().toDouble(&ok);
    if (!ok)
        return std::nullopt;
    // Kilohertz above 1300: "7,012.5" loses its comma, reads as 7012.5 and becomes 7.0125 MHz.
    if (value > 1300)
        value /= 1000.0;
    const std::optional<CodeStatus> status = log.spotStatus(code, value, mode);
    if (!status || *status == CodeStatus::Confirmed)
        return std::nullopt;
    const QString band = bandDisplay(bandForMhz(value));
    const QString word = *status == CodeStatus::Needed ? QStringLiteral("未交信") : QStringLiteral("未確認");
    return SpotMark { *status, word + QStringLiteral(" (") + band + u')' };
}

} // namespace qolt::awards
