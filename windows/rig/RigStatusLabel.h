#pragma once
// The rig's place in a status bar: its frequency and mode while connected ("リグ 7023.50kHz CW"),
// a short message for ten seconds when the controller has one, then "リグ未接続" for as long as
// rig control is on and the rig is not connected (the controller's last message, the reason, as
// its tooltip); nothing (hidden) with rig control off. It only follows the controller's signals:
// with rig control off it never wakes.

#include <QLabel>

class QTimer;

namespace qolt {

class RigControl;
struct RigReading;

class RigStatusLabel : public QLabel
{
    Q_OBJECT
public:
    explicit RigStatusLabel(RigControl &rig, QWidget *parent = nullptr);

    // Shows a message of the window's own about the rig (e.g. no frequency to take).
    void showMessage(const QString &text);

    // Rig control was turned on or off (the controller has no signal for it).
    void refresh();

    static QString readingText(const RigReading &reading);

private:
    void showReading();

    RigControl &m_rig;
    QTimer *m_messageTime;
    QString m_reason; // the controller's last message while not connected
};

} // namespace qolt
