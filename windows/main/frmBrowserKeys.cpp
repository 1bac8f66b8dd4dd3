// frmBrowser keys: the window's event filter, and the keys the window takes before its controls
// see them (Escape, Insert, Ctrl+Alt+Z, and the posting panel's keys while it is shown).

#include "windows/main/frmBrowser.h"

#include "model/AppContext.h"
#include "platform/browser/Browser.h"
#include "platform/transfer/Transfer.h"
#include "windows/main/MainGridMouse.h"
#include "windows/main/PostingPart.h"
#include "windows/main/RigPart.h"
#include "windows/main/SourcePages.h"
#include "windows/main/SpotGridView.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>

namespace qolt {

bool frmBrowser::eventFilter(QObject *watched, QEvent *event)
{
    // While the window is taken down its controls die one by one: their last events are not ours.
    if (m_tearingDown)
        return QMainWindow::eventFilter(watched, event);
    // The application-wide filter sees every object's events, dying objects' too: `watched` is only
    // looked at for the few events the window takes.
    const auto widgetOf = [](QObject *o) { return o->isWidgetType() ? static_cast<QWidget *>(o) : nullptr; };
    if (event->type() == QEvent::ShortcutOverride) {
        QWidget *widget = widgetOf(watched);
        // The buttons' own Alt shortcuts would fire later and from a timer: the window keeps
        // its keys, so the key press comes to windowKey below.
        if (widget && widget->window() == this && windowKey(static_cast<QKeyEvent *>(event), false)) {
            event->accept();
            return true;
        }
        return false;
    }
    if (event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        QWidget *widget = widgetOf(watched);
        // The window's keys come before any control of the window sees them. A key no control
        // takes travels on to the parents; windowKey only acts when it takes the key, so seeing
        // it again there does nothing twice.
        return widget && widget->window() == this && windowKey(key);
    }
    // The client area also changes size without the window doing so (a toolbar shown or hidden
    // below it): its bars and panels are laid out again.
    if (watched == m_client && event->type() == QEvent::Resize) {
        Form_Resize();
        return false;
    }
    if (m_pages)
        m_pages->gridMouse().see(watched, event);
    if (m_gridView && (watched == m_gridView->viewport() || watched == m_gridView))
        return m_handOff->gridEvent(event);
    return QMainWindow::eventFilter(watched, event);
}

bool frmBrowser::windowKey(QKeyEvent *event, bool act)
{
    const Qt::KeyboardModifiers mods
        = event->modifiers() & (Qt::AltModifier | Qt::ControlModifier | Qt::ShiftModifier);
    const int key = event->key();
    if (key == Qt::Key_Escape && mods == Qt::NoModifier) {
        if (!act)
            return true;
        m_posting->hidePanel();
        m_browser->Stop();
        m_pages->forgetTransfer(); // a post whose answer never came no longer holds up the reload
        m_context.alert.ScanBusy = 0; // breaks a wait for a scan that never ends
        return true;
    }
    if (key == Qt::Key_Insert && mods == Qt::NoModifier) {
        if (!act)
            return true;
        m_posting->toggleInsertFlag();
        m_panels[1]->setText(
            m_posting->insertFlag() == 0 ? QStringLiteral("上書き") : QStringLiteral("挿入"));
        return true;
    }
    if (key == Qt::Key_Z && mods == (Qt::ControlModifier | Qt::AltModifier)) {
        if (act)
            endAtOnce();
        return true;
    }
    if (!m_posting->panelShown())
        return false;
    // The panel's keys; Alt+R reads the logger's fields and F5 the rig's frequency into it.
    if (mods == Qt::AltModifier && key == Qt::Key_R) {
        if (act)
            m_handOff->Command4_Click();
        return true;
    }
    if (mods == Qt::NoModifier && key == Qt::Key_F5)
        return m_rig->rigKey(act);
    return m_posting->panelKey(key, mods, act);
}

void frmBrowser::endAtOnce()
{
    // Ends without the shutdown: nothing is saved, no window position written, also not by the
    // windows (alert settings, pop-up) that would write theirs as they go.
    m_context.ini.stopWriting();
    m_handOff->leaveChannel();
    m_inet1->Cancel();
    m_browser->Stop();
    m_pages->stopTimers();
    m_unloaded = true;
    QCoreApplication::exit(0);
}

} // namespace qolt
