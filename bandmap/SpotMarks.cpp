/*
 * Turns the spot stream into band-map marks. take queues spots, and a zero-interval single-shot
 * timer runs mergeSlice on later event-loop turns. Each merge either updates the nearest mark of
 * the same call, band, frequency and time window or makes a new one, then folds in any other mark
 * the sighting now bridges and works out its colour from the log. A separate ageing timer, started
 * once marks exist, drops marks past the operator's time and reports bands whose age step moved.
 * m_marks holds the marks by id and m_byCall indexes their ids by upper-cased call; forget removes
 * a mark from both, with its m_lastStep entry.
 */
#include "bandmap/SpotMarks.h"

#include "awards/Bands.h"

#include <algorithm>

namespace qolt::bandmap {

QDateTime spotTime(const Spot &spot)
{
    const QDateTime arrived = spot.arrivedUtc.isValid() ? spot.arrivedUtc : QDateTime::currentDateTimeUtc();
    if (!spot.timeUtc.isValid())
        return arrived;
    // A page's clock ahead of ours must not keep a spot young.
    return std::min(spot.timeUtc, arrived);
}

// Splits the operator's time into kAgeSteps equal parts: with 1800 s allowed, an age of 900 s
// gives 900 * 4 / 1800 = 2 and 1799 s gives 3. A non-positive limit counts every spot as gone, and
// a time ahead of the clock (negative age) counts as fresh.
int ageStep(qint64 ageSeconds, qint64 maxAgeSeconds)
{
    if (maxAgeSeconds <= 0 || ageSeconds >= maxAgeSeconds)
        return kAgeSteps;
    if (ageSeconds <= 0)
        return 0;
    return int(ageSeconds * kAgeSteps / maxAgeSeconds);
}

MarkClass markClass(const Spot &spot, const awards::SpotCodeStatus *log)
{
    // The wait-list alert wins over anything the log says.
    if (spot.watchHit)
        return MarkClass::WatchHit;
    if (!log || spot.areaCode.isEmpty())
        return MarkClass::Plain;
    // No value means the log has nothing to say about this code, band and mode, which is shown
    // plain.
    const auto status = log->spotStatus(spot.areaCode, spot.mHz(), spot.mode);
    if (!status)
        return MarkClass::Plain;
    switch (*status) {
    case awards::CodeStatus::Needed:
        return MarkClass::Needed;
    case awards::CodeStatus::WorkedOnly:
        return MarkClass::WorkedOnly;
    case awards::CodeStatus::Confirmed:
        return MarkClass::Worked;
    }
    return MarkClass::Plain;
}

SpotMarks::SpotMarks(const awards::SpotCodeStatus *log, QObject *parent)
    : QObject(parent)
    , m_log(log)
    , m_now([] { return QDateTime::currentDateTimeUtc(); })
{
    // A single shot with interval 0 runs mergeSlice once the event loop is free again, never
    // inside take.
    m_sliceTimer.setSingleShot(true);
    m_sliceTimer.setInterval(0);
    connect(&m_sliceTimer, &QTimer::timeout, this, &SpotMarks::mergeSlice);
    m_ageTimer.setInterval(10 * 1000);
    connect(&m_ageTimer, &QTimer::timeout, this, &SpotMarks::age);
}

void SpotMarks::listen(SpotStream &stream)
{
    connect(&stream, &SpotStream::spotsArrived, this, &SpotMarks::take);
}

void SpotMarks::take(const SpotList &spots)
{
    if (spots.isEmpty())
        return;
    m_queue.insert(m_queue.end(), spots.begin(), spots.end());
    // Only one slice is pending at a time, so a burst of take calls merges in one chain of slices.
    if (!m_sliceTimer.isActive())
        m_sliceTimer.start();
}

void SpotMarks::settle()
{
    // A budget of 2^30 ms means the elapsed check in mergeSlice never stops the loop, so this one
    // call drains the queue; the caller's budget is put back afterwards. A slice timer still
    // pending then finds an empty queue and only checks ageing.
    const int budget = m_sliceMs;
    m_sliceMs = 1 << 30;
    mergeSlice();
    m_sliceMs = budget;
}

void SpotMarks::mergeSlice()
{
    QSet<int> bands;
    QElapsedTimer clock;
    clock.start();
    int done = 0;
    while (m_queueAt < int(m_queue.size())) {
        const int band = merge(m_queue[std::size_t(m_queueAt++)]);
        if (band >= 0)
            bands.insert(band);
        // The clock is read only every 64 merges, so a slice can run up to 63 merges past its
        // budget.
        if (++done % 64 == 0 && clock.elapsed() >= m_sliceMs)
            break;
    }
    // The vector is cleared only once it is fully consumed, so merging never erases from its
    // front; a remainder waits for the restarted timer.
    if (m_queueAt >= int(m_queue.size())) {
        m_queue.clear();
        m_queueAt = 0;
    } else {
        m_sliceTimer.start();
    }
    startAgeing();
    // Bands are collected over the whole slice, so each map hears at most once per slice.
    if (!bands.isEmpty())
        emit changed(bands);
}

namespace {

// Seconds from a time to a mark's span of sightings (0 inside it).
qint64 secondsApart(const Mark &mark, const QDateTime &time)
{
    // Example: for a mark seen from 12:00 to 12:05, 11:58 is 120 s away, 12:10 is 300 s away and
    // 12:03 is 0.
    if (time < mark.firstUtc)
        return time.secsTo(mark.firstUtc);
    if (time > mark.timeUtc)
        return mark.timeUtc.secsTo(time);
    return 0;
}

quint32 feedBit(SpotFeed feed)
{
    // One bit per feed value, so the feed's value must stay below 32 to fit in feedBits.
    return quint32(1) << unsigned(feed);
}

// Keeps the list sorted and each reporter in it once.
void addReporter(QStringList &reporters, const QString &reporter)
{
    const auto at = std::lower_bound(reporters.begin(), reporters.end(), reporter);
    if (at == reporters.end() || *at != reporter)
        reporters.insert(at, reporter);
}

bool sameStation(const Mark &a, const Mark &b)
{
    // The gap between the two spans of sightings (0 where they overlap).
    const qint64 gap = b.firstUtc > a.timeUtc ? a.timeUtc.secsTo(b.firstUtc)
        : a.firstUtc > b.timeUtc              ? b.timeUtc.secsTo(a.firstUtc)
                                              : 0;
    // Marks 1000 Hz apart with spans 12:00–12:05 and 12:15–12:20 (gap 600 s) are one station; one
    // more Hz or second keeps them apart. The call is not compared here: callers pass only marks
    // from one call's list.
    return a.band == b.band && std::abs(a.hz - b.hz) <= kMergeHz && gap <= kMergeSeconds;
}

} // namespace

Mark *SpotMarks::findMate(const Spot &spot, int band, const QDateTime &time)
{
    const auto ids = m_byCall.constFind(spot.call);
    if (ids == m_byCall.constEnd())
        return nullptr;
    Mark *best = nullptr;
    qint64 bestDistance = 0;
    for (quint64 id : *ids) {
        Mark &mark = m_marks.at(id);
        const qint64 distance = std::abs(mark.hz - spot.frequencyHz);
        // Measured from the mark's whole span of sightings: a board read a minute late brings
        // sightings older than the cluster spot already on the map.
        if (mark.band != band || distance > kMergeHz || secondsApart(mark, time) > kMergeSeconds)
            continue;
        // The nearest frequency wins; on a tie the earlier entry in the call's list, the older id,
        // is kept.
        if (!best || distance < bestDistance) {
            best = &mark;
            bestDistance = distance;
        }
    }
    return best;
}

int SpotMarks::merge(const Spot &incoming)
{
    // Blank calls, non-positive frequencies, frequencies outside every band and spots already past
    // the operator's time are dropped and report no band (-1).
    if (incoming.call.trimmed().isEmpty() || incoming.frequencyHz <= 0)
        return -1;
    const int band = awards::bandForMhz(incoming.mHz());
    if (band == awards::kNoBand)
        return -1;
    const QDateTime time = spotTime(incoming);
    if (ageStep(time.secsTo(m_now()), m_maxAgeSeconds) >= kAgeSteps)
        return -1; // already past the operator's time: an old post read again
    Spot spot = incoming;
    // The call is normalised before the lookup and stored that way, so m_byCall keys and markHit's
    // lookup agree.
    spot.call = spot.call.trimmed().toUpper();

    // The pointer stays valid through foldMates, which erases only the other marks.
    Mark *mark = findMate(spot, band, time);
    if (!mark) {
        const quint64 id = m_nextId++;
        mark = &m_marks[id];
        mark->id = id;
        mark->band = band;
        mark->spot = spot;
        mark->hz = spot.frequencyHz;
        mark->timeUtc = time;
        mark->firstUtc = time;
        m_byCall[spot.call].append(id);
    } else if (time >= mark->timeUtc) {
        // The newest sighting gives the place; what it leaves out the older ones still tell.
        if (spot.areaCode.isEmpty())
            spot.areaCode = mark->spot.areaCode;
        if (spot.mode.isEmpty())
            spot.mode = mark->spot.mode;
        mark->spot = spot;
        mark->hz = spot.frequencyHz;
        mark->timeUtc = time;
    } else if (mark->spot.areaCode.isEmpty()) {
        // An older sighting changes nothing shown but may supply a missing area code.
        mark->spot.areaCode = spot.areaCode;
    }
    // Keeps firstUtc the oldest time even when a late board brings a sighting older than any
    // before.
    mark->firstUtc = std::min(mark->firstUtc, time);

    const Sighting seen { spot.origin, spot.reporter.trimmed(), time, spot.remarks.trimmed() };
    // Inserting before the first strictly older sighting keeps the list newest first; a sighting
    // with the same time as existing ones goes after them.
    const auto at = std::find_if(mark->sightings.begin(), mark->sightings.end(),
        [&](const Sighting &other) { return other.timeUtc < time; });
    mark->sightings.insert(at, seen);
    // Over the cap the oldest listed sighting leaves; sightingCount still counts it.
    if (mark->sightings.size() > kMaxSightings)
        mark->sightings.removeLast();
    ++mark->sightingCount;
    mark->feedBits |= feedBit(spot.origin.feed);
    if (!seen.reporter.isEmpty())
        addReporter(mark->reporters, seen.reporter.toUpper());
    mark->watchHit = mark->watchHit || spot.watchHit;
    // Folding comes after the update because the widened span or new frequency may now reach
    // another mark of the call.
    foldMates(*mark);
    Spot asked = mark->spot;
    asked.watchHit = mark->watchHit;
    // The colour uses the mark's accumulated watch flag, so one alerted sighting keeps the whole
    // mark in the hit colour.
    mark->colour = markClass(asked, m_log);
    return band;
}

void SpotMarks::foldMates(Mark &mark)
{
    // A sighting that bridges two marks of one station (it came after both) makes them one, so the
    // order spots arrive in never leaves a station twice on the map.
    for (const quint64 id : m_byCall.value(mark.spot.call)) {
        const auto it = m_marks.find(id);
        if (id == mark.id || it == m_marks.end() || !sameStation(mark, it->second))
            continue;
        Mark &other = it->second;
        // The surviving mark keeps its id but takes the absorbed mark's spot, frequency and time
        // when that one was seen later.
        if (other.timeUtc > mark.timeUtc) {
            if (other.spot.areaCode.isEmpty())
                other.spot.areaCode = mark.spot.areaCode;
            mark.spot = other.spot;
            mark.hz = other.hz;
            mark.timeUtc = other.timeUtc;
        } else if (mark.spot.areaCode.isEmpty()) {
            mark.spot.areaCode = other.spot.areaCode;
        }
        mark.firstUtc = std::min(mark.firstUtc, other.firstUtc);
        mark.sightings += other.sightings;
        // Concatenating leaves two newest-first runs; a stable sort restores one newest-first list
        // before the cap cuts the oldest.
        std::stable_sort(mark.sightings.begin(), mark.sightings.end(),
            [](const Sighting &a, const Sighting &b) { return a.timeUtc > b.timeUtc; });
        mark.sightings.resize(std::min<qsizetype>(mark.sightings.size(), kMaxSightings));
        mark.sightingCount += other.sightingCount;
        mark.feedBits |= other.feedBits;
        for (const QString &reporter : std::as_const(other.reporters))
            addReporter(mark.reporters, reporter);
        mark.watchHit = mark.watchHit || other.watchHit;
        // The absorbed mark leaves every index; merge works out the survivor's colour after
        // folding.
        forget(it);
    }
}

void SpotMarks::markHit(const QString &call, qint64 frequencyHz)
{
    const int band = awards::bandForMhz(double(frequencyHz) / 1e6);
    if (band == awards::kNoBand)
        return;
    // Empties the queue first, so marks from the spots that caused the alert exist before they are
    // looked up.
    settle(); // the spots of the page that alerted may still wait for their turn
    bool changedAny = false;
    for (const quint64 id : m_byCall.value(call.trimmed().toUpper())) {
        auto it = m_marks.find(id);
        // Marks already hit are skipped, so a repeated alert for the call reports no change.
        if (it == m_marks.end() || it->second.band != band || it->second.watchHit)
            continue;
        Mark &mark = it->second;
        mark.watchHit = true;
        Spot asked = mark.spot;
        asked.watchHit = true;
        mark.colour = markClass(asked, m_log);
        changedAny = true;
    }
    if (changedAny)
        emit changed({ band });
}

std::vector<const Mark *> SpotMarks::marksOf(int band) const
{
    std::vector<const Mark *> marks;
    for (const auto &[id, mark] : m_marks)
        if (mark.band == band)
            marks.push_back(&mark);
    // Ordering by id among equal frequencies keeps the order the same from one call to the next.
    std::sort(marks.begin(), marks.end(),
        [](const Mark *a, const Mark *b) { return a->hz != b->hz ? a->hz < b->hz : a->id < b->id; });
    return marks;
}

const Mark *SpotMarks::mark(quint64 id) const
{
    const auto it = m_marks.find(id);
    return it == m_marks.end() ? nullptr : &it->second;
}

void SpotMarks::setMaxAgeMinutes(int minutes)
{
    // Clamped to 1 minute .. 24 hours: 0 becomes 60 s and 2000 becomes 86,400 s; age then applies
    // the new limit at once.
    m_maxAgeSeconds = qint64(std::clamp(minutes, 1, 24 * 60)) * 60;
    age();
}

int SpotMarks::ageStepOf(const Mark &mark) const
{
    // Aged from the newest sighting, so each new sighting starts the mark's time again.
    return ageStep(mark.timeUtc.secsTo(m_now()), m_maxAgeSeconds);
}

void SpotMarks::forget(std::map<quint64, Mark>::iterator it)
{
    // A call with no marks left loses its index entry, so m_byCall holds only calls with live
    // marks.
    auto ids = m_byCall.find(it->second.spot.call);
    if (ids != m_byCall.end()) {
        ids->removeOne(it->first);
        if (ids->isEmpty())
            m_byCall.erase(ids);
    }
    m_lastStep.remove(it->first);
    m_marks.erase(it);
}

void SpotMarks::age()
{
    QSet<int> bands;
    for (auto it = m_marks.begin(); it != m_marks.end();) {
        const int step = ageStepOf(it->second);
        if (step >= kAgeSteps) {
            bands.insert(it->second.band);
            // it++ moves the loop on before forget erases the node it leaves behind.
            forget(it++);
            continue;
        }
        // operator[] creates an entry at 0 for a mark not aged before, so a fresh mark at step 0
        // reports nothing here; merge already reported its band.
        int &last = m_lastStep[it->first];
        if (last != step) {
            last = step;
            bands.insert(it->second.band);
        }
        ++it;
    }
    // With no marks left the timer stops; the next slice that leaves marks starts it again.
    if (m_marks.empty())
        m_ageTimer.stop();
    if (!bands.isEmpty())
        emit changed(bands);
}

void SpotMarks::recolour()
{
    QSet<int> bands;
    for (auto &[id, mark] : m_marks) {
        Spot asked = mark.spot;
        asked.watchHit = mark.watchHit;
        const MarkClass colour = markClass(asked, m_log);
        // Only colours that actually change report their band, so a log change that touches no
        // shown code emits nothing.
        if (colour != mark.colour) {
            mark.colour = colour;
            bands.insert(mark.band);
        }
    }
    if (!bands.isEmpty())
        emit changed(bands);
}

void SpotMarks::startAgeing()
{
    // Called after every slice; a running timer is not restarted, so its interval is kept.
    if (!m_marks.empty() && !m_ageTimer.isActive())
        m_ageTimer.start();
}

} // namespace qolt::bandmap
