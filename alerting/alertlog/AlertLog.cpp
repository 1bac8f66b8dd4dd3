#include "alerting/alertlog/AlertLog.h"

#include "platform/text/Cp932.h"
#include "settings/ProgramFolder.h"

#include <QFile>
#include <QLocale>

namespace qolt {

QString AlertLogLine(const QString &joinedText, const QDateTime &now)
{
    return QLocale::c().toString(now, QStringLiteral("MM-dd-yyyy HH:mm")) + QStringLiteral("JST--> ")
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
