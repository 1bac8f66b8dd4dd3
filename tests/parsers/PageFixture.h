#pragma once
// Shared by the DX and board parser tests: saved pages upper-cased as the dispatcher hands them
// over, grids laid out for a source key, and an alert hand-off that records its calls.

#include "model/GridLayouts.h"
#include "model/SpotGrid.h"
#include "parsers/AlertHandoff.h"
#include "platform/text/Cp932.h"
#include "platform/text/VbString.h"

#include <QFile>
#include <QList>
#include <QPair>
#include <QStringList>

#include <gtest/gtest.h>

#include <ostream>

// Readable failures: GoogleTest finds these by argument-dependent lookup.
inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}
inline void PrintTo(const QStringList &list, std::ostream *os)
{
    *os << '[' << list.join(u'|').toStdString() << ']';
}

namespace qolt::test {

// The fixture tests/data/<name> (Shift-JIS, as the sites send it), upper-cased.
inline QString upperPage(const QString &name)
{
    QFile file(QStringLiteral(QOLT_TEST_DATA "/") + name);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << qPrintable(name);
    return vb::UCase(fromCp932(file.readAll()));
}

inline void layOut(SpotGrid &grid, const QString &sourceKey)
{
    applyLayout(grid, layoutForSourceKey(sourceKey));
}

// Rows painted light yellow, as 1-based row numbers (every cell of the row must agree).
inline QList<int> yellowRows(const SpotGrid &grid)
{
    QList<int> rows;
    for (int r = 1; r < grid.Rows(); ++r) {
        bool all = true;
        for (int c = 0; c < grid.Cols(); ++c)
            all = all && grid.CellBackColor(r, c) == 0xC0FFFFu;
        if (all)
            rows << r;
    }
    return rows;
}

inline QList<int> rowRange(int first, int last)
{
    QList<int> rows;
    for (int r = first; r <= last; ++r)
        rows << r;
    return rows;
}

inline bool rowIsEmpty(const SpotGrid &grid, int row)
{
    for (const QString &cell : grid.rowTexts(row)) {
        if (!cell.isEmpty())
            return false;
    }
    return true;
}

// Records the two halves of every hand-off: the scans in `calls`, the arrival sounds in `sounds`.
class RecordingHandoff : public AlertHandoff
{
public:
    void arrivalSound(const QString &sourceKey) override { sounds << sourceKey; }
    void scanNewRows(const QString &sourceKey, int newRowCount) override
    {
        calls << qMakePair(sourceKey, newRowCount);
    }
    QList<QPair<QString, int>> calls;
    QStringList sounds;
};

} // namespace qolt::test
