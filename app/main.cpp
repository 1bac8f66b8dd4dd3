// QOLT: start of the program. Reads its own options (help, version, an action for the running
// program: none of them needs a display), works out the program's folder, hands a second start
// over to the running program, creates the process-wide context and the program's services, opens
// the main window and offers its actions on the session bus.

#include "app/CommandLine.h"
#include "app/Program.h"
#include "app/QtTranslations.h"
#include "model/AppContext.h"
#include "platform/actions/ApplicationBus.h"
#include "platform/actions/ApplicationClient.h"
#include "platform/actions/ApplicationService.h"
#include "platform/desktop/SingleInstance.h"
#include "platform/desktop/TerminationSignals.h"
#include "settings/ProgramFolder.h"
#include "windows/main/OpenWindowActions.h"
#include "windows/main/frmBrowser.h"
#include "windows/viewers/QtDesktop.h"

#include <QApplication>
#include <QDBusConnection>
#include <QDir>

#include <cstdio>

#ifdef QOLT_BENCH
#include "app/MeasureHooks.h"
#endif

namespace {

QStringList rawArguments(int argc, char *argv[])
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    return arguments;
}

// --action and --list-actions: a call to the program running on the folder, no window.
int talkToRunningProgram(int argc, char *argv[], const qolt::CommandLine &command)
{
    QCoreApplication app(argc, argv);
    const QString folder = qolt::chosenProgramFolder(QCoreApplication::arguments());
    const QDBusConnection bus = QDBusConnection::sessionBus();
    QStringList names;
    const qolt::ApplicationAnswer answer = command.mode == qolt::CommandLine::Mode::Action
        ? qolt::startRunningAction(bus, folder, command.action)
        : qolt::listRunningActions(bus, folder, &names);
    if (!answer.ok) {
        std::fprintf(stderr, "qolt: %s\n", qPrintable(answer.error));
        return 1;
    }
    for (const QString &name : std::as_const(names))
        std::printf("%s\n", qPrintable(name));
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    const qolt::CommandLine command = qolt::parseCommandLine(rawArguments(argc, argv));
    switch (command.mode) {
    case qolt::CommandLine::Mode::Help:
        std::fputs(qPrintable(qolt::usageText()), stdout);
        return 0;
    case qolt::CommandLine::Mode::Version:
        std::printf("qolt %s\n", QOLT_VERSION_TEXT);
        return 0;
    case qolt::CommandLine::Mode::Error:
        std::fprintf(stderr, "qolt: %s\n\n%s", qPrintable(command.error), qPrintable(qolt::usageText()));
        return 2;
    case qolt::CommandLine::Mode::Action:
    case qolt::CommandLine::Mode::ListActions:
        return talkToRunningProgram(argc, argv, command);
    case qolt::CommandLine::Mode::Run:
        break;
    }

    // The embedded browser shares its graphics context with the windows.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    // Qt's own dialogs and buttons in Japanese, as the program's texts are.
    qolt::installQtJapanese(app);
    QApplication::setDesktopFileName(QLatin1String(qolt::kDesktopAppId));
    const QStringList arguments = QCoreApplication::arguments();
    const QString folder = qolt::chosenProgramFolder(arguments);

    // One QOLT per program folder: a second start brings the first one's window to the front and
    // ends here, before any window.
    qolt::SingleInstance instance(folder);
    if (!instance.tryLock()) {
        const qolt::ApplicationAnswer raised = qolt::activateRunning(QDBusConnection::sessionBus(), folder);
        std::fprintf(stderr, "qolt: already running on the program folder %s (lock %s)%s\n",
            qPrintable(QDir::toNativeSeparators(folder)),
            qPrintable(qolt::SingleInstance::lockPathFor(folder)),
            raised.ok ? "; its window was brought to the front" : "");
        return 0;
    }

    qolt::AppContext context(folder);
    context.sites = qolt::OutsideServices::fromEnvironment();
    // Temporaries of a settings write cut short by a kill; no other write can be under way yet.
    context.ini.removeStaleTemporaries();
    qolt::QtDesktop desktop;
    // The services first; the window goes before them.
    qolt::Program program(context, desktop);
    qolt::frmBrowser window(program.services(), qolt::WithoutHomeOption(arguments).mid(1));
    desktop.setParentWidget(&window);
#ifdef QOLT_BENCH
    qolt::installMeasureHooks(window, context);
#endif
    window.Form_Load();

    // The window's actions for the desktop, scripts and `qolt --action`; without a session bus the
    // program runs all the same.
    qolt::OpenWindowActions actions(window);
    qolt::ApplicationService service(actions);
    QString why;
    if (!service.publish(QDBusConnection::sessionBus(), folder, &why))
        std::fprintf(stderr, "qolt: no actions on the session bus: %s\n", qPrintable(why));

    // Ended from outside (logout, Ctrl+C, a script), the window still closes in the ordinary way
    // and writes its settings.
    qolt::TerminationSignals termination([&window] { window.close(); });
    return app.exec();
}
