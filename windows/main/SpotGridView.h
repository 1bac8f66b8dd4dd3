#pragma once
// MSFlexGrid1: the main window's spot grid on screen, a thin QTableView over a SpotGrid. Column
// widths come from the grid in twips (15 per pixel; width 0 hides the column), the selection is
// painted in the grid's selection colour, a column width dragged on the header goes back into the
// grid, and the top row, current cell and selection follow the
// grid. Scroll bars follow the layout (none or vertical).

#include <QTableView>

namespace qolt {

class SpotGrid;
class SpotGridModel;

class SpotGridView : public QTableView
{
    Q_OBJECT
public:
    explicit SpotGridView(SpotGrid &grid, QWidget *parent = nullptr);

    SpotGrid &grid() { return m_grid; }
    SpotGridModel *gridModel() const { return m_model; }
    // "none" or vertical scroll bar, as the layout sets it.
    void setVerticalScrollBar(bool on);
    bool hasScrollBar() const { return m_scrollBar; }

private:
    void applyLayout();
    void applyView();

    SpotGrid &m_grid;
    SpotGridModel *m_model;
    bool m_scrollBar = false;
    bool m_applying = false; // widths go from the grid to the header, not back
};

} // namespace qolt
