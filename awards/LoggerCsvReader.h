#pragma once
// The CSV that the Japanese logging program exports (CP932 text, one QSO a line):
//
//   call, date, time, his report, my report, frequency (MHz), mode, area code, grid, QSL,
//   name, QTH, remarks 1, remarks 2[, further columns]
//
// Fields may be enclosed in double quotes ("" inside quotes is one quote; inside quotes a comma
// or a line end belongs to the field). QSL is three characters: how the card goes, sent, and
// received; a mark in the third place means the card came back (confirmed). The frequency may
// carry a "G" for GHz ("10G"). Blank lines are skipped, and so is a first line of column names.
//
// Tolerant: columns after the QSL one may be missing. A damaged line (fewer than eight columns,
// no call, a date or a frequency that cannot be read, a quote left open at the end of the file)
// is skipped and counted.

#include "awards/LogRead.h"

#include <QByteArray>
#include <QStringList>

namespace qolt::awards {

LogRead readLoggerCsv(const QByteArray &bytes, const ReadProgress &progress = {});

// The fields of one CSV line from position `pos` of `text`; `pos` moves past the line end.
// `open` is set when a quote is still open at the end of the text.
QStringList csvFields(const QString &text, qsizetype &pos, bool &open);

} // namespace qolt::awards
