// frmBrowser start-up and shutdown: every setting the main window needs, read into the shared
// state with its default, in the order the window has always done it; and the settings written
// back when it closes.

#include "windows/main/frmBrowser.h"

#include "windows/main/ClusterPart.h"

#include "alerting/sound/SoundPlayer.h"
#include "core/StartupSettings.h"
#include "model/AppContext.h"
#include "model/GridLayouts.h"
#include "model/SourceKeys.h"
#include "platform/browser/Browser.h"
#include "platform/transfer/Transfer.h"
#include "settings/IniSections.h"
#include "windows/alerts/QOLTMSG.h"
#include "windows/alerts/WindowAlertOutputs.h"
#include "windows/main/PostingPart.h"
#include "windows/main/SoundMenus.h"
#include "windows/main/SourcePages.h"
#include "windows/main/SpotGridView.h"
#include "windows/main/WindowSettings.h"

#include <QGroupBox>
#include <QLabel>
#include <QTimer>

namespace qolt {

void frmBrowser::Form_Load()
{
    MainWindowState &main = m_context.main;

    // 2. The window's handle is what the message hook and the logger's replies use: its
    // registration on the message channel.
    main.MainHwnd = m_handOff->handle();

    // 3. This desktop counts as the NT family for the logger bridge.
    main.OsPlatform = 2;
    m_panels[4]->hide();

    readAlertSettings(m_context.ini, m_context.alert, m_context.sound); // 4
    m_settings->readDataPanel(); // 5
    m_handOff->readTarget();
    readSiteAddresses(m_context.ini, m_context.main, m_context.sites); // 6, 7, 9, 10
    m_settings->showSiteAddresses();
    m_settings->showBoardItems(readBoardAddresses(m_context.ini, m_context.main)); // 8
    m_posting->fillLists(); // 11
    m_handOff->readLoggerSettings(); // 12
    m_posting->readOwnCallAndPlace();
    m_pages->reLoadTimer()->stop(); // 13: reload every 60 seconds, or leave it to the site
    if (m_settings->readReloadEvery60())
        m_pages->reLoadTimer()->setInterval(60000);
    m_sound->readArrivalSound(); // 14
    m_settings->placeWindow(); // 15
    m_posting->placePanel(); // 16
    m_sound->readSoundFiles(); // 17
    m_settings->readTopmost(); // 18
    chooseSource(); // 19, 20

    // 21. The alert settings window can be opened; the command line sets the log mode.
    menu(MenuItem::setMAIL)->setEnabled(true);
    const QString line = m_commandLine.join(QLatin1Char(' ')).toUpper();
    m_context.alert.LogMode = line == QStringLiteral("-L") ? 1 : line == QStringLiteral("-LL") ? 2 : 0;

    // 22. Ask for the page, wait for the browser to go idle, show the window.
    m_pages->loadFirstPage();
    show();
    // Placed again now that the window has its size: a client area still at its first size would
    // send a panel stored further down or right back to its home corner.
    m_posting->placePanel();
    Form_Resize();
    m_cluster->start(); // the live cluster runs whichever source is shown
}

void frmBrowser::chooseSource()
{
    IniStore &ini = m_context.ini;
    MainWindowState &main = m_context.main;
    // 19. The source chosen last, or DXSCAPE.
    const Source source = sourceFromNumber(
        ini.read(IniSection::LastURL, QStringLiteral("LastURL"), sourceNumberText(Source::Dxscape)));
    main.SourceNumber = source;
    m_pages->pressSourceButton(source);
    // The live cluster (7) shows its console and grid at once; it has no page of its own.
    if (source == Source::Cluster) {
        m_pages->chooseCluster();
        return;
    }

    // 20. A number outside 1 to 6 chooses nothing: no layout and an empty address.
    main.CurrentURL = main.startAddress(source);
    if (sourceKeyFor(source).isEmpty())
        return;
    m_pages->gridLayout().layOut(source);
    menu(MenuItem::sendDxspot)->setEnabled(true);
    menu(MenuItem::hlwind)->setEnabled(true);
    if (source != Source::JCluster && main.dataPanelShown)
        m_frame2->show();
}

void frmBrowser::Form_Unload()
{
    if (m_unloaded || !m_pages->loaded())
        return;
    m_unloaded = true;
    IniStore &ini = m_context.ini;
    MainWindowState &main = m_context.main;

    // 1. The message hook goes with the window; the cluster node gets its "bye".
    m_handOff->leaveChannel();
    m_cluster->leave();

    // 2. Position and size, the posting panel's place, the logger path.
    m_settings->savePlace();
    m_posting->savePanelPlace();
    m_handOff->saveLoggerPath();

    // 3. J-Cluster: the column widths (the last spot page was kept when it came in).
    if (main.SourceNumber == Source::JCluster) {
        saveJClusterWidths(ini, m_grid, main.JClusterEnglish ? kColWidthEng : kColWidth);
    }

    // 4, 5. Nothing more is fetched, scanned, reloaded or played.
    m_inet1->Cancel();
    m_browser->Stop();
    m_context.alert.ScanBusy = 0;
    m_pages->stopTimers();
    m_services.soundPlayer.CloseSoundFile();
    m_services.soundPlayer.StopCd();

    // 6. Every other window goes too: the alert pop-up, the alert settings window (it writes its
    // settings as it closes), the viewers and the windows adopted from the menus.
    m_services.alertOutputs.closePopup();
    m_windows->closeAll();
}

} // namespace qolt
