#include "windows/main/SpotGridModel.h"

#include "model/SpotGrid.h"

#include <QColor>

namespace qolt {

SpotGridModel::SpotGridModel(SpotGrid &grid, QObject *parent)
    : QAbstractTableModel(parent)
    , m_grid(grid)
{
    connect(&grid, &SpotGrid::layoutChanged, this, [this] {
        beginResetModel();
        endResetModel();
    });
    connect(&grid, &SpotGrid::cellsChanged, this, [this] {
        if (rowCount() > 0 && columnCount() > 0)
            emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
        emit headerDataChanged(Qt::Horizontal, 0, qMax(0, columnCount() - 1));
    });
}

int SpotGridModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : qMax(0, m_grid.Rows() - 1);
}

int SpotGridModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_grid.Cols();
}

Qt::Alignment SpotGridModel::alignmentFor(int code)
{
    switch (code) {
    case 2:
        return Qt::AlignLeft | Qt::AlignBottom;
    case 3:
        return Qt::AlignHCenter | Qt::AlignTop;
    case 4:
        return Qt::AlignCenter;
    case 7:
        return Qt::AlignRight | Qt::AlignVCenter;
    default:
        return Qt::AlignLeft | Qt::AlignVCenter; // 1 and the grid's default
    }
}

QColor SpotGridModel::colorFor(quint32 bgr)
{
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

QVariant SpotGridModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    const int row = index.row() + 1;
    switch (role) {
    case Qt::DisplayRole:
        return m_grid.TextMatrix(row, index.column());
    case Qt::BackgroundRole:
        return colorFor(m_grid.CellBackColor(row, index.column()));
    case Qt::ForegroundRole:
        return QColor(Qt::black);
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(alignmentFor(m_grid.ColAlignment(index.column())));
    default:
        return {};
    }
}

QVariant SpotGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal)
        return {};
    if (role == Qt::DisplayRole)
        return m_grid.TextMatrix(0, section);
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
    return {};
}

} // namespace qolt
