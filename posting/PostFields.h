#pragma once
// The values of the posting panel at the moment a button is pressed: the boxes as typed, the list
// indexes of the two choice boxes, the saved own call sign and place, and the main window's source
// number. Plain data, filled by the window; the posting code never touches a widget.

#include <QString>

namespace qolt {

struct PostFields {
    QString Text1; // frequency, MHz or kHz, as typed ("7,025.5")
    QString Text2; // call sign of the station announced
    QString Text3; // area code number, without its tag
    QString Text4; // remarks
    QString Text5; // own call sign
    QString Text8; // own operating place
    int styleIndex = 0; // Combo2 list index, 0 when nothing is chosen
    int modeIndex = 0; // Combo3 list index, 0 when nothing is chosen
    QString MyCall; // section MyCall, key MyCall: Text5 trimmed as last saved
    QString MyQTH; // section MyCall, key MyQTH: Text8 trimmed as last saved
    QString SourceNumber; // "1" DXSCAPE ... "6" J-Cluster
};

} // namespace qolt
