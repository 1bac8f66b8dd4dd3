#pragma once
// Window handles of the desktop message channel and the bus names and object paths they stand for
// (the protocol is written down in MessageChannel.h).

#include <QString>
#include <QtGlobal>

namespace qolt {

using WindowHandle = quint32;

namespace channel {

inline constexpr char ServicePrefix[] = "org.qolt.Window.H";
inline constexpr char WindowInterface[] = "org.qolt.Window";
inline constexpr char InfoInterface[] = "org.qolt.WindowInfo";

inline QString serviceName(WindowHandle window)
{
    return QLatin1String(ServicePrefix) + QString::number(window);
}

inline QString objectPath(WindowHandle window)
{
    return QLatin1String("/org/qolt/Window/H") + QString::number(window);
}

inline QString infoPath(WindowHandle window)
{
    return objectPath(window) + QLatin1String("/Info");
}

// The handle a bus name stands for, 0 when the name is not a window's.
WindowHandle handleOfService(const QString &service);

} // namespace channel
} // namespace qolt
