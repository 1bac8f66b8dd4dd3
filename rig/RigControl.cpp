#include "rig/RigControl.h"

#include "model/SpotGrid.h"

#include <chrono>
#include <clocale>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace qolt {

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// How long the controller, when it goes away, waits for the worker to close the rig.
constexpr milliseconds kStopWait { 2 * RigLink::kTimeoutMs + 500 };

} // namespace

// What the controller and its worker share. The worker holds it by shared pointer, so a worker
// left behind in a hung rig call still has it when the controller is gone.
struct RigControl::Shared {
    std::mutex mutex;
    std::condition_variable wake; // new work for the worker
    std::condition_variable finished; // the worker loop has ended
    RigControl *owner = nullptr; // null once the controller is gone
    bool running = false;
    bool stop = false;

    RigSettings settings;
    bool on = false;
    int generation = 0; // counts configure calls; news of an older one is dropped
    std::optional<TuneRequest> tune;
    bool connectNow = false;
    std::deque<std::function<void()>> jobs;
    milliseconds poll { 1000 };
    milliseconds retry { 10000 };

    // Hands `f` to the controller's thread, unless the controller is gone. Not with `mutex` held.
    void post(std::function<void(RigControl &)> f)
    {
        std::lock_guard lock(mutex);
        if (!owner)
            return;
        RigControl *to = owner;
        // Events still queued for a deleted object are dropped with it, so `to` is alive when
        // the call runs.
        QMetaObject::invokeMethod(
            to, [to, f = std::move(f)] { f(*to); }, Qt::QueuedConnection);
    }

    static void run(std::shared_ptr<Shared> s);
};

void RigControl::Shared::run(std::shared_ptr<Shared> s)
{
    RigLink link;
    int linkGeneration = -1;
    Clock::time_point nextTry = Clock::now();
    Clock::time_point nextRead = Clock::now();

    const auto lost = [&](const QString &error, bool wasConnected) {
        link.close();
        const int generation = linkGeneration;
        s->post([generation, error, wasConnected](
                    RigControl &c) { c.onFailed(generation, error, wasConnected); });
        std::lock_guard lock(s->mutex);
        s->tune.reset(); // a spot asked for before the outage is not tuned later
        nextTry = Clock::now() + s->retry;
    };

    std::unique_lock lock(s->mutex);
    while (!s->stop) {
        if (!s->jobs.empty()) {
            std::function<void()> job = std::move(s->jobs.front());
            s->jobs.pop_front();
            lock.unlock();
            job();
            lock.lock();
            continue;
        }
        if (link.isOpen() && (!s->on || linkGeneration != s->generation)) {
            // Turned off or set up anew: not an outage, nothing to tell.
            lock.unlock();
            link.close();
            lock.lock();
            nextTry = Clock::now();
            continue;
        }
        if (!s->on) {
            // No work left and the rig closed: the thread ends until it is needed again. Said
            // under the lock, so a request that comes now starts a new worker.
            s->tune.reset();
            s->running = false;
            s->finished.notify_all();
            return;
        }
        if (!link.isOpen()) {
            if (!s->connectNow && Clock::now() < nextTry) {
                s->wake.wait_until(lock, nextTry);
                continue;
            }
            s->connectNow = false;
            const RigSettings settings = s->settings;
            linkGeneration = s->generation;
            lock.unlock();
            QString error;
            if (link.open(settings, &error)) {
                {
                    std::lock_guard relock(s->mutex);
                    s->connectNow = false;
                }
                const int generation = linkGeneration;
                s->post([generation](RigControl &c) { c.onConnected(generation); });
                nextRead = Clock::now();
            } else {
                lost(error, false);
            }
            lock.lock();
            continue;
        }
        if (s->tune) {
            const TuneRequest request = *s->tune;
            s->tune.reset();
            lock.unlock();
            QString error;
            const RigLink::Result result = link.tune(request, &error);
            if (result == RigLink::Result::Lost) {
                lost(error, true);
            } else {
                const int generation = linkGeneration;
                s->post([generation, request](RigControl &c) { c.onTuned(generation, request); });
                nextRead = Clock::now(); // show the new frequency at once
            }
            lock.lock();
            continue;
        }
        if (Clock::now() >= nextRead) {
            lock.unlock();
            QString error;
            RigReading reading;
            const RigLink::Result result = link.read(&reading, &error);
            if (result == RigLink::Result::Lost) {
                lost(error, true);
            } else if (result == RigLink::Result::Ok) {
                const int generation = linkGeneration;
                s->post([generation, reading](RigControl &c) { c.onReading(generation, reading); });
            }
            lock.lock();
            nextRead = Clock::now() + s->poll;
            continue;
        }
        s->wake.wait_until(lock, nextRead);
    }
    lock.unlock();
    link.close(); // the controller is going away
    lock.lock();
    s->running = false;
    s->finished.notify_all();
}

RigControl::RigControl(QObject *parent)
    : QObject(parent)
    , m_shared(std::make_shared<Shared>())
{
    qRegisterMetaType<qolt::RigReading>();
    qRegisterMetaType<qolt::TuneRequest>();
    m_shared->owner = this;
    // Hamlib switches the number locale to "C" while it opens a rig and then restores it through
    // the name that switch has just freed. With numbers already in "C" nothing is freed, and no
    // other thread sees the locale change under it. Qt formats numbers with its own locale.
    std::setlocale(LC_NUMERIC, "C");
}

RigControl::~RigControl()
{
    std::unique_lock lock(m_shared->mutex);
    m_shared->owner = nullptr;
    m_shared->stop = true;
    m_shared->wake.notify_all();
    if (!m_thread.joinable())
        return;
    const bool ended = m_shared->finished.wait_for(lock, kStopWait, [this] { return !m_shared->running; });
    lock.unlock();
    if (ended)
        m_thread.join();
    else
        m_thread.detach(); // stuck in a rig call: it ends on its own and reports to no one
}

void RigControl::configure(const RigSettings &settings)
{
    const bool wasOn = isOn();
    m_settings = settings;
    {
        std::lock_guard lock(m_shared->mutex);
        m_shared->settings = settings;
        m_shared->on = isOn();
        m_generation = ++m_shared->generation;
        m_shared->connectNow = true;
    }
    m_outageTold = false;
    if (m_connected) {
        m_connected = false;
        m_reading.reset();
        emit connectedChanged(false);
    }
    if (settings.enabled && !settings.complete())
        emit statusMessage(QStringLiteral("リグの機種が設定されていません"));
    if (isOn())
        startWorker();
    else if (wasOn)
        wake();
}

std::optional<RigReading> RigControl::reading() const
{
    return m_connected ? m_reading : std::nullopt;
}

void RigControl::tune(const TuneRequest &request)
{
    if (!request.valid() || !isOn())
        return;
    {
        std::lock_guard lock(m_shared->mutex);
        m_shared->tune = request;
        m_shared->connectNow = !m_connected;
    }
    wake();
}

void RigControl::tuneToRow(const SpotGrid &grid, int mouseRow, const QString &sourceKey)
{
    // The row the logger gets: none for the header row, else the grid's selected row.
    if (mouseRow >= 1 && isOn())
        tune(TuneForRow(grid, grid.RowSel(), sourceKey));
}

void RigControl::listModels(std::function<void(const QList<RigModelInfo> &)> done)
{
    std::weak_ptr<Shared> weak = m_shared;
    {
        std::lock_guard lock(m_shared->mutex);
        m_shared->jobs.push_back([weak, done = std::move(done)] {
            const QList<RigModelInfo> models = RigLink::models();
            if (const auto s = weak.lock())
                s->post([done, models](RigControl &) { done(models); });
        });
    }
    startWorker();
}

void RigControl::setPollInterval(int ms)
{
    std::lock_guard lock(m_shared->mutex);
    m_shared->poll = milliseconds(ms);
}

void RigControl::setRetryInterval(int ms)
{
    std::lock_guard lock(m_shared->mutex);
    m_shared->retry = milliseconds(ms);
}

void RigControl::startWorker()
{
    std::unique_lock lock(m_shared->mutex);
    if (m_shared->running) {
        m_shared->wake.notify_all();
        return;
    }
    // A worker that ran out of work has ended or is about to: collect it first.
    lock.unlock();
    if (m_thread.joinable())
        m_thread.join();
    lock.lock();
    m_shared->running = true;
    m_thread = std::thread(&Shared::run, m_shared);
}

void RigControl::wake()
{
    std::lock_guard lock(m_shared->mutex);
    m_shared->wake.notify_all();
}

void RigControl::onConnected(int generation)
{
    if (generation != m_generation)
        return;
    m_connected = true;
    m_outageTold = false;
    emit connectedChanged(true);
}

void RigControl::onFailed(int generation, const QString &error, bool wasConnected)
{
    if (generation != m_generation)
        return;
    if (m_connected) {
        m_connected = false;
        m_reading.reset();
        emit connectedChanged(false);
    }
    if (m_outageTold)
        return;
    m_outageTold = true;
    const QString reason = error.isEmpty() ? QString() : QStringLiteral("（%1）").arg(error);
    emit statusMessage(wasConnected ? QStringLiteral("リグが応答しません%1").arg(reason)
                                    : QStringLiteral("リグに接続できません%1").arg(reason));
}

void RigControl::onReading(int generation, const RigReading &reading)
{
    if (generation != m_generation || !m_connected || m_reading == reading)
        return;
    m_reading = reading;
    emit readingChanged(reading);
}

void RigControl::onTuned(int generation, const TuneRequest &request)
{
    if (generation == m_generation)
        emit tuned(request);
}

} // namespace qolt
