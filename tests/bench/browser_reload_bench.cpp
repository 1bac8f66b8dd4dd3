// The embedded browser loading the same board page again and again, as every window with a browser
// does between its reloads: how much of this process's heap stays taken per 1,000 loads.
//
// BM_BrowserReloadHeap: BROWSER_BENCH_LOADS loads (default 3000) of the simulator's 50 MHz board
// through the program's own Browser, each BROWSER_BENCH_PAUSE_MS (default 0) after the previous
// one ended (1000 is the sped-up soak's pace). The heap in use (glibc's count of
// allocated bytes, every thread's arena) is read after 10 % of the loads and at the end; the
// counters give both and the growth per 1,000 loads over that stretch. The engine keeps its
// network and its own bookkeeping in this process; the page itself is drawn in the engine's
// helper processes and is not counted.
//
// Variant 0 loads into a page that no view shows, variant 1 the same without an HTTP cache (to
// tell the cache apart from the rest), variant 2 into a page shown in a view, as the windows do,
// variant 3 the same with the browser's own private profile, as each window's browser has, and
// variant 4 like 3 with every load asked for BROWSER_BENCH_PAUSE_MS (at least 100) after the
// previous request whether or not it ended, as a reload timer faster than the page does.
//
// Run under dbus-run-session with QT_QPA_PLATFORM=offscreen (tests/bench/measure.sh does).

#include "platform/browser/Browser.h"
#include "tools/sitesim/SiteSim.h"

#include <QApplication>
#include <QEventLoop>
#include <QTimer>
#include <QWebEngineProfile>
#include <QWebEngineView>

#include <benchmark/benchmark.h>

#include <malloc.h>

namespace {

using namespace qolt;

double heapInUseMb()
{
    const struct mallinfo2 info = mallinfo2();
    return double(info.uordblks + info.hblkhd) / (1024.0 * 1024.0);
}

int envInt(const char *name, int fallback)
{
    bool ok = false;
    const int value = qEnvironmentVariableIntValue(name, &ok);
    return ok && value > 0 ? value : fallback;
}

// Loads `url` `count` times, each after the previous one ended; reads the heap after `warmup`
// loads and at the end. A load that never ends stops the run after 20 s.
// Asks for `count` loads on a timer, ignoring whether the one before ended.
void reloadOnTimer(Browser &browser, const QString &url, int count, int warmup, int intervalMs,
    double *atWarmup, double *atEnd)
{
    int loads = 0;
    QEventLoop loop;
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, &loop, [&] {
        if (++loads == warmup)
            *atWarmup = heapInUseMb();
        if (loads >= count)
            loop.quit();
        else
            browser.Navigate(url);
    });
    tick.start(intervalMs);
    browser.Navigate(url);
    loop.exec();
    *atEnd = heapInUseMb();
}

bool reload(
    Browser &browser, const QString &url, int count, int warmup, int pauseMs, double *atWarmup, double *atEnd)
{
    int loads = 0;
    QEventLoop loop;
    QTimer stuck;
    stuck.setSingleShot(true);
    QObject::connect(&stuck, &QTimer::timeout, &loop, [&loop] { loop.exit(1); });
    const auto next = [&] {
        if (++loads == warmup)
            *atWarmup = heapInUseMb();
        if (loads >= count) {
            loop.exit(0);
            return;
        }
        stuck.start(20000 + pauseMs);
        QTimer::singleShot(pauseMs, &loop, [&browser, url] { browser.Navigate(url); });
    };
    QObject::connect(&browser, &Browser::DocumentComplete, &loop, next);
    QObject::connect(&browser, &Browser::NavigateError, &loop, next);
    stuck.start(20000);
    browser.Navigate(url);
    const bool ended = loop.exec() == 0;
    *atEnd = heapInUseMb();
    return ended;
}

void BM_BrowserReloadHeap(benchmark::State &state)
{
    const int count = envInt("BROWSER_BENCH_LOADS", 3000);
    const int warmup = std::max(1, count / 10);
    const int pauseMs = envInt("BROWSER_BENCH_PAUSE_MS", 0);
    SiteSim sim;
    if (!sim.isRunning()) {
        state.SkipWithError("the site simulator did not start");
        return;
    }
    QWebEngineProfile profile;
    if (state.range(0) == 1)
        profile.setHttpCacheType(QWebEngineProfile::NoCache);
    double atWarmup = 0, atEnd = 0;
    for (auto _ : state) {
        Browser browser(nullptr, state.range(0) == 3 ? nullptr : &profile);
        QWebEngineView view;
        if (state.range(0) >= 2) {
            view.setPage(browser.page());
            view.resize(640, 480);
            view.show();
        }
        if (state.range(0) == 4) {
            reloadOnTimer(browser, sim.url(QStringLiteral("/board50/rt50.cgi")), count, warmup,
                std::max(100, pauseMs), &atWarmup, &atEnd);
            continue;
        }
        if (!reload(browser, sim.url(QStringLiteral("/board50/rt50.cgi")), count, warmup, pauseMs, &atWarmup,
                &atEnd)) {
            state.SkipWithError("a load never ended");
            return;
        }
    }
    state.counters["loads"] = count;
    state.counters["heap_after_warmup_mb"] = atWarmup;
    state.counters["heap_at_end_mb"] = atEnd;
    state.counters["growth_mb_per_1000_loads"] = (atEnd - atWarmup) * 1000.0 / double(count - warmup);
}
BENCHMARK(BM_BrowserReloadHeap)
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Arg(3)
    ->Arg(4)
    ->Iterations(1)
    ->Unit(benchmark::kSecond);

} // namespace

int main(int argc, char **argv)
{
    // As the program does: the engine wants shared contexts set before the application exists.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
