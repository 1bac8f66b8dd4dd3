#include "alerting/alertlog/AlertLog.h"

#include "platform/text/Cp932.h"
#include "settings/ProgramFolder.h"

#include <QFile>
#include <QLocale>
#include <QTimeZone>

namespace qolt {

QString AlertLogLine(const QString &joinedText, const QDateTime &now)
{
    // The stamp says JST: it is Japan time (UTC+9, no summer time) whatever the machine's zone.
    const QDateTime japan = now.toTimeZone(QTimeZone(9 * 3600));
    return QLocale::c().toString(japan, QStringLiteral("MM-dd-yyyy HH:mm")) + QStringLiteral("JST--> ")
        + joinedText;
}

void AppendAlertLog(const QString &programFolder, QString &text, const QDateTime &now)
{
    text.replace(QStringLiteral("\r\n"), QStringLiteral(" , "));
    QFile file(FileInFolder(programFolder, QStringLiteral("hlt_dat.TXT")));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append))
        return;
    file.write(toCp932(AlertLogLine(text, now) + QStringLiteral("\r\n")));
}

} // namespace qolt
