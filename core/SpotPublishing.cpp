/*
 * Publishes a page's new rows as Spot values, then passes each call on unchanged to whatever
 * hand-off m_next returns at that moment. Only newRows does work of its own.
 */
#include "core/SpotPublishing.h"

#include "model/GridRegistry.h"
#include "model/SpotRows.h"

#include <QDateTime>

namespace qolt {

SpotPublishing::SpotPublishing(
    const GridRegistry &grids, Publish publish, Next next, std::optional<SpotPane> pane)
    : m_grids(grids)
    , m_publish(std::move(publish))
    , m_next(std::move(next))
    , m_pane(pane)
{
}

void SpotPublishing::newRows(const QString &sourceKey, int newRowCount)
{
    if (const SpotGrid *grid = m_grids.grid(sourceKey)) {
        SpotList spots = newSpotsOfGrid(*grid, sourceKey, newRowCount, QDateTime::currentDateTimeUtc());
        if (m_pane)
            for (Spot &spot : spots)
                spot.origin.pane = *m_pane;
        if (!spots.isEmpty() && m_publish)
            m_publish(spots);
    }
    // Runs even when the key names no grid or no spot came out, so the next hand-off still sees
    // every batch.
    m_next().newRows(sourceKey, newRowCount);
}

void SpotPublishing::arrivalSound(const QString &sourceKey)
{
    m_next().arrivalSound(sourceKey);
}

void SpotPublishing::scanNewRows(const QString &sourceKey, int newRowCount)
{
    m_next().scanNewRows(sourceKey, newRowCount);
}

} // namespace qolt
