/*
 * Holds the fixed table of background sources, the key that decides which fetches may not overlap,
 * and the back-off rule for a failing source.
 */
#include "watch/WatchedSources.h"

#include "model/SourceKeys.h"

#include <QUrl>

namespace qolt {

const std::array<WatchedSource, 6> &watchedSources()
{
    // J-Cluster renews its page every 20 seconds, the DX pages every 30, the boards about once a
    // minute.
    static const std::array<WatchedSource, 6> sources { {
        { Source::Dxscape, SourceKey::DXSCAPE, QStringLiteral("DXSCAPE"), 30000 },
        { Source::DxSummit, SourceKey::DXSUMIT, QStringLiteral("DXSummit"), 30000 },
        { Source::CwBoard, SourceKey::CWIDO, QStringLiteral("CW移動情報"), 60000 },
        { Source::Board50, SourceKey::IN50M, QStringLiteral("50MHzﾘｱﾙﾀｲﾑ"), 60000 },
        { Source::Board144, SourceKey::IN144M, QStringLiteral("2mﾘｱﾙﾀｲﾑ情報"), 60000 },
        { Source::JCluster, SourceKey::JCLUSTER, QStringLiteral("Ｊ－クラスタ"), 20000 },
    } };
    return sources;
}

QString siteOfAddress(const QString &address)
{
    const QUrl url(address);
    return url.scheme().toLower() + QStringLiteral("://") + url.host().toLower() + QLatin1Char(':')
        + QString::number(
            url.port(url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0 ? 443 : 80));
}

int fetchDelayMs(int intervalMs, int failures)
{
    qint64 delay = intervalMs;
    // Interval 30000 and 3 failures give 240000; with 4 failures the doubling reaches 480000,
    // which the cap brings down to 300000. The loop stops once the cap is passed, so delay never
    // grows far enough to overflow. An interval above the cap is kept as it is.
    for (int i = 0; i < failures && delay < kLongestBackoffMs; ++i)
        delay *= 2;
    return int(qMax<qint64>(intervalMs, qMin<qint64>(delay, kLongestBackoffMs)));
}

} // namespace qolt
