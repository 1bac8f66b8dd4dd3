/*
 * Shows a wait-list hit in a stay-on-top pop-up that closes on Enter, Esc or a left click, replays
 * the alert sound file on a timer, and remembers where it stood. The constructor places the pop-up
 * from the stored position and starts the replay timer unless the sound is a CD track. showAlert
 * fills the pop-up and decides whether it may take the focus. Closing runs unload once, which
 * stops the sound, clears the showing flag and stores the position. The event filter is needed
 * because Text1 and its viewport receive the keys and clicks before the window does.
 */
#include "windows/alerts/QOLTMSG.h"

#include "alerting/sound/SoundPlayer.h"
#include "model/AppContext.h"
#include "platform/desktop/Twips.h"
#include "settings/IniSections.h"
#include "windows/main/WindowPlace.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTextEdit>
#include <QTimer>
#include <QVBoxLayout>

#include <optional>

namespace qolt {

namespace {

const QString kCaption = QStringLiteral("QOLT　待ち受けデータに Hit ！！！");
const QString kSection = IniSection::WWWPOS;
const QString kTopKey = QStringLiteral("MsgPOSTop");
const QString kLeftKey = QStringLiteral("MsgPOSLeft");

bool isClosingKey(const QKeyEvent *event)
{
    return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Escape;
}

} // namespace

QOLTMSG::QOLTMSG(AppContext &context, SoundPlayer &player)
    : QWidget(nullptr, Qt::Window | Qt::WindowStaysOnTopHint)
    , m_context(context)
    , m_player(player)
{
    setObjectName(QStringLiteral("QOLTMSG"));
    setWindowTitle(kCaption);
    setAttribute(Qt::WA_DeleteOnClose);

    auto *layout = new QVBoxLayout(this);
    m_text1 = new QPlainTextEdit(this);
    m_text1->setObjectName(QStringLiteral("Text1"));
    m_text1->setReadOnly(true);
    m_text1->setLineWrapMode(QPlainTextEdit::NoWrap);
    // Text1 handles Enter and Esc itself, and its viewport, not Text1, receives the mouse clicks,
    // so both are filtered here; without this a key or click inside the text would not close the
    // pop-up.
    m_text1->installEventFilter(this);
    m_text1->viewport()->installEventFilter(this);
    layout->addWidget(m_text1, 1);
    m_label2 = new QLabel(QStringLiteral("Esc でｻｳﾝﾄﾞｽﾄｯﾌﾟします"), this);
    m_label2->setObjectName(QStringLiteral("Label2"));
    m_label2->installEventFilter(this);
    layout->addWidget(m_label2);

    m_timer1 = new QTimer(this);
    m_timer1->setObjectName(QStringLiteral("Timer1"));
    m_timer1->setInterval(kReplayIntervalMs);
    connect(m_timer1, &QTimer::timeout, this, &QOLTMSG::Timer1_Timer);

    // Placement comes before any showing so that m_storedPlace is known when standClear runs, and
    // standClear leaves a stored place alone.
    loadPosition();
    // A CD track plays on to the end of the disc by itself; only a file needs the replay.
    if (!m_context.sound.CDSound)
        m_timer1->start();
}

QOLTMSG::~QOLTMSG()
{
    unload();
}

void QOLTMSG::showAlert(const QString &text, const QString &title)
{
    m_text1->setPlainText(text);
    setWindowTitle(title);
    // A remark being typed stays in its box: the pop-up then shows without taking the focus.
    const QWidget *focus = QApplication::focusWidget();
    // The pop-up's own widgets do not count as typing, so a second hit while the pop-up itself has
    // the focus still activates it.
    const bool typing = focus && focus->window() != this
        && (qobject_cast<const QLineEdit *>(focus) || qobject_cast<const QTextEdit *>(focus)
            || qobject_cast<const QPlainTextEdit *>(focus)
            || (qobject_cast<const QComboBox *>(focus)
                && static_cast<const QComboBox *>(focus)->isEditable()));
    // Held as a QPointer because processEvents below can delete the field or its window; it is
    // checked again before setFocus.
    const QPointer<QWidget> typist = typing ? QApplication::focusWidget() : nullptr;
    // Set on every call, so a pop-up first shown while typing activates normally at a later hit.
    setAttribute(Qt::WA_ShowWithoutActivating, typing);
    standClear();
    show();
    raise();
    if (!typist) {
        activateWindow();
        QCoreApplication::processEvents();
        return;
    }
    // Where the desktop activates every new window all the same, the typist gets it back.
    typist->window()->activateWindow();
    QCoreApplication::processEvents();
    if (typist)
        typist->setFocus(Qt::OtherFocusReason);
}

void QOLTMSG::setReplayInterval(int milliseconds)
{
    m_timer1->setInterval(milliseconds);
}

void QOLTMSG::keepClearOf(QWidget *widget)
{
    m_keepClearOf = widget;
}

void QOLTMSG::standClear()
{
    // The panel's rectangle is taken in global coordinates to compare with the pop-up's position.
    // Example: a pop-up 180 high at y 160 overlaps a panel whose bottom edge is y 400, so y 408
    // below the panel is tried first; if 408 + 180 leaves the available area, y (panel top − 8 −
    // 180) above it is tried, then the panel's right side.
    if (m_storedPlace || !m_keepClearOf || !m_keepClearOf->isVisible())
        return;
    const QRect avoid(m_keepClearOf->mapToGlobal(QPoint(0, 0)), m_keepClearOf->size());
    QRect mine(pos(), size());
    if (!mine.intersects(avoid))
        return;
    const QScreen *screen = QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    // Below the panel, else above it, else to its right: the first place that fits the screen.
    const QPoint places[] = { { mine.x(), avoid.bottom() + 8 }, { mine.x(), avoid.top() - 8 - mine.height() },
        { avoid.right() + 8, mine.y() } };
    // When none of the three places fits the available area, the pop-up stays where it is, over
    // the panel.
    for (const QPoint &place : places) {
        if (area.contains(QRect(place, mine.size()))) {
            move(place);
            return;
        }
    }
}

bool QOLTMSG::replayRunning() const
{
    return m_timer1->isActive();
}

void QOLTMSG::Timer1_Timer()
{
    // Looked up on the first tick only when playAlertSound has not set it; from then on the same
    // file is replayed.
    if (m_replaySound.isEmpty())
        m_replaySound = m_player.AlertSoundFile(m_context.sound.SpecialSound);
    // A finished sound stays open and reads "STOPPED"; one closed by another window's sound reads
    // "" and is left alone. No message here: the timer must never wait for a click.
    if (m_player.SoundStatus(SoundPlayer::ShortPath(m_replaySound)) == u"STOPPED") {
        m_player.CloseSoundFile();
        m_player.TryPlaySoundFile(m_replaySound);
        QCoreApplication::processEvents();
    }
}

void QOLTMSG::mouseReleaseEvent(QMouseEvent *event)
{
    // A click anywhere on the pop-up acknowledges it, as Enter does.
    if (event->button() == Qt::LeftButton) {
        // close() runs closeEvent, and with WA_DeleteOnClose the object is deleted afterwards.
        close();
        return;
    }
    QWidget::mouseReleaseEvent(event);
}

void QOLTMSG::keyPressEvent(QKeyEvent *event)
{
    if (isClosingKey(event)) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

bool QOLTMSG::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_text1 && event->type() == QEvent::KeyPress
        && isClosingKey(static_cast<QKeyEvent *>(event))) {
        close();
        // Returning true keeps Text1 from handling the key itself.
        return true;
    }
    const bool onIt = watched == m_label2 || watched == m_text1->viewport();
    if (onIt && event->type() == QEvent::MouseButtonRelease
        && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        close();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void QOLTMSG::closeEvent(QCloseEvent *event)
{
    unload();
    event->accept();
}

void QOLTMSG::loadPosition()
{
    IniStore &ini = m_context.ini;
    const auto top = ini.readNumber(kSection, kTopKey);
    const auto left = ini.readNumber(kSection, kLeftKey);
    const QScreen *screen = QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->geometry() : QRect(0, 0, 1024, 768);
    const auto onScreen
        = [](std::optional<int> v, int limitTwips) { return v && *v >= 0 && *v < limitTwips; };
    int t = kDefaultTop, l = kDefaultLeft;
    if (onScreen(top, toTwips(area.height())) && onScreen(left, toTwips(area.width()))) {
        t = *top;
        l = *left;
        // Marks the place as the user's, which turns standClear off for this pop-up.
        m_storedPlace = true;
    }
    move(toPixels(l), toPixels(t));
    resize(480, 180);
    keepOnScreen(*this); // a place stored near the edge still shows the whole pop-up
}

void QOLTMSG::unload()
{
    // Runs from closeEvent and again from the destructor that follows WA_DeleteOnClose; the flag
    // makes the second call do nothing, so the sound is stopped and the position written once.
    if (m_unloaded)
        return;
    m_unloaded = true;
    m_timer1->stop();
    m_player.CloseSoundFile();
    m_player.StopCd();
    m_context.alert.AlertShowing = 0;
    IniStore &ini = m_context.ini;
    // Stored in twips, the unit loadPosition reads back and converts to pixels.
    ini.write(kSection, kTopKey, QString::number(toTwips(y())));
    ini.write(kSection, kLeftKey, QString::number(toTwips(x())));
}

} // namespace qolt
