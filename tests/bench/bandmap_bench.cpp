// The band map: laying out and painting a crowded band, a burst of cluster spots reaching the
// marks without holding the event loop, and repaints while nothing arrives.

#include "awards/Bands.h"
#include "bandmap/BandPlan.h"
#include "bandmap/SpotMarks.h"
#include "windows/bandmap/BandMapWindow.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QRandomGenerator>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <ctime>

#include <malloc.h>

using namespace qolt;
using namespace qolt::bandmap;

namespace {

// CPU time of the calling thread: what the event loop's own work costs, whatever the machine's
// load does to the wall clock.
double threadCpuMs()
{
    timespec now {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

double processCpuMs()
{
    timespec now {};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

// Runs the event loop for `ms` without spinning.
void runFor(int ms)
{
    QEventLoop loop;
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

SpotList spotsOn7(int count, quint32 seed)
{
    QRandomGenerator random(seed);
    const QDateTime now = QDateTime::currentDateTimeUtc();
    SpotList spots;
    for (int i = 0; i < count; ++i) {
        Spot spot;
        spot.origin = { SpotFeed::Cluster, SpotPane::Main };
        spot.call = QStringLiteral("JA%1X%2").arg(i % 10).arg(i);
        spot.frequencyHz = 7000000 + qint64(random.bounded(200000));
        spot.areaCode = i % 3 ? QStringLiteral("JCC#%1").arg(1000 + i % 300) : QString();
        spot.timeUtc = now.addSecs(-random.bounded(25 * 60));
        spot.arrivedUtc = now;
        spot.reporter = QStringLiteral("JH%1ZZ").arg(i % 7);
        spot.watchHit = i % 97 == 0;
        spots.append(spot);
    }
    return spots;
}

// The heap 10,000 marks of one sighting each keep: the marks stay for the operator's whole time
// (30 minutes), so at a busy cluster's rate this is what the program holds for them.
void BM_HeapPerMark(benchmark::State &state)
{
    const SpotList spots = spotsOn7(10000, 5);
    double perMark = 0;
    for (auto _ : state) {
        const size_t before = mallinfo2().uordblks;
        SpotMarks marks;
        marks.take(spots);
        marks.settle();
        perMark = double(mallinfo2().uordblks - before) / double(marks.count());
        state.counters["marks"] = double(marks.count());
    }
    state.counters["heap_bytes_per_mark"] = perMark;
}
BENCHMARK(BM_HeapPerMark)->Unit(benchmark::kMillisecond)->Iterations(1);

// Lays out and paints one band holding 2,000 marks, the whole band in view (10 kHz a step).
void BM_LayoutAndPaint2000(benchmark::State &state)
{
    const BandPlan plan = BandPlan::parse(BandPlan::shippedText());
    SpotMarks marks;
    marks.take(spotsOn7(2000, 7));
    marks.settle();
    BandMapWindow window(marks, plan, {}, awards::bandForKey(QStringLiteral("7")), false);
    window.resize(360, 900);
    window.map().setZoomAndCentre(10, 7100);
    window.show();
    QApplication::processEvents();
    QImage image(window.map().size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        window.map().layOut();
        window.map().render(&image);
    }
    state.counters["marks"] = double(marks.count());
    state.counters["labels"] = double(window.map().labels().size());
}
BENCHMARK(BM_LayoutAndPaint2000)->Unit(benchmark::kMillisecond);

// 10,000 cluster spots published at once while a 7 MHz map is open: the longest time the event
// loop is held, as the largest gap between two ticks of a 1 ms timer (wall clock, which the
// machine's load adds to) and as the user-interface thread's CPU time between two ticks (the work
// itself), and how long until every spot is a mark.
void BM_Burst10000(benchmark::State &state)
{
    const BandPlan plan = BandPlan::parse(BandPlan::shippedText());
    const SpotList burst = spotsOn7(10000, 11);
    double worstWall = 0, worstCpu = 0, settled = 0;
    for (auto _ : state) {
        SpotStream stream;
        SpotMarks marks;
        marks.listen(stream);
        BandMapWindow window(marks, plan, {}, awards::bandForKey(QStringLiteral("7")), false);
        window.resize(360, 900);
        window.show();
        runFor(100);

        QElapsedTimer gap, total;
        double lastCpu = threadCpuMs();
        QTimer probe;
        probe.setInterval(1);
        QObject::connect(&probe, &QTimer::timeout, [&] {
            const double cpu = threadCpuMs();
            worstWall = std::max(worstWall, double(gap.nsecsElapsed()) / 1e6);
            worstCpu = std::max(worstCpu, cpu - lastCpu);
            gap.restart();
            lastCpu = cpu;
        });
        probe.start();
        gap.start();
        total.start();
        QTimer::singleShot(0, [&] { stream.publish(burst); });
        while (marks.count() == 0 || marks.queued() > 0)
            QApplication::processEvents(QEventLoop::WaitForMoreEvents);
        runFor(50); // the repaint after the last slice
        settled = double(total.nsecsElapsed()) / 1e6;
        state.counters["marks"] = double(marks.count());
    }
    state.counters["max_hold_wall_ms"] = worstWall;
    state.counters["max_hold_cpu_ms"] = worstCpu;
    state.counters["settled_ms"] = settled;
}
BENCHMARK(BM_Burst10000)->Unit(benchmark::kMillisecond)->Iterations(5);

// Three maps open with 50 marks each and nothing arriving for 25 seconds: the repaints (only the
// ageing step may repaint, at most once every 10 s; these marks are fresh, so none is due).
void BM_IdleRepaints(benchmark::State &state)
{
    const BandPlan plan = BandPlan::parse(BandPlan::shippedText());
    double paints = 0, cpu = 0;
    for (auto _ : state) {
        SpotMarks marks;
        SpotList spots = spotsOn7(50, 3);
        for (Spot &spot : spots)
            spot.timeUtc = spot.arrivedUtc;
        marks.take(spots);
        marks.settle();
        std::vector<std::unique_ptr<BandMapWindow>> windows;
        for (int i = 0; i < 3; ++i) {
            windows.push_back(std::make_unique<BandMapWindow>(
                marks, plan, BandMapActions {}, awards::bandForKey(QStringLiteral("7")), false));
            windows.back()->resize(360, 700);
            windows.back()->show();
        }
        runFor(500);
        int before = 0;
        for (const auto &window : windows)
            before += window->map().paints();
        const double cpuBefore = processCpuMs();
        runFor(25000);
        cpu = processCpuMs() - cpuBefore;
        int after = 0;
        for (const auto &window : windows)
            after += window->map().paints();
        paints = after - before;
    }
    state.counters["repaints_in_25s"] = paints;
    state.counters["cpu_ms_in_25s"] = cpu;
}
BENCHMARK(BM_IdleRepaints)->Unit(benchmark::kSecond)->Iterations(1);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
