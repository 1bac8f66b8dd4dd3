#pragma once
// The values of the posting panel: the boxes as typed, the list indexes of the two choice boxes,
// the saved own call sign and place, and the main window's source number. Plain data: the window
// maps its boxes to these names in one place (PostingPanel::boxes()); the posting code and the
// message hook never touch a widget.
//
// The message hook fills frequency, call, areaCode, remarks and modeIndex from the logger's
// answers. Mode list indexes: 0 "Mode選択", 1 "SSB", 2 "CW", 3 "FM", 4 "AM", 5 "RTTY", 6 "PSK",
// 7 "SSTV", 8 "WS", 9 "WiRES", 10 "ATV", 11 "BEACON", 12 "TV Stn".

#include "model/SourceKeys.h"

#include <QString>

namespace qolt {

struct PostFields {
    QString frequency; // MHz or kHz, as typed ("7,025.5")
    QString call; // call sign of the station announced
    QString areaCode; // area code number, without its tag
    QString remarks;
    QString ownCall; // own call sign, as typed
    QString ownPlace; // own operating place, as typed
    int styleIndex = 0; // operating style list index, 0 when nothing is chosen
    int modeIndex = 0; // mode list index, 0 when nothing is chosen
    QString savedCall; // section MyCall, key MyCall: ownCall trimmed as last saved
    QString savedPlace; // section MyCall, key MyQTH: ownPlace trimmed as last saved
    Source sourceNumber = Source::None; // the source shown

    friend bool operator==(const PostFields &, const PostFields &) = default;
};

} // namespace qolt
