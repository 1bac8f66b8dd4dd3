#pragma once
// The status-bar indicators of the background watch: one label per source watched in the
// background, with the time of its last page ("Ｊ－クラスタ 12:34:56"), in red with "×" while its
// fetches fail (the tooltip tells why and when the next try comes). A source not watched shows
// nothing.

#include "model/SourceKeys.h"

#include <QString>
#include <QWidget>

#include <map>

class QLabel;

namespace qolt {

class BackgroundWatch;

class WatchIndicators : public QWidget
{
    Q_OBJECT
public:
    WatchIndicators(BackgroundWatch &watch, QWidget *parent = nullptr);

    // The label of a page source; its object name is "watch" and the source's key.
    QLabel *label(Source sourceNumber) const;
    // Shows every source anew.
    void refresh();

private:
    void show(Source sourceNumber);

    BackgroundWatch &m_watch;
    std::map<Source, QLabel *> m_labels;
};

} // namespace qolt
