#pragma once
// Conversion between Unicode text and the Japanese Windows ANSI code page (CP932, "Shift-JIS"),
// the byte form of the settings file, the wait list, the alert log, the page bodies and every
// text the system sends to a site or a desktop program.
//
// Characters CP932 cannot hold become "?" on the way out; bytes that are not valid CP932 become
// U+30FB (the Japanese system's default character) on the way in. Both directions are total.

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

// Cuts CP932 bytes to at most maxBytes without splitting a two-byte character.
QByteArray cp932CutBytes(const QByteArray &bytes, qsizetype maxBytes);

} // namespace qolt
