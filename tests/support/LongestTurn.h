#pragma once
// How long the event loop's thread works at a stretch: the most processor time the thread spent
// between two ticks of a 5 ms timer while the loop runs. Processor time, not wall time, so a busy
// machine that merely delays the ticks does not count; a handler that holds the loop does.

#include <QTimer>

#include <time.h>

namespace qolt::test {

inline qint64 threadCpuUs()
{
    timespec ts {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return qint64(ts.tv_sec) * 1000000 + ts.tv_nsec / 1000;
}

class LongestTurn
{
public:
    LongestTurn()
    {
        m_timer.setTimerType(Qt::PreciseTimer);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            const qint64 now = threadCpuUs();
            m_longestUs = qMax(m_longestUs, now - m_last);
            m_last = now;
        });
        m_timer.start(5);
    }
    qint64 longestUs() const { return m_longestUs; }
    void restart()
    {
        m_last = threadCpuUs();
        m_longestUs = 0;
    }

private:
    QTimer m_timer;
    qint64 m_last = threadCpuUs();
    qint64 m_longestUs = 0;
};

} // namespace qolt::test
