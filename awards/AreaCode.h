#pragma once
// Japanese area codes as the award table keys them: the JCC number (4 digits), the JCG number
// (5 digits) or the ku number (6 digits), without its "JCC#", "JCG#" or "AJA#" tag. A JCG number
// with a town letter (01001A) counts for its gun (01001).

#include <QString>

namespace qolt::awards {

// The award key of a code as a spot or a log writes it ("JCC#1001", "JCG#01001A", "１００１",
// " 100101 "); "" when the text is no area code ("DX", "", "1001あ").
QString areaCode(const QString &text);

// The award key of a spot's code cell: the whole cell as above, or else the first tagged code in
// it ("JCC#1001 移動" on a board's remarks column gives 1001).
QString spotAreaCode(const QString &cell);

} // namespace qolt::awards
