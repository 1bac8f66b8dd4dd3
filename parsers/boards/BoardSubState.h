#pragma once
// What one grid of the domestic-only sub-window (the CW board or the 50 MHz board) keeps between
// loads. The window owns one per grid and hands it to every parse of that grid's page.

#include <QString>
#include <QStringList>

namespace qolt {

struct BoardSubState {
    QStringList rawEntries; // cleaned entry i of the latest load at index i - 1
    QString previousTop; // cleaned entry 1 of the load before
    QString lastEntry; // the last entry read at the load before, for the change test
    int newRowCount = 0; // the grid's own count
    bool indicatorShown = false; // the grid's change indicator
};

} // namespace qolt
