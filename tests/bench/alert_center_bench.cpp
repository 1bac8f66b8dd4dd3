// The alert center's costs on the road of a page: a scan of 25 new rows that all match, with and
// without the alert history behind it, and writing a full history file (10,000 alerts), which
// happens once after every page with hits. Goal: both well under the 50 ms of a page's scan.

#include "alerting/center/AlertCenter.h"
#include "alerting/center/AlertHistory.h"
#include "alerting/matcher/AlertOutputs.h"
#include "alerting/matcher/SpotMatcher.h"
#include "model/AppContext.h"
#include "model/GridLayouts.h"
#include "model/GridRegistry.h"
#include "model/SourceKeys.h"
#include "model/SpotGrid.h"
#include "settings/IniStore.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

using namespace qolt;

class SilentOutputs : public AlertOutputs
{
public:
    void showPopup(const QString &, const QString &) override { }
    void playAlertSound() override { }
    void notifyTool(const QString &, const QString &) override { }
    void appendLog(const QString &, const QDateTime &) override { }
    void waitListError(const QString &) override { }
};

// Arg 0: no history; 1: every hit into the history (repeats held back, so after the first round
// all of them are repeats, the costlier path).
void BM_ScanWithHistory(benchmark::State &state)
{
    QTemporaryDir dir;
    IniStore ini(dir.path());
    SpotGrid grid;
    applyLayout(grid, layoutForSourceKey(SourceKey::JCLUSTER));
    for (int r = 1; r <= 25; ++r) {
        grid.setTextMatrix(r, 0, QStringLiteral("12/12 12:34"));
        grid.setTextMatrix(r, 1, QStringLiteral("7023.5"));
        grid.setTextMatrix(r, 2, QStringLiteral("JA1A%1").arg(r));
        grid.setTextMatrix(r, 3, QStringLiteral("1001"));
        grid.setTextMatrix(r, 5, QStringLiteral("CW"));
    }
    GridRegistry grids;
    grids.add(SourceKey::JCLUSTER, &grid);
    AlertState alert;
    alert.AlertBand = QStringLiteral("7.");
    SilentOutputs outputs;
    SpotMatcher matcher(alert, grids, outputs, QString());
    AlertCenter center(ini, QString()); // history in memory: the file is measured below
    center.loadSettings(true);
    if (state.range(0) == 1)
        matcher.setHitSink(&center);
    for (auto _ : state) {
        alert.AlertText.clear();
        matcher.MatchSpots(SourceKey::JCLUSTER, 25);
        benchmark::DoNotOptimize(alert.AlertText);
    }
}
BENCHMARK(BM_ScanWithHistory)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_SaveFullHistory(benchmark::State &state)
{
    QTemporaryDir dir;
    AlertHistory history(dir.filePath(kAlertHistoryFileName));
    for (int i = 0; i < AlertHistory::kMaxEntries; ++i) {
        AlertHistoryEntry e;
        e.jst = QStringLiteral("2026-12-12 21:00:00");
        e.source = QStringLiteral("JCLUSTER");
        e.spotTime = QStringLiteral("12/12 12:34");
        e.call = QStringLiteral("JA1A%1").arg(i);
        e.frequency = QStringLiteral("7.0235");
        e.mode = QStringLiteral("CW");
        e.code = QStringLiteral("1001");
        e.remarks = QStringLiteral("札幌市, 中央区");
        e.rule = QStringLiteral("7.,,,");
        history.add(e);
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(history.save());
}
BENCHMARK(BM_SaveFullHistory)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
