// frmBrowser rig: rig control in the main window. A double click on a grid row tunes the rig
// (before the logger hand-off, which it never holds up: the request only goes to the rig's
// thread), the status bar shows the rig's frequency and mode, F5 and the RigFreq button of the
// posting panel take the rig's frequency into Text1, and the settings menu opens the rig's
// settings dialog. Everything stays off until rig control is chosen there.

#include "windows/main/frmBrowser.h"

#include "core/SpotAct.h"
#include "model/AppContext.h"
#include "rig/RigControl.h"
#include "rig/SpotTuning.h"
#include "windows/main/PostingPanel.h"
#include "windows/main/PostingPart.h"
#include "windows/main/SpotGridView.h"
#include "windows/rig/RigSettingsDialog.h"
#include "windows/rig/RigStatusLabel.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>

namespace qolt {

void frmBrowser::buildRig()
{
    m_services.spotAct.setHandedOver([this](const QString &call) { noteHandOff(call); });
    m_rigStatus = new RigStatusLabel(m_services.rig, m_statusBar);
    m_statusBar->addPermanentWidget(m_rigStatus);
    connect(m_frame1->RigFreq, &QPushButton::clicked, this, &frmBrowser::fillFrequencyFromRig);
    connect(m_rigSetup, &QAction::triggered, this, &frmBrowser::rigSetup_Click);
    applyRigSettings(RigSettings::read(m_context.ini));
}

void frmBrowser::applyRigSettings(const RigSettings &settings)
{
    m_services.rig.configure(settings);
    showRigState();
}

void frmBrowser::showRigState()
{
    m_rigStatus->refresh();
    m_frame1->RigFreq->setVisible(m_services.rig.isOn());
}

void frmBrowser::rigSetup_Click()
{
    if (m_rigDialog) {
        m_rigDialog->raise();
        m_rigDialog->activateWindow();
        return;
    }
    m_rigDialog = new RigSettingsDialog(m_services.rig, RigSettings::read(m_context.ini), this);
    m_rigDialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(m_rigDialog, &QDialog::accepted, this, [this] {
        const RigSettings settings = m_rigDialog->settings();
        settings.write(m_context.ini);
        applyRigSettings(settings);
    });
    m_rigDialog->open();
}

bool frmBrowser::rigKey(bool act)
{
    if (!m_posting->panelShown() || !m_services.rig.isOn())
        return false;
    if (act)
        fillFrequencyFromRig();
    return true;
}

void frmBrowser::fillFrequencyFromRig()
{
    const std::optional<RigReading> reading = m_services.rig.reading();
    if (!reading) {
        m_rigStatus->showMessage(QStringLiteral("リグが接続されていません"));
        return;
    }
    QLineEdit *freq = m_frame1->Text1;
    freq->setText(FrequencyForPosting(reading->hz, m_context.main.SourceNumber));
    freq->setFocus();
    freq->setCursorPosition(int(freq->text().size()));
}

} // namespace qolt
