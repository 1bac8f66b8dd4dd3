#pragma once
// The string operations the page formats and posting texts are described in: positions are
// 1-based, 0 means "not found", and every operation is safe for any start or length (a position
// past the end gives an empty result, never a crash).

#include <QString>

namespace qolt::vb {

// Position of `find` in `text` at or after `start` (1-based); 0 when absent. An empty `find`
// gives `start` when it lies inside the text (or just past it), else 0.
qsizetype InStr(qsizetype start, const QString &text, const QString &find);
inline qsizetype InStr(const QString &text, const QString &find)
{
    return InStr(1, text, find);
}

// Last position of `find` in `text`; 0 when absent.
qsizetype InStrRev(const QString &text, const QString &find);

// `length` characters from position `start` (1-based); a negative length means "to the end".
QString Mid(const QString &text, qsizetype start, qsizetype length = -1);
QString Left(const QString &text, qsizetype length);
QString Right(const QString &text, qsizetype length);

// Every occurrence of `find` replaced, searching left to right without rescanning replacements.
QString Replace(const QString &text, const QString &find, const QString &with);

// Blanks (U+0020 only) removed from both ends, the left end or the right end.
QString Trim(const QString &text);
QString LTrim(const QString &text);
QString RTrim(const QString &text);

// Upper and lower case of ASCII letters and of the full-width Latin letters; other characters
// (kana, kanji, accented letters) stay as they are, as the Japanese system's conversion does.
QString UCase(const QString &text);
QString LCase(const QString &text);

// `count` blanks.
QString Space(qsizetype count);

} // namespace qolt::vb
