/*
 * Ties the spot stream to two threads: a HistoryWriter that records, and a HistoryReader that
 * answers queries. Spots and questions reach those threads as queued calls, and answers and writer
 * state come back as queued calls on this object's thread. Queries asked before the file is ready
 * wait in a list until the writer first reports a usable state.
 */
#include "history/SpotHistory.h"

#include "history/HistoryReader.h"

#include <QFileInfo>
#include <QThread>

namespace qolt::history {

SpotHistory::SpotHistory(
    SpotStream &stream, QString path, HistorySettings settings, QObject *parent, WriterTimings timings)
    : QObject(parent)
    , m_path(std::move(path))
{
    m_writerThread = new QThread(this);
    m_writerThread->setObjectName(QStringLiteral("history-writer"));
    // The writer and reader are made without a parent, so they can move to their threads. Each is
    // deleted there when its thread finishes.
    m_writer = new HistoryWriter(m_path, settings, timings);
    m_writer->moveToThread(m_writerThread);
    connect(m_writerThread, &QThread::finished, m_writer, &QObject::deleteLater);
    // Both signals cross threads as queued calls: this object takes them on its own thread.
    connect(m_writer, &HistoryWriter::stateChanged, this, &SpotHistory::writerState, Qt::QueuedConnection);
    connect(
        m_writer, &HistoryWriter::written, this,
        [this](qint64 total) {
            m_stored = total;
            emit written(total);
        },
        Qt::QueuedConnection);

    m_readerThread = new QThread(this);
    m_readerThread->setObjectName(QStringLiteral("history-queries"));
    m_reader = new HistoryReader(m_path);
    m_reader->moveToThread(m_readerThread);
    connect(m_readerThread, &QThread::finished, m_reader, &QObject::deleteLater);

    m_writerThread->start();
    m_readerThread->start();
    // open is queued after the thread starts, so it runs on the writer thread, and so do the
    // timers it creates.
    QMetaObject::invokeMethod(m_writer, &HistoryWriter::open, Qt::QueuedConnection);
    connect(&stream, &SpotStream::spotsArrived, this, &SpotHistory::record);
}

SpotHistory::~SpotHistory()
{
    // What waits is written before the program goes (the one wait on the writer: at the end).
    QMetaObject::invokeMethod(m_writer, &HistoryWriter::finish, Qt::BlockingQueuedConnection);
    // Both threads are told to quit before either is waited on, so they finish together.
    m_writerThread->quit();
    m_readerThread->quit();
    m_writerThread->wait();
    m_readerThread->wait();
}

qint64 SpotHistory::fileBytes() const
{
    // A missing write-ahead log adds nothing, since QFileInfo gives size 0 for an absent file.
    return QFileInfo(m_path).size() + QFileInfo(m_path + QStringLiteral("-wal")).size();
}

void SpotHistory::record(const SpotList &spots)
{
    if (spots.isEmpty())
        return;
    HistoryWriter *writer = m_writer;
    // The spots are captured by value, so the writer thread works on its own copy.
    QMetaObject::invokeMethod(
        m_writer, [writer, spots] { writer->take(spots); }, Qt::QueuedConnection);
}

void SpotHistory::pruneNow()
{
    QMetaObject::invokeMethod(m_writer, &HistoryWriter::prune, Qt::QueuedConnection);
}

void SpotHistory::writerState(State state, const QString &message)
{
    m_state = state;
    if (!message.isEmpty())
        emit statusMessage(message);
    emit stateChanged(state);
    // Only the first Recording, Stalled or ReadOnly opens the reader. Failed opens nothing, but
    // ask then stops holding jobs.
    if (m_readerOpen || state == State::Opening || state == State::Failed)
        return;
    // The file is in place (new, ours, or another program's): queries may start.
    m_readerOpen = true;
    HistoryReader *reader = m_reader;
    QMetaObject::invokeMethod(
        m_reader, [reader] { reader->open(); }, Qt::QueuedConnection);
    // The list is emptied first, and since m_readerOpen is now true, each job is sent on in the
    // order it was asked.
    const auto waiting = std::exchange(m_waiting, {});
    for (const auto &job : waiting)
        ask(job);
}

void SpotHistory::ask(std::function<void(HistoryReader &)> job)
{
    // Once the writer has failed, jobs go through at once, and a reader without queries answers
    // with empty results.
    if (!m_readerOpen && m_state != State::Failed) {
        m_waiting << std::move(job);
        return;
    }
    HistoryReader *reader = m_reader;
    QMetaObject::invokeMethod(
        m_reader,
        [reader, job] {
            reader->open(); // a file that appeared late (after a full disk) is opened now
            job(*reader);
        },
        Qt::QueuedConnection);
}

int SpotHistory::search(const HistoryQuery &query)
{
    // Numbers start at 1 and rise per question, so each answer can be matched to its question.
    const int id = ++m_nextId;
    ask([this, id, query](HistoryReader &reader) {
        HistoryResult result = reader.queries() ? reader.queries()->search(query) : HistoryResult {};
        // The answer is posted back as a queued call, so searchDone is emitted on this object's
        // thread and not on the query thread.
        QMetaObject::invokeMethod(
            this, [this, id, result] { emit searchDone(id, result); }, Qt::QueuedConnection);
    });
    return id;
}

int SpotHistory::activity(qint64 sinceUtc)
{
    const int id = ++m_nextId;
    ask([this, id, sinceUtc](HistoryReader &reader) {
        ActivityMap map = reader.queries() ? reader.queries()->activity(sinceUtc) : ActivityMap {};
        QMetaObject::invokeMethod(
            this, [this, id, map] { emit activityDone(id, map); }, Qt::QueuedConnection);
    });
    return id;
}

int SpotHistory::timeline(const QString &callOrCode, qint64 sinceUtc)
{
    const int id = ++m_nextId;
    ask([this, id, callOrCode, sinceUtc](HistoryReader &reader) {
        QList<Sighting> list
            = reader.queries() ? reader.queries()->timeline(callOrCode, sinceUtc) : QList<Sighting> {};
        QMetaObject::invokeMethod(
            this, [this, id, list] { emit timelineDone(id, list); }, Qt::QueuedConnection);
    });
    return id;
}

int SpotHistory::lastSpotted()
{
    const int id = ++m_nextId;
    ask([this, id](HistoryReader &reader) {
        LastSpotted table = reader.queries() ? reader.queries()->lastSpotted() : LastSpotted {};
        QMetaObject::invokeMethod(
            this, [this, id, table] { emit lastSpottedDone(id, table); }, Qt::QueuedConnection);
    });
    return id;
}

} // namespace qolt::history
