/*
 * Turns the program's command line into one of its modes and picks the program folder.
 * parseCommandLine walks the words after the executable. It answers at once for help, version and
 * any mistake, and otherwise notes --action or --list-actions while letting through --home with
 * its folder, -L/-LL and Qt's own options. Everything after --webEngineArgs is left unread.
 * chosenProgramFolder starts from ProgramFolder's answer and swaps it for a per-user data folder
 * only for an installed layout nobody named. usageText is the text shown for help and after an
 * error.
 */
#include "app/CommandLine.h"

#include "settings/ProgramFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <algorithm>

namespace qolt {

namespace {

// Qt's own options, taken by the toolkit (those followed by a value, then the switches); the
// embedded browser's options follow "--webEngineArgs" to the end.
const QStringList kToolkitOptionsWithValue { QStringLiteral("-platform"),
    QStringLiteral("-platformpluginpath"), QStringLiteral("-platformtheme"), QStringLiteral("-plugin"),
    QStringLiteral("-qwindowgeometry"), QStringLiteral("-qwindowicon"), QStringLiteral("-qwindowtitle"),
    QStringLiteral("-style"), QStringLiteral("-stylesheet"), QStringLiteral("-session"),
    QStringLiteral("-display"), QStringLiteral("-geometry") };
// These take no value, so no following word is skipped for them.
const QStringList kToolkitSwitches { QStringLiteral("-reverse"), QStringLiteral("-widgetcount"),
    QStringLiteral("-nograb"), QStringLiteral("-dograb"), QStringLiteral("-sync") };

// The action stays empty; `why` becomes the error shown above the usage.
CommandLine failed(const QString &why)
{
    return { CommandLine::Mode::Error, {}, why };
}

} // namespace

CommandLine parseCommandLine(const QStringList &arguments)
{
    CommandLine command;
    // Starts at 1 to pass over the executable.
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString &arg = arguments[i];
        // Qt's options are written with one dash or two ("-style" or "--style", "--style=x").
        const QString toolkit = arg.startsWith(u"--") ? arg.mid(1).section(u'=', 0, 0) : arg;
        if (arg == u"--home") {
            // The next word is consumed as the folder whatever it looks like, even if it starts
            // with a dash; only its absence is an error.
            if (++i >= arguments.size()) // its folder, whatever it is called
                return failed(QStringLiteral("--home needs a folder"));
        } else if (arg.startsWith(u"--home=")) {
            // Seven characters is exactly "--home=", so the folder is empty.
            if (arg.size() == 7)
                return failed(QStringLiteral("--home needs a folder"));
        } else if (arg.compare(u"-L", Qt::CaseInsensitive) == 0
            || arg.compare(u"-LL", Qt::CaseInsensitive) == 0) {
            // the wait-list and alert-log switches, for the main window
        } else if (arg == u"--help" || arg == u"-h") {
            // Returns at once: words after it are not checked, but a mistake before it has already
            // returned Error.
            return { CommandLine::Mode::Help, {}, {} };
        } else if (arg == u"--version") {
            return { CommandLine::Mode::Version, {}, {} };
        } else if (arg == u"--list-actions") {
            // Reading goes on, so a later --action replaces this mode; of several --action words
            // the last name wins.
            command.mode = CommandLine::Mode::ListActions;
        } else if (arg == u"--action" || arg.startsWith(u"--action=")) {
            const bool joined = arg.startsWith(u"--action=");
            if (!joined && i + 1 >= arguments.size())
                return failed(QStringLiteral("--action needs the name of an action"));
            command.mode = CommandLine::Mode::Action;
            // mid(9) drops "--action=", so "--action=reload" gives "reload"; the separate form
            // consumes the next word.
            command.action = joined ? arg.mid(9) : arguments[++i];
            if (command.action.isEmpty())
                return failed(QStringLiteral("--action needs the name of an action"));
        } else if (arg == u"--webEngineArgs") {
            // The browser's options run to the end, so none of them is checked.
            break;
        } else if (kToolkitOptionsWithValue.contains(toolkit)) {
            // With '=' the value is inside the word; otherwise the next word is taken, as "fusion"
            // in "-style fusion".
            if (!arg.contains(u'=') && ++i >= arguments.size())
                return failed(QStringLiteral("%1 needs a value").arg(arg));
        } else if (kToolkitSwitches.contains(toolkit)) {
            // taken by the toolkit
        } else if (arg.startsWith(u'-')) {
            return failed(QStringLiteral("unknown option %1").arg(arg));
        } else {
            // A bare word is most likely a folder given without --home, hence the hint.
            return failed(QStringLiteral("unexpected word %1 (a program folder goes after --home)").arg(arg));
        }
    }
    // Mode stays Run unless --action or --list-actions set it.
    return command;
}

QString chosenProgramFolder(const QStringList &arguments)
{
    const QString folder = ProgramFolder(arguments);
    // The folder counts as named when QOLT_HOME is non-empty or any --home form appears. qMin
    // keeps begin()+1 from passing end() on an empty list.
    const bool named = !qEnvironmentVariableIsEmpty("QOLT_HOME")
        || std::any_of(arguments.begin() + qMin<qsizetype>(1, arguments.size()), arguments.end(),
            [](const QString &a) { return a == u"--home" || a.startsWith(u"--home="); });
    // The installed layout: bin/qolt beside share/qolt.
    if (named || !QFileInfo::exists(QDir(folder).filePath(QStringLiteral("../share/qolt"))))
        return folder;
    // Reached only for an unnamed folder whose ../share/qolt exists: each user gets
    // GenericDataLocation/qolt instead.
    const QString own = QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
                            .filePath(QStringLiteral("qolt"));
    // mkpath's result is not checked; the folder is returned either way.
    QDir().mkpath(own);
    return own;
}

QString usageText()
{
    return QStringLiteral(
        "Usage: qolt [--home DIR] [-L | -LL]\n"
        "       qolt --action NAME [--home DIR]\n"
        "       qolt --list-actions [--home DIR]\n"
        "       qolt --help | --version\n"
        "\n"
        "Shows amateur-radio spots from the spot sites, checks them against the wait list and alerts.\n"
        "\n"
        "  --home DIR     the program folder (QOLT.INI, MachiList.txt, hlt_dat.TXT); default: $QOLT_HOME,\n"
        "                 else the folder of the program (installed: ~/.local/share/qolt)\n"
        "  -L, -LL        turn on the wait list (-LL: and the alert log)\n"
        "  --action NAME  start an action of the QOLT running on the program folder: a menu item's\n"
        "                 name (reload, goTOP, setMAIL, Button6...) or WINDOW.item of an open window\n"
        "                 (OnajimiURL.s30)\n"
        "  --list-actions the actions the running QOLT takes now, one a line\n"
        "  --help         this text\n"
        "  --version      the version\n"
        "\n"
        "A second start on the same program folder brings the running window to the front.\n");
}

} // namespace qolt
