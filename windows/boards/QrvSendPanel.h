#pragma once
// Frame1 of the QRV board window: the floating send panel with the announcement's fields
// (frequency, call, area code, remarks), the user's call sign and the board's delete key, the
// post, clear, delete and import buttons, and Frame3, the buttons that post the same announcement
// to the CW portable-operation board and withdraw it there. The user drags it with the mouse over
// the window; the window keeps its top and left in twips. What the buttons do is the window's.

#include "windows/main/FloatingPanel.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace qolt {

class QrvSendPanel : public FloatingPanel
{
    Q_OBJECT
public:
    explicit QrvSendPanel(QWidget *parent = nullptr);

    QLineEdit *Text1, *Text2, *Text3, *Text4, *Text5, *Text6;
    QPushButton *Command1, *Command2, *Command3, *Command4;
    QGroupBox *Frame3;
    QPushButton *Command5, *Command6;
};

} // namespace qolt
