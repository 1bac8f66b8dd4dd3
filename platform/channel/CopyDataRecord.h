#pragma once
// One WM_COPYDATA message as a window receives it: the sender's window handle (wParam) and the
// copy-data record (dwData, cbData, lpData).

#include "platform/channel/WindowHandle.h"

#include <QByteArray>
#include <QString>

namespace qolt {

struct CopyDataRecord {
    WindowHandle sender = 0;
    quint32 dwData = 0;
    // The length the sender claims; it may exceed what was sent.
    quint32 cbData = 0;
    // The bytes that travelled.
    QByteArray bytes;

    // The cbData bytes of lpData, cut to the bytes actually sent: never read beyond them.
    QByteArray data() const { return bytes.left(qsizetype(qMin<quint64>(cbData, quint64(bytes.size())))); }
    // data() read as CP932 text, every NUL removed (not trimmed).
    QString text() const;
};

} // namespace qolt
