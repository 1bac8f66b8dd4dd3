#pragma once
// What the board, monitor and chat windows use of the rest of the program; the main window fills
// it in when it opens one of them.

#include <QString>

#include <functional>
#include <optional>

class QWidget;

namespace qolt {

class AlertCenter;
class AlertHandoff;
class AppContext;
class Desktop;
class SpotAct;

// What the board window uses of the rest of the program.
struct BoardWindowServices {
    // The texts the main window's import from the logger left: frequency, call, code, remarks.
    struct Imported {
        QString frequency, call, code, remarks;
    };
    AppContext *context = nullptr;
    Desktop *desktop = nullptr;
    AlertHandoff *alerts = nullptr; // the scan of new rows under "BBB" or "BBBSSB"
    AlertCenter *alertCenter = nullptr; // where the grid's filter is registered; null: nowhere
    std::function<void(const QString &path)> playSound; // starts a sound file
    // Where a double click goes: the program's one way to act on a spot (tune, then hand over).
    // Null: nothing is handed over.
    SpotAct *spotAct = nullptr;
    std::function<std::optional<Imported>()> importFromLogger; // nothing when the import did not run
    std::function<void(const QString &url)> openPage; // the page viewer window
    std::function<void(QWidget *window)> adoptWindow; // a window the main window closes at shutdown
};

} // namespace qolt
