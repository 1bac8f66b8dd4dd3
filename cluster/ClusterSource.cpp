/*
 * Takes the connection's lines, puts spots into the grid in batches and starts one alert cycle per
 * batch, while other lines go to the console. takeLine() queues spots and console text,
 * scheduleBatch() times the flush, and flush() marks duplicates, hands every spot out, writes the
 * rows newest first and calls AlertHandoff for the fresh ones. m_pending, m_consoleNew and
 * m_alerted carry state between these steps.
 */
#include "cluster/ClusterSource.h"

#include "cluster/ClusterSpotValue.h"
#include "cluster/ShowDxLine.h"
#include "cluster/SpotRules.h"
#include "model/SourceKeys.h"
#include "parsers/AlertHandoff.h"
#include "parsers/GridMarks.h"

#include <algorithm>
#include <utility>

namespace qolt {

namespace {

constexpr int kTimeCol = 0, kFreqCol = 1, kCallCol = 2, kCodeCol = 3, kEntCol = 4, kRemarksCol = 5,
              kReporterCol = 6;
constexpr qint64 kPruneEveryMs = 60 * 1000;

} // namespace

QString toggledTimeText(const QString &text)
{
    if (text.size() < 5)
        return text;
    const QChar zone = text.at(4);
    if (zone != u'Z' && zone != u'J')
        return text;
    bool okH = false, okM = false;
    const int h = text.left(2).toInt(&okH);
    const int m = text.mid(2, 2).toInt(&okM);
    if (!okH || !okM || h > 23 || m > 59)
        return text;
    // Going back nine hours is done as fifteen on, which keeps the sum non-negative: "1234Z" gives
    // 21 and "2134J", and "2134J" gives (21+15)%24 = 12 and "1234Z" again.
    const int shifted = (h + (zone == u'Z' ? 9 : 15)) % 24; // back 9 hours is on 15
    return QStringLiteral("%1%2").arg(shifted, 2, 10, QLatin1Char('0')).arg(m, 2, 10, QLatin1Char('0'))
        + (zone == u'Z' ? u'J' : u'Z') + text.mid(5);
}

ClusterSource::ClusterSource(AlertHandoff &handoff, QObject *parent)
    : QObject(parent)
    , m_handoff(handoff)
{
    applyLayout(m_grid, clusterLayout());
    m_elapsed.start();
    m_clock = [this] { return m_elapsed.elapsed(); };
    m_batchTimer.setSingleShot(true);
    connect(&m_batchTimer, &QTimer::timeout, this, &ClusterSource::flush);
    connect(&m_connection, &ClusterConnection::lineReceived, this, &ClusterSource::takeLine);
    connect(&m_connection, &ClusterConnection::notice, this, &ClusterSource::addToConsole);
}

void ClusterSource::addToConsole(const QString &text)
{
    // Console lines go out with the next batch, so a flood of node talk is one update a turn.
    for (QStringList *list : { &m_console, &m_consoleNew }) {
        list->append(text);
        if (list->size() > kConsoleLines)
            list->remove(0, list->size() - kConsoleLines);
    }
    scheduleBatch();
}

void ClusterSource::takeLine(const QString &line)
{
    const ClusterLine parsed = parseClusterLine(line);
    if (parsed.kind != ClusterLine::Kind::Spot) {
        if (parsed.text.trimmed().isEmpty())
            return;
        addToConsole(parsed.text);
        if (const auto answer = parseShowDxLine(parsed.text, QDateTime::currentDateTimeUtc()))
            emit showDxSpot(*answer);
        return;
    }
    if ((m_hideSkimmer && isSkimmerSpot(parsed.spot)) || (m_hideDigital && isDigitalSpot(parsed.spot)))
        return;
    m_pending.append({ parsed.spot, false });
    // Row 0 is the header, so at most Rows()-1 spots can be shown; older pending ones are dropped
    // before they can count as alerted.
    const qsizetype keep = m_grid.Rows() - 1;
    if (m_pending.size() > keep)
        m_pending.remove(0, m_pending.size() - keep);
    scheduleBatch();
}

void ClusterSource::scheduleBatch()
{
    // The lines of one read go together: the batch is due once this turn of the event loop is
    // over, or 250 ms after the previous batch, whichever is later.
    if (!m_batchTimer.isActive())
        m_batchTimer.start(
            int(std::clamp<qint64>(m_lastBatch + kBatchMs - m_elapsed.elapsed(), 0, kBatchMs)));
}

bool ClusterSource::isDuplicate(const ClusterSpot &spot, qint64 now)
{
    // Entries older than ten minutes are pruned at most once a minute, so the table stays bounded
    // without scanning it on every spot.
    if (now - m_lastPrune >= kPruneEveryMs) {
        m_lastPrune = now;
        m_alerted.removeIf([now](const auto &it) { return now - it.value() >= kDuplicateMs; });
    }
    const QString key = spot.call + u' ' + bandOfKhz(spot.kHz);
    const auto it = m_alerted.constFind(key);
    if (it != m_alerted.constEnd() && now - it.value() < kDuplicateMs)
        return true;
    m_alerted.insert(key, now);
    return false;
}

void ClusterSource::flush()
{
    // An alert cycle may run events that fire this timer; the batch is retried in 250 ms rather
    // than starting a second cycle inside the first.
    if (m_inAlert) { // the running alert cycle finishes first
        m_batchTimer.start(kBatchMs);
        return;
    }
    m_batchTimer.stop();
    if (m_pending.isEmpty() && m_consoleNew.isEmpty())
        return;
    m_lastBatch = m_elapsed.elapsed();
    if (!m_consoleNew.isEmpty())
        emit consoleLines(std::exchange(m_consoleNew, {}));
    if (m_pending.isEmpty())
        return;
    const QDateTime nowUtc = QDateTime::currentDateTimeUtc();
    SpotList spots;
    spots.reserve(m_pending.size());
    for (const Pending &p : std::as_const(m_pending))
        spots << spotOfClusterSpot(p.spot, SpotPane::Main, nowUtc);
    emit spotsRead(spots);
    const qint64 now = m_clock();
    // The oldest spot of a call on a band is the one that alerts; the grid lists newest first.
    for (Pending &p : m_pending)
        p.duplicate = isDuplicate(p.spot, now);
    QList<Pending> fresh, repeats;
    // Reverse iteration puts the newest on top; fresh rows come before repeats so the alert counts
    // only the top newRows rows.
    for (auto it = m_pending.crbegin(); it != m_pending.crend(); ++it)
        (it->duplicate ? repeats : fresh).append(*it);
    m_pending.clear();
    writeRows(fresh + repeats);
    const int newRows = int(qMin<qsizetype>(fresh.size(), m_grid.Rows() - 1));
    emit batchShown(newRows);
    if (newRows == 0)
        return;
    // m_inAlert is held for the whole handoff so that a flush triggered from inside it defers.
    m_inAlert = true;
    m_handoff.pageChanged(SourceKey::CLUSTER, newRows);
    m_inAlert = false;
}

QString ClusterSource::timeCell(const QString &utc) const
{
    return m_japanTime ? toggledTimeText(utc) : utc;
}

void ClusterSource::writeRows(const QList<Pending> &rows)
{
    const int last = m_grid.Rows() - 1;
    const int k = int(qMin<qsizetype>(rows.size(), last));
    m_grid.setRedraw(false);
    // Older rows move down by k; what falls off the bottom is gone.
    for (int r = last; r > k; --r) {
        for (int c = 0; c < m_grid.Cols(); ++c)
            m_grid.setTextMatrix(r, c, m_grid.TextMatrix(r - k, c));
    }
    for (int i = 0; i < k; ++i) {
        const ClusterSpot &s = rows.at(i).spot;
        const int r = i + 1;
        m_grid.setTextMatrix(r, kTimeCol, timeCell(s.time));
        m_grid.setTextMatrix(r, kFreqCol, s.frequency);
        m_grid.setTextMatrix(r, kCallCol, s.call);
        m_grid.setTextMatrix(r, kCodeCol, s.code);
        m_grid.setTextMatrix(r, kEntCol, s.locator);
        m_grid.setTextMatrix(r, kRemarksCol, s.comment);
        m_grid.setTextMatrix(r, kReporterCol, s.spotter);
    }
    // Every row is first painted old, so the previous batch loses its new colour before this
    // batch's rows are painted new or duplicate.
    m_grid.paintRows(1, last, kOldRowColor);
    for (int i = 0; i < k; ++i)
        m_grid.paintRows(i + 1, i + 1, rows.at(i).duplicate ? kDuplicateRowColor : kNewRowColor);
    resetGridView(m_grid);
    m_grid.setRedraw(true);
}

void ClusterSource::toggleTime()
{
    m_japanTime = !m_japanTime;
    m_grid.setRedraw(false);
    for (int r = 1; r < m_grid.Rows(); ++r)
        m_grid.setTextMatrix(r, kTimeCol, toggledTimeText(m_grid.TextMatrix(r, kTimeCol)));
    m_grid.setRedraw(true);
}

bool ClusterSource::postSpot(const QString &kHz, const QString &call, const QString &comment)
{
    // The result is trimmed as a whole, so an empty comment leaves no trailing blank, as in "DX
    // 7012.0 JA1ABC".
    const QString line
        = QStringLiteral("DX %1 %2 %3").arg(kHz.trimmed(), call.trimmed().toUpper(), comment.trimmed());
    return m_connection.sendLine(line.trimmed());
}

} // namespace qolt
