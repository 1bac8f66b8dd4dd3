#pragma once
// One row a scan found: what the alert history keeps of it and what the repeat rule and the grid
// filters look at. The scan offers every hit to its AlertHitSink before the hit's line joins the
// alert text; a sink that declines holds the hit back (no line, so no pop-up, sound, tool message
// or log line for it).

#include <QString>

namespace qolt {

struct AlertHit {
    QString sourceKey; // "JCLUSTER", "CWIDO2", ...
    int row = 0; // grid row, 1 is the newest
    QString spotTime; // column 0 as shown
    QString call; // column 2
    QString frequency; // as the alert line gives it
    QString band; // the frequency's band prefix ("7."), "" when it has none
    QString mode; // the MODE column where the grid has one, else ""
    QString code; // the area code compared
    QString remarks; // the QTH or remarks column
    QString rule; // the criterion that matched, as a wait-list line ("7,JA1,,")
    QString line, title; // the alert line and title the scan would add
};

class AlertHitSink
{
public:
    virtual ~AlertHitSink() = default;
    // False holds the hit back.
    virtual bool admit(const AlertHit &hit) = 0;
};

} // namespace qolt
