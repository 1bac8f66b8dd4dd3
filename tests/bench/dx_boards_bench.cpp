// The DX page and board parsers on full pages of their formats, as one reload does. Each run
// alternates between a page and the same page with new entries on top, so the new-row count and
// the colouring run as well.

#include "model/AppContext.h"
#include "model/GridLayouts.h"
#include "model/SourceKeys.h"
#include "model/SpotGrid.h"
#include "parsers/AlertHandoff.h"
#include "parsers/boards/BandBoardParser.h"
#include "parsers/boards/CwBoardParser.h"
#include "parsers/dx/DxPageParser.h"
#include "platform/text/Cp932.h"
#include "platform/text/VbString.h"

#include <QFile>

#include <benchmark/benchmark.h>

#include <array>

namespace {

// Both overrides are empty, so any arrival sound or new-row scan requested during a round does no
// work and only the parse itself is timed.
class NoAlerts : public qolt::AlertHandoff
{
public:
    void arrivalSound(const QString &) override { }
    void scanNewRows(const QString &, int) override { }
};

// Reads a fixture under QOLT_TEST_DATA, decodes it from CP932 and upper-cases it with vb::UCase,
// as the parsers receive pages. It returns an empty string when the file cannot be opened, and an
// empty file gives the same result; runAlternating reports either as "fixture not found".
QString upperPage(const char *name)
{
    QFile file(QStringLiteral(QOLT_TEST_DATA "/") + QString::fromLatin1(name));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return qolt::vb::UCase(qolt::fromCp932(file.readAll()));
}

// Runs `parse(page, grid)` on the two pages in turn.
template <typename Parse>
void runAlternating(
    benchmark::State &state, const QString &key, const char *first, const char *second, Parse parse)
{
    // Both pages are read once before timing starts, so file reading and decoding stay out of the
    // measured loop.
    const std::array<QString, 2> pages { upperPage(first), upperPage(second) };
    if (pages[0].isEmpty() || pages[1].isEmpty()) {
        state.SkipWithError("fixture not found");
        return;
    }
    qolt::SpotGrid grid;
    // The layout is applied once, and the same grid is kept across every round. Each parse
    // therefore starts from the rows the previous page left, which is how new entries on top get
    // counted and coloured.
    qolt::applyLayout(grid, qolt::layoutForSourceKey(key));
    int turn = 0;
    for (auto _ : state) {
        parse(pages[turn], grid);
        // The XOR flips turn between 0 and 1, so rounds run pages[0], pages[1], pages[0] and so
        // on. An odd round count ends on the first page.
        turn ^= 1;
        // Reading cell (1,2) after each parse keeps the grid's content observable, so the parse
        // cannot be dropped as unused.
        benchmark::DoNotOptimize(grid.TextMatrix(1, 2));
    }
}

void BM_ParseDxscapePage(benchmark::State &state)
{
    // The state is captured by reference and lives for the whole benchmark, so whatever a parse
    // stores in it carries over to the next round.
    qolt::MainPageState main;
    runAlternating(state, qolt::SourceKey::DXSCAPE, "dx/dxscape_before.html", "dx/dxscape_3new.html",
        [&](const QString &page, qolt::SpotGrid &grid) { qolt::ParseDxscapePage(page, grid, main); });
}

void BM_ParseDxSummitPage(benchmark::State &state)
{
    qolt::MainPageState main;
    runAlternating(state, qolt::SourceKey::DXSUMIT, "dx/dxsummit_before.html", "dx/dxsummit_2new.html",
        [&](const QString &page, qolt::SpotGrid &grid) { qolt::ParseDxSummitPage(page, grid, main); });
}

void BM_ParseDxscapeSubPage(benchmark::State &state)
{
    qolt::DxSubState sub;
    qolt::AlertState alert;
    NoAlerts handoff;
    runAlternating(state, qolt::SourceKey::DXSCAPE2, "dx/dxscape_sub_before.html", "dx/dxscape_sub_2new.html",
        [&](const QString &page, qolt::SpotGrid &grid) {
            // Only the first 4096 characters of the page reach the sub-page parser. Its result is
            // handed to startAlertCycle, so the handoff step runs in every round too.
            handoff.startAlertCycle(qolt::ParseDxscapeSubPage(page.left(4096), grid, sub, alert));
        });
}

void BM_ParseBandBoardPage(benchmark::State &state)
{
    qolt::MainPageState main;
    runAlternating(state, qolt::SourceKey::IN50M, "boards/band50_before.html", "boards/band50_2new.html",
        [&](const QString &page, qolt::SpotGrid &grid) { qolt::ParseBandBoardPage(page, grid, main); });
}

void BM_ParseBandBoardSubPage(benchmark::State &state)
{
    // The context gets an empty home folder; the sub-window mode and source number are set once
    // here and kept for every round.
    qolt::AppContext context { QString() };
    context.main.SubWindowMode = 1;
    context.main.SourceNumber = qolt::Source::Board50;
    qolt::BoardSubState sub;
    NoAlerts handoff;
    runAlternating(state, qolt::SourceKey::IN50M2, "boards/band50_before.html", "boards/band50_2new.html",
        [&](const QString &page, qolt::SpotGrid &grid) {
            handoff.startAlertCycle(qolt::ParseBandBoardSubPage(page.left(4096), grid, sub, context));
        });
}

void BM_ParseCwBoardPage(benchmark::State &state)
{
    qolt::MainPageState main;
    // The CW board alternates cw_before.html with cw_page.html rather than a file named for its
    // count of new entries.
    runAlternating(state, qolt::SourceKey::CWIDO, "boards/cw_before.html", "boards/cw_page.html",
        [&](const QString &page, qolt::SpotGrid &grid) { qolt::ParseCwBoardPage(page, grid, main); });
}

void BM_ParseCwBoardSubPage(benchmark::State &state)
{
    qolt::AppContext context { QString() };
    context.main.SubWindowMode = 1;
    qolt::BoardSubState sub;
    NoAlerts handoff;
    runAlternating(state, qolt::SourceKey::CWIDO2, "boards/cw_before.html", "boards/cw_page.html",
        [&](const QString &page, qolt::SpotGrid &grid) {
            handoff.startAlertCycle(qolt::ParseCwBoardSubPage(page.left(4096), grid, sub, context));
        });
}

} // namespace

// None of these registrations sets a unit, so each one reports in the library's default time unit.
BENCHMARK(BM_ParseDxscapePage);
BENCHMARK(BM_ParseDxSummitPage);
BENCHMARK(BM_ParseDxscapeSubPage);
BENCHMARK(BM_ParseBandBoardPage);
BENCHMARK(BM_ParseBandBoardSubPage);
BENCHMARK(BM_ParseCwBoardPage);
BENCHMARK(BM_ParseCwBoardSubPage);
BENCHMARK_MAIN();
