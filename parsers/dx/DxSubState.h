#pragma once
// What the DX grid of the domestic-and-DX sub-window keeps between loads. The window owns one and
// hands it to every parse of its DX page.

#include <QString>
#include <QStringList>

namespace qolt {

struct DxSubState {
    QStringList rawLines; // raw line i of the latest load at index i - 1
    QString previousTop; // raw line 1 of the load before
    int newRowCount = 1; // the grid's own count
    bool indicatorShown = false; // the DX watch indicator: watch switch and wait list both on
};

} // namespace qolt
