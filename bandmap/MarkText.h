#pragma once
// What a band map writes about a mark: its label ("JA1ABC JCC#1001") and its tooltip (the
// station, how many sources and reporters saw it, then one line per sighting: source, reporter,
// time in Japan time and in UTC, remarks).

#include "bandmap/SpotMarks.h"

#include <QString>

namespace qolt::bandmap {

QString markLabel(const Mark &mark);
QString markToolTip(const Mark &mark);
// "21:05 JST (12:05 UTC)"
QString japanAndUtc(const QDateTime &utc);
// The frequency as the scale and the tooltip write it: "7,012.5".
QString kHzText(double kHz, int decimals = 1);

} // namespace qolt::bandmap
