#pragma once
// The windows the main window opens and keeps: the page viewers (ViewDenriso for the link items,
// the help and the boards' pages; ViewBeacon, ViewClusIn, ViewQSOdata), the two sub-windows of
// the ＭultiMoni menu, and every other window handed to it (adopt): all of them close when the
// main window shuts down and are deleted before it.
//
// The sub-windows poll their sources themselves while the main window rests: no reloading, no
// data panel, no page dispatch. One sub-window at a time.
//
// User-interface thread only.

#include "windows/main/MenuItems.h"
#include "windows/viewers/ViewBeacon.h"
#include "windows/viewers/ViewClusIn.h"
#include "windows/viewers/ViewDenriso.h"
#include "windows/viewers/ViewQSOdata.h"

#include <QList>
#include <QObject>
#include <QPointer>

#include <functional>

class QAction;

namespace qolt {

class MessageHook;
class SubWindowFrame;
class SubWindowHost;
class frmSubWindow;
class frmSubWindowin;
struct ProgramServices;

class OpenWindows : public QObject
{
    Q_OBJECT
public:
    // `menu` gives the main window's menu items (the ＭultiMoni items are connected here);
    // `restMainWindow` stops the main window's reloading and hides its data panel while a
    // sub-window is open; `host` is what the sub-windows ask of the main window.
    OpenWindows(ProgramServices &services, SubWindowHost &host, MessageHook &hook,
        const std::function<QAction *(MenuItem)> &menu, std::function<void()> restMainWindow);
    // Deletes the viewers.
    ~OpenWindows() override;

    // Another window owned by the main window (boards, settings, history...): closed at shutdown.
    void adopt(QWidget *window);

    // The page viewer on `url`; an empty caption keeps the viewer's own.
    void openViewer(const QString &url, const QString &caption);
    void openBeacon(const QString &address);
    void openQslManager();
    void openDxLogSearch();
    // Viewer windows that exist now (null when never opened or closed since).
    ViewDenriso *viewDenriso() const { return m_viewDenriso; }
    ViewBeacon *viewBeacon() const { return m_viewBeacon; }
    ViewClusIn *viewClusIn() const { return m_viewClusIn; }
    ViewQSOdata *viewQSOdata() const { return m_viewQSOdata; }

    // subWinDXIN (domesticAndDx) and subWin_IN: the other sub-window closes, the main window rests.
    void openSubWindow(bool domesticAndDx);
    // The sub-windows while they are open (null when never opened or closed since).
    frmSubWindow *subWindow() const;
    frmSubWindowin *subWindowIn() const;

    // Shutdown: the viewers and the adopted windows close (the alert settings window writes its
    // settings as it closes).
    void closeAll();
    // The main window's teardown: the sub-windows go first (the main window is their host),
    // then the adopted windows.
    void deleteSubWindows();
    void deleteAdopted();
    // The windows held for shutdown; a window deleted since is forgotten at the next adoption.
    qsizetype heldWindows() const { return m_adopted.size(); }

private:
    ProgramServices &m_services;
    SubWindowHost &m_host;
    std::function<void()> m_restMainWindow;

    QPointer<ViewDenriso> m_viewDenriso;
    QPointer<ViewBeacon> m_viewBeacon;
    QPointer<ViewClusIn> m_viewClusIn;
    QPointer<ViewQSOdata> m_viewQSOdata;

    QPointer<frmSubWindow> m_subWindow;
    QPointer<frmSubWindowin> m_subWindowIn;
    // Every sub-window made, so none outlives the main window even when its own deletion never ran.
    QList<QPointer<SubWindowFrame>> m_subWindowsMade;

    QList<QPointer<QWidget>> m_adopted;
};

} // namespace qolt
