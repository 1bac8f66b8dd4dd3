#pragma once
// Source keys name one spot source in one window; a parser hands its key to the wait-list scan,
// which uses it to pick the grid and the columns it reads. A suffix "1" or "2" marks the copy of
// a source shown in a sub-window. The main window shows one source at a time (Source below).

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

// The main window's sources, numbered as the settings file and the toolbar number them. The
// number becomes text only where it meets QOLT.INI ("LastURL") or a source key.
enum class Source {
    None = 0,
    Dxscape = 1,
    DxSummit = 2,
    CwBoard = 3,
    Board50 = 4,
    Board144 = 5,
    JCluster = 6,
    Cluster = 7, // the live telnet cluster
};

// "1".."7" to a source; anything else (a damaged settings file) is Source::None.
Source sourceFromNumber(QStringView number);
// The settings file's text for a source ("" for Source::None).
QString sourceNumberText(Source source);
// Whether the source is one of the three boards (CW, 50 MHz, 144 MHz).
bool isBoardSource(Source source);

// The main window's key for a source ("" for the live cluster and Source::None: the cluster
// scans under its own key).
QString sourceKeyFor(Source source);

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
