/*
 * Keeps a status-bar label in step with three RigControl signals. A status message is shown on a
 * single-shot ten-second timer and kept as the tooltip reason, while reading and connection
 * changes redraw the label only when no message timer runs. The timer's timeout calls showReading,
 * which picks text, tooltip and visibility from the controller's current reading and on-state.
 */
#include "windows/rig/RigStatusLabel.h"

#include "rig/RigControl.h"

#include <QTimer>

namespace qolt {

namespace {

constexpr int kMessageMs = 10000;

} // namespace

RigStatusLabel::RigStatusLabel(RigControl &rig, QWidget *parent)
    : QLabel(parent)
    , m_rig(rig)
    , m_messageTime(new QTimer(this))
{
    setObjectName(QStringLiteral("RigStatus"));
    setFrameShape(QFrame::StyledPanel);
    setFrameShadow(QFrame::Sunken);
    m_messageTime->setSingleShot(true);
    m_messageTime->setInterval(kMessageMs);
    connect(m_messageTime, &QTimer::timeout, this, &RigStatusLabel::showReading);
    connect(&rig, &RigControl::statusMessage, this, [this](const QString &text) {
        // The controller's message is why the rig is not connected: it stays as the tooltip.
        m_reason = text;
        // Restarting the timer gives each new message its full ten seconds.
        showMessage(text);
    });
    connect(&rig, &RigControl::readingChanged, this, [this] {
        if (!m_messageTime->isActive())
            showReading();
    });
    connect(&rig, &RigControl::connectedChanged, this, [this](bool connected) {
        // A connection clears the reason, so a later disconnection without a message shows the
        // default tooltip.
        if (connected)
            m_reason.clear();
        if (!m_messageTime->isActive())
            showReading();
    });
    hide();
}

void RigStatusLabel::showMessage(const QString &text)
{
    setText(text);
    show();
    m_messageTime->start();
}

QString RigStatusLabel::readingText(const RigReading &reading)
{
    // Rounds to the nearest 10 Hz and splits kHz from two decimals: 7023504 Hz gives 702350 tens,
    // shown as 7023.50; a remainder below 10 is zero-padded, e.g. 7000.05.
    const qint64 tens = (reading.hz + 5) / 10; // 10 Hz steps
    return QStringLiteral("リグ %1.%2kHz %3")
        .arg(tens / 100)
        .arg(tens % 100, 2, 10, QLatin1Char('0'))
        .arg(reading.mode);
}

void RigStatusLabel::refresh()
{
    // With rig control off, the stored reason is dropped.
    if (!m_rig.isOn())
        m_reason.clear();
    if (!m_messageTime->isActive())
        showReading();
}

void RigStatusLabel::showReading()
{
    const std::optional<RigReading> reading = m_rig.reading();
    if (reading) {
        setText(readingText(*reading));
        setToolTip(QString());
        show();
        return;
    }
    if (m_rig.isOn()) {
        // On but not connected: said for as long as it lasts, the reason in the tooltip.
        setText(QStringLiteral("リグ未接続"));
        setToolTip(m_reason.isEmpty() ? QStringLiteral("リグに接続しています") : m_reason);
        show();
        return;
    }
    clear();
    setToolTip(QString());
    hide();
}

} // namespace qolt
