#pragma once
// The actions of the program's open windows, by name, for the desktop's application interface:
// every named QAction of the main window under its object name ("reload", "Button6"), and every
// named QAction of another open top-level window as "FORM.object" ("OnajimiURL.s30",
// "frmSubWindow.frmCls"), FORM being the window's object name. The windows are looked at when
// asked, so a window's actions exist exactly while it is open, and a new window needs no code of
// its own to have them. Submenus, separators and Qt's own unnamed or internal actions are left out;
// when two actions of a window share a name, the first one found counts.
//
// User-interface thread only.

#include "platform/actions/ApplicationActions.h"

#include <QList>
#include <QPair>

class QAction;
class QWidget;

namespace qolt {

class OpenWindowActions : public ApplicationActions
{
public:
    explicit OpenWindowActions(QWidget &mainWindow);

    void activate() override;
    QStringList actionNames() const override;
    Outcome start(const QString &name) override;

    // The named actions, main window first, then the other windows by name.
    QList<QPair<QString, QAction *>> actions() const;

private:
    QWidget &m_main;
};

// Shows the window (from minimized, hidden in the tray or behind others) and makes it active.
void bringToFront(QWidget &window);

} // namespace qolt
