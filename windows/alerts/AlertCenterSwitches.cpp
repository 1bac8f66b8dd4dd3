/*
 * Builds the alert-center box. The label always shows which criterion is in force, read from
 * ListCheck; the other switches sit in one container that is visible only while an AlertCenter is
 * set. Each switch writes to the center at once, and does nothing while there is none.
 * setAlertCenter loads the switches from the center. The label is not updated on its own, so
 * showMode must be called again whenever ListCheck changes.
 */
#include "windows/alerts/AlertCenterSwitches.h"

#include "alerting/center/AlertCenter.h"
#include "model/AppContext.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

namespace qolt {

QString AlertCenterSwitches::waitListInForce()
{
    return QStringLiteral("いまの照合：待ち受けリスト（MachiList.txt）。上の4項目は使われません。");
}

QString AlertCenterSwitches::criterionInForce()
{
    return QStringLiteral("いまの照合：上の4項目の1条件（待ち受けリストは使われません）。");
}

AlertCenterSwitches::AlertCenterSwitches(const AlertState &state, QWidget *parent)
    : QGroupBox(QStringLiteral("アラートセンター"), parent)
    , m_state(state)
    , m_mode(new QLabel(this))
    , m_repeats(new QCheckBox(QStringLiteral("同じコール・同じバンドの再通知を抑える"), this))
    , m_minutes(new QSpinBox(this))
    , m_filtered(new QCheckBox(QStringLiteral("フィルタで隠したスポットは通知しない"), this))
    , m_centerControls(new QWidget(this))
{
    setObjectName(QStringLiteral("AlertCenterBox"));
    m_mode->setObjectName(QStringLiteral("CriteriaInForce"));
    m_mode->setWordWrap(true);
    m_repeats->setObjectName(QStringLiteral("HoldRepeats"));
    m_minutes->setObjectName(QStringLiteral("RepeatMinutes"));
    // From one minute up to a day (1440 minutes).
    m_minutes->setRange(1, 1440);
    m_minutes->setSuffix(QStringLiteral(" 分"));
    m_filtered->setObjectName(QStringLiteral("FilteredNoAlert"));
    auto *edit = new QPushButton(QStringLiteral("待ち受けリストを編集…"), m_centerControls);
    edit->setObjectName(QStringLiteral("EditWaitList"));
    connect(edit, &QPushButton::clicked, this, &AlertCenterSwitches::editWaitList);

    auto *controls = new QGridLayout(m_centerControls);
    controls->setContentsMargins(0, 0, 0, 0);
    controls->addWidget(m_repeats, 0, 0);
    controls->addWidget(m_minutes, 0, 1);
    controls->addWidget(m_filtered, 1, 0, 1, 2);
    controls->addWidget(edit, 2, 0, 1, 2, Qt::AlignLeft);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_mode);
    layout->addWidget(m_centerControls);

    // clicked comes only from the user, not from setChecked, so loading a center in setAlertCenter
    // does not write its value back.
    connect(m_repeats, &QCheckBox::clicked, this, [this](bool on) {
        if (m_center)
            m_center->setHoldRepeats(on);
        m_minutes->setEnabled(on);
    });
    // valueChanged does fire on setValue, so the comparison skips the write when setAlertCenter
    // loads the center's own value.
    connect(m_minutes, &QSpinBox::valueChanged, this, [this](int minutes) {
        if (m_center && minutes != m_center->repeatMinutes())
            m_center->setRepeatMinutes(minutes);
    });
    connect(m_filtered, &QCheckBox::clicked, this, [this](bool on) {
        if (m_center)
            m_center->setFilteredNoAlert(on);
    });
    // The box starts with no center: only the criteria line shows.
    setAlertCenter(nullptr);
}

void AlertCenterSwitches::setAlertCenter(AlertCenter *center)
{
    m_center = center;
    m_centerControls->setVisible(center != nullptr);
    if (center) {
        m_repeats->setChecked(center->holdRepeats());
        m_minutes->setValue(center->repeatMinutes());
        // The minutes can be edited only while repeats are held back, the same rule the click
        // handler keeps.
        m_minutes->setEnabled(center->holdRepeats());
        m_filtered->setChecked(center->filteredNoAlert());
    }
    showMode();
}

void AlertCenterSwitches::showMode()
{
    m_mode->setText(m_state.ListCheck == 1 ? waitListInForce() : criterionInForce());
}

} // namespace qolt
