// The wait-list scan as a page runs it: the wait list read anew from its file, every record
// against the 25 new rows of the J-Cluster grid. Goal: a 10,000-record list well under 50 ms.

#include "alerting/matcher/AlertOutputs.h"
#include "alerting/matcher/SpotMatcher.h"
#include "model/AppContext.h"
#include "model/GridLayouts.h"
#include "model/GridRegistry.h"
#include "model/SourceKeys.h"
#include "model/SpotGrid.h"
#include "platform/text/Cp932.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

using namespace qolt;

// All five outputs are empty, so a scan is timed without pop-ups, sound, tool notices or log
// writes.
class SilentOutputs : public AlertOutputs
{
public:
    void showPopup(const QString &, const QString &) override { }
    void playAlertSound() override { }
    void notifyTool(const QString &, const QString &) override { }
    void appendLog(const QString &, const QDateTime &) override { }
    void waitListError(const QString &) override { }
};

// Records of every shape: band only, call and band, code, QTH, overseas; a few of them hit.
QByteArray waitList(int records)
{
    // The entry at index 7, "ALL", is never reached by i % 7; "ALL" only comes from the i % 997
    // rule.
    const char *bands[] = { "7", "14.", "144", "50", "1.8", "", "21", "ALL" };
    QString text;
    for (int i = 0; i < records; ++i) {
        // The shape is chosen by i % 5: 0 gives band only, 1 a call, 2 a code, 3 a quoted QTH, and
        // 4 "DX". For example, i = 1 gives "14.,JA1X,,", and i = 997 (shape 2, forced band ALL)
        // gives "ALL,,1997,".
        const int shape = i % 5;
        const QString band = i % 997 == 0 ? QStringLiteral("ALL") : QString::fromLatin1(bands[i % 7]);
        const QString call = shape == 1 ? QStringLiteral("JA%1X").arg(i % 10) : QString();
        const QString code = shape == 2 ? QString::number(1000 + i % 9000)
            : shape == 4                ? QStringLiteral("DX")
                                        : QString();
        const QString qth = shape == 3 ? QStringLiteral("\"東京都,%1\"").arg(i % 50) : QString();
        text += band + u',' + call + u',' + code + u',' + qth + QStringLiteral("\r\n");
    }
    // The list is written in CP932, the encoding the wait-list file is read in.
    return toCp932(text);
}

void BM_WaitListScan(benchmark::State &state)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("MachiList.txt"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(waitList(int(state.range(0)))) < 0) {
        state.SkipWithError("cannot write the wait list");
        return;
    }
    // The file is closed before the matcher is built, so the written bytes are on disk when the
    // matcher reads the path.
    file.close();

    // 25 spots spread over the bands, as a J-Cluster page brings them.
    const double kHz[]
        = { 1810, 3520, 7010, 10110, 14020, 18070, 21030, 24900, 28040, 50150, 144100, 430050 };
    SpotGrid grid;
    applyLayout(grid, layoutForSourceKey(SourceKey::JCLUSTER));
    // Rows 1 to 25 fill columns 0 to 8. For example, row 1 gets frequency 3520 + 1.5 = 3521.5,
    // call JA1ABC and code 1000 + 37 = 1037. The call digit repeats every ten rows, and the band
    // list repeats every twelve rows.
    for (int r = 1; r <= 25; ++r) {
        const QStringList cells = { QStringLiteral("08/05 12:%1").arg(r, 2, 10, QChar(u'0')),
            QString::number(kHz[r % 12] + r * 1.5, 'f', 1), QStringLiteral("JA%1ABC").arg(r % 10),
            QString::number(1000 + r * 37), QStringLiteral("東京都%1区").arg(r), QStringLiteral("CW"),
            QStringLiteral("TEST"), QStringLiteral("JA9REP"), QString::number(5000 + r) };
        for (int c = 0; c < cells.size(); ++c)
            grid.setTextMatrix(r, c, cells[c]);
    }
    GridRegistry grids;
    grids.add(SourceKey::JCLUSTER, &grid);
    AlertState alert;
    alert.ListCheck = 1;
    SilentOutputs outputs;
    SpotMatcher matcher(alert, grids, outputs, path);
    qsizetype lines = 0;
    for (auto _ : state) {
        // AlertText is cleared before each scan, so the lines counter reflects a single scan
        // rather than an accumulation.
        alert.AlertText.clear();
        matcher.WaitListScan(SourceKey::JCLUSTER, 25);
        // Counting newlines plus one means an empty AlertText still reports 1 line.
        lines = alert.AlertText.count(u'\n') + 1;
        benchmark::DoNotOptimize(alert.AlertText);
    }
    state.counters["lines"] = double(lines);
}

} // namespace

// This compares a small 100-record list with the 10,000-record list named in the goal.
BENCHMARK(BM_WaitListScan)->Arg(100)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
