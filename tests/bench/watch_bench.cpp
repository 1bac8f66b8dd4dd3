// The background watch with every page source watched (J-Cluster, both DX pages, the three
// boards), the window showing none of them, against the site simulator; a spot is added to every
// site once a minute (through the simulator's control, counted in this process's CPU time too, so
// the figure is on the high side) and one wait-list record matches now and then.
//
// BM_IdleCpu: the sites' own intervals (20 s, 30 s, 60 s) for WATCH_BENCH_SECONDS (default 300):
// the process's CPU time (user + system) over the wall time, as a percentage of one core.
//
// BM_MemoryFlat: the same sources with every interval divided by WATCH_BENCH_SPEEDUP (default 10),
// so an hour of fetches takes six minutes: resident memory sampled every ten seconds, the median of
// the first and of the second half, and the slope over the second half in kB per hundred fetches.
//
// Run under dbus-run-session with QT_QPA_PLATFORM=offscreen (tests/bench/measure.sh does).

#include "alerting/matcher/AlertOutputs.h"
#include "model/AppContext.h"
#include "model/SourceKeys.h"
#include "platform/text/Cp932.h"
#include "tools/sitesim/SiteSim.h"
#include "watch/BackgroundWatch.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <algorithm>
#include <vector>

namespace {

using namespace qolt;

class CountingOutputs : public AlertOutputs
{
public:
    void showPopup(const QString &, const QString &) override { ++alerts; }
    void playAlertSound() override { }
    void notifyTool(const QString &, const QString &) override { }
    void appendLog(const QString &, const QDateTime &) override { }
    void waitListError(const QString &) override { }
    int alerts = 0;
};

double cpuSeconds()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec)
        + double(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

double rssKb()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> fields = statm.readAll().split(' ');
    return fields.size() > 1 ? fields[1].toDouble() * 4.0 : 0; // pages of 4 kB
}

int envInt(const char *name, int fallback)
{
    bool ok = false;
    const int value = qEnvironmentVariableIntValue(name, &ok);
    return ok && value > 0 ? value : fallback;
}

double median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Every page source watched, the window on the live cluster; runs `seconds` of event loop.
struct Run {
    double cpu = 0, wall = 0;
    int fetches = 0, alerts = 0;
    std::vector<double> rss; // one sample every 10 s
    std::vector<int> fetchesAtSample;
};

Run watchEverything(int seconds, int speedup)
{
    Run run;
    SiteSim sim;
    QTemporaryDir dir;
    if (!sim.isRunning() || !dir.isValid())
        return run;
    AppContext context(dir.path());
    context.sites = OutsideServices(sim.baseUrl());
    MainWindowState &main = context.main;
    main.DxscapeUrl = context.sites.dxscapeWorldPage();
    main.DxSummitUrl = context.sites.dxSummitPage();
    main.CwBoardUrl = context.sites.cwBoard();
    main.Board50Url = context.sites.board50();
    main.Board144Url = context.sites.board144();
    main.JClusterLastUrl = sim.url(QStringLiteral("/jcluster/spot25.html"));
    main.SourceNumber = Source::Cluster;
    AlertState &alert = context.alert;
    alert.JC = alert.M50 = alert.M2 = alert.DXSC = alert.DXSU = alert.CWIDO = 1;
    alert.ListCheck = 1;
    alert.AlertKind = QStringLiteral("Sound");
    QFile list(context.homeFile(QStringLiteral("MachiList.txt")));
    if (list.open(QIODevice::WriteOnly))
        list.write(toCp932(QStringLiteral("\"\",\"JA1ABC\",\"\",\"\"\r\n\"\",\"\",\"\",\"1001\"\r\n")));
    list.close();
    BackgroundWatch::setSwitch(context.ini, true);

    CountingOutputs outputs;
    BackgroundWatch watch(context, outputs);
    for (const auto &poller : watch.pollers()) {
        watch.setInterval(poller->source().source, poller->source().intervalMs / speedup);
        QObject::connect(poller.get(), &SourcePoller::fetched, [&run] { ++run.fetches; });
    }
    QTimer newSpots;
    newSpots.setTimerType(Qt::CoarseTimer);
    QObject::connect(&newSpots, &QTimer::timeout, [&sim] {
        for (const char *site : { "jcluster", "dxscape", "dxsummit", "cwboard", "board50", "board144" })
            sim.addSpots(QLatin1String(site), 1);
    });
    newSpots.start(60000 / speedup);
    QTimer sample;
    sample.setTimerType(Qt::CoarseTimer);
    QObject::connect(&sample, &QTimer::timeout, [&run] {
        run.rss.push_back(rssKb());
        run.fetchesAtSample.push_back(run.fetches);
    });
    sample.start(10000);

    const double cpuStart = cpuSeconds();
    QElapsedTimer wall;
    wall.start();
    QTimer::singleShot(seconds * 1000, qApp, &QCoreApplication::quit);
    QCoreApplication::exec();
    run.wall = double(wall.elapsed()) / 1000.0;
    run.cpu = cpuSeconds() - cpuStart;
    run.alerts = outputs.alerts;
    return run;
}

void BM_IdleCpu(benchmark::State &state)
{
    const int seconds = envInt("WATCH_BENCH_SECONDS", 300);
    for (auto _ : state) {
        const Run run = watchEverything(seconds, 1);
        state.SetIterationTime(run.wall);
        state.counters["cpu_s"] = run.cpu;
        state.counters["cpu_percent"] = run.wall > 0 ? 100.0 * run.cpu / run.wall : 0;
        state.counters["fetches"] = run.fetches;
        state.counters["alerts"] = run.alerts;
    }
}
BENCHMARK(BM_IdleCpu)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

void BM_MemoryFlat(benchmark::State &state)
{
    const int seconds = envInt("WATCH_BENCH_SECONDS", 300);
    const int speedup = envInt("WATCH_BENCH_SPEEDUP", 10);
    for (auto _ : state) {
        const Run run = watchEverything(seconds, speedup);
        state.SetIterationTime(run.wall);
        const std::size_t half = run.rss.size() / 2;
        const std::vector<double> first(run.rss.begin(), run.rss.begin() + long(half));
        const std::vector<double> second(run.rss.begin() + long(half), run.rss.end());
        state.counters["fetches"] = run.fetches;
        state.counters["alerts"] = run.alerts;
        state.counters["rss_first_half_MB"] = median(first) / 1024.0;
        state.counters["rss_second_half_MB"] = median(second) / 1024.0;
        // Growth over the second half per hundred fetches (kB).
        if (second.size() >= 2 && run.fetchesAtSample.back() > run.fetchesAtSample[half]) {
            const double grown = run.rss.back() - run.rss[half];
            const double fetched = run.fetchesAtSample.back() - run.fetchesAtSample[half];
            state.counters["kB_per_100_fetches"] = 100.0 * grown / fetched;
        }
        state.counters["cpu_percent"] = run.wall > 0 ? 100.0 * run.cpu / run.wall : 0;
    }
}
BENCHMARK(BM_MemoryFlat)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
