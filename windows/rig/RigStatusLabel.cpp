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
    connect(&rig, &RigControl::statusMessage, this, &RigStatusLabel::showMessage);
    connect(&rig, &RigControl::readingChanged, this, [this] {
        if (!m_messageTime->isActive())
            showReading();
    });
    connect(&rig, &RigControl::connectedChanged, this, [this] {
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
    const qint64 tens = (reading.hz + 5) / 10; // 10 Hz steps
    return QStringLiteral("リグ %1.%2kHz %3")
        .arg(tens / 100)
        .arg(tens % 100, 2, 10, QLatin1Char('0'))
        .arg(reading.mode);
}

void RigStatusLabel::showReading()
{
    const std::optional<RigReading> reading = m_rig.reading();
    if (!reading) {
        clear();
        hide();
        return;
    }
    setText(readingText(*reading));
    show();
}

} // namespace qolt
