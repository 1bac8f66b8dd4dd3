#pragma once
// The logger bridge: hands a spot to the logging program (fields written with copy-data messages,
// then Alt+D and Down typed into it) or to the award table (one copy-data text), finds the logging
// program and works out which command set it speaks, offers to start it, and asks it for the
// fields of its input window (the answers arrive at the main window's MessageHook while each read
// is still being sent). It also keeps the three menu switches of the bridge in the settings.
//
// Works with: the context's bridge and main-window state (toAwardTable, HamlogWnd, MainHwnd as
// the reply address, SourceNumber ...), the desktop message channel, and the Desktop service for
// the messages, the start offer, starting the logger and choosing its file.
//
// Every send waits synchronously (with the channel's timeout); messages to this program's own
// windows are handled meanwhile. A transfer to the logger (a spot handed over, or the fields read
// back) is bounded as a whole to about kTransferBoundMs: once one of its sends gets no answer in
// time, the rest of it is not sent and the user is told once that the logger does not answer.
// User-interface thread only.

#include "bridge/logger/SpotFields.h"

#include <QDeadlineTimer>
#include <QString>

namespace qolt {

class AppContext;
class Desktop;
class MessageChannel;

class LoggerBridge
{
public:
    static constexpr int kTransferBoundMs = 6000;

    LoggerBridge(AppContext &context, MessageChannel &channel, Desktop &desktop);

    // Cleans and checks the spot's texts and sends them to the current target. With
    // `modeFromGrid` the mode is modeText and extraText (a J-Cluster row's QTH) goes along; without
    // it the mode follows from the frequency and extraText is not sent. A row below 1 does nothing.
    // Answers the call as handed over ("JA1ABC/1"), or "" when the target did not take it.
    QString TransferSpot(int row, const QString &frequency, const QString &call, const QString &code,
        const QString &modeText, const QString &extraText, bool modeFromGrid = false);

    // Looks for the logger's window (class "TThwin"). Found: refreshes HamlogWnd, HamlogPath,
    // HamlogVersion and HamlogProtocol and returns true. Not found: protocol 0 and the start offer.
    bool FindHamlog();

    // True when the logger took the call (answered its write, the transfer not given up).
    bool SendToHamlog(const QString &call, const QString &portable, const QString &marker,
        const QString &frequency, const QString &code, const QString &mode, const QString &extra);
    // True when the award table took the text.
    bool SendToAjapa(const QString &call, const QString &portable, const QString &marker,
        const QString &frequency, const QString &code);

    // Sets TransferMode from the frequency; a frequency that is not a number keeps it.
    void ModeFromFrequency(const QString &frequency);

    // Button Command4: asks the logger for its fields, setting RequestedField before each read.
    // True when the reads went out (the window then puts the caret after Text1's text).
    bool ImportFromHamlog();

    // Menu AjapaLink: the double-click target (true: the award table), written at once.
    void SetTransferTarget(bool toAwardTable);
    // Menu CODECHKonoff: open the logger's code-check window after a transfer with a code.
    void SetCodeCheck(bool on);
    // Menu setHAMLOGpos: lets the user choose the logger's program file; false when cancelled.
    bool ChooseHamlogPath();

private:
    TransferTo target() const;
    qint32 sendToHamlog(quint32 command, const QString &text, bool byteLength = false);
    // Brings the logger's window to the front and types keys into it; false when it did not come.
    bool typeIntoHamlog(const QStringList &keys);
    void readField(const QString &field, quint32 command);
    bool sendFields(const QString &call, const QString &portable, const QString &marker,
        const QString &frequency, const QString &code, const QString &mode, const QString &extra);
    bool readFields();
    // Starts the bound of one transfer; endTransfer tells the user when it was given up.
    void beginTransfer();
    void endTransfer();
    // The transfer may go on: it was not given up and has time left.
    bool transferGoesOn() const;

    AppContext &m_context;
    MessageChannel &m_channel;
    Desktop &m_desktop;
    QDeadlineTimer m_transferDeadline { QDeadlineTimer::Forever };
    bool m_transferGivenUp = false;
};

} // namespace qolt
