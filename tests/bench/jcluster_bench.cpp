// Parsing a full 25-block J-Cluster page into the main window's grid, as one reload does.

#include "model/GridLayouts.h"
#include "model/SourceKeys.h"
#include "model/SpotGrid.h"
#include "parsers/AlertHandoff.h"
#include "parsers/jcluster/JClusterParser.h"
#include "platform/text/Cp932.h"
#include "platform/text/VbString.h"

#include <QFile>

#include <benchmark/benchmark.h>

namespace {

class NoAlerts : public qolt::AlertHandoff
{
public:
    void arrivalSound(const QString &) override { }
    void scanNewRows(const QString &, int) override { }
};

// Returns an empty string when the fixture cannot be opened; the benchmark then skips with
// "jc_25.html not found".
QString fullPage()
{
    QFile file(QStringLiteral(QOLT_TEST_DATA "/jcluster/jc_25.html"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return qolt::vb::UCase(qolt::fromCp932(file.readAll()));
}

void BM_ParseJClusterPage(benchmark::State &state)
{
    const QString page = fullPage();
    if (page.isEmpty()) {
        state.SkipWithError("jc_25.html not found");
        return;
    }
    qolt::SpotGrid grid;
    qolt::applyLayout(grid, qolt::layoutForSourceKey(qolt::SourceKey::JCLUSTER));
    qolt::JClusterState jcluster;
    NoAlerts alerts;
    for (auto _ : state) {
        jcluster.lastTopSerial = 0; // every round is a first load
        // Only the change field of the parse result goes to startAlertCycle, and NoAlerts makes
        // whatever that triggers free.
        alerts.startAlertCycle(qolt::ParseJClusterPage(page, grid, jcluster, QString()).change);
        benchmark::DoNotOptimize(grid.TextMatrix(25, 8));
    }
    // The byte count is the decoded UTF-16 size, not the file size. For example, a
    // 50,000-character page counts 50,000 × 2 = 100,000 bytes per round.
    state.SetBytesProcessed(state.iterations() * page.size() * qint64(sizeof(QChar)));
}
BENCHMARK(BM_ParseJClusterPage);

} // namespace

BENCHMARK_MAIN();
