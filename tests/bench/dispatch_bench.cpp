// From the browser's document-complete to the grid filled and the alert delivered: the real main
// window (offscreen) on a J-Cluster page of the site simulator. Each round adds two spots to the
// site (one of them on the wait list) and reloads the page; the time runs from the browser's
// report of the finished page (NavigateComplete comes right before DocumentComplete) to the end of
// the window's dispatch: the page fetched again through Inet1, parsed into the grid, the new rows
// scanned against the wait list, and the alert delivered by the window's own outputs (pop-up and
// the alert log hlt_dat.TXT). The counter load_ms is the browser's load before that.
//
// Run under dbus-run-session with QT_QPA_PLATFORM=offscreen (tests/bench/measure.sh does).

#include "app/Program.h"
#include "model/AppContext.h"
#include "platform/browser/Browser.h"
#include "platform/text/Cp932.h"
#include "platform/transfer/Transfer.h"
#include "tests/support/ScriptedDesktop.h"
#include "tools/sitesim/SiteSim.h"
#include "windows/main/SourcePages.h"
#include "windows/main/frmBrowser.h"

#include <QAction>
#include <QApplication>
#include <QEventLoop>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <chrono>

namespace {

using namespace qolt;
using Clock = std::chrono::steady_clock;

QJsonObject spot(const QString &call, const QString &freq)
{
    return QJsonObject { { "date", "2024/05/12" }, { "time", "12:34" }, { "freq", freq }, { "call", call },
        { "qth", "1001" }, { "qthname", "札幌市" }, { "qthname_en", "SAPPORO" }, { "mode", "CW" },
        { "comments", "テスト" }, { "comments_en", "TEST" }, { "from", "JA1ZZZ" } };
}

// Runs the event loop until the browser has reported a finished page and the window has
// dispatched it, or the time is up. (A loop that sleeps between rounds of events would slow the
// browser engine down.)
bool waitForDispatch(frmBrowser &window, const bool &done, int timeoutMs)
{
    QEventLoop loop;
    QObject::connect(
        &window.pages(), &SourcePages::pageDispatched, &loop, &QEventLoop::quit, Qt::QueuedConnection);
    QTimer::singleShot(timeoutMs, &loop, &QEventLoop::quit);
    if (!done)
        loop.exec();
    return done;
}

// `records` wait-list records; the last one looks for JA9QQQ.
bool writeWaitList(const QString &path, int records)
{
    QString text;
    for (int i = 1; i < records; ++i)
        text += QStringLiteral("\"%1\",\"JA%2X\",\"\",\"\"\r\n")
                    .arg(i % 2 ? QStringLiteral("7") : QString())
                    .arg(i % 10);
    text += QStringLiteral("\"\",\"JA9QQQ\",\"\",\"\"\r\n");
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(toCp932(text)) > 0;
}

void BM_DocumentCompleteToAlert(benchmark::State &state)
{
    QTemporaryDir dir;
    SiteSim sim;
    if (!dir.isValid() || !sim.isRunning()) {
        state.SkipWithError("no folder or no simulator");
        return;
    }
    AppContext context(dir.path());
    context.sites = OutsideServices(sim.baseUrl());
    if (!writeWaitList(context.homeFile(QStringLiteral("MachiList.txt")), int(state.range(0)))) {
        state.SkipWithError("cannot write the wait list");
        return;
    }
    IniStore &ini = context.ini;
    const auto store = [&ini](const char *section, const char *key, const QString &value) {
        ini.write(QLatin1String(section), QLatin1String(key), value);
    };
    store("LastURL", "LastURL", QStringLiteral("6"));
    store("JClustcfg", "LastURL", sim.url(QStringLiteral("/jcluster/spot25.html")));
    store("MailConfig", "JC", QStringLiteral("1"));
    store("MailConfig", "ListChk", QStringLiteral("1"));
    store("MailConfig", "Chkout", QStringLiteral("Sound"));
    store("HLwindow", "HLwindowon", QStringLiteral("1"));

    ScriptedDesktop desktop;
    Program program(context, desktop);
    frmBrowser window(program.services(), QStringList { QStringLiteral("-LL") });
    window.Inet1().setRequestTimeout(5000);

    Clock::time_point loadStart, complete, dispatched;
    bool done = false;
    QObject::connect(&window.browser(), &Browser::BeforeNavigate, [&] { loadStart = Clock::now(); });
    QObject::connect(&window.browser(), &Browser::NavigateComplete, [&] { complete = Clock::now(); });
    // After the window's own handler, which was connected when the window was built.
    QObject::connect(&window.pages(), &SourcePages::pageDispatched, [&] {
        dispatched = Clock::now();
        done = true;
    });
    window.Form_Load();
    for (int page = 0; page < 3 && window.grid().TextMatrix(1, 2).isEmpty(); ++page) {
        done = false;
        waitForDispatch(window, done, 30000);
    }
    if (window.grid().TextMatrix(1, 2).isEmpty()) {
        state.SkipWithError("the first page never filled the grid");
        return;
    }

    const QString logPath = context.homeFile(QStringLiteral("hlt_dat.TXT"));
    double loadSeconds = 0;
    int round = 0;
    for (auto _ : state) {
        ++round;
        const QJsonArray spots { spot(QStringLiteral("JA9QQQ"), QStringLiteral("7012.%1").arg(round % 10)),
            spot(QStringLiteral("JA8RRR"), QStringLiteral("14025.0")) };
        if (sim.addSpots(QStringLiteral("jcluster"), spots) < 0) {
            state.SkipWithError("the simulator did not take the spots");
            break;
        }
        context.alert.AlertText.clear();
        done = false;
        window.menu(MenuItem::reload)->trigger();
        if (!waitForDispatch(window, done, 30000)) {
            state.SkipWithError("the page did not come back");
            break;
        }
        if (!context.alert.AlertText.contains(QStringLiteral("JA9QQQ"))) {
            state.SkipWithError("no alert for the wait-list station");
            break;
        }
        state.SetIterationTime(std::chrono::duration<double>(dispatched - complete).count());
        loadSeconds += std::chrono::duration<double>(complete - loadStart).count();
    }
    if (round > 0)
        state.counters["load_ms"] = 1000 * loadSeconds / round;
    if (!QFile::exists(logPath))
        state.SkipWithError("the alert log hlt_dat.TXT was not written");
}
BENCHMARK(BM_DocumentCompleteToAlert)
    ->Arg(1)
    ->Arg(10000)
    ->Iterations(40)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("QTWEBENGINE_CHROMIUM_FLAGS"))
        qputenv("QTWEBENGINE_CHROMIUM_FLAGS", "--no-sandbox");
    if (qEnvironmentVariableIsEmpty("QOLT_AUDIO_SINK"))
        qputenv("QOLT_AUDIO_SINK", "fakesink");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
