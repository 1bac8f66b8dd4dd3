#pragma once
// qolt-probe parse KEY PAGE... [--home DIR]: runs the parser of a source key over saved pages, one
// after the other as successive loads of one grid, and prints the grid after each page. The output
// format is described at the top of main.cpp.

#include <QString>
#include <QStringList>

namespace qolt::probe {

// `args` starts with "parse"; `programFolder` receives the files a parser writes (QTC.HTML).
int parseCommand(const QStringList &args, const QString &programFolder);

} // namespace qolt::probe
