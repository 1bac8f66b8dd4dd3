#pragma once
// Shows a SpotGrid in a Qt item view: row 0 of the grid becomes the horizontal header, spot rows
// 1..N become rows 0..N-1 of the view. Cell text, background colour (0x00BBGGRR) and column
// alignment codes (1 left-centre, 2 left-bottom, 3 centre-top, 4 centre-centre, 7 right-centre)
// are passed through; the grid's signals reset or refresh the view. With the operator's log set,
// the CODE cell (column 3) of a spot whose code is needed on its band, or worked there without a
// QSL, gets its own colour and a tooltip saying which. With the country lookup set, the CALL cell
// (column 2) of a DX grid (DXSCAPE, DX Summit, the live cluster: column 4 is "Ent") tells the
// call's entity, heading and distance in its tooltip, is coloured the same way when the entity
// is needed on the spot's band, and shows a quiet " ?" after a call that looks busted.

#include <QAbstractTableModel>

namespace qolt {

class SpotGrid;

namespace awards {
class SpotCodeStatus;
}
namespace countries {
class CountryBook;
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
    // nullptr: no country marks. refreshMarks() after the lookup has changed.
    void setCountries(const countries::CountryBook *book);

    static Qt::Alignment alignmentFor(int code);
    static QColor colorFor(quint32 bgr);

    static constexpr quint32 kNeededColor = 0x00A0A0FF; // 0x00BBGGRR: light red
    static constexpr quint32 kWorkedOnlyColor = 0x0096E6FF; // light amber

private:
    QVariant markData(int row, int role) const;
    QVariant countryData(int row, int role) const;

    void connectGrid();

    SpotGrid *m_grid;
    QList<QMetaObject::Connection> m_connections;
    const awards::SpotCodeStatus *m_log = nullptr;
    const countries::CountryBook *m_countries = nullptr;
};

} // namespace qolt
