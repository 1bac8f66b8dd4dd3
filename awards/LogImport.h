#pragma once
// Reads the operator's log files into one worked table. A file is read as ADIF when its name
// ends in .adi or .adif or its text holds an <EOR> tag, otherwise as the logger's CSV.
//
// Pure function of the files; safe to run on a worker thread.

#include "awards/LogRead.h"
#include "awards/WorkedTable.h"

#include <QList>
#include <QStringList>

#include <atomic>
#include <functional>

namespace qolt::awards {

struct LogFileSummary {
    QString path;
    bool readable = false;
    int qsos = 0;
    int damaged = 0;
};

struct LogImport {
    WorkedTable table;
    QList<LogFileSummary> files;
    int qsos = 0;
    int damaged = 0;
    bool cancelled = false;
};

// Read one file's bytes by their format.
LogRead readLogBytes(const QString &fileName, const QByteArray &bytes, const ReadProgress &progress = {});

// `percent` is called with 0..100 as the files are read; `cancel` stops the import early.
LogImport importLogs(const QStringList &paths, const std::function<void(int percent)> &percent = {},
    const std::atomic_bool *cancel = nullptr);

} // namespace qolt::awards
