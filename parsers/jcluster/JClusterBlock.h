#pragma once
// One block of the J-Cluster tag stream, cut into the nine cells of a J-Cluster grid row.
//
// The site publishes its latest spots as a stream of pseudo-tags, newest first, one block per
// spot (upper-cased before it gets here):
//
//   <LINESTART><!--123456--></LINESTART><DATE>2024/05/03</DATE><TIME>12:34</TIME>
//   <FREQ>7023.5</FREQ><CALLSIGNTO>JA1ABC/1</CALLSIGNTO><QTH>JCC#1001</QTH>
//   <QTHNAME>東京都千代田区</QTHNAME><MODE>CW</MODE><COMMENTS>599 TNX</COMMENTS>
//   <CALLSIGNFROM>JH1XYZ</CALLSIGNFROM><LINEEND>
//
// The serial number sits inside comment punctuation; an administrator announcement carries
// "<ANNAUNCE>" (spelled so) somewhere in its block, its text being the block itself with "<BR>"
// for line breaks.
//
// Each field is the text between the first opening tag and the first closing tag of the block.
// A missing closing tag leaves the field empty; a missing opening tag makes the value start as far
// into the block as the tag is long, as the site's readers have always done.

#include <QString>
#include <QStringList>

namespace qolt::jcluster {

inline const QString kLineStart = QStringLiteral("<LINESTART>");
inline const QString kLineEnd = QStringLiteral("<LINEEND>");
inline const QString kAnnounce = QStringLiteral("<ANNAUNCE>");
inline const QString kBreak = QStringLiteral("<BR>");

// What an announcement row shows in its remarks column.
inline const QString kAnnouncementRemark = QStringLiteral("管理者よりのQTCです Click Here!");

// The field between `open` and `close`; `skip` more characters are dropped after `open`.
QString field(const QString &block, const QString &open, const QString &close, int skip = 0);

bool isAnnouncement(const QString &block);

// The nine cells of an ordinary spot: "month/day time", frequency, call, area code, place, mode,
// remarks, reporter, serial (comment punctuation removed).
QStringList spotCells(const QString &block);

// The nine cells of an announcement: date and time, five empty cells, the announcement remark,
// the reporter, the serial.
QStringList announcementCells(const QString &block);

} // namespace qolt::jcluster
