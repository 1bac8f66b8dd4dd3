/*
 * A grid filter made of two sets, hidden band keys and hidden mode group names. hides() tests a
 * frequency and a mode against them, bandOf() turns a frequency text into one of the toolbar's
 * band keys, and toText()/setFromText() store both sets as one text. The setters emit `changed`
 * only when a set really changes; setFromText() always emits it.
 */
#include "alerting/center/SpotFilter.h"

#include "awards/Bands.h"
#include "model/SpotGrid.h"
#include "platform/text/VbNumber.h"

#include <algorithm>

namespace qolt {

const QString SpotFilter::kOtherBand = QStringLiteral("他");

QStringList SpotFilter::bandKeys()
{
    return { QStringLiteral("1.9"), QStringLiteral("3.5"), QStringLiteral("3.8"), QStringLiteral("7"),
        QStringLiteral("10"), QStringLiteral("14"), QStringLiteral("18"), QStringLiteral("21"),
        QStringLiteral("24"), QStringLiteral("28"), QStringLiteral("50"), QStringLiteral("144"),
        QStringLiteral("430"), QStringLiteral("1200"), kOtherBand };
}

QStringList SpotFilter::modeNames()
{
    return { awards::modeGroupName(awards::kCw), awards::modeGroupName(awards::kPhone),
        awards::modeGroupName(awards::kData) };
}

void SpotFilter::setBandHidden(const QString &bandKey, bool hidden)
{
    // Asking for the state it already has does nothing and emits no signal.
    if (hidden == m_bands.contains(bandKey))
        return;
    hidden ? (void)m_bands.insert(bandKey) : (void)m_bands.remove(bandKey);
    emit changed();
}

void SpotFilter::setModeHidden(const QString &modeName, bool hidden)
{
    if (hidden == m_modes.contains(modeName))
        return;
    hidden ? (void)m_modes.insert(modeName) : (void)m_modes.remove(modeName);
    emit changed();
}

QString SpotFilter::bandOf(const QString &frequency)
{
    const QString text = frequency.trimmed();
    // Text that is not numeric, an empty field for example, counts as "other".
    if (!vb::IsNumeric(text))
        return kOtherBand;
    double value = vb::Val(QString(text).remove(u','));
    // Commas are removed first: "7,023.5" is 7023.5, above 1300, so kHz, and becomes 7.0235 MHz;
    // "1296" stays MHz.
    if (value > 1300)
        value /= 1000.0;
    const int band = awards::bandForMhz(value);
    const QString key = band == awards::kNoBand ? kOtherBand : awards::bandKey(band);
    // Bands the toolbar does not offer (137 kHz, microwaves) count as "other".
    return bandKeys().contains(key) ? key : kOtherBand;
}

bool SpotFilter::hides(const QString &frequency, const QString &mode) const
{
    if (isEmpty())
        return false;
    // The band is tested first; an empty band set skips the cost of bandOf().
    if (!m_bands.isEmpty() && m_bands.contains(bandOf(frequency)))
        return true;
    const awards::ModeGroup group = awards::modeGroup(mode);
    // A mode in no known group is never hidden by mode.
    return group != awards::kUnknownMode && m_modes.contains(awards::modeGroupName(group));
}

bool SpotFilter::hidesRow(const SpotGrid &grid, int row) const
{
    if (isEmpty())
        return false;
    QString mode;
    // Row 0 holds the titles; when several columns are titled MODE, the last one wins. The
    // frequency always comes from column 1.
    for (int c = 0; c < grid.Cols(); ++c)
        if (grid.TextMatrix(0, c) == u"MODE")
            mode = grid.TextMatrix(row, c);
    return hides(grid.TextMatrix(row, 1), mode);
}

QString SpotFilter::toText() const
{
    QStringList bands(m_bands.begin(), m_bands.end());
    QStringList modes(m_modes.begin(), m_modes.end());
    // Sorting makes the same sets give the same text whatever the hash order; as strings, "14"
    // sorts before "7", giving "14,7|CW".
    std::sort(bands.begin(), bands.end());
    std::sort(modes.begin(), modes.end());
    return bands.join(u',') + u'|' + modes.join(u',');
}

void SpotFilter::setFromText(const QString &text)
{
    const QStringList parts = text.split(u'|');
    m_bands.clear();
    m_modes.clear();
    // Unknown keys are dropped; text without "|" has an empty mode part, since value(1) gives an
    // empty string.
    for (const QString &band : parts.value(0).split(u',', Qt::SkipEmptyParts))
        if (bandKeys().contains(band))
            m_bands.insert(band);
    for (const QString &mode : parts.value(1).split(u',', Qt::SkipEmptyParts))
        if (modeNames().contains(mode))
            m_modes.insert(mode);
    emit changed();
}

} // namespace qolt
