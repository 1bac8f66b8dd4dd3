/*
 * Loads Qt's "qtbase_ja" catalogue from the given folder, or from Qt's translations folder when
 * none is given. The application owns the translator, which is deleted when loading fails.
 */
#include "app/QtTranslations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace qolt {

bool installQtJapanese(QCoreApplication &app, const QString &folder)
{
    const QString from = folder.isEmpty() ? QLibraryInfo::path(QLibraryInfo::TranslationsPath) : folder;
    auto *translator = new QTranslator(&app);
    if (!translator->load(QStringLiteral("qtbase_ja"), from)) {
        delete translator;
        return false;
    }
    return app.installTranslator(translator);
}

} // namespace qolt
