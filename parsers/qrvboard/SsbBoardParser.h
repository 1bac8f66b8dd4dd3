#pragma once
// The parser of the operator's SSB board, a board of other software than the QRV board. Each post
// is a line that opens with its number in brackets and closes with its date and time in small
// print:
//
//   <FONT COLOR="#0000FF">[123] JA1XYZ&gt; 7012 JA1ABC JCC#1001 移動中 <SMALL>[12/05
//   10:30]</SMALL></FONT><BR>
//
// Words of a post after the cleaning: number, reporter, frequency, call, area code, one word of
// remarks, and the date and time as the last two words (kept as the board writes them). The
// filters (numeric frequency, Japanese call, area code) and the grid columns are those of the QRV
// board. How many posts are read is what the page's paging button offers ("次の20件" reads 20),
// else 10; the grid shows the first ten that pass.
//
// The page text is expected upper-cased. Pure functions over text and a grid.

#include <QString>

#include <optional>

namespace qolt {

class SpotGrid;

namespace ssbboard {

// The number of the newest post: the text between the first ">[" and the next "]"; nothing when
// the page has no ">[" (such a page is no board page: nothing is parsed).
std::optional<QString> newestPostId(const QString &upperPage);

// Posts to read: the two characters after the paging button's "次の", as a number; 10 without the
// button (and for a caption that starts with no number).
int postsToScan(const QString &upperPage);

// Cleans one post's text (from after its "[" through its closing "</SMALL></FONT><BR>").
QString cleanPost(const QString &postText);

// Fills grid rows 1.. from the page's posts, works out the new-row count against `topRowKey` as
// the QRV board does, and answers it.
int parseBoard(const QString &upperPage, int postsToScan, SpotGrid &grid, QString &topRowKey);

} // namespace ssbboard
} // namespace qolt
