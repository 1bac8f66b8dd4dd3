// The program's own options: what the command line asks for, and the program answering --help,
// --version and a misused --action without a display or a running QOLT.
#include "app/CommandLine.h"

#include "tests/support/ChildEnds.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QTemporaryDir>

using namespace qolt;
using Mode = CommandLine::Mode;

// Each row maps an argument list to the mode and action parseCommandLine should give. The
// toolkit's and the embedded browser's options fall through as Run, while anything unknown or
// missing its value is an Error.
TEST(CommandLine, ReadsTheProgramsOwnOptions)
{
    struct Case {
        QStringList arguments;
        Mode mode;
        QString action;
    };
    const Case cases[] = {
        { {}, Mode::Run, {} },
        { { QStringLiteral("-LL") }, Mode::Run, {} },
        { { QStringLiteral("--home"), QStringLiteral("/tmp/q") }, Mode::Run, {} },
        // A folder's name is never taken for an option.
        { { QStringLiteral("--home"), QStringLiteral("--version") }, Mode::Run, {} },
        { { QStringLiteral("--help") }, Mode::Help, {} },
        { { QStringLiteral("-LL"), QStringLiteral("--version") }, Mode::Version, {} },
        { { QStringLiteral("--action"), QStringLiteral("reload"), QStringLiteral("--home"),
              QStringLiteral("/q") },
            Mode::Action, QStringLiteral("reload") },
        { { QStringLiteral("--home"), QStringLiteral("/q"), QStringLiteral("--action=OnajimiURL.s30") },
            Mode::Action, QStringLiteral("OnajimiURL.s30") },
        { { QStringLiteral("--list-actions") }, Mode::ListActions, {} },
        { { QStringLiteral("--action") }, Mode::Error, {} },
        { { QStringLiteral("--action=") }, Mode::Error, {} },
        // The toolkit's own options and the embedded browser's pass.
        { { QStringLiteral("-platform"), QStringLiteral("offscreen"), QStringLiteral("-ll") }, Mode::Run,
            {} },
        { { QStringLiteral("--style=fusion"), QStringLiteral("-reverse") }, Mode::Run, {} },
        { { QStringLiteral("--webEngineArgs"), QStringLiteral("--remote-debugging-port=9222") }, Mode::Run,
            {} },
        // A mistake never starts the program on some other folder.
        { { QStringLiteral("--hom"), QStringLiteral("/tmp/q") }, Mode::Error, {} },
        { { QStringLiteral("--bogus") }, Mode::Error, {} },
        { { QStringLiteral("/tmp/q") }, Mode::Error, {} },
        { { QStringLiteral("-LLL") }, Mode::Error, {} },
        { { QStringLiteral("--home") }, Mode::Error, {} },
        { { QStringLiteral("--home=") }, Mode::Error, {} },
        { { QStringLiteral("-platform") }, Mode::Error, {} },
    };
    for (const Case &c : cases) {
        // The list starts with the program name, as argv does.
        const QStringList arguments = QStringList { QStringLiteral("qolt") } + c.arguments;
        SCOPED_TRACE(qPrintable(arguments.join(u' ')));
        const CommandLine command = parseCommandLine(arguments);
        EXPECT_EQ(command.mode, c.mode);
        EXPECT_EQ(command.action, c.action);
        // The error text is present exactly when the mode is Error.
        EXPECT_EQ(command.error.isEmpty(), c.mode != Mode::Error);
    }
}

namespace {

// exitCode stays -1 when the program timed out or did not exit normally.
struct Finished {
    int exitCode = -1;
    QByteArray out, err;
};

// The program with no display of any kind.
Finished runWithoutDisplay(const QStringList &arguments)
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Removing the display variables and the platform choice leaves the program no display, so any
    // mode that needed one would fail.
    for (const char *name : { "DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM" })
        env.remove(QLatin1String(name));
    process.setProcessEnvironment(env);
    qolt::test::endWithTest(process);
    process.start(QStringLiteral(QOLT_BINARY_DIR "/app/qolt"), arguments);
    Finished run;
    // After 20 s the program is killed and an empty result with exitCode -1 is returned.
    if (!process.waitForFinished(20000)) {
        process.kill();
        process.waitForFinished(5000);
        return run;
    }
    // A crash reads as -1, never as a success code.
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    return run;
}

} // namespace

// Runs the built binary for --version, --help, a bare --action, two unknown options and an action
// with no running instance. It checks exit codes 0, 2 and 1 and the text on stdout or stderr.
TEST(CommandLine, HelpVersionAndActionsNeedNoDisplay)
{
    const Finished version = runWithoutDisplay({ QStringLiteral("--version") });
    EXPECT_EQ(version.exitCode, 0) << version.err.constData();
    // The first line is the program name followed by QOLT_VERSION_TEXT.
    EXPECT_TRUE(version.out.startsWith("qolt " QOLT_VERSION_TEXT "\n")) << version.out.constData();

    const Finished help = runWithoutDisplay({ QStringLiteral("--help") });
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_TRUE(help.out.contains("--action NAME")) << help.out.constData();

    const Finished misused = runWithoutDisplay({ QStringLiteral("--action") });
    // A missing action name exits with 2, the same code as an unknown option.
    EXPECT_EQ(misused.exitCode, 2);
    EXPECT_TRUE(misused.err.contains("--action needs the name of an action")) << misused.err.constData();

    // A mistyped option: the usage, exit code 2, no display needed and no core dump.
    for (const QStringList &wrong : { QStringList { QStringLiteral("--bogus") },
             QStringList { QStringLiteral("--hom"), QStringLiteral("/tmp") } }) {
        const Finished refused = runWithoutDisplay(wrong);
        EXPECT_EQ(refused.exitCode, 2) << refused.err.constData();
        // The message names the first argument given, such as "unknown option --hom".
        EXPECT_TRUE(refused.err.contains(QByteArray(QByteArray("unknown option ") + wrong.first().toUtf8())))
            << refused.err.constData();
        EXPECT_TRUE(refused.err.contains("Usage: qolt")) << refused.err.constData();
    }

    // An empty folder as home has no running QOLT, so the action exits with 1.
    QTemporaryDir nobody;
    const Finished alone = runWithoutDisplay(
        { QStringLiteral("--action"), QStringLiteral("reload"), QStringLiteral("--home"), nobody.path() });
    EXPECT_EQ(alone.exitCode, 1);
    EXPECT_TRUE(alone.err.contains("no QOLT is running on the program folder")) << alone.err.constData();
}
