#pragma once
// The marks of the band maps: every spot of the program's spot stream, merged by station and kept
// while it is fresh. The same call on the same band within 1 kHz and 10 minutes of its mark is
// that mark again (its newest frequency and time win); the mark counts the sources and reporters
// that saw it and keeps the newest sightings for its tooltip. Marks age in steps and leave after
// the operator's time (30 minutes unless set).
//
// One model for every open map: a map shows the marks of its band. Spots are taken in at once but
// merged in slices on later turns of the event loop, so a burst from a cluster never holds the
// user-interface thread for long; `changed` names the bands whose marks changed, once per slice.
// The needed-code colour of a mark follows the operator's log (SpotCodeStatus) and is worked out
// again when the log changes (recolour).
//
// User-interface thread only. The clock can be replaced (tests, benchmarks).

#include "awards/SpotCodeStatus.h"
#include "model/Spot.h"
#include "model/SpotStream.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QHash>
#include <QObject>
#include <QSet>
#include <QStringList>
#include <QTimer>

#include <bit>
#include <functional>
#include <map>
#include <vector>

namespace qolt::bandmap {

// What the log says about a mark, as the four colours of the legend (and a plain one).
enum class MarkClass {
    WatchHit, // the wait-list scan alerted on it
    Needed, // its area code is not in the log on this band
    WorkedOnly, // worked on this band, no QSL yet
    Worked, // worked and confirmed on this band
    Plain, // no area code, or no log to ask
};

// One source's report of a mark.
struct Sighting {
    SpotOrigin origin;
    QString reporter;
    QDateTime timeUtc;
    QString remarks;
};

struct Mark {
    quint64 id = 0; // stable while the mark lives
    int band = -1; // awards::bandForMhz
    Spot spot; // the newest spot (what a click tunes to and a double click hands over)
    qint64 hz = 0; // the newest frequency
    QDateTime timeUtc; // the newest sighting's time
    QDateTime firstUtc; // the oldest sighting's time
    QList<Sighting> sightings; // newest first, at most kMaxSightings
    int sightingCount = 0; // every sighting, also those no longer listed
    // Which feeds saw it (a bit per SpotFeed) and who reported it (upper case, sorted, each once):
    // a set of its own for each would cost a mark over a kilobyte, and a busy cluster brings
    // thousands of marks within the operator's time.
    quint32 feedBits = 0;
    QStringList reporters;
    bool watchHit = false; // any sighting alerted
    MarkClass colour = MarkClass::Plain;

    int sources() const { return std::popcount(feedBits); }
    int reporterCount() const { return int(reporters.size()); }
};

inline constexpr qint64 kMergeHz = 1000;
inline constexpr qint64 kMergeSeconds = 10 * 60;
inline constexpr int kMaxSightings = 12;
inline constexpr int kAgeSteps = 4;
inline constexpr int kDefaultMaxAgeMinutes = 30;

// The time a spot counts from: when it was made, never later than when it arrived.
QDateTime spotTime(const Spot &spot);
// 0 (fresh) .. kAgeSteps - 1 (oldest), kAgeSteps when it has to go.
int ageStep(qint64 ageSeconds, qint64 maxAgeSeconds);
// The colour class of a spot by the log.
MarkClass markClass(const Spot &spot, const awards::SpotCodeStatus *log);

class SpotMarks : public QObject
{
    Q_OBJECT
public:
    // `log` may be null (no colours by the log).
    explicit SpotMarks(const awards::SpotCodeStatus *log = nullptr, QObject *parent = nullptr);

    // Listens to a stream until this object goes.
    void listen(SpotStream &stream);
    // Queues spots for merging on the next turns of the event loop.
    void take(const SpotList &spots);
    // Merges everything queued now (tests, and a map opened during a burst).
    void settle();
    int queued() const { return int(m_queue.size()) - m_queueAt; }

    // The marks of a band, lowest frequency first.
    std::vector<const Mark *> marksOf(int band) const;
    const Mark *mark(quint64 id) const;
    int count() const { return int(m_marks.size()); }

    // Minutes a mark stays after its newest sighting.
    void setMaxAgeMinutes(int minutes);
    int maxAgeMinutes() const { return int(m_maxAgeSeconds / 60); }
    int ageStepOf(const Mark &mark) const;

    // Marks past their time leave and the bands whose marks changed step are told; the ageing
    // timer calls this, tests call it with a clock of their own.
    void age();
    // The log changed: every mark's colour is worked out again.
    void recolour();
    // The wait list alerted on a call at a frequency (the alert center's hit, which comes right
    // after the page's spots were published): its marks on that band take the hit colour.
    void markHit(const QString &call, qint64 frequencyHz);

    void setClock(std::function<QDateTime()> now) { m_now = std::move(now); }
    QDateTime now() const { return m_now(); }
    // How often the marks are looked at for ageing (10 s; never more often than that in use).
    void setAgeInterval(int ms) { m_ageTimer.setInterval(ms); }
    // Milliseconds of merging per turn of the event loop.
    void setSliceBudget(int ms) { m_sliceMs = ms; }

signals:
    void changed(const QSet<int> &bands);

private:
    void mergeSlice();
    // Merges one spot; returns its band (-1 when it has none).
    int merge(const Spot &spot);
    Mark *findMate(const Spot &spot, int band, const QDateTime &time);
    void foldMates(Mark &mark);
    void forget(std::map<quint64, Mark>::iterator it);
    void startAgeing();

    const awards::SpotCodeStatus *m_log;
    std::function<QDateTime()> m_now;
    std::map<quint64, Mark> m_marks; // by id
    QHash<QString, QList<quint64>> m_byCall; // call -> its marks
    quint64 m_nextId = 1;
    qint64 m_maxAgeSeconds = kDefaultMaxAgeMinutes * 60;
    QHash<quint64, int> m_lastStep; // the step each mark was last shown at

    std::vector<Spot> m_queue;
    int m_queueAt = 0;
    QTimer m_sliceTimer;
    QTimer m_ageTimer;
    int m_sliceMs = 8;
};

} // namespace qolt::bandmap
