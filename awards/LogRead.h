#pragma once
// What reading one log file gives: its QSOs and how many records were damaged and skipped.

#include "awards/WorkedTable.h"

#include <QList>

#include <functional>

namespace qolt::awards {

struct LogRead {
    QList<LogQso> qsos;
    int damaged = 0; // records that could not be read and were skipped
};

// Called now and then with the bytes read so far; answering false stops the reading.
using ReadProgress = std::function<bool(qint64 done)>;

} // namespace qolt::awards
