#pragma once
// The live cluster source: the node's lines become spots in a 25-row grid (newest first) and
// alerts; everything else goes to the console.
//
// Batching: at most one batch every 250 ms. A spot that comes after a quiet spell goes out at
// once (with any others of the same read of the socket), so a lone spot alerts without delay;
// spots that arrive within 250 ms of a batch wait for that time to pass and then go out together.
// A batch goes into the grid at once, newest on top, the older rows moving down, and runs one
// alert cycle (AlertHandoff, source key "CLUSTER") over its new rows. The batch's rows are painted
// new until the next batch.
//
// Duplicates: a spot of a call on a band that already alerted within the last 10 minutes is
// shown (below the batch's new spots, painted in the duplicate colour) but not counted as new,
// so it is not alerted again. Switches leave out skimmer spots and digital-mode spots entirely.
//
// A burst keeps only its newest spots (as many as the grid shows): older ones of the same batch
// would never be shown or alerted, and must not count as alerted for the duplicate rule. Console
// lines go out with the batches too, the newest kConsoleLines of them, so a node that talks fast
// does not make the console redraw for every line.
//
// Time column: "hhmmZ" as the node sends it, or "hhmmJ" (Japan time) after the header toggle;
// spots arriving later are written in the form shown.
//
// Re-entrancy: an alert cycle may run pending events; a batch due meanwhile waits for it.

#include "cluster/ClusterConnection.h"
#include "cluster/ClusterLine.h"
#include "model/GridLayouts.h"
#include "model/Spot.h"
#include "model/SpotGrid.h"

#include <QElapsedTimer>
#include <QHash>
#include <QList>
#include <QObject>
#include <QStringList>
#include <QTimer>

#include <functional>

namespace qolt {

class AlertHandoff;

// Rows of the cluster grid that arrived as duplicates (0x00BBGGRR, light grey).
constexpr quint32 kDuplicateRowColor = 0xE0E0E0;

class ClusterSource : public QObject
{
    Q_OBJECT
public:
    static constexpr int kBatchMs = 250;
    static constexpr qint64 kDuplicateMs = 10 * 60 * 1000;
    static constexpr int kConsoleLines = 500;

    explicit ClusterSource(AlertHandoff &handoff, QObject *parent = nullptr);

    SpotGrid &grid() { return m_grid; }
    ClusterConnection &connection() { return m_connection; }

    // Switches of the settings (HideSkimmer, HideDigital).
    void setHideSkimmer(bool on) { m_hideSkimmer = on; }
    void setHideDigital(bool on) { m_hideDigital = on; }
    bool hideSkimmer() const { return m_hideSkimmer; }
    bool hideDigital() const { return m_hideDigital; }

    // Milliseconds of a monotonic clock, for the duplicate rule (tests set their own).
    void setClock(std::function<qint64()> clock) { m_clock = std::move(clock); }

    // One line as the node sent it (the connection's lines come here).
    void takeLine(const QString &line);
    void addToConsole(const QString &text);
    // Puts the waiting batch into the grid now, whatever the time since the last one.
    void flush();

    // Toggles the time column between UTC ("Z") and Japan time ("J").
    void toggleTime();
    bool japanTime() const { return m_japanTime; }

    // "DX <kHz> <call> <comment>" to the node; false when not logged in.
    bool postSpot(const QString &kHz, const QString &call, const QString &comment);

    const QStringList &console() const { return m_console; }

signals:
    // The console lines that arrived since the last batch, oldest first.
    void consoleLines(const QStringList &lines);
    void batchShown(int newRows);
    // Every spot of a batch (repeats too), oldest first, before the batch's alert cycle.
    void spotsRead(const qolt::SpotList &spots);
    // A line of the node's SH/DX answer, as a spot for the history (it stays a console line).
    void showDxSpot(const qolt::Spot &spot);

private:
    struct Pending {
        ClusterSpot spot;
        bool duplicate = false;
    };
    bool isDuplicate(const ClusterSpot &spot, qint64 now);
    void writeRows(const QList<Pending> &rows);
    void scheduleBatch();
    QString timeCell(const QString &utc) const;

    AlertHandoff &m_handoff;
    SpotGrid m_grid;
    ClusterConnection m_connection;
    QTimer m_batchTimer;
    QList<Pending> m_pending; // oldest first
    QHash<QString, qint64> m_alerted; // call and band -> when it last alerted
    qint64 m_lastPrune = 0;
    std::function<qint64()> m_clock;
    QElapsedTimer m_elapsed; // also times the gap between batches
    qint64 m_lastBatch = -kBatchMs;
    QStringList m_console;
    QStringList m_consoleNew; // not yet handed out
    bool m_hideSkimmer = false;
    bool m_hideDigital = false;
    bool m_japanTime = false;
    bool m_inAlert = false;
};

// "1234Z" <-> "2134J": nine hours on or back, wrapping past midnight; other text unchanged.
QString toggledTimeText(const QString &text);

} // namespace qolt
