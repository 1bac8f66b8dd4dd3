#pragma once
// The program's own options, read before anything else starts (no display is needed for them):
//
//   qolt [--home DIR] [-L | -LL]      run (a second start on the same folder raises the first)
//   qolt --action NAME [--home DIR]   start an action of the QOLT running on the folder
//   qolt --list-actions [--home DIR]  the names it takes now
//   qolt --help | --version
//
// "-L" and "-LL" go on to the main window as before, Qt's own options to the toolkit; any other
// word is a mistake (a mistyped "--hom DIR" must not start the program on another folder): the
// usage and exit code 2, before any display is needed.

#include <QString>
#include <QStringList>

namespace qolt {

struct CommandLine {
    enum class Mode { Run, Help, Version, Action, ListActions, Error };
    Mode mode = Mode::Run;
    QString action; // Mode::Action
    QString error; // Mode::Error: what is wrong, for the user
};

// `arguments`: the whole command line, the executable first.
CommandLine parseCommandLine(const QStringList &arguments);

// The program folder: "--home DIR", else QOLT_HOME, else the folder of the executable, as always;
// but an installed program (bin/qolt beside share/qolt, as in /usr) keeps each user's files in the
// user's data folder instead (~/.local/share/qolt), made when missing.
QString chosenProgramFolder(const QStringList &arguments);

// What --help prints.
QString usageText();

} // namespace qolt
