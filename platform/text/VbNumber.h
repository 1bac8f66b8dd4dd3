#pragma once
// Number reading and formatting as the page formats and the posting texts use them.

#include <QString>

namespace qolt::vb {

// The leading number of a text: blanks, tabs and line feeds are skipped anywhere, then an
// optional sign, digits with at most one decimal point and an optional exponent are read up to
// the first other character. "7023.5abc" is 7023.5, "abc" is 0, " 1 2" is 12, "&H1F" is 31.
double Val(const QString &text);

// Rounds to single precision, as a value kept in a single-precision variable is.
double CSng(double value);

// Formats with a numeric pattern of "#", "0", "," and ".": "#.0000", "###,###.0", "#,##0.0",
// "#00" and the like. Digits are rounded half away from zero; "," in the integer part groups by
// three; a "#" position shows nothing where the digit would be a leading zero.
QString Format(double value, const QString &pattern);

// True when the whole text (blanks around allowed) reads as a number: digits with an optional
// sign, decimal point and exponent, or a thousands comma between digits.
bool IsNumeric(const QString &text);

} // namespace qolt::vb
