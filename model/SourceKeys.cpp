/*
 * Converts between the Source enumeration, its stored number text and the grid key of the main
 * window's grid for that source.
 */
#include "model/SourceKeys.h"

namespace qolt {

Source sourceFromNumber(QStringView number)
{
    bool ok = false;
    const int n = number.trimmed().toInt(&ok);
    // The text is trimmed first, so " 3 " reads as 3. Text that is not an integer, or that lies
    // outside Dxscape to Cluster, gives None.
    if (!ok || n < int(Source::Dxscape) || n > int(Source::Cluster))
        return Source::None;
    return Source(n);
}

QString sourceNumberText(Source source)
{
    return source == Source::None ? QString() : QString::number(int(source));
}

bool isBoardSource(Source source)
{
    return source == Source::CwBoard || source == Source::Board50 || source == Source::Board144;
}

QString sourceKeyFor(Source source)
{
    switch (source) {
    case Source::Dxscape:
        return SourceKey::DXSCAPE;
    case Source::DxSummit:
        return SourceKey::DXSUMIT;
    case Source::CwBoard:
        return SourceKey::CWIDO;
    case Source::Board50:
        return SourceKey::IN50M;
    case Source::Board144:
        return SourceKey::IN144M;
    case Source::JCluster:
        return SourceKey::JCLUSTER;
    case Source::Cluster:
    case Source::None:
        break;
    }
    // The live cluster gets no key here and, like None, answers an empty string.
    return {};
}

} // namespace qolt
