#pragma once
// Full-width to half-width narrowing as the Japanese Windows "narrow" string conversion does it:
// full-width Latin letters, digits and signs and the ideographic space become ASCII, full-width
// katakana become half-width katakana (a voiced letter splits into letter and mark: ガ to ｶﾞ), the
// Japanese punctuation that has a half-width form takes it; hiragana and kanji stay as they are.

#include <QString>

namespace qolt {

QString NarrowWidth(const QString &text);

} // namespace qolt
