#include "windows/main/SpotGridView.h"

#include "alerting/center/SpotFilter.h"
#include "awards/AwardLog.h"
#include "countries/CountryBook.h"
#include "model/SpotGrid.h"
#include "platform/desktop/Twips.h"
#include "windows/main/SpotGridModel.h"

#include <QHeaderView>
#include <QPalette>
#include <QScrollBar>

#include <algorithm>

namespace qolt {

SpotGridView::SpotGridView(SpotGrid &grid, QWidget *parent)
    : QTableView(parent)
    , m_grid(grid)
    , m_model(new SpotGridModel(grid, this))
{
    setObjectName(QStringLiteral("MSFlexGrid1"));
    setModel(m_model);
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(toPixels(240));
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setMinimumSectionSize(0);
    setSelectionBehavior(QAbstractItemView::SelectItems);
    setSelectionMode(QAbstractItemView::ContiguousSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBar(false);
    setWordWrap(false);

    // A width the user drags on the header is the grid's width from then on (stored with it).
    connect(horizontalHeader(), &QHeaderView::sectionResized, this, [this](int col, int, int size) {
        if (m_applying || size <= 0 || isColumnHidden(col))
            return;
        m_applying = true;
        m_grid.setColWidth(col, toTwips(size));
        m_applying = false;
    });
    // A paused view follows nothing of its grid.
    connect(&grid, &SpotGrid::layoutChanged, this, [this] {
        if (!isPaused())
            applyLayout();
    });
    connect(&grid, &SpotGrid::viewChanged, this, [this] {
        if (!isPaused())
            applyView();
    });
    // The operator's own scrolling (the bar dragged, its arrows, a page click, the wheel over it)
    // moves the grid's top row; the view itself moving to the grid's top row does not.
    connect(verticalScrollBar(), &QScrollBar::actionTriggered, this, [this] {
        const int visual = verticalScrollBar()->sliderPosition();
        storeTopRow(verticalHeader()->logicalIndex(visual));
    });
    connect(m_model, &QAbstractItemModel::modelReset, this, &SpotGridView::applyFilter);
    connect(m_model, &QAbstractItemModel::dataChanged, this, &SpotGridView::applyFilter);
    applyLayout();
}

namespace {

// Everything a view shows of a grid, copied.
void copyGrid(const SpotGrid &from, SpotGrid &to)
{
    to.setRedraw(false);
    to.setRows(from.Rows());
    to.setCols(from.Cols());
    for (int c = 0; c < from.Cols(); ++c) {
        to.setColWidth(c, from.ColWidth(c));
        to.setColAlignment(c, from.ColAlignment(c));
        for (int r = 0; r < from.Rows(); ++r) {
            to.setTextMatrix(r, c, from.TextMatrix(r, c));
            to.setCellBackColor(r, c, from.CellBackColor(r, c));
        }
    }
    to.setBackColorSel(from.BackColorSel());
    to.setTopRow(from.TopRow());
    to.setSelection(from.Row(), from.Col(), from.RowSel(), from.ColSel());
    to.setRedraw(true);
}

} // namespace

SpotGrid &SpotGridView::shownGrid()
{
    return m_still ? *m_still : m_grid;
}

std::optional<int> SpotGridView::selectRowAt(const QPoint &at)
{
    // The view's rows are the grid's spot rows; the header row is the view's header.
    const int viewRow = rowAt(at.y());
    if (viewRow < 0)
        return std::nullopt;
    const int row = viewRow + 1;
    const int col = qMax(0, columnAt(at.x()));
    shownGrid().setSelection(row, col, row, col);
    return row;
}

void SpotGridView::setPaused(bool on)
{
    if (on == isPaused())
        return;
    if (on) {
        m_still = std::make_unique<SpotGrid>();
        copyGrid(m_grid, *m_still);
        m_model->setGrid(*m_still);
    } else {
        m_model->setGrid(m_grid);
        m_still.reset();
        applyLayout();
    }
    emit pausedChanged(on);
}

void SpotGridView::setFilter(SpotFilter *filter)
{
    if (m_filter)
        disconnect(m_filter, nullptr, this, nullptr);
    m_filter = filter;
    if (filter)
        connect(filter, &SpotFilter::changed, this, &SpotGridView::applyFilter);
    applyFilter();
}

void SpotGridView::applyFilter()
{
    const SpotGrid &grid = shownGrid();
    for (int r = 0; r < m_model->rowCount(); ++r)
        setRowHidden(r, m_filter && m_filter->hidesRow(grid, r + 1));
}

void SpotGridView::storeShownTopRow()
{
    if (isVisible())
        storeTopRow(rowAt(0));
}

void SpotGridView::storeTopRow(int row)
{
    // A row hidden by the filter shows the next shown row at the top.
    const int rows = m_model->rowCount();
    while (row >= 0 && row < rows && isRowHidden(row))
        ++row;
    if (row < 0 || row >= rows)
        return;
    SpotGrid &grid = shownGrid();
    if (grid.TopRow() == row + 1)
        return;
    m_storingTop = true;
    grid.setTopRow(row + 1);
    m_storingTop = false;
}

void SpotGridView::setVerticalScrollBar(bool on)
{
    m_scrollBar = on;
    setVerticalScrollBarPolicy(on ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
}

int SpotGridView::wholeRowsHeight(int height) const
{
    // Before the view is first shown its headers do not know their font yet.
    horizontalHeader()->ensurePolished();
    verticalHeader()->ensurePolished();
    const int chrome = horizontalHeader()->sizeHint().height() + 2 * frameWidth();
    // The font may make a row taller than the grid's own height.
    const int row = std::max(verticalHeader()->defaultSectionSize(), verticalHeader()->minimumSectionSize());
    return chrome + std::max(1, (height - chrome) / row) * row;
}

void SpotGridView::showCodeMarks(const awards::AwardLog &log)
{
    m_model->setOperatorLog(&log);
    connect(&log, &awards::AwardLog::imported, m_model, &SpotGridModel::refreshMarks);
}

void SpotGridView::showCountryMarks(const countries::CountryBook &book)
{
    m_model->setCountries(&book);
    connect(&book, &countries::CountryBook::changed, m_model, &SpotGridModel::refreshMarks);
}

void SpotGridView::applyLayout()
{
    if (m_applying)
        return;
    m_applying = true;
    const SpotGrid &grid = shownGrid();
    for (int c = 0; c < grid.Cols(); ++c) {
        const int width = grid.ColWidth(c);
        // A zero-width column still holds text; it is only hidden.
        setColumnHidden(c, width <= 0);
        if (width > 0)
            setColumnWidth(c, toPixels(width));
    }
    viewport()->update(); // the selection colour may have changed
    m_applying = false;
    applyView();
}

void SpotGridView::initViewItemOption(QStyleOptionViewItem *option) const
{
    QTableView::initViewItemOption(option);
    // The selection colour goes to the cells only. A palette of the view's own would reach its
    // header and scroll bars, whose look the style caches under each palette: every sub-window
    // opened would leave its own copy of those pictures in the cache.
    const SpotGrid &shown = m_still ? *m_still : m_grid;
    option->palette.setColor(QPalette::Highlight, SpotGridModel::colorFor(shown.BackColorSel()));
    option->palette.setColor(QPalette::HighlightedText, Qt::black);
}

void SpotGridView::applyView()
{
    if (m_storingTop)
        return;
    const SpotGrid &grid = shownGrid();
    if (grid.Rows() < 2 || grid.Cols() < 1)
        return;
    const int r1 = qBound(1, grid.Row(), grid.Rows() - 1) - 1;
    const int r2 = qBound(1, grid.RowSel(), grid.Rows() - 1) - 1;
    const int c1 = qBound(0, grid.Col(), grid.Cols() - 1);
    const int c2 = qBound(0, grid.ColSel(), grid.Cols() - 1);
    QItemSelection selection(
        m_model->index(qMin(r1, r2), qMin(c1, c2)), m_model->index(qMax(r1, r2), qMax(c1, c2)));
    selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
    selectionModel()->setCurrentIndex(m_model->index(r1, c1), QItemSelectionModel::NoUpdate);
    scrollTo(
        m_model->index(qBound(0, grid.TopRow() - 1, grid.Rows() - 2), 0), QAbstractItemView::PositionAtTop);
}

} // namespace qolt
