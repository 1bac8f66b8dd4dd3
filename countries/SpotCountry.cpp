/*
 * Builds the tooltip text of a spot's call from a SpotCountry. It gives an entity line with
 * continent and zones, a heading and distance line, the needed-entity mark and the busted-call
 * hint, joined by newlines.
 */
#include "countries/SpotCountry.h"

#include <QStringList>

#include <cmath>

namespace qolt::countries {

QString SpotCountry::markText() const
{
    // No mark without a status from the log, for a confirmed entity, or off every known band.
    // Needed gives 未交信, and any other unconfirmed status gives 未確認.
    if (!status || *status == awards::CodeStatus::Confirmed || band.isEmpty())
        return {};
    const QString word
        = *status == awards::CodeStatus::Needed ? QStringLiteral("未交信") : QStringLiteral("未確認");
    return word + QStringLiteral(" DXCC (") + band + u')';
}

QString SpotCountry::text() const
{
    QStringList lines;
    if (info.found) {
        lines.append(QStringLiteral("%1 (%2)  %3  CQ %4  ITU %5")
                         .arg(info.entity, info.prefix, info.continent)
                         .arg(info.cqZone)
                         .arg(info.ituZone));
        // The heading is rounded before the modulo, so 359.6° shows as 0° and not 360°.
        if (headingDeg && distanceKm)
            lines.append(QStringLiteral("%1°  %2 km")
                             .arg(std::lround(*headingDeg) % 360)
                             .arg(std::lround(*distanceKm)));
    } else if (info.maritime) {
        lines.append(QStringLiteral("海上・航空移動 (エンティティなし)"));
    } else {
        lines.append(QStringLiteral("エンティティ不明"));
    }
    const QString mark = markText();
    if (!mark.isEmpty())
        lines.append(mark);
    if (suspect)
        lines.append(likelyCall.isEmpty() ? QStringLiteral("? コールサインの誤りかもしれません")
                                          : QStringLiteral("? %1 かもしれません").arg(likelyCall));
    return lines.join(u'\n');
}

} // namespace qolt::countries
