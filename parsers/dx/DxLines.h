#pragma once
// The DX pages (DXSCAPE and DX Summit) list their spots as fixed-width lines inside a "<PRE>"
// block, newest first; a line may begin with a link to the site's call lookup. These are the
// pieces that turn such a page into cells: the entity replacements, the line reader, the link
// removal and the cutting tables. All positions are 1-based, as the page formats are described.

#include <QString>
#include <QStringList>

#include <array>
#include <optional>

namespace qolt {

// "&#43;", "&#45;", "&#043;", "&#045;", "&GT;", "&LT;" (the page is upper-cased) to their signs.
QString replaceDxEntities(const QString &page);

// Reads the lines of the "<PRE>" block one after the other. The first line starts six characters
// after the first "<PRE>" (the tag and its line break; character 6 of the page when there is
// none); each line ends before the next line feed, so a CR before it stays in the line. The
// reader does not stop at "</PRE>": what follows the block is read as more lines. A line without
// a line feed after it is not a whole line: next() then gives nothing, now and afterwards.
class DxLineReader
{
public:
    explicit DxLineReader(const QString &page);
    std::optional<QString> next();

private:
    QString m_page;
    qsizetype m_start; // 1-based start of the next line; 0 once the text has run out
};

// A line holding a link with target "_BLANK" becomes the link text followed by everything after
// "</A>"; text before the link is dropped. A line without a link comes back as it is. A link that
// is never closed cannot be cut: nothing is returned.
std::optional<QString> removeDxLink(const QString &line);

struct DxCut {
    int start = 0; // 0: the cell is always empty
    int length = 0;
};

// Columns 0 to 6 of one site's lines. Only the reporter (column 6) is trimmed.
using DxCutTable = std::array<DxCut, 7>;
const DxCutTable &dxscapeCuts();
const DxCutTable &dxSummitCuts();

QStringList cutDxLine(const QString &line, const DxCutTable &table);

} // namespace qolt
