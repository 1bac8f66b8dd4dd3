#pragma once
// Rig control in the main window: the rig's frequency and mode in the status bar, the posting
// panel's RigFreq button and F5 taking the rig's frequency into Text1, and the settings menu's
// rig settings dialog (rigSetup). Everything stays off until rig control is chosen there. (A
// double click on a grid row tunes the rig through the spot actions, before the logger hand-off.)
//
// Single user-interface thread.

#include "windows/rig/RigSettingsDialog.h"

#include <QObject>
#include <QPointer>

class QAction;
class QStatusBar;
class QWidget;

namespace qolt {

class AppContext;
class PostingPanel;
class RigControl;
class RigStatusLabel;
struct RigSettings;

class RigPart : public QObject
{
    Q_OBJECT
public:
    struct Widgets {
        QWidget *window = nullptr; // the settings dialog's parent
        PostingPanel *panel = nullptr;
        QStatusBar *statusBar = nullptr;
        QAction *setupItem = nullptr; // rigSetup
    };
    // Configures the rig from the stored settings.
    RigPart(AppContext &context, RigControl &rig, const Widgets &widgets);

    RigStatusLabel *status() const { return m_status; }
    // The rig settings dialog while it is open, null otherwise.
    RigSettingsDialog *settingsDialog() const { return m_dialog; }

    // F5 on the shown posting panel: taken while rig control is on; with act false only tells
    // whether it would be.
    bool rigKey(bool act);

private:
    void applyRigSettings(const RigSettings &settings);
    void rigSetup_Click();
    void fillFrequencyFromRig();

    AppContext &m_context;
    RigControl &m_rig;
    Widgets m_widgets;
    RigStatusLabel *m_status = nullptr;
    QPointer<RigSettingsDialog> m_dialog;
};

} // namespace qolt
