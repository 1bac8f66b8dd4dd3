#pragma once
// Qt's own texts (the buttons of message boxes, the file dialogs) in Japanese, as the rest of the
// program is: the Japanese catalogue of the Qt libraries is loaded from Qt's translations folder.

#include <QString>

class QCoreApplication;

namespace qolt {

// Installs the Qt catalogue "qtbase_ja" from `folder` (Qt's translations folder when empty) into
// the application. Answers false when the catalogue is not there; Qt then stays in English.
bool installQtJapanese(QCoreApplication &app, const QString &folder = {});

} // namespace qolt
