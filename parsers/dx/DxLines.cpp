/*
 * Turns a DX page into grid cells in the order a parser applies the steps: entity replacement on
 * the whole page, then DxLineReader line by line, then removeDxLink, then cutDxLine with one
 * site's table. The tables are function-local statics, built on the first call and shared
 * afterwards.
 */
#include "parsers/dx/DxLines.h"

#include "platform/text/VbString.h"

namespace qolt {

using namespace vb;

QString replaceDxEntities(const QString &page)
{
    QString text = page;
    text = Replace(text, QStringLiteral("&#43;"), QStringLiteral("+"));
    text = Replace(text, QStringLiteral("&#45;"), QStringLiteral("-"));
    text = Replace(text, QStringLiteral("&#043;"), QStringLiteral("+"));
    text = Replace(text, QStringLiteral("&#045;"), QStringLiteral("-"));
    text = Replace(text, QStringLiteral("&GT;"), QStringLiteral(">"));
    text = Replace(text, QStringLiteral("&LT;"), QStringLiteral("<"));
    return text;
}

DxLineReader::DxLineReader(const QString &page)
    : m_page(page)
    , m_start(InStr(page, QStringLiteral("<PRE>")) + 6)
{
}

std::optional<QString> DxLineReader::next()
{
    if (m_start == 0)
        return std::nullopt;
    const qsizetype end = InStr(m_start, m_page, QStringLiteral("\n"));
    if (end == 0) {
        m_start = 0;
        return std::nullopt;
    }
    const QString line = Mid(m_page, m_start, end - m_start);
    m_start = end + 1;
    return line;
}

std::optional<QString> removeDxLink(const QString &line)
{
    const qsizetype p = InStr(line, QStringLiteral("_BLANK"));
    if (p == 0)
        return line;
    const qsizetype q = InStr(p, line, QStringLiteral("</A>"));
    // The cut starts at p + 8, past "_BLANK" and the two characters after it, so a "</A>" that
    // closes before that point cannot be cut either.
    if (q == 0 || q < p + 8)
        return std::nullopt;
    return Mid(line, p + 8, q - (p + 8)) + Mid(line, q + 4);
}

const DxCutTable &dxscapeCuts()
{
    // The remarks end before the reporter's column 60 (a length of 32 would end every remark
    // with the reporter's first letter).
    static const DxCutTable table { { { 14, 5 }, { 19, 9 }, { 1, 13 }, {}, {}, { 29, 31 }, { 60, 10 } } };
    return table;
}

const DxCutTable &dxSummitCuts()
{
    // Columns 3 and 4 have start 0 on both sites and so always stay empty.
    static const DxCutTable table { { { 61, 11 }, { 10, 8 }, { 19, 11 }, {}, {}, { 31, 30 }, { 1, 8 } } };
    return table;
}

QStringList cutDxLine(const QString &line, const DxCutTable &table)
{
    QStringList cells;
    for (const DxCut &cut : table)
        cells << (cut.start == 0 ? QString() : Mid(line, cut.start, cut.length));
    // Only column 6 is trimmed, so the other cells keep the blanks of their fixed-width columns.
    cells[6] = Trim(cells[6]);
    return cells;
}

} // namespace qolt
