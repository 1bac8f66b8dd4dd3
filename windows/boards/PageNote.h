#pragma once
// The status-bar note of a window about its last page: what went wrong with it, shown for a
// while and shown again at each bad page; a page that comes whole takes the note back (a note of
// another kind shown meanwhile, such as a post's answer, stays).

#include <QString>

class QStatusBar;

namespace qolt {

class PageNote
{
public:
    explicit PageNote(QStatusBar &bar)
        : m_bar(bar)
    {
    }

    // `problem` as pageProblemText words it; "" for a whole page.
    void show(const QString &problem);
    const QString &shown() const { return m_shown; }

    static constexpr int kShownMs = 30000;

private:
    QStatusBar &m_bar;
    QString m_shown;
};

} // namespace qolt
