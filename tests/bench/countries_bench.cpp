// The country lookup: reading Debian's country files (cty.dat with the entity numbers of cty.csv,
// and MASTER.SCP) and looking calls up in the forms the DX spots bring them.

#include "countries/CountryFiles.h"
#include "countries/CountryTable.h"

#include <benchmark/benchmark.h>

using namespace qolt::countries;

namespace {

void BM_LoadCtyDat(benchmark::State &state)
{
    for (auto _ : state) {
        CountryTable table = CountryTable::readFile(kSystemCountryFolder + QStringLiteral("/cty.dat"));
        benchmark::DoNotOptimize(table.entityCount());
    }
}
BENCHMARK(BM_LoadCtyDat)->Unit(benchmark::kMillisecond);

// Everything the program reads when the lookup is switched on: cty.dat, cty.csv, MASTER.SCP.
void BM_LoadCountryFiles(benchmark::State &state)
{
    for (auto _ : state) {
        const CountryFiles files = loadCountryFiles(QString());
        benchmark::DoNotOptimize(files.table.get());
    }
}
BENCHMARK(BM_LoadCountryFiles)->Unit(benchmark::kMillisecond);

void BM_Lookup(benchmark::State &state)
{
    const CountryFiles files = loadCountryFiles(QString());
    const QString calls[] = { QStringLiteral("JA1ABC"), QStringLiteral("W1AW/P"),
        QStringLiteral("VE1ABC/VP9"), QStringLiteral("UA9ABC/1"), QStringLiteral("3Y0J"),
        QStringLiteral("DL/G3ABC"), QStringLiteral("KH6XX/W0"), QStringLiteral("EA8ZZZ") };
    size_t i = 0;
    for (auto _ : state) {
        const CountryInfo info = files.table->lookup(calls[i++ % std::size(calls)]);
        benchmark::DoNotOptimize(info.cqZone);
    }
}
BENCHMARK(BM_Lookup)->Unit(benchmark::kNanosecond);

// A busted call found at once, and a call with nothing near it (every edit tried).
void BM_NearCall(benchmark::State &state)
{
    const CountryFiles files = loadCountryFiles(QString());
    const QString call = state.range(0) ? QStringLiteral("QQ9QQQQ") : QStringLiteral("JA1ZZQ");
    for (auto _ : state)
        benchmark::DoNotOptimize(files.masterCalls->nearCall(call));
}
BENCHMARK(BM_NearCall)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
