#include "parsers/qrvboard/QrvBoard.h"

#include "model/SourceKeys.h"
#include "parsers/AlertHandoff.h"
#include "parsers/qrvboard/QrvBoardParser.h"
#include "parsers/qrvboard/SsbBoardParser.h"
#include "platform/text/VbString.h"

namespace qolt {

QrvBoard::QrvBoard(SpotGrid &grid, AlertHandoff &handoff, Format format)
    : m_grid(grid)
    , m_handoff(handoff)
    , m_format(format)
{
}

const QString &QrvBoard::sourceKey() const
{
    return m_format == Format::Ssb ? SourceKey::BBBSSB : SourceKey::BBB;
}

bool QrvBoard::takePage(const QString &pageText)
{
    m_tookBoard = false;
    const QString upper = vb::UCase(pageText);
    if (upper.isEmpty() || upper.contains(QStringLiteral("NOT FOUND")))
        return false;
    // Only a page with a post is read; others (noise, an error page) leave everything as it was,
    // so neither they nor the good page after them count as a new post.
    const std::optional<QString> newest = m_format == Format::Ssb
        ? ssbboard::newestPostId(upper)
        : std::optional<QString>(qrvboard::newestPostId(upper));
    if (!newest || newest->isEmpty())
        return false;
    m_tookBoard = true;
    if (m_format == Format::Ssb)
        m_postsToScan = ssbboard::postsToScan(upper);
    m_page = pageText;
    m_upperPage = upper;
    m_newestId = *newest;
    parse();
    // The id may have moved on while the hand-off let events run: compare what this page saw.
    const bool changed = *newest != m_previousNewestId;
    m_previousNewestId = *newest;
    return changed;
}

void QrvBoard::takeRefetch(const QString &pageText)
{
    m_page = pageText;
    m_upperPage = vb::UCase(pageText);
    if (m_format == Format::Ssb)
        m_postsToScan = ssbboard::postsToScan(m_upperPage);
    parse();
}

int QrvBoard::parse()
{
    m_newRowCount = m_format == Format::Ssb
        ? ssbboard::parseBoard(m_upperPage, m_postsToScan, m_grid, m_topRowKey)
        : qrvboard::parseBoard(m_upperPage, m_grid, m_topRowKey);
    const int count = m_newRowCount;
    if (count > 0)
        m_handoff.pageChanged(sourceKey(), count);
    return count;
}

} // namespace qolt
