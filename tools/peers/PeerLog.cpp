/*
 * Appends each event as one compact JSON line, opening the file anew for every write; with an
 * empty path, events are dropped.
 */
#include "tools/peers/PeerLog.h"

#include <QFile>
#include <QJsonDocument>

namespace qolt::peers {

void PeerLog::write(const QJsonObject &event) const
{
    if (m_path.isEmpty())
        return;
    QFile file(m_path);
    if (file.open(QIODevice::Append))
        file.write(QJsonDocument(event).toJson(QJsonDocument::Compact) + '\n');
}

} // namespace qolt::peers
