#pragma once
// The alert center behind the scan: every hit goes into the alert history (Japan time, source,
// spot fields, the matching criterion); with repeats held back, the same call on the same band
// from any source alerts again only after the chosen minutes, and the held-back hit enters the
// history marked as a repeat; with "filtered spots do not alert", a hit on a row its grid's
// filter hides is dropped altogether (no alert, no history).
//
// Settings, section AlertCenter: HoldRepeats "1"/"0" (missing: on for a settings file that did
// not exist when the program started, off for an older one; the choice is then written down),
// RepeatMinutes (10), FilteredNoAlert "1"/"0" (off). The history is written to its file once the
// current round of events is over, so a scan with many hits writes it once.
//
// User-interface thread only.

#include "alerting/center/AlertHistory.h"
#include "alerting/center/RepeatGate.h"
#include "alerting/matcher/AlertHit.h"

#include <QDateTime>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <functional>

namespace qolt {

class IniStore;
class SpotFilter;

class AlertCenter : public QObject, public AlertHitSink
{
    Q_OBJECT
public:
    AlertCenter(IniStore &ini, const QString &historyPath, QObject *parent = nullptr);
    ~AlertCenter() override;

    // Reads the section AlertCenter. `newSettingsFile`: the settings file is new, so repeats are
    // held back unless it says otherwise.
    void loadSettings(bool newSettingsFile);

    bool holdRepeats() const { return m_holdRepeats; }
    int repeatMinutes() const { return m_gate.minutes(); }
    bool filteredNoAlert() const { return m_filteredNoAlert; }
    // Each written to the settings at once.
    void setHoldRepeats(bool on);
    void setRepeatMinutes(int minutes);
    void setFilteredNoAlert(bool on);

    AlertHistory &history() { return m_history; }
    // The filter of the grid that shows these sources.
    void setFilter(const QStringList &sourceKeys, SpotFilter *filter);

    bool admit(const AlertHit &hit) override;

    // Now, as UTC (tests set their own clock).
    void setClock(std::function<QDateTime()> clock) { m_clock = std::move(clock); }
    // "yyyy-MM-dd HH:mm:ss" in Japan time (UTC+9, no summer time).
    static QString japanTime(const QDateTime &utc);

    // Writes the history now when a write is pending.
    void flush();

signals:
    void unacknowledgedChanged(int count);
    // A wait-list hit entered the history (held back as a repeat or not).
    void hitRecorded(const qolt::AlertHit &hit);

private:
    IniStore &m_ini;
    AlertHistory m_history;
    RepeatGate m_gate;
    bool m_holdRepeats = false;
    bool m_filteredNoAlert = false;
    QHash<QString, QPointer<SpotFilter>> m_filters;
    std::function<QDateTime()> m_clock;
    QTimer m_saveTimer;
};

} // namespace qolt
