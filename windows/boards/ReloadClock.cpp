/*
 * Runs the reload clock. start, choose, restoreInterval and a restart from a panel click each
 * reset m_countdown to the interval in seconds. Timer2's one-second tick writes the count into
 * panel 2 and then lowers it. panelClick reads panel 1's own text to decide whether the clock is
 * running.
 */
#include "windows/boards/ReloadClock.h"

#include <QCoreApplication>
#include <QLabel>
#include <QTimer>
#include <QWidget>

namespace qolt {

// panelClick compares panel 1's trimmed text with these two exact strings, so any other text there
// makes a click do nothing.
const QString ReloadClock::Running = QStringLiteral("リロードタイマ稼働中");
const QString ReloadClock::Stopped = QStringLiteral("リロードタイマ停止中");

ReloadClock::ReloadClock(QWidget *window, QLabel *panel1, QLabel *panel2)
    : QObject(window)
    , m_timer1(new QTimer(window))
    , m_timer2(new QTimer(window))
    , m_panel1(panel1)
    , m_panel2(panel2)
{
    m_timer1->setObjectName(QStringLiteral("Timer1"));
    m_timer2->setObjectName(QStringLiteral("Timer2"));
    connect(m_timer2, &QTimer::timeout, this, &ReloadClock::countdownTick);
}

void ReloadClock::start()
{
    m_interval = 60000;
    m_timer1->start(m_interval);
    // With 60000 ms this gives 60, and it is written at once so panel 2 is filled before Timer2's
    // first tick.
    m_countdown = m_interval / 1000;
    m_panel1->setText(Running);
    m_panel2->setText(QString::number(m_countdown));
    m_timer2->start(1000);
}

void ReloadClock::choose(int ms)
{
    m_timer1->stop();
    m_interval = ms;
    m_timer1->start(ms);
    // The panels are left alone here, so the new count shows at Timer2's next tick.
    m_countdown = ms / 1000;
}

void ReloadClock::restoreInterval()
{
    m_timer1->setInterval(m_interval);
    m_countdown = m_interval / 1000;
}

bool ReloadClock::panelClick(const QLabel *panel)
{
    if (panel != m_panel1)
        return false;
    const QString text = panel->text().trimmed();
    if (text == Running) {
        stop();
        m_panel1->setText(Stopped);
        m_panel2->setText(QString());
        return true;
    }
    if (text == Stopped) {
        // A restart from the stopped state runs both timers from the full interval and still
        // answers false, because only stopping counts as handled.
        m_timer1->start(m_interval);
        m_timer2->start(1000);
        m_countdown = m_interval / 1000;
        m_panel1->setText(Running);
    }
    return false;
}

void ReloadClock::stop()
{
    m_timer1->stop();
    m_timer2->stop();
}

void ReloadClock::countdownTick()
{
    // The value is shown before it is lowered, so a count that started at 60 shows 0 and then goes
    // negative if no reset comes.
    m_panel2->setText(QString::number(m_countdown));
    QCoreApplication::processEvents();
    --m_countdown;
}

} // namespace qolt
