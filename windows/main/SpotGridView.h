#pragma once
// MSFlexGrid1: the main window's spot grid on screen, a thin QTableView over a SpotGrid. Column
// widths come from the grid in twips (15 per pixel; width 0 hides the column), the selection is
// painted in the grid's selection colour, a column width dragged on the header goes back into the
// grid, and the top row, current cell and selection follow the grid. Scroll bars follow the layout
// (none or vertical); where the operator scrolls to with the bar (dragged, its arrows, a page
// click, the wheel over it) becomes the grid's top row, so a later change of the selection or a
// wheel notch on the rows goes on from there.
//
// Paused, the view holds a still copy of its grid while the grid itself goes on filling (and
// being scanned): what the operator picks from the view is the copy's row (shownGrid). With a
// filter, rows of the bands and modes it hides are hidden in the view; the grid keeps them.
// Every spot grid of the program marks its CODE cells from the operator's log the same way
// (showCodeMarks).

#include "alerting/center/SpotFilter.h"
#include "model/SpotGrid.h"

#include <QPointer>
#include <QTableView>

#include <memory>
#include <optional>

namespace qolt {

class SpotGridModel;

namespace awards {
class AwardLog;
}
namespace countries {
class CountryBook;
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
    // The height, at most `height` pixels, that shows the header and whole rows: never half a row
    // at the bottom, whatever the font makes of the header.
    int wholeRowsHeight(int height) const;
    // Marks the CODE cells of spots whose code the operator's log still needs on their band, and
    // repaints the marks whenever the log is read again. The log must outlive the view.
    void showCodeMarks(const awards::AwardLog &log);
    // On a DX grid, tells each call's country in its tooltip and marks needed entities and busted
    // calls on the CALL cells; repaints whenever the lookup or the log changes. The lookup must
    // outlive the view.
    void showCountryMarks(const countries::CountryBook &book);

    void setPaused(bool on);
    bool isPaused() const { return m_still != nullptr; }
    // The grid on screen: the still copy while paused, the grid itself otherwise.
    SpotGrid &shownGrid();
    // A double click at `at` (viewport coordinates): the row under it becomes the selection of the
    // grid on screen, the grid a hand-over reads. The grid row (1 is the first spot row), or
    // nothing below the last row.
    std::optional<int> selectRowAt(const QPoint &at);

    // The grid shown takes the view's first visible row as its top row (before a wheel notch
    // moves it on by one: the view may stand above a top row it could not scroll to).
    void storeShownTopRow();

    void setFilter(SpotFilter *filter);
    SpotFilter *filter() const { return m_filter; }

signals:
    void pausedChanged(bool paused);

protected:
    void initViewItemOption(QStyleOptionViewItem *option) const override;

private:
    void applyLayout();
    void applyView();
    void applyFilter();
    void storeTopRow(int row);

    SpotGrid &m_grid;
    std::unique_ptr<SpotGrid> m_still;
    QPointer<SpotFilter> m_filter;
    SpotGridModel *m_model;
    bool m_scrollBar = false;
    bool m_applying = false; // widths go from the grid to the header, not back
    bool m_storingTop = false; // the view already stands where the grid's top row goes
};

} // namespace qolt
