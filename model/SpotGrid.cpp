/*
 * Stores the grid as one row-major list of cells, plus a width list and an alignment list kept at
 * Cols() entries by resize. Every setter reports through announce. announce records which kinds of
 * change are pending and, only while redraw is on, emits layoutChanged, cellsChanged and
 * viewChanged in that order, then clears the flags. Selection and top row live beside the cells
 * and are not moved by a resize or a sort.
 */
#include "model/SpotGrid.h"

#include "platform/text/VbNumber.h"

#include <algorithm>
#include <numeric>
#include <vector>

namespace qolt {

SpotGrid::SpotGrid(QObject *parent)
    : QObject(parent)
{
}

// Negative sizes become 0. The same size returns without any signal. Otherwise only the
// overlapping top-left block survives: going from 3x4 to 5x2 keeps rows 0..2 and columns 0..1. New
// cells are empty and white, and new widths and alignments are 0.
void SpotGrid::resize(int rows, int cols)
{
    rows = std::max(rows, 0);
    cols = std::max(cols, 0);
    if (rows == m_rows && cols == m_cols)
        return;
    // Copied cells are indexed with the new column count, because the row stride changes when
    // Cols() changes.
    QList<Cell> cells(qsizetype(rows) * cols);
    for (int r = 0; r < std::min(rows, m_rows); ++r)
        for (int c = 0; c < std::min(cols, m_cols); ++c)
            cells[qsizetype(r) * cols + c] = m_cells[qsizetype(r) * m_cols + c];
    m_cells = std::move(cells);
    m_widths.resize(cols, 0);
    m_alignments.resize(cols, 0);
    m_rows = rows;
    m_cols = cols;
    announce(true, true, false);
}

void SpotGrid::setRows(int rows)
{
    resize(rows, m_cols);
}

void SpotGrid::setCols(int cols)
{
    resize(m_rows, cols);
}

QString SpotGrid::TextMatrix(int row, int col) const
{
    return inRange(row, col) ? m_cells[qsizetype(row) * m_cols + col].text : QString();
}

void SpotGrid::setTextMatrix(int row, int col, const QString &text)
{
    if (!inRange(row, col))
        return;
    QString &cell = m_cells[qsizetype(row) * m_cols + col].text;
    // Writing the same text again skips announce, so reloading an unchanged page causes no
    // repaint.
    if (cell == text)
        return;
    cell = text;
    announce(true, false, false);
}

quint32 SpotGrid::CellBackColor(int row, int col) const
{
    return inRange(row, col) ? m_cells[qsizetype(row) * m_cols + col].color : 0xFFFFFF;
}

void SpotGrid::setCellBackColor(int row, int col, quint32 bgr)
{
    if (!inRange(row, col))
        return;
    m_cells[qsizetype(row) * m_cols + col].color = bgr;
    announce(true, false, false);
}

// Both ends are clamped into 0..Rows()-1. An empty range, such as lastRow below firstRow or an
// empty grid where lastRow becomes -1, changes nothing and announces nothing.
void SpotGrid::paintRows(int firstRow, int lastRow, quint32 bgr)
{
    firstRow = std::max(firstRow, 0);
    lastRow = std::min(lastRow, m_rows - 1);
    for (int r = firstRow; r <= lastRow; ++r)
        for (int c = 0; c < m_cols; ++c)
            m_cells[qsizetype(r) * m_cols + c].color = bgr;
    if (firstRow <= lastRow)
        announce(true, false, false);
}

int SpotGrid::ColWidth(int col) const
{
    return col >= 0 && col < m_cols ? m_widths[col] : 0;
}

void SpotGrid::setColWidth(int col, int twips)
{
    if (col < 0 || col >= m_cols)
        return;
    m_widths[col] = std::max(twips, 0);
    announce(false, true, false);
}

int SpotGrid::ColAlignment(int col) const
{
    return col >= 0 && col < m_cols ? m_alignments[col] : 0;
}

void SpotGrid::setColAlignment(int col, int code)
{
    if (col < 0 || col >= m_cols)
        return;
    m_alignments[col] = code;
    announce(false, true, false);
}

void SpotGrid::setBackColorSel(quint32 bgr)
{
    m_selectionColor = bgr;
    announce(false, true, false);
}

void SpotGrid::setTopRow(int row)
{
    // The header row can never become the top row. For example, with Rows() 26, setTopRow(40)
    // gives 25, and a grid of 0 or 1 rows gives 1.
    m_topRow = std::clamp(row, 1, std::max(1, m_rows - 1));
    announce(false, false, true);
}

void SpotGrid::setCurrentCell(int row, int col)
{
    // Collapses the selection to the one cell. Neither this nor setSelection checks the range.
    m_row = m_rowSel = row;
    m_col = m_colSel = col;
    announce(false, false, true);
}

void SpotGrid::setSelection(int row, int col, int rowSel, int colSel)
{
    m_row = row;
    m_col = col;
    m_rowSel = rowSel;
    m_colSel = colSel;
    announce(false, false, true);
}

// Turning redraw off only stores the flag. Turning it on flushes whatever was collected while it
// was off, adding no new flag.
void SpotGrid::setRedraw(bool on)
{
    m_redraw = on;
    if (on)
        announce(false, false, false);
}

// Flags build up even while redraw is off. Layout is emitted before cells, so a listener sees a
// new size before it reads the new cells.
void SpotGrid::announce(bool cells, bool layout, bool view)
{
    m_pendingCells |= cells;
    m_pendingLayout |= layout;
    m_pendingView |= view;
    if (!m_redraw)
        return;
    if (m_pendingLayout)
        emit layoutChanged();
    if (m_pendingCells)
        emit cellsChanged();
    if (m_pendingView)
        emit viewChanged();
    m_pendingCells = m_pendingLayout = m_pendingView = false;
}

// Fewer than 3 rows means a header and at most one spot, which leaves nothing to sort. keys is
// indexed by grid row, so keys[0] is unused, and each row's key is computed once with vb::Val.
void SpotGrid::sortNumericDescending(int col)
{
    if (col < 0 || col >= m_cols || m_rows < 3)
        return;
    const int n = m_rows - 1;
    std::vector<int> order(static_cast<size_t>(n));
    std::iota(order.begin(), order.end(), 1);
    std::vector<double> keys(static_cast<size_t>(m_rows));
    for (int r = 1; r < m_rows; ++r)
        keys[size_t(r)] = vb::Val(TextMatrix(r, col));
    // stable_sort keeps rows with equal keys in their order. For example, keys 5, 12, 5 in rows
    // 1..3 give the order 2, 1, 3.
    std::stable_sort(
        order.begin(), order.end(), [&](int a, int b) { return keys[size_t(a)] > keys[size_t(b)]; });
    // Starts from a copy so that row 0, the header, stays in place. Row i+1 then takes all the
    // cells, text and colour, of row order[i].
    QList<Cell> sorted = m_cells;
    for (int i = 0; i < n; ++i)
        for (int c = 0; c < m_cols; ++c)
            sorted[qsizetype(i + 1) * m_cols + c] = m_cells[qsizetype(order[size_t(i)]) * m_cols + c];
    m_cells = std::move(sorted);
    announce(true, false, false);
}

// A row outside the grid yields Cols() empty strings.
QStringList SpotGrid::rowTexts(int row) const
{
    QStringList out;
    for (int c = 0; c < m_cols; ++c)
        out << TextMatrix(row, c);
    return out;
}

} // namespace qolt
