#pragma once
// The reload timers of the board and monitor windows: Timer1 reloads the board at the chosen
// interval (30, 45 or 60 s; the window runs it faster for a while after a post), Timer2 counts the
// seconds to the next reload down in status panel 2, and a click on status panel 1 stops both
// ("リロードタイマ停止中") or starts them again ("リロードタイマ稼働中") from the full interval.
//
// The window connects Timer1's timeout to its own reload; everything else is here. The countdown
// is reset only by start, choose, restoreInterval and a restart, so it keeps falling (also below
// 0) while the window reloads faster.

#include <QObject>

class QLabel;
class QTimer;
class QWidget;

namespace qolt {

class ReloadClock : public QObject
{
    Q_OBJECT
public:
    // The timers are children of `window`, named "Timer1" and "Timer2".
    ReloadClock(QWidget *window, QLabel *panel1, QLabel *panel2);

    QTimer *timer1() const { return m_timer1; }
    QTimer *timer2() const { return m_timer2; }
    int interval() const { return m_interval; }
    int countdown() const { return m_countdown; }

    // At load: 60 s, the countdown shown, both timers running.
    void start();
    // The interval menu: Timer1 restarted with `ms`, the countdown from its full length.
    void choose(int ms);
    // Timer1 back to the chosen interval and the countdown from its full length.
    void restoreInterval();
    // A click on a status panel: answers true when it stopped the clock (panel 1 while running).
    bool panelClick(const QLabel *panel);
    void stop();

    static const QString Running;
    static const QString Stopped;

private:
    void countdownTick();

    QTimer *m_timer1;
    QTimer *m_timer2;
    QLabel *m_panel1;
    QLabel *m_panel2;
    int m_interval = 60000;
    int m_countdown = 60;
};

} // namespace qolt
