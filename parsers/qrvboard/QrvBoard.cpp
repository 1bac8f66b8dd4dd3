#include "parsers/qrvboard/QrvBoard.h"

#include "model/SourceKeys.h"
#include "parsers/AlertHandoff.h"
#include "parsers/qrvboard/QrvBoardParser.h"
#include "platform/text/VbString.h"

namespace qolt {

QrvBoard::QrvBoard(SpotGrid &grid, AlertHandoff &handoff)
    : m_grid(grid)
    , m_handoff(handoff)
{
}

bool QrvBoard::takePage(const QString &pageText)
{
    const QString upper = vb::UCase(pageText);
    if (upper.isEmpty() || upper.contains(QStringLiteral("NOT FOUND")))
        return false;
    m_page = pageText;
    m_upperPage = upper;
    m_newestId = qrvboard::newestPostId(m_upperPage);
    parse();
    // The id may have moved on while the hand-off let events run: compare what this page saw.
    const QString newest = qrvboard::newestPostId(upper);
    const bool changed = newest != m_previousNewestId;
    m_previousNewestId = newest;
    return changed;
}

void QrvBoard::takeRefetch(const QString &pageText)
{
    m_page = pageText;
    m_upperPage = vb::UCase(pageText);
    parse();
}

int QrvBoard::parse()
{
    m_newRowCount = qrvboard::parseBoard(m_upperPage, m_grid, m_topRowKey);
    const int count = m_newRowCount;
    if (count > 0)
        m_handoff.pageChanged(SourceKey::BBB, count);
    return count;
}

} // namespace qolt
