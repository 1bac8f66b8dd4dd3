#pragma once
// The text of one copy-data message as the desktop programs read it (logger, award table,
// notification tool): the CP932 form of a field of exactly 256 characters (blank-padded, longer text cut), a
// NUL, and the length field cbData computed from the text without its trailing blanks:
//   Characters  the number of characters (calls, frequencies, modes, codes, the award-table text)
//   Bytes       twice that number (the logger's QTH and remarks fields, the notification tool)
//
// cbData is never smaller than the CP932 length of the text, so a double-byte character never
// makes the receiver cut the text short, and the bytes sent are always at least cbData long
// (NUL-filled beyond the field), so the receiver never reads past them.

#include <QByteArray>
#include <QString>

namespace qolt {

enum class LengthRule { Characters, Bytes };

struct CopyDataText {
    QByteArray bytes;
    quint32 cbData = 0;
};

CopyDataText MakeCopyDataText(const QString &text, LengthRule rule);

} // namespace qolt
