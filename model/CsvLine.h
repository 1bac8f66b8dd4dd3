#pragma once
// One line of a CSV file the program writes (alert history, spot history export): fields joined
// by commas, a field holding a comma, a quote or a line break quoted (its quotes doubled), and
// the line ended by CR LF, so spreadsheet programs read it back as written.

#include <QString>
#include <QStringList>

namespace qolt {

QString csvLine(const QStringList &fields);

} // namespace qolt
