#pragma once
// frmSubWindowin: the domestic-only sub-window. Its upper grid MSFlexGrid3 shows the CW
// portable-operation board (10 rows, "CWIDO2"), its lower grid MSFlexGrid4 the 50 MHz real-time
// board (10 rows, scanned as "IN50M2" or "IN144M2" by the main window's source). Each transfer
// reads the first 4096 characters of its page; the status menus show the last state number (or
// what went wrong with the page), and the "BUSY" labels Label8 and Label9 show while a response
// is being received. Image3 and Image4 show that the board changed at its last load.
//
// Differences from the domestic-and-DX window: a fixed size, no wheel scrolling and no time
// toggle, and the unload leaves the main window's J-Cluster top serial alone.

#include "parsers/boards/BoardSubState.h"
#include "windows/sub/SubWindowFrame.h"

namespace qolt {

class frmSubWindowin : public SubWindowFrame
{
    Q_OBJECT
public:
    frmSubWindowin(ProgramServices &services, SubWindowHost &host);

    QAction *sndCWido() const { return soundSwitch(SubGrid::Upper); }
    QAction *snd50Kokunai() const { return soundSwitch(SubGrid::Lower); }
    QLabel *Label4() const { return m_label4; }
    QLabel *Label8() const { return m_label8; }
    QLabel *Label9() const { return m_label9; }
    BoardSubState &cwState() { return m_cw; }
    BoardSubState &boardState() { return m_board; }

protected:
    QString address(SubGrid which) const override;
    QString statusName(SubGrid which) const override;
    QString sourceKey(SubGrid which) const override;
    void layOutGrids() override;
    void resetPageState() override;
    void transferStateChanged(SubGrid which, int state) override;

private:
    QLabel *m_label4 = nullptr;
    QLabel *m_label8 = nullptr;
    QLabel *m_label9 = nullptr;
    BoardSubState m_cw, m_board;
};

} // namespace qolt
