#pragma once
// Shows a SpotGrid in a Qt item view: row 0 of the grid becomes the horizontal header, spot rows
// 1..N become rows 0..N-1 of the view. Cell text, background colour (0x00BBGGRR) and column
// alignment codes (1 left-centre, 2 left-bottom, 3 centre-top, 4 centre-centre, 7 right-centre)
// are passed through; the grid's signals reset or refresh the view. With the operator's log set,
// the CODE cell (column 3) of a spot whose code is needed on its band, or worked there without a
// QSL, gets its own colour and a tooltip saying which.

#include <QAbstractTableModel>

namespace qolt {

class SpotGrid;

namespace awards {
class SpotCodeStatus;
}

class SpotGridModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit SpotGridModel(SpotGrid &grid, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // Shows another grid (a paused view shows a still copy of its grid).
    void setGrid(SpotGrid &grid);
    SpotGrid &grid() const { return *m_grid; }

    // nullptr: no marks. refreshMarks() after the log has changed.
    void setOperatorLog(const awards::SpotCodeStatus *log);
    void refreshMarks();

    static Qt::Alignment alignmentFor(int code);
    static QColor colorFor(quint32 bgr);

    static constexpr quint32 kNeededColor = 0x00A0A0FF; // 0x00BBGGRR: light red
    static constexpr quint32 kWorkedOnlyColor = 0x0096E6FF; // light amber

private:
    QVariant markData(int row, int role) const;

    void connectGrid();

    SpotGrid *m_grid;
    QList<QMetaObject::Connection> m_connections;
    const awards::SpotCodeStatus *m_log = nullptr;
};

} // namespace qolt
