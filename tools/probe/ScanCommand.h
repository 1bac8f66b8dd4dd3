#pragma once
// qolt-probe scan KEY N GRIDFILE (--list MACHILIST | --band B --call C --qth Q --code D): runs the
// wait-list scan of a source key over the first N rows of a grid saved as `qolt-probe parse`
// prints it, and prints the alert text and title. Nothing is shown, played or sent. The output
// format is described at the top of main.cpp.

#include <QStringList>

namespace qolt::probe {

// `args` starts with "scan".
int scanCommand(const QStringList &args);

} // namespace qolt::probe
