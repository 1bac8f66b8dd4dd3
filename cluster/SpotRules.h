#pragma once
// Judgements on one cluster spot: its band (for the duplicate rule), whether a skimmer reported
// it, whether it is a digital-mode spot.

#include <QString>

namespace qolt {

struct ClusterSpot;

// The amateur band of a frequency in kHz ("160m" ... "70cm"); outside the bands, the whole MHz
// ("MHz 1234"), so two spots far apart never count as one band.
QString bandOfKhz(double kHz);

// Spotted by a skimmer: the spotter's call ends in "-#".
bool isSkimmerSpot(const ClusterSpot &spot);

// A digital-mode spot: "FT8" or "FT4" in the comment, or a frequency within 3 kHz above one of
// their calling frequencies (where the signals sit above the dial).
bool isDigitalSpot(const ClusterSpot &spot);

} // namespace qolt
