#pragma once
// Conversion between Unicode text and the Japanese Windows ANSI code page (CP932, "Shift-JIS"),
// the byte form of the settings file, the wait list, the alert log, the page bodies and every
// text the system sends to a site or a desktop program. Both directions are total and follow the
// Windows code-page functions:
//
// Decoding. Every single byte maps as Windows maps it: 0x00-0x7F to the same code (0x5C is the
// backslash, 0x7E the tilde, and the controls 0x1A, 0x1C, 0x7F are themselves), 0x80 to U+0080,
// 0xA1-0xDF to half-width katakana, and 0xA0, 0xFD, 0xFE, 0xFF to the private-use characters
// U+F8F0, U+F8F1, U+F8F2, U+F8F3, so such bytes come back unchanged when written again. A lead
// byte followed by a valid trail byte is one character (NEC and IBM rows and the user-defined
// area included; ～ is U+FF5E); an unassigned pair gives one U+30FB "・" (the Japanese system's
// default character), and so does a lead byte without a valid trail, whose next byte is then
// read on its own.
//
// Encoding. A character CP932 holds gets its code (for a character with several codes, the one
// Windows writes). A character without a code gets the Windows best fit where there is one: the
// accented Latin letters their base letter, ¥ 0x5C, ¦ "|", © "c", ® "R", « » ≪ ≫, ¢ £ ¬ the
// full-width ￠ ￡ ￢, µ μ, · ・, the soft hyphen "-", ゔ ヴ. Invisible formatting characters (the
// ones Unicode marks as default-ignorable: zero-width spaces and joiners, direction marks,
// variation selectors, the BOM) are dropped. Every other character, and each unpaired surrogate,
// becomes one "?".

#include <QByteArray>
#include <QString>

namespace qolt {

QByteArray toCp932(const QString &text);
QString fromCp932(const QByteArray &bytes);
QString fromCp932(const char *data, qsizetype size);

// Byte length of a text once converted (kanji and full-width forms count two).
qsizetype cp932Length(const QString &text);

// True when the byte is the first byte of a two-byte CP932 character.
constexpr bool isCp932LeadByte(unsigned char b)
{
    return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}

// True when the byte can be the second byte of a two-byte CP932 character.
constexpr bool isCp932TrailByte(unsigned char b)
{
    return b >= 0x40 && b <= 0xFC && b != 0x7F;
}

// Cuts CP932 bytes to at most maxBytes without splitting a two-byte character.
QByteArray cp932CutBytes(const QByteArray &bytes, qsizetype maxBytes);

} // namespace qolt
