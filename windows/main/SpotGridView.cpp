#include "windows/main/SpotGridView.h"

#include "awards/AwardLog.h"
#include "model/SpotGrid.h"
#include "platform/desktop/Twips.h"
#include "windows/main/SpotGridModel.h"

#include <QHeaderView>
#include <QPalette>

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

    connect(&grid, &SpotGrid::layoutChanged, this, &SpotGridView::applyLayout);
    connect(&grid, &SpotGrid::viewChanged, this, &SpotGridView::applyView);
    applyLayout();
}

void SpotGridView::setVerticalScrollBar(bool on)
{
    m_scrollBar = on;
    setVerticalScrollBarPolicy(on ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
}

void SpotGridView::showCodeMarks(const awards::AwardLog &log)
{
    m_model->setOperatorLog(&log);
    connect(&log, &awards::AwardLog::imported, m_model, &SpotGridModel::refreshMarks);
}

void SpotGridView::applyLayout()
{
    for (int c = 0; c < m_grid.Cols(); ++c) {
        const int width = m_grid.ColWidth(c);
        // A zero-width column still holds text; it is only hidden.
        setColumnHidden(c, width <= 0);
        if (width > 0)
            setColumnWidth(c, toPixels(width));
    }
    QPalette pal = palette();
    const quint32 sel = m_grid.BackColorSel();
    pal.setColor(QPalette::Highlight, SpotGridModel::colorFor(sel));
    pal.setColor(QPalette::HighlightedText, Qt::black);
    setPalette(pal);
    applyView();
}

void SpotGridView::applyView()
{
    if (m_grid.Rows() < 2 || m_grid.Cols() < 1)
        return;
    const int r1 = qBound(1, m_grid.Row(), m_grid.Rows() - 1) - 1;
    const int r2 = qBound(1, m_grid.RowSel(), m_grid.Rows() - 1) - 1;
    const int c1 = qBound(0, m_grid.Col(), m_grid.Cols() - 1);
    const int c2 = qBound(0, m_grid.ColSel(), m_grid.Cols() - 1);
    QItemSelection selection(
        m_model->index(qMin(r1, r2), qMin(c1, c2)), m_model->index(qMax(r1, r2), qMax(c1, c2)));
    selectionModel()->select(selection, QItemSelectionModel::ClearAndSelect);
    selectionModel()->setCurrentIndex(m_model->index(r1, c1), QItemSelectionModel::NoUpdate);
    scrollTo(m_model->index(qBound(0, m_grid.TopRow() - 1, m_grid.Rows() - 2), 0),
        QAbstractItemView::PositionAtTop);
}

} // namespace qolt
