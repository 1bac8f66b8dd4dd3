// QOLT: start of the program. Works out the program's folder, creates the process-wide context
// and opens the main window.

#include "model/AppContext.h"
#include "settings/ProgramFolder.h"

#include <QApplication>
#include <QMainWindow>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    qolt::AppContext context(qolt::ProgramFolder(arguments));

    QMainWindow window;
    window.setWindowTitle(QStringLiteral("QOLT"));
    window.show();
    return app.exec();
}
