#pragma once
// Full-width to half-width narrowing as the Japanese Windows "narrow" string conversion does it,
// for every character CP932 text can hold: full-width Latin letters, digits and signs and the
// ideographic space become ASCII (＼ stays full-width), full-width katakana become half-width
// katakana (a voiced letter splits into letter and mark: ガ to ｶﾞ, ヾ to ヽﾞ), the Japanese
// punctuation that has a half-width form takes it (・ stays), curly quotes become ' and ".
// Where the narrow form has no CP932 code the result is what CP932 writes for it: ￥ and ￤ give
// "\" and "|", ￠ ￡ ￢ ￣ stay, and the arrows, │, ■ and ○ stay. Hiragana and kanji stay.

#include <QString>

namespace qolt {

QString NarrowWidth(const QString &text);

} // namespace qolt
