#pragma once
// A spot grid: a fixed-size table of text cells with one header row (row 0) and N spot rows
// (1..N, newest first). Parsers write cells, the wait-list scan and the logger bridge read them by
// row and column, and a thin view shows them. Every cell is text; nothing is converted when stored.
//
// Besides the text the grid keeps what its view shows: cell background colours (0x00BBGGRR),
// column widths in twips and alignment codes (1 left-centre, 2 left-bottom, 3 centre-top,
// 4 centre-centre, 7 right-centre), the top visible row, the current cell and the selection.
//
// Redraw: while `Redraw` is off, changes are collected and announced once when it is switched on
// again, so a parser rewriting 25 rows causes one repaint. Signals are plain Qt signals for the view.
//
// Out-of-range cells read as "" and white; writes to them are ignored (a damaged page must never
// crash a parser).

#include <QList>
#include <QObject>
#include <QString>

namespace qolt {

class SpotGrid : public QObject
{
    Q_OBJECT
public:
    explicit SpotGrid(QObject *parent = nullptr);

    // Size, header row included: Rows() is N + 1.
    int Rows() const { return m_rows; }
    int Cols() const { return m_cols; }
    void setRows(int rows);
    void setCols(int cols);

    QString TextMatrix(int row, int col) const;
    void setTextMatrix(int row, int col, const QString &text);

    quint32 CellBackColor(int row, int col) const;
    void setCellBackColor(int row, int col, quint32 bgr);
    // Paints rows [firstRow, lastRow] in columns 0..Cols()-1.
    void paintRows(int firstRow, int lastRow, quint32 bgr);

    int ColWidth(int col) const;
    void setColWidth(int col, int twips);
    int ColAlignment(int col) const; // 0 when not set (the grid's default)
    void setColAlignment(int col, int code);

    quint32 BackColorSel() const { return m_selectionColor; }
    void setBackColorSel(quint32 bgr);

    int TopRow() const { return m_topRow; }
    void setTopRow(int row);
    // Current cell and selection (RowSel/ColSel are the far corner from Row/Col).
    int Row() const { return m_row; }
    int Col() const { return m_col; }
    int RowSel() const { return m_rowSel; }
    int ColSel() const { return m_colSel; }
    void setCurrentCell(int row, int col);
    void setSelection(int row, int col, int rowSel, int colSel);

    bool Redraw() const { return m_redraw; }
    void setRedraw(bool on);

    // Sorts spot rows 1..N by the number at the start of column `col`, largest first. Rows keep
    // their colours with them. Equal numbers keep their order.
    void sortNumericDescending(int col);

    // One row's cells as text, for tools and tests.
    QStringList rowTexts(int row) const;

signals:
    void cellsChanged(); // text or colours
    void layoutChanged(); // size, widths, alignment, selection colour
    void viewChanged(); // top row, current cell, selection

private:
    struct Cell {
        QString text;
        quint32 color = 0xFFFFFF;
    };
    bool inRange(int row, int col) const { return row >= 0 && col >= 0 && row < m_rows && col < m_cols; }
    void resize(int rows, int cols);
    void announce(bool cells, bool layout, bool view);

    int m_rows = 0;
    int m_cols = 0;
    QList<Cell> m_cells; // row-major
    QList<int> m_widths;
    QList<int> m_alignments;
    quint32 m_selectionColor = 0xFFFFDD;
    int m_topRow = 1;
    int m_row = 1, m_col = 0, m_rowSel = 1, m_colSel = 0;
    bool m_redraw = true;
    bool m_pendingCells = false, m_pendingLayout = false, m_pendingView = false;
};

} // namespace qolt
