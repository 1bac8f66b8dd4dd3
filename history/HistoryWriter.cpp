/*
 * Runs the writing side of the history on its own thread. open creates the timers and lock, and
 * start takes the lock and opens the store. take queues spots that a single-shot timer flushes in
 * batches through HistoryStore. Every write failure passes through failed, which either sets a
 * damaged file aside and reopens, or stalls and arms the retry timer that calls start again. State
 * changes are announced once each through stateChanged.
 */
#include "history/HistoryWriter.h"

#include "history/HistoryStore.h"
#include "history/SqliteStatement.h"

#include <QDateTime>
#include <QFileInfo>

namespace qolt::history {

namespace {

QString setAsideMessage(const QString &aside)
{
    // The message names only the set-aside file's name, not its folder.
    return QStringLiteral(
        "スポット履歴のファイルが壊れているか別のファイルだったため %1 に移し、新しく始めました")
        .arg(QFileInfo(aside).fileName());
}

const QString kFullMessage
    = QStringLiteral("ディスクに書き込めないためスポット履歴の記録を止めました（空きができれば再開します）");
const QString kResumedMessage = QStringLiteral("スポット履歴の記録を再開しました");

} // namespace

HistoryWriter::HistoryWriter(QString path, HistorySettings settings, WriterTimings timings)
    : m_path(std::move(path))
    , m_settings(settings)
    , m_timings(timings)
{
}

// The store uses the connection's handle, so it is released before the connection closes.
HistoryWriter::~HistoryWriter()
{
    m_store.reset();
    m_db.close();
}

void HistoryWriter::setState(State state, const QString &message)
{
    m_state = state;
    emit stateChanged(state, message);
}

void HistoryWriter::open()
{
    // The timers are made here rather than in the constructor, so they belong to the thread open
    // runs on. They are parented to this object.
    m_flushTimer = new QTimer(this);
    m_flushTimer->setSingleShot(true);
    connect(m_flushTimer, &QTimer::timeout, this, &HistoryWriter::flush);
    m_retryTimer = new QTimer(this);
    m_retryTimer->setSingleShot(true);
    connect(m_retryTimer, &QTimer::timeout, this, &HistoryWriter::retry);
    m_pruneTimer = new QTimer(this);
    connect(m_pruneTimer, &QTimer::timeout, this, &HistoryWriter::pruneIfDue);

    m_lock = std::make_unique<QLockFile>(m_path + QStringLiteral(".lock"));
    // Age alone never makes the lock stale, so a long run never loses it to another program.
    m_lock->setStaleLockTime(0);
    start();
}

void HistoryWriter::start()
{
    // One writer per file: a second program on the same file only reads. A lock left by a
    // killed program names a process that is gone and is taken over.
    if (!m_lock->isLocked() && !m_lock->tryLock(0)) {
        // LockFailedError means another live process holds the lock; any other lock error is
        // treated as a full disk and retried.
        if (m_lock->error() == QLockFile::LockFailedError) {
            setState(State::ReadOnly,
                QStringLiteral("スポット履歴は別の QOLT が記録中のため、このプログラムからは記録しません"));
        } else { // the lock file cannot be written: no room, as for the database itself
            if (m_state != State::Stalled)
                setState(State::Stalled, kFullMessage);
            m_retryTimer->start(m_timings.retryMs);
        }
        return;
    }
    // Read before openStore and flush, because resuming is judged by the state the writer was in
    // before this try.
    const bool resumed = m_state == State::Stalled;
    QString message;
    if (!openStore(&message))
        return;
    flush();
    // A failed first flush has already gone through failed and reset the store, so Recording must
    // not be announced.
    if (!m_store)
        return; // the first write failed: still stalled
    setState(State::Recording, message.isEmpty() && resumed ? kResumedMessage : message);
    if (!m_pruneTimer->isActive())
        m_pruneTimer->start(m_timings.pruneCheckMs);
    // Checks at once, so a file never pruned, or not pruned for a day, is pruned at start.
    pruneIfDue();
}

bool HistoryWriter::openStore(QString *message)
{
    QString aside;
    switch (m_db.openForWriting(m_path, &aside)) {
    case HistoryDatabase::Opened::Ready:
        break;
    case HistoryDatabase::Opened::SetAside:
        *message = setAsideMessage(aside);
        break;
    case HistoryDatabase::Opened::Newer:
        m_db.close();
        setState(State::ReadOnly,
            QStringLiteral("スポット履歴は新しい版の QOLT のファイルのため、読むだけにして記録しません"));
        return false;
    case HistoryDatabase::Opened::DiskTrouble:
        if (m_state != State::Stalled)
            setState(State::Stalled, kFullMessage);
        m_retryTimer->start(m_timings.retryMs);
        return false;
    case HistoryDatabase::Opened::Failed:
        setState(State::Failed, QStringLiteral("スポット履歴のファイルを開けませんでした（記録しません）"));
        return false;
    }
    // Reached for Ready and SetAside only; every other outcome has already set its state and
    // returned.
    m_store = std::make_unique<HistoryStore>(m_db.handle(), m_settings);
    return true;
}

void HistoryWriter::take(const SpotList &spots)
{
    if (m_state == State::ReadOnly || m_state == State::Failed)
        return;
    m_pending += spots;
    // Drops the oldest first: 200000 waiting plus 300 arriving leaves the newest 200000.
    if (m_pending.size() > kMaxPending)
        m_pending.remove(0, m_pending.size() - kMaxPending);
    // An already running timer is left as it is, so the first spot of a batch waits at most
    // flushMs. Outside Recording, spots wait for start or retry to flush them.
    if (m_state == State::Recording && !m_flushTimer->isActive())
        m_flushTimer->start(m_timings.flushMs);
}

void HistoryWriter::flush()
{
    if (!m_store || m_pending.isEmpty())
        return;
    while (!m_pending.isEmpty()) {
        const SpotList batch = m_pending.mid(0, kBatchLimit);
        const qint64 before = m_store->stored();
        const int rc = m_store->write(batch);
        if (rc != 0) {
            failed(rc);
            return;
        }
        // Spots leave the queue only after their batch committed, so a failed batch stays queued
        // for the next try.
        m_pending.remove(0, batch.size());
        m_total += m_store->stored() - before;
    }
    emit written(m_total);
}

void HistoryWriter::failed(int code)
{
    m_store.reset();
    m_db.close();
    // Damage sets the file aside and opens a new one at once; other codes stall until the retry
    // timer.
    if (isDamageCode(code)) {
        // Damaged under our hands: set aside, and a new file started.
        const QString aside = HistoryDatabase::moveAside(m_path);
        QString message;
        if (!aside.isEmpty() && openStore(&message)) {
            setState(State::Recording, setAsideMessage(aside));
            // A zero timeout writes the spots still waiting soon, from the event loop.
            m_flushTimer->start(0);
        } else if (m_state != State::Failed) {
            setState(
                State::Failed, QStringLiteral("スポット履歴のファイルを開けませんでした（記録しません）"));
        }
        return;
    }
    if (m_state != State::Stalled)
        setState(State::Stalled, kFullMessage);
    m_retryTimer->start(m_timings.retryMs);
}

void HistoryWriter::retry()
{
    // With no store the lock and file are tried again from the start.
    if (!m_store) {
        start();
        return;
    }
    flush();
    if (m_store && m_state == State::Stalled)
        setState(State::Recording, kResumedMessage);
}

void HistoryWriter::pruneIfDue()
{
    if (!m_store)
        return;
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    // A first run, with lastPrune 0, always prunes.
    if (now - m_store->lastPrune() >= 24 * 3600)
        prune();
}

void HistoryWriter::prune()
{
    if (!m_store)
        return;
    // Spots waiting are written before old rows go. A failed flush leaves no store, hence the
    // second check.
    flush();
    if (!m_store)
        return;
    const int rc = m_store->prune(QDateTime::currentSecsSinceEpoch());
    if (rc != 0)
        failed(rc);
}

void HistoryWriter::finish()
{
    if (m_flushTimer)
        m_flushTimer->stop();
    flush();
    m_store.reset();
    m_db.close();
    // Releasing the lock lets another program on the same file record.
    m_lock.reset();
}

} // namespace qolt::history
