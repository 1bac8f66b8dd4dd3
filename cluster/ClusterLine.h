#pragma once
// What a cluster node writes, one line at a time, sorted by shape.
//
// A spot line reads "DX de SPOTTER:  FREQ  CALL  COMMENT  hhmmZ [LOC]": the spotter's call up to
// the first ":", the frequency in kHz, the DX call, free text, the time and optionally a locator
// or the spotter's state after it. Node programs differ by a column or two and long calls push
// fields right, so the line is read by shape, never by column. Anything that does not have that
// shape is not a spot: announcements ("To ALL de"), solar and ionosphere reports ("WWV de",
// "WCY de") and everything else (node talk, prompts, greetings) go to the console as they are.

#include <QString>

namespace qolt {

struct ClusterSpot {
    QString spotter; // "JA1ABC", "JA1ABC-#" for a skimmer
    QString frequency; // kHz as written, "7012.0"
    double kHz = 0;
    QString call;
    QString comment; // trimmed
    QString time; // "1234Z"; "" when the line had none
    QString locator; // text after the time, "" when none
    QString code; // area code from the comment in the grids' form ("JCC#1001"), "" when none
};

struct ClusterLine {
    enum class Kind { Spot, Announcement, Wwv, Wcy, Talk };
    Kind kind = Kind::Talk;
    QString text; // the line as received (control characters removed)
    ClusterSpot spot; // Spot only
};

ClusterLine parseClusterLine(const QString &line);

// The area code a comment names, in the form the grids use: "JCC 1001", "JCC1001", "JCC#1001"
// give "JCC#1001"; "JCG 01001A" gives "JCG#01001A"; "AJA 123" gives "AJA#123"; a bare "#1001" is
// a city (four or six digits, "JCC#") or a county (five digits, optionally a letter, "JCG#").
QString areaCodeFromComment(const QString &comment);

} // namespace qolt
