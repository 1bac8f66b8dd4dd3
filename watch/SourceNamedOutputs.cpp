/*
 * Forwards each output to the window's outputs, putting the bracketed caption before the pop-up
 * title and the log text only; the sound and the notification tool's text and title pass through
 * unchanged, and a wait-list error is dropped.
 */
#include "watch/SourceNamedOutputs.h"

namespace qolt {

// The prefix is built once here: caption "DXSCAPE" gives "[DXSCAPE] ".
SourceNamedOutputs::SourceNamedOutputs(AlertOutputs &outputs, const QString &caption)
    : m_outputs(outputs)
    , m_prefix(QLatin1Char('[') + caption + QStringLiteral("] "))
{
}

QString SourceNamedOutputs::named(const QString &text) const
{
    return m_prefix + text;
}

void SourceNamedOutputs::showPopup(const QString &text, const QString &title)
{
    m_outputs.showPopup(text, named(title));
}

void SourceNamedOutputs::playAlertSound()
{
    m_outputs.playAlertSound();
}

void SourceNamedOutputs::notifyTool(const QString &text, const QString &title)
{
    m_outputs.notifyTool(text, title);
}

void SourceNamedOutputs::appendLog(const QString &text, const QDateTime &at)
{
    m_outputs.appendLog(named(text), at);
}

void SourceNamedOutputs::waitListError(const QString &) { }

} // namespace qolt
