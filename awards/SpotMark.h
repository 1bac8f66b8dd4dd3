#pragma once
// The mark a spot grid puts on a CODE cell: "未交信 (7 MHz)" when the operator's log lacks the
// code on the spot's band, "未確認 (7 MHz)" when it was worked there but no QSL came back; no mark
// for a confirmed code, a cell without an area code, or a frequency on no band we know.

#include "awards/SpotCodeStatus.h"

#include <optional>

namespace qolt::awards {

struct SpotMark {
    CodeStatus status; // Needed or WorkedOnly
    QString toolTip;
};

// `frequency` as the grid shows it: kHz above 1300, MHz otherwise.
std::optional<SpotMark> spotMark(
    const SpotCodeStatus &log, const QString &code, const QString &frequency, const QString &mode = {});

} // namespace qolt::awards
