/*
 * Decodes a logger's copy-data reply and acts on it: refresh keywords become signals, and every
 * reply is then written into the posting box picked by the field LoggerBridge last asked for.
 */
#include "bridge/hook/MessageHook.h"

#include "model/AppContext.h"
#include "platform/channel/CopyDataRecord.h"
#include "platform/text/VbNumber.h"
#include "platform/text/VbString.h"

namespace qolt {

MessageHook::MessageHook(AppContext &context, QObject *parent)
    : QObject(parent)
    , m_context(context)
{
}

qint32 MessageHook::OnCopyData(const CopyDataRecord &record, PostFields &fields)
{
    // The trimmed text takes the same path as OnReply, and the window always gets 0 back.
    OnReply(vb::Trim(record.text()), fields);
    return 0;
}

void MessageHook::OnReply(const QString &reply, PostFields &fields)
{
    // These are substring checks with "AJAPAreq" tested first, so a reply carrying both keywords
    // only asks for the reload.
    if (reply.contains(QLatin1String("AJAPAreq"))) {
        if (m_context.main.SubWindowMode == 1)
            emit cwBoardRefreshRequested();
        emit mainBrowserReloadRequested();
    } else if (reply.contains(QLatin1String("AJAPABBB"))) {
        emit qrvBoardRefreshRequested();
    }
    applyField(reply, fields);
}

int MessageHook::ModeIndex(const QString &reply)
{
    static const QStringList modes { QStringLiteral("SSB"), QStringLiteral("CW"), QStringLiteral("FM"),
        QStringLiteral("AM"), QStringLiteral("RTY"), QStringLiteral("PSK"), QStringLiteral("STV"),
        QStringLiteral("WS"), QStringLiteral("WIR"), QStringLiteral("ATV") };
    // Version-5 loggers spell two of them out.
    if (reply == QLatin1String("RTTY"))
        return ModeIndex(QStringLiteral("RTY"));
    if (reply == QLatin1String("SSTV"))
        return ModeIndex(QStringLiteral("STV"));
    // indexOf gives -1 for an unknown reply, so "DV" yields box 0, while "RTY" at position 4
    // yields 5, and "RTTY" reaches it through the alias above.
    return int(modes.indexOf(reply)) + 1;
}

void MessageHook::applyField(const QString &reply, PostFields &fields)
{
    const QString &field = m_context.bridge.RequestedField;
    const bool jcluster = m_context.main.SourceNumber == Source::JCluster;
    if (field == QLatin1String("Call")) {
        fields.call = reply;
    } else if (field == QLatin1String("Port")) {
        // "Port" is read after "Call", so the designator is appended to the call already in the
        // box: "JA1ABC" and "3" give "JA1ABC/3". An empty reply leaves the call alone.
        if (!reply.isEmpty())
            fields.call = fields.call + u'/' + reply;
    } else if (field == QLatin1String("Freq")) {
        m_lastFrequency = reply;
        if (jcluster) {
            // From the JCluster source the reply goes into the box as given, without conversion.
            fields.frequency = reply;
        } else if (vb::IsNumeric(reply)) {
            // MHz from the logger, kHz in the box; a reply that is not a number leaves the box.
            const double mhz = vb::CSng(vb::Val(vb::Replace(reply, QStringLiteral(","), QString())));
            // Example: "7.0125" becomes 7012.5 and is written "7,012.5"; commas are removed first
            // so a thousands separator does not cut Val short.
            fields.frequency = vb::Format(vb::CSng(mhz * 1000), QStringLiteral("#,##0.0"));
        }
    } else if (field == QLatin1String("Mode")) {
        m_modeIndex = ModeIndex(reply);
        fields.modeIndex = m_modeIndex;
    } else if (field == QLatin1String("Code")) {
        m_lastCode = reply;
        fields.areaCode = reply;
    } else if (field == QLatin1String("QTH")) {
        m_lastQth = reply;
        // QTH fills the remarks only for the JCluster source; for any other source the remarks box
        // is emptied.
        fields.remarks = jcluster ? reply : QString();
    } else if (field == QLatin1String("REM1") || field == QLatin1String("REM2")) {
        // A roadside-station remark: "□", two more characters, the station's name, a comma.
        const qsizetype mark = vb::InStr(reply, QStringLiteral("□"));
        // InStr positions start at 1, so 0 means the mark is absent and the box is left alone.
        if (mark == 0)
            return;
        // Skips the mark and the two characters after it; the name runs up to the next comma.
        const qsizetype start = mark + 3;
        const qsizetype comma = vb::InStr(start, reply, QStringLiteral(","));
        if (comma > 4)
            fields.remarks = QStringLiteral("道の駅 ") + vb::Mid(reply, start, comma - start);
    }
}

} // namespace qolt
