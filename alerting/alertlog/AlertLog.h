#pragma once
// The alert log: with "-LL" on the command line every alert adds one line to hlt_dat.TXT in the
// program's folder, in CP932, each line ending with CR LF:
//
//   MM-DD-YYYY hh:mmJST--> <alert lines joined by " , ">
//
// e.g. "02-05-2006 13:45JST--> 13:40 JA1ABC 7.0235 CW , 13:41 JA2XYZ ...". The date and the
// 24-hour time are Japan time (UTC+9), whatever zone the machine's clock is set to. The file is created when
// missing and opened and closed for each line; a folder that cannot be written or a locked file drops the
// line without a word.

#include <QDateTime>
#include <QString>

namespace qolt {

// Replaces every CR LF of `text` by " , " (in the caller's string, as the caller then shows it
// that way) and appends the line. `now` is the time written in the line.
void AppendAlertLog(
    const QString &programFolder, QString &text, const QDateTime &now = QDateTime::currentDateTime());

// The line as written, without its CR LF (text already joined).
QString AlertLogLine(const QString &joinedText, const QDateTime &now);

} // namespace qolt
