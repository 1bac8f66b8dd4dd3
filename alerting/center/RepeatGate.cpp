#include "alerting/center/RepeatGate.h"

namespace qolt {

bool RepeatGate::admit(const QString &call, const QString &band, const QDateTime &now)
{
    const qint64 window = qint64(m_minutes) * 60;
    // Forget what can no longer hold anything back, so the table stays as small as the window.
    if (m_lastAlert.size() > 1000) {
        for (auto it = m_lastAlert.begin(); it != m_lastAlert.end();)
            it = it.value().secsTo(now) >= window ? m_lastAlert.erase(it) : std::next(it);
    }
    const QString key = call.trimmed().toUpper() + u'|' + band;
    const auto it = m_lastAlert.constFind(key);
    if (it != m_lastAlert.constEnd() && it.value().secsTo(now) < window)
        return false;
    m_lastAlert.insert(key, now);
    return true;
}

} // namespace qolt
