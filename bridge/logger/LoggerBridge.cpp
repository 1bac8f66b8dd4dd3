/*
 * Hands a spot to the logger or the award table through window copy-data messages and reads the
 * logger's input fields back. FindHamlog finds the logger window, records its program path and
 * version digits and sets HamlogProtocol, which decides the write and read codes that sendFields
 * and readFields use. Each transfer runs between beginTransfer and endTransfer under one deadline.
 * sendToHamlog shortens the channel timeout to what is left; after a timed-out send it skips every
 * later send and key of that transfer, and the user is told once at the end. Before each read,
 * readField puts the field's name in RequestedField, so the main window's MessageHook can route
 * the answer, which arrives during the send.
 */
#include "bridge/logger/LoggerBridge.h"

#include "bridge/logger/HamlogCommands.h"
#include "model/AppContext.h"
#include "model/OutsideServices.h"
#include "platform/channel/CopyDataText.h"
#include "platform/channel/FileVersion.h"
#include "platform/channel/MessageChannel.h"
#include "platform/desktop/Desktop.h"
#include "platform/text/VbString.h"
#include "settings/IniSections.h"

#include <QFileInfo>

#include <QStringList>
#include <algorithm>

namespace qolt {

namespace {

const QString Caption = QStringLiteral("QOLT");

WindowHandle handleOf(qintptr window)
{
    return WindowHandle(window);
}

} // namespace

LoggerBridge::LoggerBridge(AppContext &context, MessageChannel &channel, Desktop &desktop)
    : m_context(context)
    , m_channel(channel)
    , m_desktop(desktop)
{
}

TransferTo LoggerBridge::target() const
{
    return m_context.bridge.toAwardTable ? TransferTo::AwardTable : TransferTo::Logger;
}

QString LoggerBridge::TransferSpot(int row, const QString &frequency, const QString &call,
    const QString &code, const QString &modeText, const QString &extraText, bool modeFromGrid)
{
    // Rows count from 1; row 0 or below hands over nothing and returns an empty text.
    if (row < 1)
        return {};
    const TransferTo to = target();
    const QString cleanCode = CleanCode(code, to);
    const CallParts parts = SplitCall(CheckedCall(call), to);
    const QString mhz = CheckedFrequency(frequency);
    // Sets TransferMode from the frequency when a mode is known for it; the grid's mode below may
    // replace it.
    ModeFromFrequency(mhz);

    BridgeState &bridge = m_context.bridge;
    QString extra = extraText;
    // With the grid's mode, the logger gets its trimmed text and the award table gets none.
    // Without it the extra text is dropped, and the mode from the frequency (or the previous one)
    // stays.
    if (modeFromGrid) {
        bridge.TransferMode = to == TransferTo::Logger ? vb::Trim(modeText) : QString();
    } else {
        extra.clear();
    }

    const bool handed = to == TransferTo::Logger
        ? SendToHamlog(parts.base, parts.portable, parts.marker, mhz, cleanCode, bridge.TransferMode, extra)
        : SendToAjapa(parts.base, parts.portable, parts.marker, mhz, cleanCode);
    if (!handed)
        return {};
    // Returns the call as it was handed over, including any portable designator, or empty when
    // nothing was handed.
    return parts.portable.isEmpty() ? parts.base : parts.base + u'/' + parts.portable;
}

void LoggerBridge::ModeFromFrequency(const QString &frequency)
{
    const QString mode = ModeForFrequency(frequency);
    if (!mode.isEmpty())
        m_context.bridge.TransferMode = mode;
}

bool LoggerBridge::FindHamlog()
{
    BridgeState &bridge = m_context.bridge;
    const WindowHandle window = m_channel.FindWindow(OutsideProgram::HamlogClass, QString());
    bridge.HamlogWnd = qintptr(window);
    // With no logger window, protocol 0 makes later reads do nothing, and the user is offered to
    // start the logger.
    if (window == 0) {
        bridge.HamlogProtocol = 0;
        const QString offer = QStringLiteral("Turbo HAMLOG/Winが起動していません。") + QStringLiteral("\r\n")
            + QStringLiteral("ここで起動しますか？");
        if (!m_desktop.AskYesNo(offer, Caption))
            return false;
        if (bridge.HamlogPath.isEmpty()) {
            m_desktop.MsgBox(
                QStringLiteral("HAMLOGの場所が設定されていません、「設定」から場所を登録して下さい。"),
                Caption);
            return false;
        }
        // The next double-click finds the started program; this one sends nothing useful.
        m_desktop.StartProgram(
            bridge.HamlogPath, { vb::Trim(OutsideProgram::HamlogArgument) }, WindowStyle::Minimized);
        // Returns false even after starting the program, so nothing is sent yet.
        return false;
    }

    const int platform = m_context.main.OsPlatform;
    // The owner path and version are read only on platforms 1 and 2; elsewhere the stored version
    // stays.
    if (platform == 1 || platform == 2) {
        const QString owner = m_channel.OwnerProgramPath(window);
        // A path that cannot be read keeps the stored one rather than wiping the user's setting.
        if (!owner.isEmpty())
            bridge.HamlogPath = owner;
        const std::optional<FileVersion> version = owner.isEmpty() ? std::nullopt : ReadFileVersion(owner);
        // A version that cannot be read is stored as 0, which picks protocol 5 below.
        bridge.HamlogVersion = version ? hamlog::VersionDigits(*version) : 0;
    }
    // A logger whose version cannot be read is taken for a version-5 one: the version-4 portable
    // write after the call would overwrite a version-5 logger's call field.
    bridge.HamlogProtocol = bridge.HamlogVersion == 0 ? 5 : hamlog::ProtocolForVersion(bridge.HamlogVersion);
    return true;
}

void LoggerBridge::beginTransfer()
{
    // The bound covers the whole transfer, not a single send.
    m_transferDeadline.setRemainingTime(kTransferBoundMs);
    m_transferGivenUp = false;
}

void LoggerBridge::endTransfer()
{
    // Set back to forever, so sends outside a transfer keep the channel's own timeout.
    m_transferDeadline = QDeadlineTimer(QDeadlineTimer::Forever);
    if (!m_transferGivenUp)
        return;
    m_transferGivenUp = false;
    m_desktop.MsgBox(QStringLiteral("Turbo HAMLOG/Winが応答しません。転送を中止しました。"), Caption);
}

bool LoggerBridge::transferGoesOn() const
{
    return !m_transferGivenUp && !m_transferDeadline.hasExpired();
}

qint32 LoggerBridge::sendToHamlog(quint32 command, const QString &text, bool byteLength)
{
    // After a give-up or past the deadline the send is skipped and NoAnswer returned, so the rest
    // of a stuck transfer adds no waiting.
    if (!transferGoesOn())
        return MessageChannel::NoAnswer;
    const CopyDataText data = MakeCopyDataText(text, byteLength ? LengthRule::Bytes : LengthRule::Characters);
    // No send of a transfer waits beyond the transfer's own bound.
    const int timeout = m_channel.timeout();
    if (!m_transferDeadline.isForever())
        m_channel.setTimeout(
            int(std::min<qint64>(timeout, std::max<qint64>(1, m_transferDeadline.remainingTime()))));
    const qint32 answer = m_channel.SendCopyData(handleOf(m_context.bridge.HamlogWnd),
        handleOf(m_context.main.MainHwnd), command, data.bytes, data.cbData);
    m_channel.setTimeout(timeout);
    // Only a timeout under a transfer's deadline ends the transfer.
    if (m_channel.lastCallTimedOut() && !m_transferDeadline.isForever())
        m_transferGivenUp = true;
    return answer;
}

bool LoggerBridge::typeIntoHamlog(const QStringList &keys)
{
    if (!transferGoesOn())
        return false;
    // The logger window is looked up again by its current title and brought to the front before
    // any key goes to it.
    const WindowHandle window
        = m_channel.ActivateWindow(m_channel.GetWindowText(handleOf(m_context.bridge.HamlogWnd)));
    // Keys are typed only into the logger itself, never into a window that happened to be in front.
    if (window == 0)
        return false;
    for (const QString &key : keys) {
        // Stops at the first key the channel fails to send.
        if (!m_channel.SendKeys(window, key))
            return false;
    }
    return true;
}

bool LoggerBridge::SendToHamlog(const QString &call, const QString &portable, const QString &marker,
    const QString &frequency, const QString &code, const QString &mode, const QString &extra)
{
    beginTransfer();
    const bool callTaken = sendFields(call, portable, marker, frequency, code, mode, extra);
    // Read before endTransfer clears the flag.
    const bool givenUp = m_transferGivenUp;
    endTransfer();
    // A transfer that timed out counts as not handed, even when the call write was answered.
    return callTaken && !givenUp;
}

bool LoggerBridge::sendFields(const QString &call, const QString &portable, const QString &marker,
    const QString &frequency, const QString &code, const QString &mode, const QString &extra)
{
    // The clear requests go out for every protocol, so a version-490 logger still has its fields
    // emptied before false is returned.
    for (const quint32 field : hamlog::ClearSequence)
        sendToHamlog(field, QString());

    const int protocol = m_context.bridge.HamlogProtocol;
    if (protocol != 4 && protocol != 5)
        return false;

    qint32 answer = 0;
    qint32 callAnswer = 0;
    // Protocol 5 takes the call and designator as one "CALL/P" text; protocol 4 takes them
    // separately, and only protocol 4 gets the DX marker write, skipped for "NOR".
    if (protocol == 5) {
        callAnswer = sendToHamlog(hamlog::WriteCall, portable.isEmpty() ? call : call + u'/' + portable);
        sendToHamlog(hamlog::WriteFrequency5, frequency);
    } else {
        callAnswer = sendToHamlog(hamlog::WriteCall, call);
        sendToHamlog(hamlog::WritePortable, portable);
        if (marker != QLatin1String("NOR"))
            sendToHamlog(hamlog::WriteDxMarker, QStringLiteral("$DX"), true);
        sendToHamlog(hamlog::WriteFrequency4, frequency);
    }
    // The QTH write carries the extra text and, like the DX marker, is measured in bytes. Its
    // answer, or the mode write's answer when there is a mode, decides whether the two keys are
    // typed.
    answer = sendToHamlog(hamlog::WriteQth, extra, true);
    if (!mode.isEmpty())
        answer = sendToHamlog(hamlog::WriteMode, mode);

    if (answer > 0)
        typeIntoHamlog({ QStringLiteral("%D"), QStringLiteral("{DOWN}") });

    // The result follows the call write alone; later writes do not change it.
    const bool callTaken = callAnswer >= 0;
    if (code.isEmpty())
        return callTaken;
    sendToHamlog(hamlog::WriteCode, code);
    if (m_context.bridge.CodeCheckOn != 1)
        return callTaken;
    // The code check window is opened, and its key typed, only when a code is present and the
    // setting is on.
    sendToHamlog(hamlog::OpenCodeCheck, QString());
    typeIntoHamlog({ QStringLiteral("%T") });
    return callTaken;
}

bool LoggerBridge::SendToAjapa(const QString &call, const QString &portable, const QString &marker,
    const QString &frequency, const QString &code)
{
    // The award table is found by window title, not by class.
    const WindowHandle window = m_channel.FindWindow(QString(), OutsideProgram::AjapaTitle);
    if (window == 0) {
        m_desktop.MsgBox(QStringLiteral("AJAPAが起動していないのでは？"), Caption);
        return false;
    }
    QString text = call;
    if (!portable.isEmpty())
        text += u'/' + portable;
    // Example: call "JA1ABC", portable "3", code "1001", marker "NOR" and frequency "7.012" give
    // "JA1ABC/3+1001+NOR+7.012+".
    text += u'+' + code + u'+' + marker + u'+' + frequency + u'+';

    const CopyDataText data = MakeCopyDataText(text, LengthRule::Characters);
    // Sent with command 0 and outside any transfer deadline, so the channel's own timeout applies.
    const qint32 answer
        = m_channel.SendCopyData(window, handleOf(m_context.main.MainHwnd), 0, data.bytes, data.cbData);
    if (answer < 0) {
        m_desktop.MsgBox(QStringLiteral("AJAPA(進捗状況表)が起動していないのでは？"), Caption);
        return false;
    }
    m_channel.ActivateWindow(OutsideProgram::AjapaTitle);
    return true;
}

void LoggerBridge::readField(const QString &field, quint32 command)
{
    // The answer arrives at the main window's hook during this send, routed by RequestedField.
    m_context.bridge.RequestedField = field;
    // Sent without text; the text of the answer is what the hook puts in the box.
    sendToHamlog(command, QString());
}

bool LoggerBridge::ImportFromHamlog()
{
    // Only the logger target looks up the window again; when none is found the protocol is 0 and
    // readFields returns false.
    if (target() == TransferTo::Logger)
        FindHamlog();
    beginTransfer();
    const bool sent = readFields();
    endTransfer();
    return sent;
}

bool LoggerBridge::readFields()
{
    const int protocol = m_context.bridge.HamlogProtocol;
    if (protocol == 5) {
        readField(QStringLiteral("Call"), hamlog::ReadCall5);
    } else if (protocol == 4) {
        // Call comes before Port, since the hook appends the portable reply to the call already in
        // the box.
        readField(QStringLiteral("Call"), hamlog::ReadCall4);
        readField(QStringLiteral("Port"), hamlog::ReadPortable4);
    } else {
        return false;
    }
    readField(QStringLiteral("Freq"), hamlog::ReadFrequency);
    readField(QStringLiteral("Mode"), hamlog::ReadMode);
    readField(QStringLiteral("Code"), hamlog::ReadCode);
    readField(QStringLiteral("QTH"), hamlog::ReadQth);
    // The remark reads are made only for the JCluster source, the one whose hook branches put them
    // in the remarks box.
    if (m_context.main.SourceNumber == Source::JCluster) {
        readField(QStringLiteral("REM1"), hamlog::ReadRemarks1);
        readField(QStringLiteral("REM2"), hamlog::ReadRemarks2);
    }
    // The closing read is routed as "Dummy", which matches no field in the hook, so its answer
    // fills no box.
    readField(QStringLiteral("Dummy"), hamlog::ReadEnd);
    return true;
}

void LoggerBridge::SetTransferTarget(bool toAwardTable)
{
    m_context.bridge.toAwardTable = toAwardTable;
    // Written to the settings at once, as "1" or "0".
    m_context.ini.write(IniSection::AjapaLink, QStringLiteral("AjapaLinkon"),
        toAwardTable ? QStringLiteral("1") : QStringLiteral("0"));
}

void LoggerBridge::SetCodeCheck(bool on)
{
    m_context.bridge.CodeCheckOn = on ? 1 : 0;
    m_context.ini.write(IniSection::HLcodeCHKwindow, QStringLiteral("CodeCheck"),
        on ? QStringLiteral("1") : QStringLiteral("0"));
}

bool LoggerBridge::ChooseHamlogPath()
{
    FileOpenRequest request;
    request.title = QStringLiteral("Turbo Hamlog/Win の場所を指定します");
    request.filter = QStringLiteral("(HAMLOGW.EXE)|HAMLOGW.EXE|");
    request.hideReadOnly = true;
    const QString path = m_context.bridge.HamlogPath;
    // Starts in the stored logger's folder when the stored path has a directory part, otherwise in
    // the program's folder.
    request.initialFolder
        = path.contains(u'/') || path.contains(u'\\') ? QFileInfo(path).path() : m_context.programFolder();
    const QString chosen = m_desktop.ShowOpen(request);
    // Cancelling keeps the stored path.
    if (chosen.isEmpty())
        return false;
    m_context.bridge.HamlogPath = chosen;
    return true;
}

} // namespace qolt
