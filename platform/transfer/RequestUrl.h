#pragma once
// The address of a request as the sites expect it: the text goes out as CP932 bytes exactly as
// given. Callers do their own percent-encoding of form values; here only the bytes that cannot
// stand in a request line (blanks, control bytes, bytes of 0x80 and above, a "%" that starts no
// %XX) are written as %XX, which the server reads back as the very same bytes. Existing %XX
// sequences are kept as the caller wrote them.

#include <QString>
#include <QUrl>

namespace qolt {

QUrl requestUrl(const QString &text);

} // namespace qolt
