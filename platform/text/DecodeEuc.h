#pragma once
// Turns a page received as EUC-JP bytes into text, for the board monitors:
// - a two-byte JIS X 0208 character (two bytes 0xA1-0xFE) is rewritten to its Shift-JIS pair and
//   decoded as CP932, so it reads as the Japanese system shows it: the Windows forms ～ ∥ － ￠ ￡ ￢,
//   the NEC rows and the user-defined area included;
// - 0x8E and one byte 0xA1-0xDF is a half-width katakana;
// - 0x8F and two bytes 0xA1-0xFE is a JIS X 0212 character where Unicode has it, else "・";
// - a sequence cut short by a byte that cannot continue it is dropped and that byte is read anew
//   (41 A4 42 gives "AB"); a sequence cut short by the end of the bytes is dropped;
// - any other byte is read as a single CP932 byte (see Cp932.h).

#include <QByteArray>
#include <QString>

namespace qolt {

QString DecodeEuc(const QByteArray &bytes);

} // namespace qolt
