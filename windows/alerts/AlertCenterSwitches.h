#pragma once
// The alert settings window's alert-center box, below its other controls: which criteria are in
// force (the wait list or the single criterion), whether repeats are held back and for how many
// minutes, whether spots a grid filter hides alert, and a button to the wait-list editor.
// The switches change the AlertCenter (and its settings) at once.

#include <QGroupBox>

class QCheckBox;
class QLabel;
class QSpinBox;

namespace qolt {

class AlertCenter;
struct AlertState;

class AlertCenterSwitches : public QGroupBox
{
    Q_OBJECT
public:
    AlertCenterSwitches(const AlertState &state, QWidget *parent = nullptr);

    // Without a center only the line about the criteria in force shows.
    void setAlertCenter(AlertCenter *center);
    // Shows anew which criteria are in force.
    void showMode();

    static QString waitListInForce();
    static QString criterionInForce();

signals:
    void editWaitList();

private:
    const AlertState &m_state;
    AlertCenter *m_center = nullptr;
    QLabel *m_mode;
    QCheckBox *m_repeats;
    QSpinBox *m_minutes;
    QCheckBox *m_filtered;
    QWidget *m_centerControls;
};

} // namespace qolt
