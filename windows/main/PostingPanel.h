#pragma once
// Frame1: the floating posting panel of the main window, with the fields of a spot post
// (frequency, call, area code, remarks, own call and place, operating style, mode) and its
// buttons. The user drags it with the mouse anywhere over the window; its top and left are kept
// in twips by the main window. What the buttons post is wired by the posting code.

#include "posting/PostFields.h"
#include "windows/main/FloatingPanel.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace qolt {

class PostingPanel : public FloatingPanel
{
    Q_OBJECT
public:
    explicit PostingPanel(QWidget *parent = nullptr);

    QLineEdit *Text1, *Text2, *Text3, *Text4, *Text5, *Text8;
    QLabel *Label1, *Label2, *Label3, *Label4, *Label6, *Label7;
    QComboBox *Combo2, *Combo3;
    QPushButton *Command1, *Command2, *Command3, *Command4;
    // Fills Text1 with the rig's frequency (F5); shown only while rig control is on.
    QPushButton *RigFreq;

    // The boxes and lists as post fields; the saved own call and place are the boxes trimmed and
    // the source number is left empty for the window to fill.
    PostFields fields() const;
    // Puts back what the logger's answers change: frequency, call, area code, remarks and mode
    // (a mode index outside the list leaves the list as it is).
    void showLoggerFields(const PostFields &fields);
};

} // namespace qolt
