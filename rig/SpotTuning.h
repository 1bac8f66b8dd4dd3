#pragma once
// Where a spot sends the rig, and the rig's frequency as the posting panel takes it. Pure
// functions, no Hamlib: the controller turns a TuneRequest into rig calls.
//
// Frequency: the grid's text, in kHz or MHz as the grid shows it (full-width digits and
// thousands commas allowed): 1300 or more is kHz, less is MHz, the same rule the logger
// hand-off uses. Mode: the first known mode word of the row's mode text: CW; SSB as LSB below
// 10 MHz and USB from 10 MHz up; USB and LSB as written; FM; AM; RTTY; FT8, FT4 and the other
// data modes as the rig's data (packet) mode. Anything else leaves the rig's mode alone.

#include "model/SourceKeys.h"
#include "model/Spot.h"

#include <QString>

namespace qolt {

class SpotGrid;

enum class RigMode { Keep, CW, LSB, USB, FM, AM, RTTY, Data };

struct TuneRequest {
    qint64 hz = 0; // 0: the spot has no usable frequency, nothing is tuned
    RigMode mode = RigMode::Keep;

    bool valid() const { return hz > 0; }
    bool operator==(const TuneRequest &) const = default;
};

// The spot's frequency text and mode text as a rig setting.
TuneRequest TuneForSpot(const QString &frequency, const QString &modeText);

// A spot given as a value (the band map, the spot history): its frequency and mode word.
TuneRequest TuneForSpot(const Spot &spot);

// A spot row of one of the program's grids, named by its source key (JCLUSTER, DXSCAPE2,
// CWIDO, BBBSSB, CLUSTER ...). The mode text comes from the MODE column of the J-Cluster grids,
// from the remarks of the DX and board grids and from the live cluster's comment; the CW board's
// spots are CW and the SSB board's are SSB.
// The header row and rows outside the grid give an invalid request.
TuneRequest TuneForRow(const SpotGrid &grid, int row, const QString &sourceKey);

// The rig's frequency written for the posting panel's frequency box of a main-window source:
// MHz with three decimals for the 50 and 144 MHz boards ("50.150"), which write MHz; kHz with one
// decimal for the DX pages, the CW board and J-Cluster ("7023.5"), which write kHz.
QString FrequencyForPosting(qint64 hz, Source sourceNumber);

} // namespace qolt
