#include "windows/alerts/QOLTMSG.h"

#include "alerting/sound/SoundPlayer.h"
#include "model/AppContext.h"
#include "platform/desktop/Twips.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>

#include <optional>

namespace qolt {

namespace {

const QString kCaption = QStringLiteral("QOLT　待ち受けデータに Hit ！！！");
const QString kSection = QStringLiteral("WWWPOS");
const QString kTopKey = QStringLiteral("MsgPOSTop");
const QString kLeftKey = QStringLiteral("MsgPOSLeft");

std::optional<int> storedNumber(const IniStore &ini, const QString &section, const QString &key)
{
    const auto text = ini.readOptional(section, key);
    if (!text)
        return std::nullopt;
    bool ok = false;
    const int value = text->trimmed().toInt(&ok);
    return ok ? std::optional<int>(value) : std::nullopt;
}

bool isClosingKey(const QKeyEvent *event)
{
    return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Escape;
}

} // namespace

QOLTMSG::QOLTMSG(AppContext &context, SoundPlayer &player, QWidget *parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint)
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
    m_text1->installEventFilter(this);
    layout->addWidget(m_text1, 1);
    m_label2 = new QLabel(QStringLiteral("Esc でｻｳﾝﾄﾞｽﾄｯﾌﾟします"), this);
    m_label2->setObjectName(QStringLiteral("Label2"));
    m_label2->installEventFilter(this);
    layout->addWidget(m_label2);

    m_timer1 = new QTimer(this);
    m_timer1->setObjectName(QStringLiteral("Timer1"));
    m_timer1->setInterval(kReplayIntervalMs);
    connect(m_timer1, &QTimer::timeout, this, &QOLTMSG::Timer1_Timer);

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
    show();
    raise();
    activateWindow();
    QCoreApplication::processEvents();
}

void QOLTMSG::setReplayInterval(int milliseconds)
{
    m_timer1->setInterval(milliseconds);
}

bool QOLTMSG::replayRunning() const
{
    return m_timer1->isActive();
}

void QOLTMSG::Timer1_Timer()
{
    const QString special = m_context.sound.SpecialSound;
    // A finished sound stays open and reads "STOPPED"; one closed by another window's sound reads
    // "" and is left alone.
    if (m_player.SoundStatus(SoundPlayer::ShortPath(special)) == u"STOPPED") {
        m_player.CloseSoundFile();
        m_player.PlaySoundFile(special);
        QCoreApplication::processEvents();
    }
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
        return true;
    }
    if (watched == m_label2 && event->type() == QEvent::MouseButtonRelease) {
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
    const auto top = storedNumber(ini, kSection, kTopKey);
    const auto left = storedNumber(ini, kSection, kLeftKey);
    const QScreen *screen = QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->geometry() : QRect(0, 0, 1024, 768);
    const auto onScreen
        = [](std::optional<int> v, int limitTwips) { return v && *v >= 0 && *v < limitTwips; };
    int t = kDefaultTop, l = kDefaultLeft;
    if (onScreen(top, toTwips(area.height())) && onScreen(left, toTwips(area.width()))) {
        t = *top;
        l = *left;
    }
    move(toPixels(l), toPixels(t));
    resize(480, 180);
}

void QOLTMSG::unload()
{
    if (m_unloaded)
        return;
    m_unloaded = true;
    m_timer1->stop();
    m_player.CloseSoundFile();
    m_player.StopCd();
    m_context.alert.AlertShowing = 0;
    IniStore &ini = m_context.ini;
    ini.write(kSection, kTopKey, QString::number(toTwips(y())));
    ini.write(kSection, kLeftKey, QString::number(toTwips(x())));
}

} // namespace qolt
