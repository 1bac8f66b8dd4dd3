#pragma once
// Shows a SpotGrid in a Qt item view: row 0 of the grid becomes the horizontal header, spot rows
// 1..N become rows 0..N-1 of the view. Cell text, background colour (0x00BBGGRR) and column
// alignment codes (1 left-centre, 2 left-bottom, 3 centre-top, 4 centre-centre, 7 right-centre)
// are passed through; the grid's signals reset or refresh the view.

#include <QAbstractTableModel>

namespace qolt {

class SpotGrid;

class SpotGridModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit SpotGridModel(SpotGrid &grid, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    static Qt::Alignment alignmentFor(int code);
    static QColor colorFor(quint32 bgr);

private:
    SpotGrid &m_grid;
};

} // namespace qolt
