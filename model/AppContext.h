#pragma once
// The process-wide state of one running QOLT: the settings store, the program's folder and the
// values every window and module shares (alert state, main-window state, bridge state).
//
// `main` creates exactly one and passes it by reference to the windows and modules that need it;
// tests create as many independent ones as they like. Nothing here is a global.
//
// Single user-interface thread: nothing here is locked.

#include "awards/AwardLog.h"
#include "countries/CountryBook.h"
#include "model/GridRegistry.h"
#include "model/OutsideServices.h"
#include "model/SourceKeys.h"
#include "settings/IniStore.h"

#include <QString>

namespace qolt {

struct AlertState {
    int ScanBusy = 0; // 1 while a wait-list scan runs
    QString AlertText; // lines of this page's hits, CR LF between them
    QString AlertTitle; // call sign, a blank, frequency of the last hit
    int ToolNotified = 0; // 1 once the notification tool has this page's alert
    int AlertShowing = 0; // 1 while the alert pop-up is open
    QString AlertKind = QStringLiteral("Off"); // "Mail", "Sound" or "Off" (MailConfig/Chkout)
    int ListCheck = 0; // 1: scan against the wait list; 0: against one criterion
    int LogMode = 0; // 0 none, 1 "-L", 2 "-LL" on the command line

    // Watch switches per source (section MailConfig), 1 on; M50 and M2 are the keys "50M", "2M".
    int CWIDO = 0, M50 = 0, M2 = 0, KQ = 0, KS = 0, DXSC = 0, DXSU = 0, JC = 0;
    // The live cluster source's watch switch (section Cluster, key Watch).
    int CLUSTER = 0;

    // The active criterion: set per record during a wait-list scan, otherwise by the alert
    // settings window. Band as a "7." prefix, call upper case, code without its tag, or "DX".
    QString AlertBand, AlertCall, AlertQth, AlertCode;
    int AlertCodeLen = 0;
    // The band as typed in the alert settings window (trimmed), shown there when it opens again.
    QString AlertBandText;
};

struct MainWindowState {
    qintptr MainHwnd = 0;
    QString CurrentURL;
    bool JClusterEnglish = false;
    int OsPlatform = 2;
    int SubWindowMode = 0; // 0 none, 1 domestic-only, 2 domestic-and-DX sub-window open
    bool WWWBeepon = false; // WWWBeep/WWWBeepon "2": play the arrival sound
    Source SourceNumber = Source::None; // the source the main window shows
    bool JClusterEnglishPrevious = false;
    bool dataPanelShown = true; // settings HLwindow/HLwindowon "1"

    // Source addresses, set at start-up.
    QString DxscapeUrl; // tgURL DXSCAPE_URL1
    QString DxSummitUrl;
    QString CwBoardUrl; // also written as tgURL CW_IDO_URL3
    QString Board50Url;
    QString Board144Url;
    QString JClusterUrl; // JClustcfg JClusturl, the server base
    QString JClusterLastUrl; // JClustcfg LastURL, the J-Cluster page shown last

    // The operator's boards (section tgURL); empty when not configured.
    QString BoardUrl; // JX2BBBs, the QRV board
    QString SsbBoardUrl; // follows JX2BBBs when that is present
    QString SsbBoardId; // text after the SSB address's last "/", first character dropped
    QString Board2Url; // JX2BBBs2
    QString Board3Url; // JX2BBBs3
    QString AjanetUrl; // JX2BBBsAJAnet
    bool BoardsAvailable = false;
    bool QrvBoardOpen = false; // the QRV board window is open

    // The page a source starts on (J-Cluster: the page shown last); "" for the live cluster and
    // Source::None.
    QString startAddress(Source source) const;
};

// Sound settings of section WAVPOS, read at start-up and changed by the sound menus.
struct SoundSettings {
    QString SpecialSound;
    QString CDTrack = QStringLiteral("1");
    bool CDSound = false; // WAVPOS/CDSound "1": the alert sound is a CD track
    // WAVFPOS (DXSCAPE), WAVFPOS2 (DX Summit), WAVFPOS3 (CW board), WAVFPOS4 (50 MHz),
    // WAVFPOS5 (J-Cluster), WAVFPOS6 (144 MHz).
    QString WAVFPOS, WAVFPOS2, WAVFPOS3, WAVFPOS4, WAVFPOS5, WAVFPOS6;
    bool WAVLOOP = false; // WAVPOS/WAVLOOP "True"
};

struct BridgeState {
    bool toAwardTable = false; // transfers go to the award table, else the logger (AjapaLinkon "1")
    int CodeCheckOn = 0; // 1: open the logger's code-check window after a transfer with a code
    QString HamlogPath;
    qintptr HamlogWnd = 0; // the logger's window on the message channel, 0 when not found
    int HamlogVersion = 0; // version digits of the running logger (4.8.2 gives 482)
    int HamlogProtocol = 0; // 4 or 5: the logger's command set; 0: only clear requests are sent
    QString TransferMode; // mode sent with a transfer: "CW", "SSB" or a J-Cluster row's mode
    QString RequestedField = QStringLiteral("Dummy"); // the field the logger's next answer fills
};

class AppContext
{
public:
    explicit AppContext(QString programFolder);

    const QString &programFolder() const { return m_programFolder; }
    // A file in the program's folder.
    QString homeFile(const QString &fileName) const;

    IniStore ini;
    AlertState alert;
    MainWindowState main;
    BridgeState bridge;
    GridRegistry grids; // the open windows' spot grids by source key
    SoundSettings sound;
    // Every built-in site address: the real hosts unless the program's start points them at the
    // local simulator (QOLT_SITE_BASE, read in main).
    OutsideServices sites;
    // The operator's own log (section AwardLog): what "NEW" wait-list records and the grids' code
    // marks ask. Idle until its owner calls load().
    awards::AwardLog awardLog { ini };
    // The country lookup of the DX spots (section Countries), off until chosen; idle until its
    // owner calls load().
    countries::CountryBook countries;

private:
    QString m_programFolder;
};

} // namespace qolt
