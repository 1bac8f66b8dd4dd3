/*
 * Decides whether a wait-list hit may alert and records it. admit() first drops a hit that its
 * source's grid filter hides, when that option is on; otherwise it finds the band, asks the repeat
 * gate, and adds the hit to the history marked as a repeat or not. Each history change restarts a
 * zero-interval single-shot timer, so the file is written once the current events are done;
 * flush() and the destructor write a pending change at once. Until loadSettings() runs, repeats
 * are not held back and filtered spots still alert.
 */
#include "alerting/center/AlertCenter.h"

#include "alerting/center/SpotFilter.h"
#include "settings/IniSections.h"
#include "settings/IniStore.h"

namespace qolt {

namespace {
const QString kSection = IniSection::AlertCenter;
const QString kHoldRepeats = QStringLiteral("HoldRepeats");
const QString kRepeatMinutes = QStringLiteral("RepeatMinutes");
const QString kFilteredNoAlert = QStringLiteral("FilteredNoAlert");

QString flag(bool on)
{
    return on ? QStringLiteral("1") : QStringLiteral("0");
}
} // namespace

AlertCenter::AlertCenter(IniStore &ini, const QString &historyPath, QObject *parent)
    : QObject(parent)
    , m_ini(ini)
    , m_history(historyPath)
    , m_clock([] { return QDateTime::currentDateTimeUtc(); })
{
    // A zero-interval single-shot timer fires when control returns to the event loop, and start()
    // on a running timer restarts it, so many changes in one round give a single save.
    m_saveTimer.setSingleShot(true);
    m_saveTimer.setInterval(0);
    connect(&m_saveTimer, &QTimer::timeout, this, [this] { m_history.save(); });
    // The history is loaded before `changed` is connected, so the load's own signal neither
    // schedules a save nor reports a count.
    m_history.load();
    connect(&m_history, &AlertHistory::changed, this, [this] {
        m_saveTimer.start();
        emit unacknowledgedChanged(m_history.unacknowledgedCount());
    });
}

AlertCenter::~AlertCenter()
{
    flush();
}

void AlertCenter::flush()
{
    // Only a pending write is done here; stopping the timer keeps it from writing the same data a
    // second time.
    if (m_saveTimer.isActive()) {
        m_saveTimer.stop();
        m_history.save();
    }
}

void AlertCenter::loadSettings(bool newSettingsFile)
{
    const std::optional<QString> hold = m_ini.readOptional(kSection, kHoldRepeats);
    // When the key is missing, the choice is made from the file's age and written down, so later
    // starts read it and do not guess again.
    if (hold) {
        m_holdRepeats = *hold == u"1";
    } else {
        m_holdRepeats = newSettingsFile;
        m_ini.write(kSection, kHoldRepeats, flag(m_holdRepeats));
    }
    bool ok = false;
    const int minutes = m_ini.read(kSection, kRepeatMinutes).toInt(&ok);
    // Text that is not a number, or is zero or less, falls back to the default: "abc" or "-5" both
    // give 10 minutes.
    m_gate.setMinutes(ok && minutes > 0 ? minutes : RepeatGate::kDefaultMinutes);
    m_filteredNoAlert = m_ini.read(kSection, kFilteredNoAlert) == u"1";
}

void AlertCenter::setHoldRepeats(bool on)
{
    m_holdRepeats = on;
    m_ini.write(kSection, kHoldRepeats, flag(on));
}

void AlertCenter::setRepeatMinutes(int minutes)
{
    // Zero or negative is ignored, so the window and its stored value both stay as they were.
    if (minutes <= 0)
        return;
    m_gate.setMinutes(minutes);
    m_ini.write(kSection, kRepeatMinutes, QString::number(minutes));
}

void AlertCenter::setFilteredNoAlert(bool on)
{
    m_filteredNoAlert = on;
    m_ini.write(kSection, kFilteredNoAlert, flag(on));
}

void AlertCenter::setFilter(const QStringList &sourceKeys, SpotFilter *filter)
{
    // A missing key and a filter that has been deleted both read as null through the QPointer, and
    // null means nothing is filtered.
    for (const QString &key : sourceKeys)
        m_filters.insert(key, filter);
}

QString AlertCenter::japanTime(const QDateTime &utc)
{
    // A fixed shift of nine hours, then formatted: 15:30:00 UTC gives 00:30:00 of the next day.
    return utc.toUTC().addSecs(9 * 3600).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

bool AlertCenter::admit(const AlertHit &hit)
{
    if (m_filteredNoAlert) {
        const SpotFilter *filter = m_filters.value(hit.sourceKey);
        // A hidden hit returns before the history is touched, so it is neither alerted nor
        // recorded.
        if (filter && filter->hides(hit.frequency, hit.mode))
            return false;
    }
    const QDateTime now = m_clock();
    // The band from the band table, so the kHz of one source and the MHz of another agree.
    QString band = SpotFilter::bandOf(hit.frequency);
    // When the band table does not know the frequency, the hit's own band field is used.
    if (band == SpotFilter::kOtherBand)
        band = hit.band;
    // With hold off, the gate is never asked and learns no times, so every hit alerts; when the
    // gate admits a hit, it stores the time.
    const bool repeat = m_holdRepeats && !m_gate.admit(hit.call, band, now);
    AlertHistoryEntry entry;
    entry.jst = japanTime(now);
    entry.source = hit.sourceKey;
    entry.spotTime = hit.spotTime;
    entry.call = hit.call;
    entry.frequency = hit.frequency;
    entry.mode = hit.mode;
    entry.code = hit.code;
    entry.remarks = hit.remarks;
    entry.rule = hit.rule;
    entry.repeat = repeat;
    m_history.add(entry);
    emit hitRecorded(hit);
    // True tells the caller that it may alert.
    return !repeat;
}

} // namespace qolt
