/*
 * Checks that TerminationSignals turns each of SIGTERM, SIGINT and SIGHUP into exactly one call of
 * its callback, made afterwards from the Qt event loop. main creates the QCoreApplication before
 * any test runs.
 */
#include "platform/desktop/TerminationSignals.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <csignal>

#include <gtest/gtest.h>

using namespace qolt;

TEST(TerminationSignalsTest, EachSignalRunsTheCallbackFromTheEventLoop)
{
    for (const int number : { SIGTERM, SIGINT, SIGHUP }) {
        int calls = 0;
        TerminationSignals watcher([&] { ++calls; });
        ASSERT_TRUE(watcher.isInstalled());
        std::raise(number);
        EXPECT_EQ(calls, 0); // nothing runs inside the handler itself
        QElapsedTimer timer;
        timer.start();
        // Runs the event loop in 50 ms slices for up to 2 s until the call arrives.
        while (calls == 0 && timer.elapsed() < 2000)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
        EXPECT_EQ(calls, 1) << "signal " << number;
    }
}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
