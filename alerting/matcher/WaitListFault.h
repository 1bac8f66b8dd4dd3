#pragma once
// Why the wait list cannot be used, for the operator: the file is missing, cannot be read, or
// ends inside a record. For the last, the first line where a record is cut by the line's end is
// named (a record normally stands on one line of four fields), with its text.
//
// `fingerprint` tells one state of the file from another, so a fault is told once and again only
// after the file changed and is still bad.

#include <QByteArray>
#include <QString>

namespace qolt {

struct WaitListFault {
    enum class Kind { Missing, Unreadable, Unfinished };
    Kind kind = Kind::Unfinished;
    QString path;
    int line = 0; // 1-based; 0 when no line is to blame
    QString lineText;
    QByteArray fingerprint;

    // "MachiList Error", then what is wrong and where, in the system's own words.
    QString message() const;
};

// The fault of a wait list the scan could not read. Only asked after a failed scan.
WaitListFault findWaitListFault(const QString &path);
// The same for a text the file held.
WaitListFault findWaitListFault(const QString &path, const QByteArray &bytes);

} // namespace qolt
