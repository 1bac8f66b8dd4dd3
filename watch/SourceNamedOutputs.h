#pragma once
// The alert outputs of a source watched in the background: the window's own outputs, with the
// source named where the operator reads it. The pop-up's title and the alert log line start with
// the source's caption in brackets ("[Ｊ－クラスタ] JA1ABC 7023.5"); the notification tool gets
// the alert as the window would send it. A wait list that cannot be read is not shown from the
// background (the window says so when it scans its own page): no dialog comes up on a timer.

#include "alerting/matcher/AlertOutputs.h"

namespace qolt {

class SourceNamedOutputs : public AlertOutputs
{
public:
    SourceNamedOutputs(AlertOutputs &outputs, const QString &caption);

    // "[caption] " + text.
    QString named(const QString &text) const;

    void showPopup(const QString &text, const QString &title) override;
    void playAlertSound() override;
    void notifyTool(const QString &text, const QString &title) override;
    void appendLog(const QString &text, const QDateTime &at) override;
    void waitListError(const QString &text) override;

private:
    AlertOutputs &m_outputs;
    QString m_prefix;
};

} // namespace qolt
