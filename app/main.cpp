// QOLT: start of the program. Works out the program's folder, keeps a second start from running,
// creates the process-wide context and opens the main window.

#include "app/QtTranslations.h"
#include "model/AppContext.h"
#include "platform/desktop/SingleInstance.h"
#include "platform/desktop/TerminationSignals.h"
#include "settings/ProgramFolder.h"
#include "windows/main/frmBrowser.h"
#include "windows/viewers/QtDesktop.h"

#include <QApplication>
#include <QDir>

#include <cstdio>

#ifdef QOLT_BENCH
#include "app/MeasureHooks.h"
#endif

int main(int argc, char *argv[])
{
    // The embedded browser shares its graphics context with the windows.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    // Qt's own dialogs and buttons in Japanese, as the program's texts are.
    qolt::installQtJapanese(app);
    const QStringList arguments = QCoreApplication::arguments();
    const QString folder = qolt::ProgramFolder(arguments);

    // One QOLT per program folder: a second start ends here, before any window.
    qolt::SingleInstance instance(folder);
    if (!instance.tryLock()) {
        std::fprintf(stderr, "qolt: already running on the program folder %s (lock %s)\n",
            qPrintable(QDir::toNativeSeparators(folder)),
            qPrintable(qolt::SingleInstance::lockPathFor(folder)));
        return 0;
    }

    qolt::AppContext context(folder);
    context.sites = qolt::OutsideServices::fromEnvironment();
    // Temporaries of a settings write cut short by a kill; no other write can be under way yet.
    context.ini.removeStaleTemporaries();
    qolt::QtDesktop desktop;
    qolt::frmBrowser window(context, desktop, qolt::WithoutHomeOption(arguments).mid(1));
    desktop.setParentWidget(&window);
#ifdef QOLT_BENCH
    qolt::installMeasureHooks(window, context);
#endif
    window.Form_Load();
    // Ended from outside (logout, Ctrl+C, a script), the window still closes in the ordinary way
    // and writes its settings.
    qolt::TerminationSignals termination([&window] { window.close(); });
    return app.exec();
}
