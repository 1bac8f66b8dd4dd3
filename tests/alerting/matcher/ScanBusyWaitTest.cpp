// The wait of a page handler for a running scan: it sleeps in the event loop, ends when the scan
// does, and gives up after its bound.

#include "alerting/matcher/ScanBusyWait.h"
#include "model/AppContext.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>

#include <ctime>

#include <gtest/gtest.h>

using namespace qolt;

TEST(ScanBusyWaitTest, EndsWithTheScanOrAfterItsBoundWithoutSpinning)
{
    int argc = 1;
    char name[] = "matcher_test";
    char *argv[] = { name, nullptr };
    QCoreApplication app(argc, argv);
    AlertState state;
    EXPECT_TRUE(WaitWhileScanBusy(state));

    state.ScanBusy = 1;
    QTimer::singleShot(100, &app, [&] { state.ScanBusy = 0; }); // the running scan ends
    EXPECT_TRUE(WaitWhileScanBusy(state, 5000));

    state.ScanBusy = 1;
    QElapsedTimer wall;
    wall.start();
    const std::clock_t cpuStart = std::clock();
    EXPECT_FALSE(WaitWhileScanBusy(state, 400));
    const double cpuMs = 1000.0 * double(std::clock() - cpuStart) / CLOCKS_PER_SEC;
    EXPECT_GE(wall.elapsed(), 380);
    EXPECT_LT(wall.elapsed(), 3000);
    EXPECT_LT(cpuMs, 0.5 * double(wall.elapsed())) << "the wait must sleep, not spin";
}
