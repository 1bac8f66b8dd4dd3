/*
 * Shows a SpotGrid as a Qt table: grid row 0 becomes the horizontal header and grid rows 1..N
 * become view rows 0..N-1, so every lookup adds one to the view row. Cell text, background colours
 * packed as 0x00BBGGRR and column alignment codes are passed through, but the CALL and CODE
 * columns first try the country lookup and the operator's log, and fall back to the grid's own
 * values when those give nothing. connectGrid ties the grid's signals to a full reset on layout
 * changes and to a whole-table refresh on cell changes. setGrid swaps in another grid inside a
 * reset and rewires those signals.
 */
#include "windows/main/SpotGridModel.h"

#include "awards/SpotMark.h"
#include "countries/CountryBook.h"
#include "model/SpotGrid.h"

#include <QColor>

namespace qolt {

namespace {
// Both kinds of marks sit in columns 2 and 3, so refreshMarks repaints exactly that range.
constexpr int kCallColumn = 2;
constexpr int kCodeColumn = 3; // "CODE", or the boards' "Remarks1" that holds the code
constexpr int kEntColumn = 4; // "Ent" in the DX layouts
} // namespace

SpotGridModel::SpotGridModel(SpotGrid &grid, QObject *parent)
    : QAbstractTableModel(parent)
    , m_grid(&grid)
{
    // Without this the view would never hear of rows or cells the grid adds later.
    connectGrid();
}

void SpotGridModel::connectGrid()
{
    // Connections to the previous grid are dropped first, so after setGrid the old grid can no
    // longer reset or refresh this model; at construction the list is empty and nothing is
    // disconnected.
    for (const QMetaObject::Connection &c : std::as_const(m_connections))
        disconnect(c);
    m_connections = {
        connect(m_grid, &SpotGrid::layoutChanged, this,
            [this] {
                // A layout change may alter the row and column counts, which dataChanged cannot
                // report, so the whole model is reset.
                beginResetModel();
                endResetModel();
            }),
        connect(m_grid, &SpotGrid::cellsChanged, this,
            [this] {
                // index() on an empty model is invalid, so a grid holding only its header row gets
                // no dataChanged, only the header refresh below.
                if (rowCount() > 0 && columnCount() > 0)
                    emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
                // qMax keeps the last section at 0 when the grid has no columns.
                emit headerDataChanged(Qt::Horizontal, 0, qMax(0, columnCount() - 1));
            }),
    };
}

void SpotGridModel::setGrid(SpotGrid &grid)
{
    // The reset begins before the pointer changes, so views read the old counts until
    // endResetModel.
    beginResetModel();
    m_grid = &grid;
    connectGrid();
    endResetModel();
}

int SpotGridModel::rowCount(const QModelIndex &parent) const
{
    // The header row is not a data row: a grid with Rows() = 11 gives 10 view rows, and qMax keeps
    // an empty grid at 0.
    return parent.isValid() ? 0 : qMax(0, m_grid->Rows() - 1);
}

int SpotGridModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_grid->Cols();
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
    // The low byte is red: kNeededColor 0x00A0A0FF gives red 0xFF, green 0xA0 and blue 0xA0.
    return QColor(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

void SpotGridModel::setOperatorLog(const awards::SpotCodeStatus *log)
{
    m_log = log;
    refreshMarks();
}

void SpotGridModel::setCountries(const countries::CountryBook *book)
{
    m_countries = book;
    refreshMarks();
}

void SpotGridModel::refreshMarks()
{
    // This needs at least 4 columns, so that index(row, kCodeColumn) is valid.
    if (rowCount() > 0 && columnCount() > kCodeColumn)
        emit dataChanged(index(0, kCallColumn), index(rowCount() - 1, kCodeColumn));
}

QVariant SpotGridModel::countryData(int row, int role) const
{
    // Country data applies only to layouts whose header reads "Ent" in column 4; every other grid
    // gets an invalid value, so data() falls back to the plain cell.
    if (!m_countries || !m_countries->table() || m_grid->Cols() <= kEntColumn
        || m_grid->TextMatrix(0, kEntColumn) != u"Ent")
        return {};
    const QString call = m_grid->TextMatrix(row, kCallColumn).trimmed();
    if (call.isEmpty())
        return {};
    bool ok = false;
    // Column 1 holds the frequency. Commas are stripped and values above 1300 are taken as kHz:
    // "14,025.5" gives 14025.5, which becomes 14.0255 MHz. Text that does not parse is passed on
    // as 0.0.
    double mhz = QString(m_grid->TextMatrix(row, 1)).remove(u',').trimmed().toDouble(&ok);
    if (ok && mhz > 1300)
        mhz /= 1000.0;
    const countries::SpotCountry spot = m_countries->spotCountry(call, ok ? mhz : 0.0);
    switch (role) {
    case Qt::ToolTipRole:
        return spot.text();
    case Qt::DisplayRole:
        // A call that is not suspect gets an invalid value, so the grid's own text is shown
        // unchanged.
        return spot.suspect ? QVariant(call + QStringLiteral(" ?")) : QVariant();
    case Qt::BackgroundRole:
        // Without a mark text the grid's own background colour is used.
        if (spot.markText().isEmpty())
            return {};
        return colorFor(*spot.status == awards::CodeStatus::Needed ? kNeededColor : kWorkedOnlyColor);
    default:
        return {};
    }
}

QVariant SpotGridModel::markData(int row, int role) const
{
    if (!m_log)
        return {};
    // The mode column of the J-Cluster layout; the boards have none.
    QString mode;
    // Every header cell is scanned; if no column is headed "MODE" the mode stays empty, and if
    // several are, the last one wins.
    for (int c = 0; c < m_grid->Cols(); ++c)
        if (m_grid->TextMatrix(0, c) == u"MODE")
            mode = m_grid->TextMatrix(row, c);
    const std::optional<awards::SpotMark> mark
        = awards::spotMark(*m_log, m_grid->TextMatrix(row, kCodeColumn), m_grid->TextMatrix(row, 1), mode);
    if (!mark)
        return {};
    if (role == Qt::ToolTipRole)
        return mark->toolTip;
    // data() calls this only for the background and tooltip roles, so any role other than the
    // tooltip gets the colour.
    return colorFor(mark->status == awards::CodeStatus::Needed ? kNeededColor : kWorkedOnlyColor);
}

QVariant SpotGridModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    // One is added to skip the header row, which lives in the horizontal header.
    const int row = index.row() + 1;
    if (index.column() == kCallColumn
        && (role == Qt::BackgroundRole || role == Qt::ToolTipRole || role == Qt::DisplayRole)) {
        // Country data takes precedence on the CALL cell; an invalid result falls through to the
        // mark check and then to the grid's values.
        const QVariant country = countryData(row, role);
        if (country.isValid())
            return country;
    }
    if (index.column() == kCodeColumn && (role == Qt::BackgroundRole || role == Qt::ToolTipRole)) {
        const QVariant mark = markData(row, role);
        if (mark.isValid())
            return mark;
    }
    switch (role) {
    case Qt::DisplayRole:
        return m_grid->TextMatrix(row, index.column());
    case Qt::BackgroundRole:
        return colorFor(m_grid->CellBackColor(row, index.column()));
    case Qt::ForegroundRole:
        // The foreground is always black, whatever the background colour.
        return QColor(Qt::black);
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(alignmentFor(m_grid->ColAlignment(index.column())));
    default:
        return {};
    }
}

QVariant SpotGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // There is no vertical header; horizontal header text comes from grid row 0.
    if (orientation != Qt::Horizontal)
        return {};
    if (role == Qt::DisplayRole)
        return m_grid->TextMatrix(0, section);
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::Alignment(Qt::AlignCenter));
    return {};
}

} // namespace qolt
