/*
 * Edits the wait-list file as a table and writes it back. The constructor builds the table,
 * buttons, status line and preview, then loads the file. Each table row mirrors the record of
 * m_document at the same index, so every edit, addition and removal changes both. cellEdited
 * copies a typed cell into its record and checks it again; save refuses while any record fails the
 * check; the preview runs the current records against the grids shown. m_filling keeps the table's
 * own filling from being taken for edits.
 */
#include "windows/alerts/WaitListEditor.h"

#include "alerting/center/WaitListCheck.h"
#include "alerting/center/WaitListPreview.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace qolt {

namespace {

// Table columns: band, call, QTH, code as the operator reads them; the file holds band, call,
// code, QTH.
enum Column { Band, Call, Qth, Code, Check, ColumnCount };

// Maps a table column to the record's field by reference, so a cell can be read or written alike;
// Code and any higher column give the code.
QString &field(WaitListRecord &record, int column)
{
    switch (column) {
    case Band:
        return record.band;
    case Call:
        return record.call;
    case Qth:
        return record.qth;
    default:
        return record.code;
    }
}

} // namespace

WaitListEditor::WaitListEditor(QString path, const GridRegistry &grids,
    std::function<QStringList()> shownSources, const awards::SpotCodeStatus *operatorLog, QWidget *parent)
    : QWidget(parent, Qt::Window)
    , m_path(std::move(path))
    , m_grids(grids)
    , m_shownSources(std::move(shownSources))
    , m_log(operatorLog)
    , m_table(new QTableWidget(0, ColumnCount, this))
    , m_preview(new QPlainTextEdit(this))
    , m_status(new QLabel(this))
    , m_save(new QPushButton(QStringLiteral("保存"), this))
{
    setObjectName(QStringLiteral("WaitListEditor"));
    setWindowTitle(QStringLiteral("待ち受けリストの編集"));
    resize(760, 520);

    m_table->setObjectName(QStringLiteral("Records"));
    m_table->setHorizontalHeaderLabels({ QStringLiteral("周波数帯"), QStringLiteral("ＣＡＬＬ"),
        QStringLiteral("ＱＴＨ"), QStringLiteral("Ｃｏｄｅ"), QStringLiteral("確認") });
    m_table->horizontalHeader()->setStretchLastSection(true);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    // cellChanged also fires when cells are filled by code, which cellEdited screens out through
    // m_filling.
    connect(m_table, &QTableWidget::cellChanged, this, &WaitListEditor::cellEdited);

    m_preview->setObjectName(QStringLiteral("Preview"));
    m_preview->setReadOnly(true);
    m_preview->setPlaceholderText(
        QStringLiteral("「プレビュー」で、いま表示中の表のどの行に一致するかを示します"));
    m_status->setObjectName(QStringLiteral("Status"));
    m_status->setWordWrap(true);

    auto *add = new QPushButton(QStringLiteral("追加"), this);
    add->setObjectName(QStringLiteral("Add"));
    connect(add, &QPushButton::clicked, this, &WaitListEditor::addRecord);
    auto *remove = new QPushButton(QStringLiteral("削除"), this);
    remove->setObjectName(QStringLiteral("Remove"));
    connect(remove, &QPushButton::clicked, this, &WaitListEditor::removeSelected);
    auto *preview = new QPushButton(QStringLiteral("プレビュー"), this);
    preview->setObjectName(QStringLiteral("PreviewButton"));
    connect(preview, &QPushButton::clicked, this, &WaitListEditor::showPreview);
    m_save->setObjectName(QStringLiteral("Save"));
    connect(m_save, &QPushButton::clicked, this, &WaitListEditor::save);

    auto *buttons = new QHBoxLayout;
    for (QPushButton *button : { add, remove, preview, m_save })
        buttons->addWidget(button);
    buttons->addStretch(1);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_table, 3);
    layout->addLayout(buttons);
    layout->addWidget(m_status);
    layout->addWidget(m_preview, 2);
    load();
}

void WaitListEditor::load()
{
    // On a failed load the table stays empty and saving stays off.
    if (!m_document.load(m_path)) {
        // Nothing shown is nothing to save over the operator's file.
        m_save->setEnabled(false);
        m_status->setText(QStringLiteral("%1 を読めませんでした").arg(m_path));
        return;
    }
    // Set around the fill so the cellChanged signals raised by setItem do not write back into the
    // document.
    m_filling = true;
    m_table->setRowCount(m_document.count());
    for (int row = 0; row < m_document.count(); ++row)
        fillRow(row);
    m_filling = false;
    // Warns when the file's last record has fewer than four items, and clears the status
    // otherwise.
    m_status->setText(m_document.unfinished()
            ? QStringLiteral(
                "ファイルの最後のレコードが4項目に足りません（このままでは MachiList Error になります）")
            : QString());
}

void WaitListEditor::fillRow(int row)
{
    WaitListRecord record = m_document.record(row);
    for (int column = Band; column <= Code; ++column)
        m_table->setItem(row, column, new QTableWidgetItem(field(record, column)));
    auto *check = new QTableWidgetItem;
    // Without ItemIsEditable the check column can be selected but not typed into.
    check->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    m_table->setItem(row, Check, check);
    showCheck(row);
}

void WaitListEditor::showCheck(int row)
{
    const WaitListCheck check = checkWaitListRecord(m_document.record(row));
    QTableWidgetItem *item = m_table->item(row, Check);
    if (!item)
        return;
    item->setText((check.errors + check.warnings).join(QStringLiteral("／")));
    // Red for any error, dark yellow for warnings only, black for neither; errors come first in
    // the text.
    item->setForeground(check.ok() ? (check.warnings.isEmpty() ? Qt::black : Qt::darkYellow) : Qt::red);
}

void WaitListEditor::cellEdited(int row, int column)
{
    // Skips fills, the check column and rows beyond the document's records.
    if (m_filling || column > Code || row >= m_document.count())
        return;
    WaitListRecord record = m_document.record(row);
    // The record is fetched, one field replaced and stored back, then its check is shown again.
    field(record, column) = m_table->item(row, column)->text();
    m_document.setRecord(row, record);
    showCheck(row);
}

void WaitListEditor::addRecord()
{
    // The empty record is appended before the row, so the row's fill reads it at the same index.
    m_document.append({});
    m_filling = true;
    const int row = m_table->rowCount();
    m_table->insertRow(row);
    fillRow(row);
    m_filling = false;
    m_table->setCurrentCell(row, Band);
    // Opens the new row's band cell for typing at once.
    m_table->editItem(m_table->item(row, Band));
}

void WaitListEditor::removeSelected()
{
    QList<int> rows;
    for (const QModelIndex &index : m_table->selectionModel()->selectedRows())
        rows << index.row();
    // Rows are removed from the highest down so an earlier removal does not shift the later
    // indices: selecting rows 1 and 3 removes 3, then 1, whereas ascending order would remove 1
    // and then the old row 4.
    std::sort(rows.begin(), rows.end(), std::greater<int>());
    for (int row : rows) {
        m_document.remove(row);
        m_table->removeRow(row);
    }
}

QList<WaitListRecord> WaitListEditor::records() const
{
    QList<WaitListRecord> list;
    for (int i = 0; i < m_document.count(); ++i)
        list << m_document.record(i);
    return list;
}

bool WaitListEditor::save()
{
    // The first failing record stops the save: its check cell is selected, its errors are shown,
    // and the file is not touched.
    for (int row = 0; row < m_document.count(); ++row)
        if (!checkWaitListRecord(m_document.record(row)).ok()) {
            m_table->setCurrentCell(row, Check);
            QMessageBox::warning(this, QStringLiteral("QOLT"),
                QStringLiteral("%1 行目のレコードはリストに書けません：%2")
                    .arg(row + 1)
                    .arg(checkWaitListRecord(m_document.record(row)).errors.join(u' ')));
            return false;
        }
    if (!m_document.save(m_path)) {
        QMessageBox::warning(this, QStringLiteral("QOLT"),
            QStringLiteral("%1 に保存できませんでした（元のファイルはそのままです）").arg(m_path));
        return false;
    }
    m_status->setText(QStringLiteral("保存しました。次の読み込みから、このリストで照合します。"));
    // Listeners hear only of a completed save.
    emit saved();
    return true;
}

void WaitListEditor::showPreview()
{
    // Without a sources callback the preview covers every source key.
    const QStringList sources = m_shownSources ? m_shownSources() : allSourceKeys();
    const QList<PreviewHit> hits = previewWaitList(records(), m_grids, sources, m_log);
    QStringList lines;
    for (const PreviewHit &hit : hits)
        lines << QStringLiteral("%1 行目 [%2] %3").arg(hit.record + 1).arg(hit.sourceKey, hit.line);
    m_preview->setPlainText(
        lines.isEmpty() ? QStringLiteral("いま表示中の表には一致する行がありません") : lines.join(u'\n'));
}

} // namespace qolt
