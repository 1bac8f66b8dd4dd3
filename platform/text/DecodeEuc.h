#pragma once
// Turns a page received as EUC-JP bytes into text, the way the board monitors expect: each
// two-byte JIS X 0208 character is rewritten to its Shift-JIS pair and decoded as CP932; any
// other byte passes as one CP932 character, so a lead byte without its trail is dropped and the
// one-byte kana prefix 142 is not recognised.

#include <QByteArray>
#include <QString>

namespace qolt {

QString DecodeEuc(const QByteArray &bytes);

} // namespace qolt
