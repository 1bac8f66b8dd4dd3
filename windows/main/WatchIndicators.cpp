/*
 * Keeps one status-bar label per poller of the background watch. Each label is created hidden and
 * filed under its source number. A statusChanged signal from the watch redraws only that source's
 * label, while refresh redraws them all. show hides the label of a source that is not watched;
 * otherwise it shows the caption and last fetch time, turning red with a retry tooltip while
 * fetches fail.
 */
#include "windows/main/WatchIndicators.h"

#include "watch/BackgroundWatch.h"

#include <QHBoxLayout>
#include <QLabel>

namespace qolt {

WatchIndicators::WatchIndicators(BackgroundWatch &watch, QWidget *parent)
    : QWidget(parent)
    , m_watch(watch)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    for (const auto &poller : watch.pollers()) {
        const WatchedSource &source = poller->source();
        auto *label = new QLabel(this);
        label->setObjectName(QStringLiteral("watch") + source.key);
        label->hide();
        row->addWidget(label);
        // Labels are keyed by source number, so label() and show() find them by that number alone.
        m_labels[source.source] = label;
    }
    connect(&watch, &BackgroundWatch::statusChanged, this, &WatchIndicators::show);
}

QLabel *WatchIndicators::label(Source sourceNumber) const
{
    const auto found = m_labels.find(sourceNumber);
    return found == m_labels.end() ? nullptr : found->second;
}

void WatchIndicators::refresh()
{
    for (const auto &[source, label] : m_labels)
        show(source);
}

void WatchIndicators::show(Source sourceNumber)
{
    QLabel *shown = label(sourceNumber);
    const SourcePoller *poller = m_watch.poller(sourceNumber);
    // A source without a label or a poller is left untouched.
    if (!shown || !poller)
        return;
    if (!m_watch.watches(sourceNumber)) {
        shown->hide();
        return;
    }
    const QDateTime last = poller->lastFetch();
    const QString time
        = last.isValid() ? last.toString(QStringLiteral("HH:mm:ss")) : QStringLiteral("--:--:--");
    QString text = poller->source().caption + QLatin1Char(' ') + time;
    if (poller->failures() > 0) {
        text += QStringLiteral(" ×");
        shown->setStyleSheet(QStringLiteral("color: red;"));
        shown->setToolTip(QStringLiteral("取得できません（%1）。%2 秒後に再試行します")
                              .arg(poller->lastError())
                              .arg(poller->nextDelayMs() / 1000));
    } else {
        shown->setStyleSheet(QString());
        shown->setToolTip(QStringLiteral("バックグラウンドで待ち受け中"));
    }
    shown->setText(text);
    shown->show();
}

} // namespace qolt
