#pragma once
// How the wait-list scan reads the grid of each source key: whether a record applies to it, how
// the frequency is put into MHz for the band test, which column holds the QTH and the area code,
// and the fields of the alert line.
//
// Columns are those of the grid layouts: J-Cluster 1 frequency, 2 call, 3 code, 4 QTH, 5 mode;
// CW board and QRV boards 3 code, 5 remarks; 50/144 MHz boards 3 remarks1 (the area code),
// 5 remarks2; DXSCAPE and DX Summit 3 code (always empty); the live cluster 0 time, 1 kHz,
// 2 call, 3 code ("JCC#1001"), 5 comment.

#include <QString>

namespace qolt {

struct AlertState;

struct SourceRule {
    // J-Cluster: column 1 is always kHz and becomes MHz. Above1300: converted only when its value
    // is over 1300 (a kHz figure). AsShown: compared as written.
    enum class Frequency { Mhz, MhzAbove1300, AsShown };
    // Equal: the wanted band equals the frequency's prefix up to its first ".".
    // Contains: the wanted band occurs anywhere in column 1 as shown.
    enum class BandTest { Equal, Contains };
    // AsShown: column 3 as it stands. WithoutTags: column 3 with "JCC#", "JCG#", "AJA#" removed.
    enum class Code { AsShown, WithoutTags, NotCompared };
    enum class Line { JCluster, Board, Dxscape, DxSummit, Cluster };

    bool jcluster = false; // "ALL." lists every new row
    bool overseas = false; // applies to records whose code is "DX"; all others to the rest
    Frequency frequency = Frequency::MhzAbove1300;
    BandTest band = BandTest::Equal;
    int qthColumn = 5;
    Code code = Code::WithoutTags;
    Line line = Line::Board;
    int AlertState::*watchSwitch = nullptr;
};

// The rule of a source key; nullptr for a key that is no spot source.
const SourceRule *sourceRule(const QString &sourceKey);

// The source's watch switch (JC, CWIDO, 50M, 2M, KQ, KS, DXSC, DXSU); 0 for an unknown key.
int watchSwitch(const AlertState &state, const QString &sourceKey);

} // namespace qolt
