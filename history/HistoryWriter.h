#pragma once
// The spot history's one writer, living on a thread of its own: spots handed to it wait at most a
// quarter of a second and then go into the file in one transaction (so a killed program loses
// at most the last second). Holds the file's lock: a second program on the same file reads but
// never writes.
//
// When a write fails for lack of room or an I/O error, recording stops (one message), the spots
// keep coming into memory (up to a limit, then the oldest go), and the file is tried again every
// retry interval; once a write succeeds recording goes on (one message). A file found damaged
// while writing is set aside and a new one started (one message).

#include "history/HistoryDatabase.h"
#include "history/HistorySettings.h"
#include "model/Spot.h"

#include <QLockFile>
#include <QObject>
#include <QTimer>

#include <memory>

namespace qolt::history {

class HistoryStore;

struct WriterTimings {
    int flushMs = 250; // how long a spot waits for its batch
    int retryMs = 10000; // how often a stopped writer tries the file again
    int pruneCheckMs = 3600 * 1000; // how often it asks whether a day has passed since the last prune
};

class HistoryWriter : public QObject
{
    Q_OBJECT
public:
    enum class State { Opening, Recording, Stalled, ReadOnly, Failed };
    static constexpr int kMaxPending = 200000;
    static constexpr int kBatchLimit = 5000;

    HistoryWriter(QString path, HistorySettings settings, WriterTimings timings);
    ~HistoryWriter() override;

    // Writer thread only.
    void open();
    void take(const SpotList &spots);
    void flush();
    void prune();
    void finish(); // writes what waits and closes the file

signals:
    // `message` is "" when there is nothing to tell.
    void stateChanged(qolt::history::HistoryWriter::State state, const QString &message);
    void written(qint64 storedTotal);

private:
    void start(); // takes the lock, opens the file, writes what waits
    void retry();
    void pruneIfDue();
    bool openStore(QString *message);
    void failed(int code);
    void setState(State state, const QString &message = {});

    QString m_path;
    HistorySettings m_settings;
    WriterTimings m_timings;
    std::unique_ptr<QLockFile> m_lock;
    HistoryDatabase m_db;
    std::unique_ptr<HistoryStore> m_store;
    SpotList m_pending;
    qint64 m_total = 0;
    State m_state = State::Opening;
    QTimer *m_flushTimer = nullptr;
    QTimer *m_retryTimer = nullptr;
    QTimer *m_pruneTimer = nullptr;
};

} // namespace qolt::history
