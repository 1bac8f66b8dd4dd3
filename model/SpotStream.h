#pragma once
// The one stream of spots of a running program: every source publishes the spots of each page (or
// each cluster batch) here, once, in the order it read them; listeners (the band map, the spot
// history, the alert center's views) connect to spotsArrived. Owned by the program object.
// User-interface thread only: a listener that does slow work hands it to a thread of its own.

#include "model/Spot.h"

#include <QObject>

namespace qolt {

class SpotStream : public QObject
{
    Q_OBJECT
public:
    explicit SpotStream(QObject *parent = nullptr);

    // Hands a batch to every listener at once (an empty batch is not announced).
    void publish(const SpotList &spots);
    // How many spots went through since the start.
    quint64 published() const { return m_published; }

signals:
    void spotsArrived(const qolt::SpotList &spots);

private:
    quint64 m_published = 0;
};

} // namespace qolt
