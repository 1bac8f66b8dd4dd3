#pragma once
// The sources a background watch fetches while the main window shows another one: the five pages
// and J-Cluster of the source toolbar, each with its source number, the wait-list key the main
// window scans it under, its toolbar caption and the interval at which its site renews it. The
// live cluster source is not among them: its session streams spots whatever source is shown.

#include "model/SourceKeys.h"

#include <QString>

#include <array>

namespace qolt {

struct WatchedSource {
    Source source;
    QString key; // "DXSCAPE", ... "JCLUSTER"
    QString caption; // as on the toolbar, without its padding
    int intervalMs = 0;
};

// In the toolbar's order.
const std::array<WatchedSource, 6> &watchedSources();

// The site an address belongs to (scheme, host and port): fetches of one site never overlap.
QString siteOfAddress(const QString &address);

// The longest wait between two fetches of a failing source.
constexpr int kLongestBackoffMs = 5 * 60 * 1000;

// The wait before the next fetch after `failures` failed fetches in a row: the interval, doubled
// for each failure, at most kLongestBackoffMs (but never shorter than the interval itself).
int fetchDelayMs(int intervalMs, int failures);

} // namespace qolt
