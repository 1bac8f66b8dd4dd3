#pragma once
// What a sub-window asks of the main window that opened it: the help page, and the steps of its
// unload that belong to the main window (the shared new-row count and J-Cluster top serial, the
// data panel and the reload timer handed back). The program's services (its alert cycle, its way
// to act on a spot) come through ProgramServices.
//
// The main window implements it; a sub-window keeps a reference for its whole life, so the main
// window must outlive the sub-windows it opens (it closes them at its own shutdown).

namespace qolt {

class SubWindowHost
{
public:
    virtual ~SubWindowHost() = default;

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
