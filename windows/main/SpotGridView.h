#pragma once
// MSFlexGrid1: the main window's spot grid on screen, a thin QTableView over a SpotGrid. Column
// widths come from the grid in twips (15 per pixel; width 0 hides the column), the selection is
// painted in the grid's selection colour, and the top row, current cell and selection follow the
// grid. Scroll bars follow the layout (none or vertical). Every spot grid of the program marks its
// CODE cells from the operator's log the same way (showCodeMarks).

#include <QTableView>

namespace qolt {

class SpotGrid;
class SpotGridModel;

namespace awards {
class AwardLog;
}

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
    // Marks the CODE cells of spots whose code the operator's log still needs on their band, and
    // repaints the marks whenever the log is read again. The log must outlive the view.
    void showCodeMarks(const awards::AwardLog &log);

private:
    void applyLayout();
    void applyView();

    SpotGrid &m_grid;
    SpotGridModel *m_model;
    bool m_scrollBar = false;
};

} // namespace qolt
