/*
 * Adds each non-empty batch to the running count, then hands it to every listener in one signal.
 */
#include "model/SpotStream.h"

namespace qolt {

SpotStream::SpotStream(QObject *parent)
    : QObject(parent)
{
}

void SpotStream::publish(const SpotList &spots)
{
    if (spots.isEmpty())
        return;
    m_published += quint64(spots.size());
    emit spotsArrived(spots);
}

} // namespace qolt
