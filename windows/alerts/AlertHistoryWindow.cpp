/*
 * A separate window that lists the alert history newest first through a table model. The model
 * resets entirely on each change of the history. Rows of unacknowledged alerts are bold. A
 * double-click acknowledges that entry and passes it to the hand-over callback. The buttons
 * acknowledge the selected rows or all rows, or write the history to a CSV file. The count of
 * unacknowledged alerts is refreshed on the same change signal.
 */
#include "windows/alerts/AlertHistoryWindow.h"

#include <QAbstractTableModel>
#include <QFileDialog>
#include <QFont>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace qolt {

namespace {
// Used by both the model and the header, which stretches this column to take the width left over.
constexpr int kRemarksColumn = 7; // "QTH・備考"
} // namespace

class AlertHistoryModel : public QAbstractTableModel
{
public:
    explicit AlertHistoryModel(AlertHistory &history, QObject *parent)
        : QAbstractTableModel(parent)
        , m_history(history)
    {
        // Every change, an acknowledgement included, resets the whole model instead of updating
        // single rows, so all rows and their bold state are read anew.
        connect(&history, &AlertHistory::changed, this, [this] {
            beginResetModel();
            endResetModel();
        });
    }

    // Newest at the top.
    int entryOf(int row) const { return int(m_history.entries().size()) - 1 - row; }

    int rowCount(const QModelIndex &parent = {}) const override
    {
        // A flat table: no index has child rows.
        return parent.isValid() ? 0 : int(m_history.entries().size());
    }
    // Ten columns; the last one marks repeats.
    int columnCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : 10; }

    QVariant data(const QModelIndex &index, int role) const override
    {
        if (!index.isValid())
            return {};
        const AlertHistoryEntry &e = m_history.entries()[entryOf(index.row())];
        // The font is handled before the display check, so an unacknowledged entry is bold in
        // every column.
        if (role == Qt::FontRole) {
            QFont font;
            font.setBold(!e.acknowledged);
            return font;
        }
        if (role != Qt::DisplayRole)
            return {};
        switch (index.column()) {
        case 0:
            return e.jst;
        case 1:
            return e.source;
        case 2:
            return e.spotTime;
        case 3:
            return e.call;
        case 4:
            return e.frequency;
        case 5:
            return e.mode;
        case 6:
            return e.code;
        case kRemarksColumn:
            return e.remarks;
        case 8:
            return e.rule;
        default:
            // Column 9, the repeat mark; an alert that is not a repeat shows empty.
            return e.repeat ? QStringLiteral("重複") : QString();
        }
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        // One caption per column, in the order used by data(); the repeat column has an empty
        // heading.
        static const char16_t *const captions[] = { u"日時(JST)", u"ソース", u"時刻", u"コール", u"周波数",
            u"モード", u"コード", u"QTH・備考", u"一致した条件", u"" };
        // Bounds are checked before the array is indexed.
        if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section >= 10)
            return {};
        return QString::fromUtf16(captions[section]);
    }

private:
    AlertHistory &m_history;
};

// Qt::Window makes this a top-level window even with a parent. The model is parented to the
// window, so the window owns it.
AlertHistoryWindow::AlertHistoryWindow(AlertHistory &history, HandOver handOver, QWidget *parent)
    : QWidget(parent, Qt::Window)
    , m_history(history)
    , m_handOver(std::move(handOver))
    , m_model(new AlertHistoryModel(history, this))
    , m_table(new QTableView(this))
    , m_count(new QLabel(this))
{
    setObjectName(QStringLiteral("AlertHistory"));
    setWindowTitle(QStringLiteral("アラート履歴"));
    resize(900, 400);

    m_table->setObjectName(QStringLiteral("AlertTable"));
    m_table->setModel(m_model);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->verticalHeader()->hide();
    m_table->setWordWrap(false);
    // Each column as wide as its texts (the bold ones of unacknowledged alerts included), the
    // remarks taking what is left: nothing is cut and the table needs no sideways scrolling.
    QHeaderView *header = m_table->horizontalHeader();
    header->setSectionResizeMode(QHeaderView::ResizeToContents);
    header->setSectionResizeMode(kRemarksColumn, QHeaderView::Stretch);
    connect(m_table, &QTableView::doubleClicked, this,
        [this](const QModelIndex &index) { handOverRow(index.row()); });

    auto *acknowledge = new QPushButton(QStringLiteral("確認"), this);
    acknowledge->setObjectName(QStringLiteral("Acknowledge"));
    connect(acknowledge, &QPushButton::clicked, this, &AlertHistoryWindow::acknowledgeSelected);
    auto *acknowledgeAll = new QPushButton(QStringLiteral("すべて確認"), this);
    acknowledgeAll->setObjectName(QStringLiteral("AcknowledgeAll"));
    connect(acknowledgeAll, &QPushButton::clicked, this, &AlertHistoryWindow::acknowledgeAll);
    auto *exportButton = new QPushButton(QStringLiteral("CSVに書き出す…"), this);
    exportButton->setObjectName(QStringLiteral("ExportCsv"));
    connect(exportButton, &QPushButton::clicked, this, &AlertHistoryWindow::exportCsv);
    m_count->setObjectName(QStringLiteral("UnacknowledgedCount"));

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(acknowledge);
    buttons->addWidget(acknowledgeAll);
    buttons->addWidget(exportButton);
    buttons->addStretch(1);
    buttons->addWidget(m_count);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_table, 1);
    layout->addLayout(buttons);

    // The same lambda fills the count now and after each change of the history.
    const auto showCount
        = [this] { m_count->setText(QStringLiteral("未確認 %1 件").arg(m_history.unacknowledgedCount())); };
    connect(&history, &AlertHistory::changed, this, showCount);
    showCount();
}

int AlertHistoryWindow::entryOfRow(int viewRow) const
{
    return m_model->entryOf(viewRow);
}

void AlertHistoryWindow::acknowledgeSelected()
{
    // Every selected row is turned into an entry number before any acknowledgement changes the
    // history and the model.
    QList<int> entries;
    for (const QModelIndex &index : m_table->selectionModel()->selectedRows())
        entries << m_model->entryOf(index.row());
    for (int entry : entries)
        m_history.acknowledge(entry);
}

void AlertHistoryWindow::acknowledgeAll()
{
    m_history.acknowledgeAll();
}

bool AlertHistoryWindow::exportCsv()
{
    // When m_chooseFile is set it replaces the save dialog.
    const QString path = m_chooseFile
        ? m_chooseFile()
        : QFileDialog::getSaveFileName(
            this, QStringLiteral("アラート履歴の書き出し"), QString(), QStringLiteral("CSV (*.csv)"));
    // An empty path means the dialog was cancelled: no message, and false is returned.
    if (path.isEmpty())
        return false;
    if (m_history.exportTo(path))
        return true;
    // A failed export is reported with its path and returns false, the same result as a cancel.
    QMessageBox::warning(this, QStringLiteral("QOLT"), QStringLiteral("%1 に書き出せませんでした").arg(path));
    return false;
}

void AlertHistoryWindow::handOverRow(int viewRow)
{
    const int entry = m_model->entryOf(viewRow);
    // Rejects a row with no entry: row -1 maps to entries().size(), which is out of range.
    if (entry < 0 || entry >= m_history.entries().size())
        return;
    // The entry is acknowledged before the hand-over, and it is then read again by its index.
    m_history.acknowledge(entry);
    // Without a hand-over callback, a double-click only acknowledges the entry.
    if (m_handOver)
        m_handOver(m_history.entries()[entry]);
}

} // namespace qolt
