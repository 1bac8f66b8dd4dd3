#pragma once
// What the scan will make of a wait-list record, told before it is saved: the records it can
// never match and the fields the file cannot hold. The rules are the scan's own: a code matches
// only with 4, 5 or 6 characters (or is "DX" for the overseas sources, or "NEW"), a record with no
// criterion matches nothing, "DX" alone gives no criterion and the overseas grids have no QTH.

#include <QString>
#include <QStringList>

namespace qolt {

struct WaitListRecord;

struct WaitListCheck {
    QStringList errors; // the record cannot be written
    QStringList warnings; // it can, but never alerts (or only on some sources)
    bool ok() const { return errors.isEmpty(); }
};

WaitListCheck checkWaitListRecord(const WaitListRecord &record);

} // namespace qolt
