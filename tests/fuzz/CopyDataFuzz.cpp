// The copy-data receiver on hostile messages: a record arrives the way the message channel hands
// an incoming call to a window (WindowEndpoint::CopyData) and goes on to the main window's message
// hook, with a cbData that tells the truth, claims more or less than arrived, or is a negative
// length read as unsigned.
//
// Input: byte 0 the kind of cbData, bytes 1-4 a number for it, byte 5 the field the logger was
// asked for, byte 6 the main window's source and sub-window mode; the rest travels as lpData.
#include "tests/fuzz/FuzzInput.h"

#include "bridge/hook/MessageHook.h"
#include "model/AppContext.h"
#include "platform/channel/CopyDataRecord.h"
#include "platform/channel/MessageWindow.h"
#include "platform/channel/WindowEndpoint.h"

#include <QDBusConnection>

#include <cstring>

using namespace qolt;

namespace {

const QString kFields[] = { QStringLiteral("Call"), QStringLiteral("Port"), QStringLiteral("Freq"),
    QStringLiteral("Mode"), QStringLiteral("Code"), QStringLiteral("QTH"), QStringLiteral("REM1"),
    QStringLiteral("REM2"), QStringLiteral("Dummy") };

quint32 claimedLength(quint8 kind, quint32 number, qsizetype sent)
{
    const quint32 size = quint32(sent);
    switch (kind % 5) {
    case 0:
        return size;
    case 1:
        return size + number % 4096 + 1; // claims more than arrived
    case 2:
        return size == 0 ? 0 : number % size; // claims less
    case 3:
        return quint32(-qint32(number % 65536) - 1); // a negative length, read as unsigned
    default:
        return number;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 7)
        return 0;
    quint32 number = 0;
    std::memcpy(&number, data + 1, sizeof number);
    const QByteArray bytes = fuzz::bytesOf(data + 7, size - 7);

    AppContext context { QString() };
    context.bridge.RequestedField = kFields[data[5] % std::size(kFields)];
    context.main.SourceNumber = qolt::Source(data[6] % 6 + 1);
    context.main.SubWindowMode = data[6] / 6 % 3;
    MessageHook hook(context);
    PostFields fields;

    // A window with no bus: the record reaches it exactly as an incoming call would.
    static MessageWindow window(QStringLiteral("ThunderRT6FormDC"), QStringLiteral("QOLT"), QString(),
        QDBusConnection(QStringLiteral("qolt-fuzz-no-bus")));
    window.setCopyDataHandler([&](const CopyDataRecord &record) {
        const QByteArray read = record.data();
        fuzz::require(read.size() <= bytes.size() && quint64(read.size()) <= record.cbData,
            "read beyond the bytes that arrived or the length claimed");
        fuzz::require(!record.text().contains(QChar(0)), "a NUL left in the text");
        return hook.OnCopyData(record, fields);
    });
    WindowEndpoint endpoint(window);
    const int answer = endpoint.CopyData(0x1234, 12, claimedLength(data[0], number, bytes.size()), bytes);
    fuzz::require(answer == 0, "the hook's answer");
    fuzz::require(fields.modeIndex >= 0 && fields.modeIndex <= 12, "mode index outside the mode box");
    window.setCopyDataHandler({});
    return 0;
}
