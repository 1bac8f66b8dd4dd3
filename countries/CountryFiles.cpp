/*
 * Finds and reads the country table, its entity numbers and MASTER.SCP in the program and system
 * folders, picks one table, and records why none was read. Either way the result carries a
 * MasterCalls object, empty when nothing was found.
 */
#include "countries/CountryFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace qolt::countries {

namespace {

// The file of that name in the folder, matched without regard to case ("CTY.DAT", "cty.dat").
QString fileIn(const QString &folder, const QString &name)
{
    if (folder.isEmpty())
        return {};
    const QDir dir(folder);
    // When names differ only in case, the first listed match wins.
    for (const QString &entry : dir.entryList(QDir::Files))
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return dir.filePath(entry);
    return {};
}

QByteArray readAll(const QString &path)
{
    QFile file(path);
    // An empty path or a file that cannot be opened gives empty bytes, which the callers treat as
    // not found.
    return !path.isEmpty() && file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

CountryFiles loadCountryFiles(const QString &programFolder, const QString &systemFolder)
{
    CountryFiles files;
    const QString own = fileIn(programFolder, QStringLiteral("cty.dat"));
    const QString system = fileIn(systemFolder, QStringLiteral("cty.dat"));
    QString ownError, systemError;
    CountryTable ownTable = own.isEmpty() ? CountryTable() : CountryTable::readFile(own, &ownError);
    CountryTable systemTable
        = system.isEmpty() ? CountryTable() : CountryTable::readFile(system, &systemError);
    // The operator's own file wins unless it is plainly older than the system's.
    const bool ownOlder = !ownTable.version().isEmpty() && !systemTable.version().isEmpty()
        && ownTable.version() < systemTable.version();
    // Example: own version 2023-01-01 and a non-empty system table at 2023-05-02 make ownOlder
    // true, so the system table is used. Were the system table empty, the own one would still win.
    const bool useOwn = !ownTable.isEmpty() && !(ownOlder && !systemTable.isEmpty());
    CountryTable table = useOwn ? std::move(ownTable) : std::move(systemTable);
    files.tablePath = useOwn ? own : system;
    if (table.isEmpty()) {
        files.tablePath.clear();
        files.error = own.isEmpty() && system.isEmpty() ? QStringLiteral("cty.dat not found")
                                                        : (systemError.isEmpty() ? ownError : systemError);
        files.masterCalls = std::make_shared<const MasterCalls>();
        return files;
    }
    // The entity numbers from cty.csv beside the file in use, else from either folder.
    const QString tableFolder = QFileInfo(files.tablePath).absolutePath();
    QByteArray csv = readAll(fileIn(tableFolder, QStringLiteral("cty.csv")));
    if (csv.isEmpty())
        csv = readAll(fileIn(programFolder, QStringLiteral("cty.csv")));
    if (csv.isEmpty())
        csv = readAll(fileIn(systemFolder, QStringLiteral("cty.csv")));
    table.setDxccNumbers(readDxccNumbers(csv));
    files.table = std::make_shared<const CountryTable>(std::move(table));

    QString scp = fileIn(programFolder, QStringLiteral("MASTER.SCP"));
    if (scp.isEmpty())
        scp = fileIn(systemFolder, QStringLiteral("MASTER.SCP"));
    files.masterCalls = std::make_shared<const MasterCalls>(MasterCalls::readFile(scp));
    return files;
}

} // namespace qolt::countries
