#pragma once
// Repeats held back: the same call on the same band, from any source, alerts again only once a
// chosen number of minutes has passed since it last alerted. A held-back hit does not restart the
// wait. Calls are compared trimmed and in upper case; the band is the frequency's band prefix.

#include <QDateTime>
#include <QHash>
#include <QString>

namespace qolt {

class RepeatGate
{
public:
    static constexpr int kDefaultMinutes = 10;

    void setMinutes(int minutes) { m_minutes = minutes; }
    int minutes() const { return m_minutes; }

    // True when the hit may alert now (and remembers it); false for a repeat.
    bool admit(const QString &call, const QString &band, const QDateTime &now);

private:
    int m_minutes = kDefaultMinutes;
    QHash<QString, QDateTime> m_lastAlert;
};

} // namespace qolt
