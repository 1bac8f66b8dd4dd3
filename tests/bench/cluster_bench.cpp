// The live cluster source against the site simulator's cluster node.
//
// BM_NodeLineToAlert: from the node writing a spot line to the alert delivered: the line read from
// the socket, parsed, put into the grid, scanned against the wait list and delivered by the
// program's own outputs (pop-up QOLTMSG shown, alert sound on the fake sink, a line appended to the
// alert log hlt_dat.TXT). The clock starts before the control call that makes the node write the
// line, so each figure also holds one HTTP round trip to the simulator (a conservative figure).
// Spots are a quarter second apart, as lone spots on a live node are; p50/p99/max over all.
//
// BM_ReconnectFirstAttempt: the node drops the session; time to the client's first new attempt.
//
// BM_Burst: 10,000 spot lines written by the node in one go, five times, with new calls each
// time: the longest gap between the ticks of a 5 ms timer while they are read, batched, scanned
// and alerted (the event-loop stall), the longest alert cycle, and the resident memory after the
// first and the last burst.
//
// Run under dbus-run-session with QT_QPA_PLATFORM=offscreen (tests/bench/measure.sh does).

#include "alerting/matcher/SpotMatcher.h"
#include "alerting/notify/ToolNotifier.h"
#include "alerting/sound/SoundPlayer.h"
#include "cluster/ClusterSource.h"
#include "model/AppContext.h"
#include "model/SourceKeys.h"
#include "parsers/AlertHandoff.h"
#include "platform/channel/MessageChannel.h"
#include "platform/media/Media.h"
#include "tests/support/ScriptedDesktop.h"
#include "tools/sitesim/SiteSim.h"
#include "windows/alerts/QOLTMSG.h"
#include "windows/alerts/WindowAlertOutputs.h"

#include "SoundFiles.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <vector>

namespace {

using namespace qolt;
using Clock = std::chrono::steady_clock;

// Runs the event loop until `done` answers true or the time is up; sleeps in the loop.
bool waitFor(const std::function<bool()> &done, int timeoutMs)
{
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > timeoutMs)
            return false;
        QEventLoop loop;
        QTimer::singleShot(1, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return true;
}

// The program's outputs, noting when the log line (the last step of a delivery) is written.
class TimedOutputs : public AlertOutputs
{
public:
    explicit TimedOutputs(AlertOutputs &real)
        : m_real(real)
    {
    }
    void showPopup(const QString &text, const QString &title) override { m_real.showPopup(text, title); }
    void playAlertSound() override { m_real.playAlertSound(); }
    void notifyTool(const QString &text, const QString &title) override { m_real.notifyTool(text, title); }
    void appendLog(const QString &text, const QDateTime &at) override
    {
        m_real.appendLog(text, at);
        delivered = Clock::now();
        ++deliveries;
    }
    void waitListError(const QString &text) override { m_real.waitListError(text); }

    Clock::time_point delivered;
    int deliveries = 0;

private:
    AlertOutputs &m_real;
};

class ScanHandoff : public AlertHandoff
{
public:
    explicit ScanHandoff(SpotMatcher &matcher)
        : m_matcher(matcher)
    {
    }
    void arrivalSound(const QString &) override { }
    void scanNewRows(const QString &key, int n) override
    {
        const Clock::time_point start = Clock::now();
        m_matcher.ScanNewRows(key, n);
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        longestMs = std::max(longestMs, ms);
        cycles.push_back(ms);
    }
    double longestMs = 0; // the longest alert cycle (scan and delivery)
    std::vector<double> cycles; // every alert cycle's time

private:
    SpotMatcher &m_matcher;
};

// Everything the cluster source needs to deliver alerts as the program does.
struct Rig {
    QTemporaryDir dir;
    SiteSim sim;
    AppContext context { dir.path() };
    Media media { QStringLiteral("fakesink") };
    QStringList messages;
    SoundPlayer player { media, [this](const QString &t) { messages << t; } };
    ScriptedDesktop desktop;
    MessageChannel channel;
    ToolNotifier notifier { context, channel, desktop };
    WindowAlertOutputs real { context, player, notifier, desktop };
    TimedOutputs outputs { real };
    SpotMatcher matcher { context.alert, context.grids, outputs,
        context.homeFile(QStringLiteral("MachiList.txt")) };
    ScanHandoff handoff { matcher };
    ClusterSource source { handoff };

    bool start()
    {
        if (!dir.isValid() || !sim.isRunning() || sim.clusterPort() == 0)
            return false;
        const QString wav = dir.filePath(QStringLiteral("alert.wav"));
        test::writeWav(wav);
        context.sound.SpecialSound = wav;
        context.sound.CDSound = false;
        context.alert.AlertKind = QStringLiteral("Sound");
        context.alert.ListCheck = 1;
        context.alert.LogMode = 2;
        context.alert.CLUSTER = 1;
        QFile list(context.homeFile(QStringLiteral("MachiList.txt")));
        if (!list.open(QIODevice::WriteOnly) || list.write("\"\",\"JA1Q\",\"\",\"\"\r\n7,JA9,,\r\n") <= 0)
            return false;
        list.close();
        context.grids.add(SourceKey::CLUSTER, &source.grid());
        ClusterSettings settings;
        settings.node = { QStringLiteral("127.0.0.1"), sim.clusterPort() };
        settings.login = QStringLiteral("JA1ABC");
        return source.connection().start(settings)
            && waitFor(
                [this] { return source.connection().state() == ClusterConnection::State::Online; }, 15000);
    }
};

double percentile(std::vector<double> values, double p)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const size_t index = std::min(values.size() - 1, size_t(p * double(values.size() - 1) + 0.5));
    return values[index];
}

double residentMb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toDouble() / 1024.0;
    }
    return 0;
}

void BM_NodeLineToAlert(benchmark::State &state)
{
    Rig rig;
    if (!rig.start()) {
        state.SkipWithError("no simulator or no session with its node");
        return;
    }
    const int spots = int(state.range(0));
    std::vector<double> ms;
    ms.reserve(size_t(spots));
    for (auto _ : state) {
        for (int i = 0; i < spots; ++i) {
            // Each call new, so none is a duplicate; every one is on the wait list.
            const QString call = QStringLiteral("JA1Q%1").arg(QChar(u'A' + i % 26)) + QString::number(i);
            const int before = rig.outputs.deliveries;
            const Clock::time_point sent = Clock::now();
            if (rig.sim.clusterLines(
                    { QStringLiteral("DX de JA9ZZZ:     7012.0  %1  CQ JCC 1001  1234Z").arg(call) })
                != 1) {
                state.SkipWithError("the node has no client");
                return;
            }
            if (!waitFor([&] { return rig.outputs.deliveries > before; }, 5000)) {
                state.SkipWithError("no alert for a wait-list spot");
                return;
            }
            ms.push_back(std::chrono::duration<double, std::milli>(rig.outputs.delivered - sent).count());
            // A quarter second apart: each spot is a lone one.
            QEventLoop pause;
            QTimer::singleShot(ClusterSource::kBatchMs + 10, &pause, &QEventLoop::quit);
            pause.exec();
        }
        state.SetIterationTime(percentile(ms, 0.5) / 1000.0);
    }
    state.counters["p50_ms"] = percentile(ms, 0.50);
    state.counters["p99_ms"] = percentile(ms, 0.99);
    state.counters["max_ms"] = percentile(ms, 1.0);
    state.counters["spots"] = double(ms.size());
    // Of that, the alert cycle itself (wait-list scan, pop-up, sound start, log line).
    state.counters["cycle_p50_ms"] = percentile(rig.handoff.cycles, 0.50);
    state.counters["cycle_p99_ms"] = percentile(rig.handoff.cycles, 0.99);
    if (!QFile::exists(rig.context.homeFile(QStringLiteral("hlt_dat.TXT"))))
        state.SkipWithError("the alert log hlt_dat.TXT was not written");
}
BENCHMARK(BM_NodeLineToAlert)->Arg(1000)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_ReconnectFirstAttempt(benchmark::State &state)
{
    std::vector<double> ms;
    for (auto _ : state) {
        Rig rig; // a fresh session each time: the first drop after a good session
        if (!rig.start()) {
            state.SkipWithError("no simulator or no session with its node");
            return;
        }
        Clock::time_point attempt;
        bool seen = false;
        QObject::connect(&rig.source.connection(), &ClusterConnection::stateChanged, [&] {
            if (!seen && rig.source.connection().state() == ClusterConnection::State::Connecting) {
                attempt = Clock::now();
                seen = true;
            }
        });
        const Clock::time_point dropped = Clock::now();
        rig.sim.clusterDisconnect();
        if (!waitFor([&] { return seen; }, 10000)) {
            state.SkipWithError("no new attempt");
            return;
        }
        const double d = std::chrono::duration<double, std::milli>(attempt - dropped).count();
        ms.push_back(d);
        state.SetIterationTime(d / 1000.0);
        if (!waitFor(
                [&] { return rig.source.connection().state() == ClusterConnection::State::Online; }, 10000)) {
            state.SkipWithError("the session did not come back");
            return;
        }
    }
    state.counters["p50_ms"] = percentile(ms, 0.5);
    state.counters["max_ms"] = percentile(ms, 1.0);
}
BENCHMARK(BM_ReconnectFirstAttempt)->Iterations(20)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_Burst(benchmark::State &state)
{
    Rig rig;
    if (!rig.start()) {
        state.SkipWithError("no simulator or no session with its node");
        return;
    }
    const int lines = int(state.range(0));
    QElapsedTimer clock;
    clock.start();
    qint64 lastTick = 0, worst = 0;
    QTimer ticker;
    ticker.setTimerType(Qt::PreciseTimer);
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        const qint64 now = clock.elapsed();
        worst = std::max(worst, now - lastTick);
        lastTick = now;
    });
    // One alert first, so the pop-up and the sound pipeline exist (their first opening is the
    // alert outputs' cost, measured apart as first_alert_ms).
    if (rig.sim.clusterLines({ QStringLiteral("DX de JA9ZZZ:  7012.0  JA1QRV  CQ  1234Z") }) != 1
        || !waitFor([&] { return rig.outputs.deliveries > 0; }, 5000)) {
        state.SkipWithError("no first alert");
        return;
    }
    state.counters["first_alert_ms"] = rig.handoff.longestMs;
    rig.handoff.longestMs = 0;
    waitFor([] { return false; }, 2 * ClusterSource::kBatchMs);
    int round = 0;
    double firstMb = 0, lastMb = 0;
    for (auto _ : state) {
        ++round;
        QStringList burst;
        burst.reserve(lines);
        for (int i = 0; i < lines; ++i) {
            // New calls every round, so each burst alerts (its newest 25 rows) and the duplicate
            // memory takes 10,000 more entries.
            burst << QStringLiteral("DX de JA9ZZZ:  %1  JA%2Q%3R%4  CQ JCC 1001  1234Z")
                         .arg(7000 + (i % 300) / 10.0, 0, 'f', 1)
                         .arg(i % 10)
                         .arg(i)
                         .arg(round);
        }
        int seen = 0;
        const auto connection = QObject::connect(
            &rig.source.connection(), &ClusterConnection::lineReceived, [&](const QString &) { ++seen; });
        lastTick = clock.elapsed();
        worst = 0;
        ticker.start(5);
        const Clock::time_point start = Clock::now();
        // The control call returns once the node has written every line.
        if (rig.sim.clusterLines(burst) != 1) {
            state.SkipWithError("the node has no client");
            return;
        }
        lastTick = clock.elapsed(); // the control call blocks this thread: not a stall of ours
        worst = 0;
        if (!waitFor([&] { return seen >= lines; }, 60000)) {
            state.SkipWithError("the burst did not arrive whole");
            return;
        }
        waitFor([] { return false; }, 2 * ClusterSource::kBatchMs); // the last batch and its alert
        ticker.stop();
        QObject::disconnect(connection);
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
        state.counters["stall_ms"] = std::max<double>(state.counters["stall_ms"], double(worst));
        state.counters["alert_cycle_ms"]
            = std::max<double>(state.counters["alert_cycle_ms"], rig.handoff.longestMs);
        rig.handoff.longestMs = 0;
        lastMb = residentMb();
        if (round == 1)
            firstMb = lastMb;
    }
    state.counters["rss_first_MB"] = firstMb;
    state.counters["rss_last_MB"] = lastMb;
}
BENCHMARK(BM_Burst)->Arg(10000)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("QOLT_AUDIO_SINK"))
        qputenv("QOLT_AUDIO_SINK", "fakesink");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
