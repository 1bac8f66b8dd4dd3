// Hand-offs to the Windows stand-in logger under Wine through the relay: one whole spot hand-off
// (15 clears, call, frequency, QTH, mode, Alt+D, Down, code), one copy-data round trip, and what
// one send to a hung Windows logger costs with the channel's timeout set to 500 ms. The same
// hand-off to the D-Bus stand-in logger is the baseline.
//
// Run under dbus-run-session (tests/bench/measure.sh does); starts its own Xvfb and Wine server.

#include "WineDesktop.h"

#include "bridge/logger/LoggerBridge.h"
#include "model/AppContext.h"
#include "platform/channel/MessageChannel.h"
#include "platform/channel/MessageWindow.h"
#include "platform/channel/WineRelay.h"
#include "tests/support/ScriptedDesktop.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

using namespace qolt;
using namespace qolt::test;

// Bundles everything one hand-off needs; members are built in declaration order, so the context,
// channel and desktop exist before LoggerBridge is constructed with them.
struct Bridge {
    QTemporaryDir dir;
    AppContext context { dir.path() };
    // The relay is started through the "wine" program with the relay executable path fixed at
    // build time; the channel only uses it once setWineRelay has run in the constructor.
    WineRelay relay { WineSettings { QStringLiteral("wine"), QString(), QStringLiteral(QOLT_RELAY_EXE) } };
    MessageChannel channel;
    ScriptedDesktop desktop;
    // A message window whose handle becomes MainHwnd, so the bridge has a sender handle for its
    // copy-data messages.
    MessageWindow mainWindow { QStringLiteral("ThunderRT6FormDC"), QStringLiteral("QOLT"), QString() };
    LoggerBridge bridge { context, channel, desktop };

    Bridge()
    {
        // The relay is attached before any lookup, so the first FindHamlog in handOff already goes
        // through it.
        channel.setWineRelay(&relay);
        context.main.MainHwnd = qintptr(mainWindow.handle());
        context.main.OsPlatform = 2;
    }
};

// Starts the logger as a child process, then times repeated TransferSpot calls; if the peer has no
// window handle or FindHamlog cannot find it, the run is marked skipped with an error rather than
// timing nothing.
void handOff(benchmark::State &state, const QString &program, const QStringList &arguments)
{
    PeerProcess logger(program, arguments);
    Bridge b;
    if (logger.handle() == 0 || !b.bridge.FindHamlog()) {
        state.SkipWithError("no logger");
        return;
    }
    // Every argument is non-empty, QTH included, so each iteration runs the whole hand-off listed
    // at the top, the 15 clears included.
    for (auto _ : state) {
        b.bridge.TransferSpot(1, QStringLiteral("7023.5"), QStringLiteral("JA1ABC"), QStringLiteral("100105"),
            QStringLiteral("CW"), QStringLiteral("東京都"), true);
    }
}

void BM_HandOffThroughRelay(benchmark::State &state)
{
    handOff(state, QStringLiteral("wine"), { QStringLiteral(QOLT_WIN_PEER), QStringLiteral("logger") });
}

void BM_HandOffOnTheBus(benchmark::State &state)
{
    handOff(state, QStringLiteral(QOLT_PEER_LOGGER),
        { QStringLiteral("--program-path"), QStringLiteral(QOLT_WIN_PEER) });
}

void BM_CopyDataThroughRelay(benchmark::State &state)
{
    // Measures one copy-data send on its own: the window of class "TThwin" is looked up through
    // the channel, and the run is skipped if the peer or the window is missing.
    auto logger = startWinPeer({ QStringLiteral("logger") });
    Bridge b;
    const WindowHandle window = b.channel.FindWindow(QStringLiteral("TThwin"), QString());
    if (!logger || window == 0) {
        state.SkipWithError("no logger");
        return;
    }
    // dwData 16 with an empty payload and length 0; DoNotOptimize keeps each send's result from
    // being discarded.
    for (auto _ : state)
        benchmark::DoNotOptimize(b.channel.SendCopyData(window, b.mainWindow.handle(), 16, QByteArray(), 0));
}

void BM_SendToHungLoggerThroughRelay(benchmark::State &state)
{
    auto logger = startWinPeer({ QStringLiteral("logger"), QStringLiteral("--hang") });
    Bridge b;
    const WindowHandle window = b.channel.FindWindow(QStringLiteral("TThwin"), QString());
    if (!logger || window == 0) {
        state.SkipWithError("no logger");
        return;
    }
    // With the timeout at 500 ms, each iteration measures one send that waits out the timeout.
    b.channel.setTimeout(500);
    for (auto _ : state)
        benchmark::DoNotOptimize(b.channel.SendCopyData(window, b.mainWindow.handle(), 16, QByteArray(), 0));
}

// Fixed iteration counts bound the run time: 20 hand-offs each, 200 cheap round trips, and only 4
// hung sends since each costs the whole timeout.
BENCHMARK(BM_HandOffThroughRelay)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_HandOffOnTheBus)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_CopyDataThroughRelay)->Unit(benchmark::kMillisecond)->Iterations(200);
BENCHMARK(BM_SendToHungLoggerThroughRelay)->Unit(benchmark::kMillisecond)->Iterations(4);

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    // The Wine desktop is set up before any benchmark runs; a non-empty unavailable() gives the
    // reason it could not be, which is printed before exiting with 1.
    WineDesktop desktop(QStringLiteral(QOLT_BINARY_DIR "/wineprefix"));
    if (!desktop.unavailable().isEmpty()) {
        fprintf(stderr, "%s\n", qPrintable(desktop.unavailable()));
        return 1;
    }
    // Benchmark flags are parsed only after the Qt application exists, and RunSpecifiedBenchmarks
    // then runs the four registered benchmarks in turn.
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
