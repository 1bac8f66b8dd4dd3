#pragma once
// The record a stand-in keeps of what it received and sent: one JSON object per line, appended
// and flushed at once so a test can read the file while the stand-in runs.
//
//   {"event":"copydata","sender":N,"dwData":N,"cbData":N,"size":N,"hex":"..","text":".."}
//       size and hex: the bytes that arrived; text: the first cbData of them (never more than
//       arrived) decoded from CP932, NULs removed.
//   {"event":"activate"}   {"event":"keys","keys":"%D"}
//   {"event":"sent","to":N,"dwData":N,"text":"..","answer":N}   a copy-data it sent itself

#include <QJsonObject>
#include <QString>

namespace qolt::peers {

class PeerLog
{
public:
    explicit PeerLog(const QString &path)
        : m_path(path)
    {
    }
    void write(const QJsonObject &event) const;

private:
    QString m_path;
};

} // namespace qolt::peers
