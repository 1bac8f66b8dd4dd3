#pragma once
// The logger's copy-data commands (dwData) and how its version decides which ones it speaks.
//
// A write code carries a field number of the logger's input window in its low 16 bits (0 call,
// 1 portable designator, 6 frequency, 7 mode, 8 area code, 12 QTH, 13 and 14 the remarks); its
// high 16 bits are part of the code. A read code is 100 plus the field number: the logger answers
// it, before the send returns, with a copy-data message of its own to the sender's window.
//
// Protocol 4 (version digits below 490) and 5 (above 490) differ in the call, portable and
// frequency writes and in the first read; version 490 speaks neither (protocol 0): it gets only
// the clear requests.

#include "platform/channel/FileVersion.h"

#include <QtGlobal>

#include <array>

namespace qolt::hamlog {

// Clear requests: the fields in counter order 0 to 14, with 14 in place of 4, 5 and 10 (those
// three are never cleared).
inline constexpr std::array<quint32, 15> ClearSequence { 0, 1, 2, 3, 14, 14, 6, 7, 8, 9, 14, 11, 12, 13, 14 };

inline constexpr quint32 WriteCall = 0x30000;
inline constexpr quint32 WritePortable = 1;
inline constexpr quint32 WriteDxMarker = 14;
inline constexpr quint32 WriteFrequency4 = 0x10006;
inline constexpr quint32 WriteFrequency5 = 0x30006;
inline constexpr quint32 WriteQth = 12;
inline constexpr quint32 WriteMode = 0x10007;
inline constexpr quint32 WriteCode = 8;
inline constexpr quint32 OpenCodeCheck = 19;

inline constexpr quint32 ReadCall4 = 100;
inline constexpr quint32 ReadPortable4 = 101;
inline constexpr quint32 ReadCall5 = 101;
inline constexpr quint32 ReadFrequency = 106;
inline constexpr quint32 ReadMode = 107;
inline constexpr quint32 ReadCode = 108;
inline constexpr quint32 ReadQth = 112;
inline constexpr quint32 ReadRemarks1 = 113;
inline constexpr quint32 ReadRemarks2 = 114;
inline constexpr quint32 ReadEnd = 115;

// Major, minor and build written one after another as a number: 4.8.2 gives 482, 4.10.0 4100.
int VersionDigits(const FileVersion &version);
// 4 below 490, 5 above, 0 for 490 itself.
int ProtocolForVersion(int digits);

} // namespace qolt::hamlog
