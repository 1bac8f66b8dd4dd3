#pragma once
// The program's one way to act on a spot: tune the rig when rig control is on (a request for the
// rig's thread, so the hand-over never waits for it), then hand the spot to the logger or the award
// table. Every grid (main window, sub-windows, board windows, the cluster), the alert history, the
// band map and the spot history call it.
//
// A grid hands over the row the operator clicked in the grid the operator sees: a paused grid's
// copy is what is on screen, so it is the grid given here. A row without a call (an announcement,
// a row past the page's end) does nothing: handing it over would only clear the logger's input.
// User-interface thread only.

#include "model/Spot.h"

#include <QString>

#include <functional>

namespace qolt {

class AppContext;
class LoggerBridge;
class RigControl;
class SpotGrid;
struct SpotHandover;

class SpotAct
{
public:
    SpotAct(AppContext &context, RigControl &rig, LoggerBridge &bridge);

    // Told the call of every spot the logger or the award table took (the status bar's note).
    void setHandedOver(std::function<void(const QString &call)> handedOver)
    {
        m_handedOver = std::move(handedOver);
    }

    // `row` of `shownGrid`, a grid of the source `sourceKey` ("JCLUSTER", "CWIDO2", "BBB"...).
    void actOnRow(const SpotGrid &shownGrid, int row, const QString &sourceKey);
    void actOnSpot(const Spot &spot);
    // Texts already picked (the alert history's entry): frequency and mode tune the rig.
    void actOn(const SpotHandover &handover);
    // Only the rig part (a single click on the band map).
    void tuneToSpot(const Spot &spot);

private:
    void handOver(int row, const SpotHandover &handover);

    AppContext &m_context;
    RigControl &m_rig;
    LoggerBridge &m_bridge;
    std::function<void(const QString &call)> m_handedOver;
};

} // namespace qolt
