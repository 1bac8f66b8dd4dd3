#pragma once
// The spot grids of the open windows by source key ("JCLUSTER", "CWIDO2", "BBB", ...), so the
// wait-list scan and the logger bridge reach a grid without knowing its window.
//
// A window registers its grid under each key it shows (the main window's one grid stands for
// "JCLUSTER", "DXSCAPE", "DXSUMIT", "CWIDO", "IN50M" and "IN144M"). A grid that is destroyed
// drops out by itself; a key nobody registered reads as no grid, and a scan then finds no rows.

#include "model/SpotGrid.h"

#include <QHash>
#include <QPointer>
#include <QStringList>

namespace qolt {

class GridRegistry
{
public:
    void add(const QString &sourceKey, SpotGrid *grid) { m_grids.insert(sourceKey, grid); }
    void add(const QStringList &sourceKeys, SpotGrid *grid)
    {
        for (const QString &key : sourceKeys)
            add(key, grid);
    }
    void remove(const QString &sourceKey) { m_grids.remove(sourceKey); }

    // nullptr when no open window shows that source.
    SpotGrid *grid(const QString &sourceKey) const { return m_grids.value(sourceKey).data(); }

private:
    QHash<QString, QPointer<SpotGrid>> m_grids;
};

} // namespace qolt
