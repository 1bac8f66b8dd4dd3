/*
 * Turns a spot's code and frequency into one table lookup, giving no answer when the code yields
 * no key or the frequency no band.
 */
#include "awards/SpotCodeStatus.h"

#include "awards/AreaCode.h"

namespace qolt::awards {

std::optional<CodeStatus> spotStatusIn(
    const WorkedTable &table, bool byMode, const QString &code, double mhz, const QString &mode)
{
    const QString key = spotAreaCode(code);
    const int band = bandForMhz(mhz);
    if (key.isEmpty() || band == kNoBand)
        return std::nullopt;
    return table.status(key, band, byMode ? modeGroup(mode) : kUnknownMode);
}

} // namespace qolt::awards
