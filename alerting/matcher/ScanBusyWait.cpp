#include "alerting/matcher/ScanBusyWait.h"

#include "model/AppContext.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>

namespace qolt {

namespace {
// How often the flag is looked at; it has no signal of its own.
constexpr int kLookIntervalMs = 20;
} // namespace

bool WaitWhileScanBusy(const AlertState &state, int timeoutMs)
{
    if (state.ScanBusy != 1)
        return true;
    if (!QCoreApplication::instance())
        return false;
    const QDeadlineTimer deadline(timeoutMs);
    QEventLoop loop;
    QTimer look;
    look.setInterval(kLookIntervalMs);
    QObject::connect(&look, &QTimer::timeout, &loop, [&] {
        if (state.ScanBusy != 1 || deadline.hasExpired())
            loop.quit();
    });
    look.start();
    loop.exec();
    return state.ScanBusy != 1;
}

} // namespace qolt
