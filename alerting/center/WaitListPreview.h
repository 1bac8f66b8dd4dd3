#pragma once
// Which rows of the grids shown now a set of wait-list records would alert on: the scan run
// against every row of every open grid, with nothing delivered and nothing kept.

#include <QList>
#include <QString>
#include <QStringList>

namespace qolt {

class GridRegistry;
struct WaitListRecord;

namespace awards {
class SpotCodeStatus;
}

struct PreviewHit {
    int record = 0; // index into the records
    QString sourceKey;
    QString line; // the alert line the scan would give
};

// `sourceKeys`: the keys to try (a key without an open grid is skipped).
QList<PreviewHit> previewWaitList(const QList<WaitListRecord> &records, const GridRegistry &grids,
    const QStringList &sourceKeys, const awards::SpotCodeStatus *operatorLog = nullptr);

// Every source key a grid can stand for.
QStringList allSourceKeys();

} // namespace qolt
