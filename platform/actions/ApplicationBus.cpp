/*
 * Appends the folder's key to a fixed prefix, giving each folder its own name.
 */
#include "platform/actions/ApplicationBus.h"

#include "platform/desktop/SingleInstance.h"

namespace qolt {

QString applicationBusName(const QString &programFolder)
{
    return QStringLiteral("jp.qolt.QOLT.f") + SingleInstance::folderKey(programFolder);
}

} // namespace qolt
