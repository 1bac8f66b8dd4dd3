#pragma once
// The parser of the operator's QRV board. The board lists its posts newest first; each post opens
// with its delete checkbox, whose VALUE is the post's number, and ends with the minute of its date
// followed by a comment ("分 <!"):
//
//   <INPUT TYPE="checkbox" NAME="del" VALUE="123">123. <FONT COLOR="0000ff">JA1ABC&gt; 7012
//   JA1XYZ JCC#1001 移動中</FONT> <FONT SIZE=-1>(12月05日(土) 10時30分 <!-- -->)</FONT>
//
// Words of a post after the cleaning: reporter, frequency, call, area code, one word of remarks,
// and the date and time as its last two words. Posts whose frequency is not a number or whose call
// is not Japanese are left out; the first ten that pass, from the first twenty posts, fill the grid
// (CW board columns: 0 date and time, 1 frequency, 2 call, 3 code, 4 post number, 5 remarks,
// 6 reporter). The post number (hidden column 4) tells posts apart for the new-row count.
//
// The page text is expected upper-cased. Pure functions over text and a grid; the alert hand-off
// is the caller's (QrvBoard).

#include <QString>

#include <optional>

namespace qolt {

class SpotGrid;

namespace qrvboard {

constexpr int kGridRows = 10; // posts shown
constexpr int kPostsScanned = 20; // posts read at most
inline const QString kCheckboxMarker = QStringLiteral(R"(TYPE="CHECKBOX" NAME="DEL")");
inline const QString kPostEnd = QStringLiteral("分 <!");

// The number of the newest post: the VALUE of the first delete checkbox; empty when there is none.
QString newestPostId(const QString &upperPage);

// The frequency word as the grid shows it: a number whose rounded value is above 3500 is kHz and
// becomes MHz (7012 gives "7.012"); other numbers stay as written. Nothing when it is no number.
std::optional<QString> boardFrequency(const QString &word);

// "12/05 10:30" for the board's "12月05日(土) 10時30分"; text that is no date stays as cleaned.
QString boardDateTime(const QString &text);

// Cleans one post's text (from the equals sign of the checkbox VALUE up to its "分"): cut at the
// first ". ", link tag, colour and size tags and "&GT; " removed, full-width signs narrowed and
// runs of blanks reduced.
QString cleanPost(const QString &postText);

// Fills grid rows 1.. with the posts that pass (rows after the last one keep their text), works out
// the new-row count against `topRowKey` (the post number of row 1 at the load before; "1" at
// start), paints and selects as every parser does, and answers the count. `topRowKey` becomes
// the post number of row 1.
int parseBoard(const QString &upperPage, SpotGrid &grid, QString &topRowKey);

// Pieces the operator's other boards cut their posts with.
// The word starting at `pos` (1-based) up to the next blank; `pos` moves past that blank (or past
// the end of the text).
QString boardWord(const QString &text, qsizetype &pos);
// True for a call of two characters or more whose first two occur in the Japanese prefix list.
bool isJapaneseBoardCall(const QString &call);
bool hasDoubleByte(const QString &text);
// The word at `pos` when it is an area code (holds "JC" or "AJA", no double-byte character):
// taken, and `pos` moves past it; otherwise "" and `pos` stays (the next field starts there).
QString boardAreaCode(const QString &text, qsizetype &pos);
// The new-row count against `topRowKey` (post number of row 1 before; column 4 of rows 2..10),
// the colours of the new rows, the selection and redraw on; `topRowKey` becomes row 1's number.
int finishBoardParse(SpotGrid &grid, QString &topRowKey);

} // namespace qrvboard
} // namespace qolt
