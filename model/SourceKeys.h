#pragma once
// Source keys name one spot source in one window; a parser hands its key to the wait-list scan,
// which uses it to pick the grid and the columns it reads. A suffix "1" or "2" marks the copy of
// a source shown in a sub-window. The main window shows one source at a time, chosen by its
// source number "1" to "6".

#include <QString>

namespace qolt {

namespace SourceKey {
inline const QString JCLUSTER = QStringLiteral("JCLUSTER");
inline const QString JCLUSTER1 = QStringLiteral("JCLUSTER1");
inline const QString DXSCAPE = QStringLiteral("DXSCAPE");
inline const QString DXSUMIT = QStringLiteral("DXSUMIT");
inline const QString DXSCAPE2 = QStringLiteral("DXSCAPE2");
inline const QString IN50M = QStringLiteral("IN50M");
inline const QString IN144M = QStringLiteral("IN144M");
inline const QString IN50M2 = QStringLiteral("IN50M2");
inline const QString IN144M2 = QStringLiteral("IN144M2");
inline const QString CWIDO = QStringLiteral("CWIDO");
inline const QString CWIDO2 = QStringLiteral("CWIDO2");
inline const QString BBB = QStringLiteral("BBB");
inline const QString BBBSSB = QStringLiteral("BBBSSB");
// The live cluster source (telnet spots), in the main window.
inline const QString CLUSTER = QStringLiteral("CLUSTER");
} // namespace SourceKey

// Main-window source numbers.
namespace SourceNumber {
inline const QString Dxscape = QStringLiteral("1");
inline const QString DxSummit = QStringLiteral("2");
inline const QString CwBoard = QStringLiteral("3");
inline const QString Board50 = QStringLiteral("4");
inline const QString Board144 = QStringLiteral("5");
inline const QString JCluster = QStringLiteral("6");
} // namespace SourceNumber

// The main window's key for a source number ("" outside 1 to 6).
QString sourceKeyForNumber(const QString &sourceNumber);

// Area codes travel as one of these prefixes followed by the number.
inline const QString kJccPrefix = QStringLiteral("JCC#");
inline const QString kJcgPrefix = QStringLiteral("JCG#");
inline const QString kAjaPrefix = QStringLiteral("AJA#");

// Two-character call-sign prefixes that count as Japanese.
inline const QString kJapanesePrefixes
    = QStringLiteral("JA,JD,JE,JF,JG,JH,JI,JJ,JK,JL,JM,JN,JO,JP,JQ,JR,JS,7K,7L,7M,7N,8J,8K,8L,8M,8N");

// Row colours (0x00BBGGRR): rows new since the previous load, the other rows, the selection.
constexpr quint32 kNewRowColor = 0xC0FFFF;
constexpr quint32 kOldRowColor = 0xFFFFFF;
constexpr quint32 kSelectionColor = 0xFFFFDD;

} // namespace qolt
