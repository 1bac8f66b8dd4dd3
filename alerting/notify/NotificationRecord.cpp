#include "alerting/notify/NotificationRecord.h"

#include "platform/channel/CopyDataText.h"

namespace qolt {

QString NotificationText(const QString &alertText, const QString &alertTitle)
{
    return alertText + QStringLiteral("\\MAILTITLE\\") + QStringLiteral("QRV!>") + alertTitle;
}

NotificationRecord NotificationRecord::build(const QString &alertText, const QString &alertTitle)
{
    // The tool's length field counts two bytes a character of the trimmed text.
    const CopyDataText text = MakeCopyDataText(NotificationText(alertText, alertTitle), LengthRule::Bytes);
    NotificationRecord record;
    record.cbData = text.cbData;
    record.bytes = text.bytes;
    return record;
}

} // namespace qolt
