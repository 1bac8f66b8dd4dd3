#pragma once
// The rig controller: the program's one way to the radio. The windows hand it spots to tune to
// and read the rig's frequency and mode from it; it never makes them wait.
//
// Threading: every Hamlib call runs on one worker thread of the controller; the controller's own
// calls only leave a request there and return at once, and the worker's news arrives as queued
// signals on the thread the controller lives on (the user-interface thread). The worker runs only
// while rig control is on or a model list is being made, so a program with rig control off has
// no thread, no timer and no rig calls.
//
// While connected the worker reads frequency and mode once a second. When the rig cannot be
// opened, stops answering or goes away, the controller says so once (statusMessage) and the
// worker tries again after the retry interval, quietly, until it succeeds; a new outage after a
// success is told once again. A tune asked for while not connected tries to connect at once and
// is dropped if that fails. Each Hamlib call is bounded by Hamlib's own timeout; a worker stuck
// longer than that when the controller goes away is left behind and never reports again.

#include "rig/RigLink.h"
#include "rig/RigSettings.h"
#include "rig/SpotTuning.h"

#include <QObject>

#include <functional>
#include <memory>
#include <optional>
#include <thread>

namespace qolt {

class SpotGrid;

class RigControl : public QObject
{
    Q_OBJECT
public:
    explicit RigControl(QObject *parent = nullptr);
    ~RigControl() override;

    // Turns rig control on or off and (re)connects with changed settings. On with settings
    // that name no rig: one status message, nothing else.
    void configure(const RigSettings &settings);
    const RigSettings &settings() const { return m_settings; }
    bool isOn() const { return m_settings.enabled && m_settings.complete(); }

    bool isConnected() const { return m_connected; }
    // The last reading while connected, none otherwise.
    std::optional<RigReading> reading() const;

    // Tunes the rig to a spot; an invalid request, or rig control off, does nothing. Only the
    // latest request still waiting is carried out.
    void tune(const TuneRequest &request);

    // A double click on a spot grid: `mouseRow` is the row under the pointer (the header row does
    // nothing), the spot is the grid's selected row, `sourceKey` names the grid (JCLUSTER1,
    // CWIDO2, BBB ...). Every window with a spot grid calls this first in its double-click
    // handler, before the logger hand-off, which it never holds up.
    void tuneToRow(const SpotGrid &grid, int mouseRow, const QString &sourceKey);

    // Hamlib's model list, made on the worker thread and handed to `done` on this thread (not at
    // all when the controller is gone first).
    void listModels(std::function<void(const QList<RigModelInfo> &)> done);

    // Intervals of the reads while connected and of the tries while not (tests shorten them).
    void setPollInterval(int ms);
    void setRetryInterval(int ms);

signals:
    void connectedChanged(bool connected);
    void readingChanged(const qolt::RigReading &reading);
    // One short message per outage, for the status bar.
    void statusMessage(const QString &text);
    // A tune request was carried out by the rig.
    void tuned(const qolt::TuneRequest &request);

private:
    struct Shared;
    void startWorker();
    void wake();
    // The worker's news, on this thread; news of an earlier configuration is dropped.
    void onConnected(int generation);
    void onFailed(int generation, const QString &error, bool wasConnected);
    void onReading(int generation, const RigReading &reading);
    void onTuned(int generation, const TuneRequest &request);

    RigSettings m_settings;
    std::shared_ptr<Shared> m_shared;
    std::thread m_thread;
    int m_generation = 0; // this thread's copy of the shared count of configure calls
    bool m_connected = false;
    bool m_outageTold = false;
    std::optional<RigReading> m_reading;
};

} // namespace qolt

Q_DECLARE_METATYPE(qolt::RigReading)
Q_DECLARE_METATYPE(qolt::TuneRequest)
