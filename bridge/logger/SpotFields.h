#pragma once
// How a spot's texts are made ready for the logger or the award table before a transfer: the area
// code cleaned of its tags, the call checked and split at "/" into base, portable designator and
// DX marker, the frequency checked and brought to MHz, and the mode guessed from the frequency.
// Pure functions; the transfer itself is LoggerBridge's.

#include <QString>

namespace qolt {

// Which program a transfer goes to (the context's toAwardTable; AjapaLinkon "0" and "1" in the settings).
enum class TransferTo { Logger, AwardTable };

struct CallParts {
    QString base;
    QString portable;
    QString marker = QStringLiteral("NOR"); // "$DX" when the part before "/" is a prefix
};

// The code without "JCC#", "JCG#", "AJA#", "JCC:", "JCG:", "AJA:", "JCC", "JCG", "AJA", "#", "/",
// "=" (removed in that order). For the logger also without any double-byte character (so the
// logger gets the code's digits and letters only, "1001" from "1001あ" or "あ1001"), then trimmed.
QString CleanCode(const QString &code, TransferTo target);

// The trimmed call, or "" when it holds anything but digits, upper-case letters, "@" and the
// marks , - . / : ; < = > ? (character codes 44 to 90).
QString CheckedCall(const QString &call);

// The checked call split at its first "/". A base shorter than the part after "/" is a prefix
// (KH2/JA1ABC): the marker becomes "$DX" and, for the logger, the two parts change places.
CallParts SplitCall(const QString &checkedCall, TransferTo target);

// The trimmed frequency, "" when it holds anything but digits, "," and "."; 1300 or more is kHz
// and becomes MHz with four decimals (7023.5 gives "7.0235").
QString CheckedFrequency(const QString &frequency);

// "CW" below 3.526 MHz and in the CW parts of the bands, "SSB" elsewhere; empty when the
// frequency is not a number (the caller then keeps its mode).
QString ModeForFrequency(const QString &frequency);

} // namespace qolt
