#pragma once
// The process-wide state of one running QOLT: the settings store, the program's folder and the
// values every window and module shares (alert state, main-window state, bridge state).
//
// `main` creates exactly one and passes it by reference to the windows and modules that need it;
// tests create as many independent ones as they like. Nothing here is a global.
//
// Single user-interface thread: nothing here is locked.

#include "settings/IniStore.h"

#include <QString>

namespace qolt {

struct AlertState {
    int ScanBusy = 0;        // 1 while a wait-list scan runs
    QString AlertText;       // lines of this page's hits, CR LF between them
    QString AlertTitle;      // call sign, a blank, frequency of the last hit
    int ToolNotified = 0;    // 1 once the notification tool has this page's alert
    int AlertShowing = 0;    // 1 while the alert pop-up is open
    QString AlertKind;       // kind of alert output, as the alert settings store it
    int ListCheck = 1;       // 1: scan against the wait list; 0: against one criterion
    int LogMode = 0;         // 0 none, 1 "-L", 2 "-LL" on the command line

    // Watch switches per source, "1" on.
    QString CWIDO, M50, M2, KQ, KS, DXSC, DXSU, JC;
};

struct MainWindowState {
    qintptr MainHwnd = 0;
    QString CurrentURL;
    bool JClusterEnglish = false;
    int OsPlatform = 2;
    int SubWindowMode = 0;   // 0 none, 1 domestic-only, 2 domestic-and-DX sub-window open
    QString WWWBeepon;       // "2": play the arrival sound
    QString SourceNumber;    // main-window source "1" to "6"
};

struct BridgeState {
    QString TransferTarget;
    int CodeCheckOn = 0;
    QString HamlogPath;
    qintptr HamlogWnd = 0;
    QString HamlogVersion;
    int HamlogProtocol = 0;
    int TransferMode = 0;
    QString ModeFromGrid;
    QString RequestedField;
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

private:
    QString m_programFolder;
};

} // namespace qolt
