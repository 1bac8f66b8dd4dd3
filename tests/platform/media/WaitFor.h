#pragma once
// Waits in the Qt event loop until a condition holds or the time is up, checking it on a timer.

#include <QEventLoop>
#include <QTimer>

#include <chrono>
#include <functional>

namespace qolt::test {

inline bool waitFor(const std::function<bool()> &done, std::chrono::milliseconds timeout)
{
    if (done())
        return true;
    QEventLoop loop;
    QTimer check;
    QTimer deadline;
    QObject::connect(&check, &QTimer::timeout, &loop, [&] {
        if (done())
            loop.quit();
    });
    QObject::connect(&deadline, &QTimer::timeout, &loop, &QEventLoop::quit);
    check.start(20);
    deadline.setSingleShot(true);
    deadline.start(timeout);
    loop.exec();
    return done();
}

} // namespace qolt::test
