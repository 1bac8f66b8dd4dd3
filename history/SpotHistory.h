#pragma once
// The spot history of a running program: every spot of the spot stream kept in one SQLite file in
// the program folder, merged into sightings, searchable, with the band activity by hour.
//
// Threads: the user-interface thread only hands spots and questions over and gets answers by
// signal; it never waits for the database. One writer thread writes (HistoryWriter), one query
// thread answers searches on a connection of its own. Destroying the object writes what waits
// and ends both threads.

#include "history/HistoryTypes.h"
#include "history/HistoryWriter.h"
#include "model/SpotStream.h"

#include <QObject>

#include <functional>
#include <memory>

class QThread;

namespace qolt::history {

class HistoryReader;

class SpotHistory : public QObject
{
    Q_OBJECT
public:
    using State = HistoryWriter::State;

    // Records what `stream` publishes into the file `path`.
    SpotHistory(SpotStream &stream, QString path, HistorySettings settings, QObject *parent = nullptr,
        WriterTimings timings = {});
    ~SpotHistory() override;

    const QString &path() const { return m_path; }
    State state() const { return m_state; }
    // The file's size on disk with its write-ahead log (bytes).
    qint64 fileBytes() const;
    // Spots the writer has stored since the start.
    qint64 stored() const { return m_stored; }

    void record(const SpotList &spots);
    // Prunes now, whatever the day (tests and tools).
    void pruneNow();

    // Questions; each answers with its number through the matching signal.
    int search(const HistoryQuery &query);
    int activity(qint64 sinceUtc);
    int timeline(const QString &callOrCode, qint64 sinceUtc);
    int lastSpotted();

signals:
    // Something to tell the operator once (status bar): a file set aside, a full disk, ...
    void statusMessage(const QString &text);
    void stateChanged(qolt::history::HistoryWriter::State state);
    void written(qint64 storedTotal);
    void searchDone(int id, const qolt::history::HistoryResult &result);
    void activityDone(int id, const qolt::history::ActivityMap &map);
    void timelineDone(int id, const QList<qolt::history::Sighting> &sightings);
    void lastSpottedDone(int id, const qolt::history::LastSpotted &table);

private:
    void writerState(State state, const QString &message);
    // Runs `job` on the query thread once the file is there to read.
    void ask(std::function<void(HistoryReader &)> job);

    QString m_path;
    State m_state = State::Opening;
    qint64 m_stored = 0;
    int m_nextId = 0;
    QThread *m_writerThread = nullptr;
    QThread *m_readerThread = nullptr;
    HistoryWriter *m_writer = nullptr; // lives on m_writerThread
    HistoryReader *m_reader = nullptr; // lives on m_readerThread
    bool m_readerOpen = false;
    QList<std::function<void(HistoryReader &)>> m_waiting;
};

} // namespace qolt::history
