#pragma once
// The main window's message hook: what the window does with a copy-data message it receives.
//
// - The reply is the message's text (CP932, NULs removed) trimmed of blanks.
// - "AJAPAreq" in it (the award table asks for a refresh): with the domestic-only sub-window open
//   (SubWindowMode 1) cwBoardRefreshRequested, then in every case mainBrowserReloadRequested.
//   Otherwise "AJAPABBB": qrvBoardRefreshRequested (only an open QRV board window listens).
// - Then, for every message, the field the logger was last asked for (RequestedField, set by the
//   LoggerBridge before each read) decides which posting box the reply fills.
//
// The window passes every message on to its normal handling afterwards; the hook only adds to it.
// User-interface thread only; it runs while the bridge's read is still being sent.

#include "posting/PostFields.h"

#include <QObject>
#include <QString>

namespace qolt {

class AppContext;
struct CopyDataRecord;

class MessageHook : public QObject
{
    Q_OBJECT
public:
    explicit MessageHook(AppContext &context, QObject *parent = nullptr);

    // Handles one copy-data message: refresh requests become signals, a field reply fills
    // `fields`. Returns the window's answer to the message (0).
    qint32 OnCopyData(const CopyDataRecord &record, PostFields &fields);
    // The same for a reply already decoded and trimmed.
    void OnReply(const QString &reply, PostFields &fields);

    // The trimmed replies to the last "Freq", "Code" and "QTH" reads, and the mode index chosen.
    const QString &LastFrequency() const { return m_lastFrequency; }
    const QString &LastCode() const { return m_lastCode; }
    const QString &LastQth() const { return m_lastQth; }
    int HamlogModeIndex() const { return m_modeIndex; }

    // The mode box index of a logger's mode reply ("RTY" 5, "DV" 0).
    static int ModeIndex(const QString &reply);

signals:
    void mainBrowserReloadRequested();
    void cwBoardRefreshRequested();
    void qrvBoardRefreshRequested();

private:
    void applyField(const QString &reply, PostFields &fields);

    AppContext &m_context;
    QString m_lastFrequency, m_lastCode, m_lastQth;
    int m_modeIndex = 0;
};

} // namespace qolt
