/*
 * Turns a list of fields into one CSV line, quoting a field only when it needs quoting.
 */
#include "model/CsvLine.h"

namespace qolt {

namespace {

QString csvField(const QString &field)
{
    if (!field.contains(u',') && !field.contains(u'"') && !field.contains(u'\r') && !field.contains(u'\n'))
        return field;
    // Example: a"b becomes "a""b".
    return u'"' + QString(field).replace(u'"', QStringLiteral("\"\"")) + u'"';
}

} // namespace

QString csvLine(const QStringList &fields)
{
    QStringList out;
    for (const QString &field : fields)
        out << csvField(field);
    return out.join(u',') + QStringLiteral("\r\n");
}

} // namespace qolt
