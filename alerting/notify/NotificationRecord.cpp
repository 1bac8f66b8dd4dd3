#include "alerting/notify/NotificationRecord.h"

#include "platform/text/Cp932.h"
#include "platform/text/VbString.h"

namespace qolt {

QString NotificationText(const QString &alertText, const QString &alertTitle)
{
    return alertText + QStringLiteral("\\MAILTITLE\\") + QStringLiteral("QRV!>") + alertTitle;
}

NotificationRecord NotificationRecord::build(const QString &alertText, const QString &alertTitle)
{
    const QString field
        = NotificationText(alertText, alertTitle).leftJustified(FieldLength, u' ', /*truncate=*/true);
    NotificationRecord record;
    record.cbData = quint32(vb::RTrim(field).size() * 2);
    record.bytes = toCp932(field);
    record.bytes.append('\0');
    if (record.bytes.size() < qsizetype(record.cbData))
        record.bytes.append(QByteArray(qsizetype(record.cbData) - record.bytes.size(), '\0'));
    return record;
}

} // namespace qolt
