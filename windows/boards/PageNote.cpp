/*
 * Shows a page problem for kShownMs and remembers it; an empty problem clears the bar only while
 * that same note still shows.
 */
#include "windows/boards/PageNote.h"

#include <QStatusBar>

namespace qolt {

void PageNote::show(const QString &problem)
{
    if (!problem.isEmpty()) {
        m_bar.showMessage(problem, kShownMs);
        m_shown = problem;
        return;
    }
    if (!m_shown.isEmpty() && m_bar.currentMessage() == m_shown)
        m_bar.clearMessage();
    m_shown.clear();
}

} // namespace qolt
