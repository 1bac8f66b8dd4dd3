// The spot history with 1,000,000 spots stored (90 days of a busy operator's sources): a search by
// call beginning (goal: at most 50 ms), the 30-day heat map (at most 200 ms), the writer (at least
// 5,000 spots a second), and how long the user-interface thread is held by the history while the
// writer writes and searches run (at most 16 ms).
//
// The file is built once per run in a temporary folder (QOLT_HISTORY_BENCH_DIR keeps it between
// runs).

#include "history/HistoryDatabase.h"
#include "history/HistoryQueries.h"
#include "history/HistoryStore.h"
#include "history/SpotHistory.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTimeZone>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <ctime>
#include <optional>

namespace {

using namespace qolt;
using namespace qolt::history;

constexpr int kStored = 1000000;
const qint64 kBandsKHz[]
    = { 1820, 3520, 7010, 10110, 14020, 18080, 21020, 24900, 28020, 50100, 144100, 430100 };
const char *const kModes[] = { "CW", "SSB", "FT8", "FM" };
const char *const kPrefixes[] = { "JA", "JH", "JR", "JE", "JF", "JG", "JI", "JJ", "JK", "JL", "JM", "JN",
    "JO", "JP", "JQ", "JS", "7K", "7L", "7M", "7N" };

qint64 threadCpuMicroseconds()
{
    timespec now {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return qint64(now.tv_sec) * 1000000 + now.tv_nsec / 1000;
}

// One of about 100,000 calls; the busy ones more often.
Spot benchSpot(QRandomGenerator &r, qint64 utc)
{
    Spot s;
    const int station = int(r.bounded(100000)) % (r.bounded(4) == 0 ? 100000 : 5000);
    s.call = QString::fromLatin1(kPrefixes[station % 20]) + QString::number(station / 20 % 10)
        + QChar(u'A' + station / 200 % 26) + QChar(u'A' + station / 5200 % 26) + QChar(u'A' + station % 7);
    s.origin.feed = SpotFeed(station % 9);
    s.frequencyHz = (kBandsKHz[station % 12] + qint64(r.bounded(30))) * 1000;
    s.timeUtc = QDateTime::fromSecsSinceEpoch(utc, QTimeZone::utc());
    s.arrivedUtc = s.timeUtc;
    s.mode = QLatin1String(kModes[station % 4]);
    if (station % 3 == 0)
        s.areaCode = QStringLiteral("JCC#%1").arg(1001 + station % 900);
    s.remarks = QStringLiteral("CQ 599");
    s.reporter = QStringLiteral("JA%1REP").arg(r.bounded(500));
    return s;
}

// The benchmarks' file: 1,000,000 spots over the last 90 days, built once.
QString benchFile()
{
    static QTemporaryDir temp;
    static QString path;
    if (!path.isEmpty())
        return path;
    const QString folder = qEnvironmentVariable("QOLT_HISTORY_BENCH_DIR", temp.path());
    QDir().mkpath(folder);
    path = folder + QStringLiteral("/SpotHistory.db");
    HistoryDatabase db;
    db.openForWriting(path);
    HistoryQueries q(db.handle());
    HistoryQuery all;
    all.sightings = false;
    all.limit = 1;
    if (q.search(all).total >= kStored)
        return path;
    HistoryStore store(db.handle(), HistorySettings {});
    QRandomGenerator r(35);
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    const qint64 start = now - 90 * 86400;
    SpotList batch;
    for (int i = 0; i < kStored; ++i) {
        batch << benchSpot(r, start + qint64(i) * 90 * 86400 / kStored);
        if (batch.size() == 5000) {
            store.write(batch);
            batch.clear();
        }
    }
    store.write(batch);
    return path;
}

void BM_SearchByCallBeginning(benchmark::State &state)
{
    HistoryDatabase db;
    db.openForReading(benchFile());
    HistoryQueries q(db.handle());
    HistoryQuery query;
    query.call = QStringLiteral("JA1A*");
    query.sightings = state.range(0) == 1;
    qint64 total = 0;
    for (auto _ : state)
        total = q.search(query).total;
    state.counters["matches"] = double(total);
}
BENCHMARK(BM_SearchByCallBeginning)->Arg(1)->Arg(0)->ArgName("sightings")->Unit(benchmark::kMillisecond);

void BM_HeatMap30Days(benchmark::State &state)
{
    HistoryDatabase db;
    db.openForReading(benchFile());
    HistoryQueries q(db.handle());
    for (auto _ : state)
        benchmark::DoNotOptimize(q.activity(QDateTime::currentSecsSinceEpoch() - 30 * 86400));
}
BENCHMARK(BM_HeatMap30Days)->Unit(benchmark::kMillisecond);

void BM_LastSpottedPerCodeAndBand(benchmark::State &state)
{
    HistoryDatabase db;
    db.openForReading(benchFile());
    HistoryQueries q(db.handle());
    for (auto _ : state)
        benchmark::DoNotOptimize(q.lastSpotted());
}
BENCHMARK(BM_LastSpottedPerCodeAndBand)->Unit(benchmark::kMillisecond);

// Batches of 5,000 new spots (what a quarter second could bring at most) into the full file.
void BM_WriterSpotsPerSecond(benchmark::State &state)
{
    const QString path = benchFile();
    HistoryDatabase db;
    db.openForWriting(path);
    HistoryStore store(db.handle(), HistorySettings {});
    QRandomGenerator r(7);
    qint64 t = QDateTime::currentSecsSinceEpoch();
    for (auto _ : state) {
        state.PauseTiming();
        SpotList batch;
        for (int i = 0; i < 5000; ++i)
            batch << benchSpot(r, t++);
        state.ResumeTiming();
        store.write(batch);
    }
    state.SetItemsProcessed(state.iterations() * 5000);
}
BENCHMARK(BM_WriterSpotsPerSecond)->Unit(benchmark::kMillisecond)->Iterations(10)->UseRealTime();

// The user-interface thread with the history running: 100 spots handed over every 20 ms (5,000 a
// second) and a search every 100 ms, for 5 s. Counted: the longest hand-over call (wall time, and
// the thread's own CPU time, which leaves out the time a loaded machine did not run the thread)
// and the longest the event loop went past a 5 ms tick. With history:0 the same loop runs without
// a history (the spots go nowhere): what the machine's load alone does to the figures.
void BM_InterfaceThreadHeld(benchmark::State &state)
{
    const QString path = benchFile();
    for (auto _ : state) {
        SpotStream stream;
        std::optional<SpotHistory> history;
        if (state.range(0) == 1)
            history.emplace(stream, path, HistorySettings {});
        QRandomGenerator r(9);
        qint64 t = QDateTime::currentSecsSinceEpoch();
        qint64 longestCall = 0, longestGap = 0, longestCallCpu = 0;
        int answers = 0;
        if (history)
            QObject::connect(&*history, &SpotHistory::searchDone, [&] { ++answers; });
        QElapsedTimer sinceTick;
        QTimer tick;
        tick.setTimerType(Qt::PreciseTimer);
        QObject::connect(&tick, &QTimer::timeout, [&] {
            if (sinceTick.isValid())
                longestGap = std::max(longestGap, sinceTick.nsecsElapsed() / 1000 - 5000);
            sinceTick.start();
        });
        QTimer feed;
        int rounds = 0;
        QObject::connect(&feed, &QTimer::timeout, [&] {
            SpotList batch;
            for (int i = 0; i < 100; ++i)
                batch << benchSpot(r, t++);
            QElapsedTimer call;
            call.start();
            const qint64 cpuBefore = threadCpuMicroseconds();
            stream.publish(batch);
            if (++rounds % 5 == 0 && history) {
                HistoryQuery q;
                q.call = QStringLiteral("JA1*");
                history->search(q);
            }
            longestCall = std::max(longestCall, call.nsecsElapsed() / 1000);
            longestCallCpu = std::max(longestCallCpu, threadCpuMicroseconds() - cpuBefore);
        });
        tick.start(5);
        feed.start(20);
        QEventLoop loop;
        QTimer::singleShot(5000, &loop, &QEventLoop::quit);
        loop.exec();
        state.counters["longest_call_ms"] = double(longestCall) / 1000.0;
        state.counters["longest_loop_gap_ms"] = double(longestGap) / 1000.0;
        state.counters["searches_answered"] = answers;
        state.counters["longest_call_cpu_ms"] = double(longestCallCpu) / 1000.0;
        state.counters["spots_handed"] = rounds * 100;
    }
}
BENCHMARK(BM_InterfaceThreadHeld)
    ->Arg(1)
    ->Arg(0)
    ->ArgName("history")
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchFile();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
