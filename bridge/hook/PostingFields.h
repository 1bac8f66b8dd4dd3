#pragma once
// The boxes of the main window's posting panel that the logger's answers fill: Text1 frequency,
// Text2 call, Text3 area code, Text4 remarks, and the list index of the mode box Combo3 (0 "Mode選択",
// 1 "SSB", 2 "CW", 3 "FM", 4 "AM", 5 "RTTY", 6 "PSK", 7 "SSTV", 8 "WS", 9 "WiRES", 10 "ATV",
// 11 "BEACON", 12 "TV Stn"). The window copies its widgets into one, lets the hook fill it and
// copies it back.

#include <QString>

namespace qolt {

struct PostingFields {
    QString Text1, Text2, Text3, Text4;
    int Combo3 = 0;

    friend bool operator==(const PostingFields &, const PostingFields &) = default;
};

} // namespace qolt
