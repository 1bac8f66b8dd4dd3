#include "model/SourceKeys.h"

namespace qolt {

QString sourceKeyForNumber(const QString &sourceNumber)
{
    if (sourceNumber == SourceNumber::Dxscape)
        return SourceKey::DXSCAPE;
    if (sourceNumber == SourceNumber::DxSummit)
        return SourceKey::DXSUMIT;
    if (sourceNumber == SourceNumber::CwBoard)
        return SourceKey::CWIDO;
    if (sourceNumber == SourceNumber::Board50)
        return SourceKey::IN50M;
    if (sourceNumber == SourceNumber::Board144)
        return SourceKey::IN144M;
    if (sourceNumber == SourceNumber::JCluster)
        return SourceKey::JCLUSTER;
    return {};
}

} // namespace qolt
