#pragma once
// The rules the two sub-windows follow that need no widget: where the window opens, whose turn the
// fetch cycle's tick is and how the DX grid's time column switches between UTC and Japan time.
// The windows ask; tests check them without a display. (What a double click hands over is the
// program's one hand-over, SpotHandover.)

#include <QString>

#include <optional>

namespace qolt {

class SpotGrid;

// A stored window coordinate (twips): absent, not a number, negative or not smaller than the
// screen's extent in that direction gives 0, so the window always opens on the screen.
int subWindowCoordinate(const std::optional<QString> &stored, int screenExtentTwips);

// The two grids of a sub-window, each with its own transfer control: the upper one (J-Cluster or
// the CW board, Inet13) and the lower one (DXSCAPE or the 50 MHz board, Inet14).
enum class SubGrid { Upper, Lower };

// The fetch cycle: both fetches start together when the window opens, then every tick fetches
// the other source, the upper one first, so each is fetched every second tick. A source whose
// transfer is still busy loses its turn, so a running fetch is never started again.
class SubFetchTurns
{
public:
    // The grid whose fetch the tick starts, none when that source's transfer is still busy.
    std::optional<SubGrid> tick();
    void setBusy(SubGrid grid, bool busy) { m_busy[index(grid)] = busy; }
    bool busy(SubGrid grid) const { return m_busy[index(grid)]; }

private:
    static int index(SubGrid grid) { return grid == SubGrid::Upper ? 0 : 1; }
    int m_selector = 0; // 0: the upper source's turn, 1: the lower one's
    bool m_busy[2] = { false, false };
};

// The DX grid's "Time" cell switched between UTC and Japan time: "1234Z" becomes "2134J" (nine
// hours on, past midnight the hour wraps: "2034Z" becomes "0534J") and back. The first four
// characters are the hours and minutes; a cell without "Z" or "J", or without a time of day there,
// stays as it is.
QString toggledTimeCell(const QString &cell);

} // namespace qolt
