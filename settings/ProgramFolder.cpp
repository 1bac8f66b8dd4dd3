/*
 * Picks the program folder from a home option on the command line, else the QOLT_HOME variable,
 * else the executable's folder. It also removes that option from the argument list and joins a
 * folder to a file name with a single separator.
 */
#include "settings/ProgramFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace qolt {

QString ProgramFolder(const QStringList &arguments)
{
    // Starts at 1 so the executable path in slot 0 is never read as an option; the first home
    // option found wins.
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString &arg = arguments[i];
        // A trailing "--home" with no value after it is not taken, and the search goes on.
        if (arg == u"--home" && i + 1 < arguments.size())
            return QDir(arguments[i + 1]).absolutePath();
        // mid(7) drops the seven characters of "--home=", so "--home=/x" gives "/x".
        if (arg.startsWith(u"--home="))
            return QDir(arg.mid(7)).absolutePath();
    }
    const QString env = qEnvironmentVariable("QOLT_HOME");
    if (!env.isEmpty())
        return QDir(env).absolutePath();
    // applicationDirPath needs a QCoreApplication object; before one exists, argument 0 is used,
    // and value(0) gives an empty string on an empty list.
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath();
    return QFileInfo(arguments.value(0)).absolutePath();
}

QStringList WithoutHomeOption(const QStringList &arguments)
{
    QStringList out;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        // This ++i plus the loop's own increment drops both "--home" and the folder after it.
        if (i > 0 && arguments[i] == u"--home") {
            ++i;
            continue;
        }
        if (i > 0 && arguments[i].startsWith(u"--home="))
            continue;
        out << arguments[i];
    }
    return out;
}

QString FileInFolder(const QString &folder, const QString &fileName)
{
    if (folder.endsWith(u'/') || folder.endsWith(u'\\'))
        return folder + fileName;
    return folder + u'/' + fileName;
}

} // namespace qolt
