/*
 * Decodes the record's sent bytes as CP932 text after dropping every NUL byte.
 */
#include "platform/channel/CopyDataRecord.h"

#include "platform/text/Cp932.h"

namespace qolt {

QString CopyDataRecord::text() const
{
    QByteArray raw = data();
    raw.replace('\0', QByteArray());
    return fromCp932(raw);
}

} // namespace qolt
