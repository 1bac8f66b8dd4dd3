/*
 * Turns a file version into the logger's version digits and picks its copy-data protocol from
 * them.
 */
#include "bridge/logger/HamlogCommands.h"

#include <QString>

namespace qolt::hamlog {

int VersionDigits(const FileVersion &version)
{
    const QString digits
        = QString::number(version.major) + QString::number(version.minor) + QString::number(version.build);
    return digits.toInt();
}

int ProtocolForVersion(int digits)
{
    if (digits < 490)
        return 4;
    // Exactly 490 fails both tests and gets 0.
    return digits > 490 ? 5 : 0;
}

} // namespace qolt::hamlog
