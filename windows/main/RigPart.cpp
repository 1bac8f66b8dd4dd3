/*
 * Wires a rig controller into the main window through a status-bar label, the posting panel's
 * RigFreq button and the rig setup menu action. The constructor and an accepted settings dialog
 * both go through applyRigSettings, which reconfigures the rig, refreshes the label and shows
 * RigFreq only while the rig is on. Taking a reading writes the frequency, formatted for the
 * current source, into Text1.
 */
#include "windows/main/RigPart.h"

#include "model/AppContext.h"
#include "rig/RigControl.h"
#include "rig/SpotTuning.h"
#include "windows/main/PostingPanel.h"
#include "windows/rig/RigSettingsDialog.h"
#include "windows/rig/RigStatusLabel.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>

namespace qolt {

RigPart::RigPart(AppContext &context, RigControl &rig, const Widgets &widgets)
    : m_context(context)
    , m_rig(rig)
    , m_widgets(widgets)
{
    // Created before the applyRigSettings call below, which refreshes this label.
    m_status = new RigStatusLabel(rig, widgets.statusBar);
    widgets.statusBar->addPermanentWidget(m_status);
    connect(widgets.panel->RigFreq, &QPushButton::clicked, this, &RigPart::fillFrequencyFromRig);
    connect(widgets.setupItem, &QAction::triggered, this, &RigPart::rigSetup_Click);
    applyRigSettings(RigSettings::read(context.ini));
}

void RigPart::applyRigSettings(const RigSettings &settings)
{
    m_rig.configure(settings);
    m_status->refresh();
    m_widgets.panel->RigFreq->setVisible(m_rig.isOn());
}

void RigPart::rigSetup_Click()
{
    // m_dialog is a QPointer and the dialog deletes itself on close, so it is null again once
    // closed; a second click only brings the open dialog forward.
    if (m_dialog) {
        m_dialog->raise();
        m_dialog->activateWindow();
        return;
    }
    m_dialog = new RigSettingsDialog(m_rig, RigSettings::read(m_context.ini), m_widgets.window);
    m_dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(m_dialog, &QDialog::accepted, this, [this] {
        // Runs on accept while the dialog still exists; the settings are stored first, then
        // applied.
        const RigSettings settings = m_dialog->settings();
        settings.write(m_context.ini);
        applyRigSettings(settings);
    });
    m_dialog->open();
}

bool RigPart::rigKey(bool act)
{
    if (!m_rig.isOn())
        return false;
    if (act)
        fillFrequencyFromRig();
    return true;
}

void RigPart::fillFrequencyFromRig()
{
    const std::optional<RigReading> reading = m_rig.reading();
    if (!reading) {
        // No reading leaves Text1 untouched.
        m_status->showMessage(QStringLiteral("リグが接続されていません"));
        return;
    }
    QLineEdit *freq = m_widgets.panel->Text1;
    freq->setText(FrequencyForPosting(reading->hz, m_context.main.SourceNumber));
    freq->setFocus();
    // Cursor at the end so typing continues after the frequency.
    freq->setCursorPosition(int(freq->text().size()));
}

} // namespace qolt
