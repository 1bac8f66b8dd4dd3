#pragma once
// What the main window's page parsers keep between loads. The main window shows one source at a
// time and keeps ONE raw-line list and ONE previous top line for the DX pages and the boards
// alike, plus the shared new-row count and the fresh-source flag (set when the user picks a
// source, cleared by the parser that reads that source's first page). The main window owns it
// and passes it to whichever parser runs; a source switch clears the list.

#include <QString>
#include <QStringList>

namespace qolt {

struct MainPageState {
    QStringList rawLines; // raw line (or cleaned entry) i of the latest load at index i - 1
    QString previousTop; // raw line 1 of the load before; empty before the first load
    int newRowCount = 0; // rows at the top of the main grid that are new since the load before
    int freshSource = 0; // 1 after a source switch until a parser has read the first page
};

} // namespace qolt
