#pragma once
// Fixture pages, page builders, a grid of the J-Cluster layout and a recording alert hand-off for
// the J-Cluster parser tests.

#include "model/GridLayouts.h"
#include "model/SpotGrid.h"
#include "parsers/AlertHandoff.h"
#include "platform/text/Cp932.h"
#include "platform/text/VbString.h"

#include <QFile>
#include <QList>
#include <QPair>
#include <QStringList>

namespace qolt::test {

// A fixture of tests/data/jcluster as the dispatcher hands it over: CP932 bytes, upper-cased.
inline QString jclusterFixture(const QString &name)
{
    QFile file(QStringLiteral(QOLT_TEST_DATA "/jcluster/") + name);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return vb::UCase(fromCp932(file.readAll()));
}

// One ordinary block with the given serial text.
inline QString jclusterBlock(const QString &serial, const QString &call = QStringLiteral("JA1ABC/1"))
{
    return QStringLiteral(
        "<TR><LINESTART><!--%1--></LINESTART><TD><DATE>2024/05/03</DATE> <TIME>12:00</TIME></TD>"
        "<TD><FREQ>7023.5</FREQ></TD><TD><CALLSIGNTO>%2</CALLSIGNTO></TD><TD><QTH>JCC#1003</QTH></TD>"
        "<TD><QTHNAME>東京都立川市</QTHNAME></TD><TD><MODE>CW</MODE></TD>"
        "<TD><COMMENTS>599</COMMENTS></TD><TD><CALLSIGNFROM>JH1RLX</CALLSIGNFROM></TD><LINEEND></TR>\n")
        .arg(serial, call);
}

// A page of ordinary blocks, newest first.
inline QString jclusterPage(const QStringList &serials)
{
    QString page = QStringLiteral("<HTML><BODY><TABLE>\n");
    for (const QString &serial : serials)
        page += jclusterBlock(serial);
    return page + QStringLiteral("</TABLE></BODY></HTML>\n");
}

inline QStringList serialRange(int top, int count)
{
    QStringList out;
    for (int i = 0; i < count; ++i)
        out << QString::number(top - i);
    return out;
}

inline void layOutJCluster(SpotGrid &grid, const QString &sourceKey)
{
    applyLayout(grid, layoutForSourceKey(sourceKey));
}

// Column 8 of rows 1..N.
inline QStringList gridSerials(const SpotGrid &grid)
{
    QStringList out;
    for (int r = 1; r < grid.Rows(); ++r)
        out << grid.TextMatrix(r, 8);
    return out;
}

// The number of rows painted as new: rows 1..k light yellow and rows k+1..N white in every
// column; -1 when the colours follow no such pattern.
inline int paintedNewRows(const SpotGrid &grid, quint32 newColor, quint32 oldColor)
{
    int k = 0;
    while (k + 1 < grid.Rows() && grid.CellBackColor(k + 1, 0) == newColor)
        ++k;
    for (int r = 1; r < grid.Rows(); ++r)
        for (int c = 0; c < grid.Cols(); ++c)
            if (grid.CellBackColor(r, c) != (r <= k ? newColor : oldColor))
                return -1;
    return k;
}

class RecordingHandoff : public AlertHandoff
{
public:
    void arrivalSound(const QString &sourceKey) override { sounds << sourceKey; }
    void scanNewRows(const QString &sourceKey, int newRowCount) override
    {
        calls.append({ sourceKey, newRowCount });
    }
    QList<QPair<QString, int>> calls;
    QStringList sounds;
};

} // namespace qolt::test
