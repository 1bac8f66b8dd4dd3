#pragma once
// What a sub-window asks of the main window that opened it: the program's alert cycle, its way to
// act on a spot, the help page, and the steps of its unload that belong to the main window (the shared
// new-row count and J-Cluster top serial, the data panel and the reload timer handed back).
//
// The main window implements it; a sub-window keeps a reference for its whole life, so the main
// window must outlive the sub-windows it opens (it closes them at its own shutdown).

#include <QString>

namespace qolt {

class AlertCenter;
class AlertHandoff;
class SpotAct;

class SubWindowHost
{
public:
    virtual ~SubWindowHost() = default;

    // Where a sub-window's changed pages play their arrival sound and are scanned.
    virtual AlertHandoff &subWindowAlerts() = 0;
    // Where a grid's filter is registered so that its hidden rows need not alert; none by default.
    virtual AlertCenter *subWindowAlertCenter() { return nullptr; }
    // Where a double click goes: the program's one way to act on a spot (tune, then hand over).
    virtual SpotAct &spotAct() = 0;
    // Opens the help at the sub-windows' page.
    virtual void showSubWindowHelp() = 0;

    // Unload: the main window's shared new-row count back to 0, and its J-Cluster last top serial
    // with it when `jclusterTopToo` (the domestic-and-DX sub-window shares the J-Cluster source).
    virtual void resetMainCounts(bool jclusterTopToo) = 0;
    // Unload: the data panel shown again when its setting is on, and the reload timer restarted
    // for the sources that reload by it.
    virtual void takeBackFromSubWindow() = 0;
};

} // namespace qolt
