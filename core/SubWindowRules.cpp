/*
 * Widget-free rules of the sub-windows: a stored window coordinate clamped to the screen, fetch
 * turns alternating between the two grids, and a time cell flipped between UTC and Japan time.
 */
#include "core/SubWindowRules.h"

#include "model/SpotGrid.h"
#include "platform/text/VbNumber.h"

#include <cmath>

namespace qolt {

int subWindowCoordinate(const std::optional<QString> &stored, int screenExtentTwips)
{
    if (!stored || !vb::IsNumeric(*stored))
        return 0;
    const double value = vb::Val(*stored);
    // !(value >= 0) also rejects a NaN, not only negatives.
    if (!(value >= 0) || value >= screenExtentTwips)
        return 0;
    return int(std::lround(value));
}

std::optional<SubGrid> SubFetchTurns::tick()
{
    const SubGrid turn = m_selector == 0 ? SubGrid::Upper : SubGrid::Lower;
    // The selector flips even when the turn is lost, so a busy source never keeps the other one
    // waiting.
    m_selector = 1 - m_selector;
    if (busy(turn))
        return std::nullopt;
    return turn;
}

namespace {

// Two digits at `from` as a number below `limit`; nothing otherwise.
std::optional<int> twoDigits(const QString &text, int from, int limit)
{
    if (text.size() < from + 2 || !text[from].isDigit() || !text[from + 1].isDigit())
        return std::nullopt;
    const int value = text[from].digitValue() * 10 + text[from + 1].digitValue();
    if (value >= limit)
        return std::nullopt;
    return value;
}

} // namespace

QString toggledTimeCell(const QString &cell)
{
    int shift = 0;
    QChar zone;
    if (cell.contains(u'Z')) {
        shift = 9;
        zone = u'J';
    } else if (cell.contains(u'J')) {
        shift = -9;
        zone = u'Z';
    } else {
        return cell;
    }
    const std::optional<int> hours = twoDigits(cell, 0, 24);
    const std::optional<int> minutes = twoDigits(cell, 2, 60);
    if (!hours || !minutes)
        return cell;
    // Adding 24 before the modulo keeps the hour non-negative: 0312J gives 3 - 9 + 24 = 18, so
    // 1812Z.
    const int hour = (*hours + shift + 24) % 24;
    // Characters after the fourth, including the old zone letter, are dropped; the new zone letter
    // ends the text.
    return QStringLiteral("%1%2").arg(hour, 2, 10, QLatin1Char('0')).arg(*minutes, 2, 10, QLatin1Char('0'))
        + zone;
}

} // namespace qolt
