#pragma once
// The program's folder: where QOLT.INI, MachiList.txt, hlt_dat.TXT, the local pages and the help
// live. Chosen once at start: "--home DIR" on the command line, else the environment variable
// QOLT_HOME, else the folder of the executable.

#include <QString>
#include <QStringList>

namespace qolt {

// `arguments` is the whole command line, the executable first.
QString ProgramFolder(const QStringList &arguments);

// The command line without "--home DIR", for the parts of the program that read the rest.
QStringList WithoutHomeOption(const QStringList &arguments);

// A file in a folder, with exactly one separator between them.
QString FileInFolder(const QString &folder, const QString &fileName);

} // namespace qolt
