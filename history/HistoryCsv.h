#pragma once
// The history window's results as CSV (UTF-8, CR LF lines): sightings or single spots, the times
// in Japan time or UTC as the window shows them.

#include "history/HistoryTypes.h"

#include <QByteArray>

namespace qolt::history {

// "2026-12-12 21:34" in Japan time (UTC+9) or UTC.
QString historyTime(qint64 utcSeconds, bool japanTime);
// The sources of a sighting by their names ("J-Cluster, DXクラスタ").
QString sourceNames(quint32 sources);

QByteArray historyCsv(const HistoryResult &result, bool japanTime);

} // namespace qolt::history
