/*
 * Passes each bus call on to its MessageWindow: copy-data goes to the window's handler, while
 * activation and keys become signals that are answered true once the emit returns.
 */
#include "platform/channel/WindowEndpoint.h"

#include "platform/channel/MessageWindow.h"

namespace qolt {

int WindowEndpoint::CopyData(uint sender, uint dwData, uint cbData, const QByteArray &bytes)
{
    return m_window.receiveCopyData(CopyDataRecord { sender, dwData, cbData, bytes });
}

bool WindowEndpoint::Activate()
{
    emit m_window.activated();
    // True is returned whether or not any slot is connected.
    return true;
}

bool WindowEndpoint::Keys(const QString &keys)
{
    emit m_window.keysReceived(keys);
    return true;
}

} // namespace qolt
