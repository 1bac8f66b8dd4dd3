/*
 * Shows the log's award progress as a table of codes by band. The table is rebuilt from scratch
 * whenever the filter text, kind, mode or last-spotted checkbox changes, and whenever the log
 * reports an import. Each refresh asks awards::awardProgress for rows, bands and per-band totals,
 * then fills one row per code plus two total rows. Last-spotted times supplied through
 * setLastSpotted are laid over the cells. The export button goes through an injected chooser or
 * the save dialog, then exportCsv recomputes the same progress and writes it through QSaveFile.
 */
#include "windows/awards/AwardProgressWindow.h"

#include "awards/AwardLog.h"
#include "awards/AwardProgress.h"
#include "platform/desktop/Desktop.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSaveFile>
#include <QTableWidget>
#include <QTimeZone>
#include <QVBoxLayout>

namespace qolt {

namespace {

// Maps the combo indices onto the award query. Mode index 0, the all-modes entry, becomes
// kUnknownMode, and index n becomes ModeGroup(n - 1), so index 2 gives ModeGroup(1). The kind
// index is cast straight to CodeKind, so the kind combo's item order is what selects the CodeKind
// value.
awards::AwardProgress progressOf(const awards::AwardLog &log, const QString &filter, int kind, int mode)
{
    const awards::ModeGroup group = mode <= 0 ? awards::kUnknownMode : awards::ModeGroup(mode - 1);
    return awards::awardProgress(log.table(), filter, awards::CodeKind(kind), group);
}

} // namespace

AwardProgressWindow::AwardProgressWindow(const awards::AwardLog &log, Desktop &desktop, QWidget *parent)
    : QWidget(parent, Qt::Window)
    , m_log(log)
    , m_desktop(desktop)
    , m_filter(new QLineEdit(this))
    , m_kind(new QComboBox(this))
    , m_mode(new QComboBox(this))
    , m_table(new QTableWidget(this))
    , m_summary(new QLabel(this))
    , m_showLastSpotted(new QCheckBox(QStringLiteral("最終スポット"), this))
{
    setObjectName(QStringLiteral("AwardProgress"));
    setWindowTitle(QStringLiteral("アワード進捗表"));
    // The window frees itself when closed; the log connection below uses this window as its
    // context, so it goes away with it.
    setAttribute(Qt::WA_DeleteOnClose);
    resize(640, 480);

    m_filter->setObjectName(QStringLiteral("FilterText"));
    m_filter->setPlaceholderText(QStringLiteral("コードの先頭"));
    m_kind->setObjectName(QStringLiteral("KindCombo"));
    m_kind->addItems(
        { QStringLiteral("すべて"), QStringLiteral("JCC"), QStringLiteral("JCG"), QStringLiteral("区") });
    m_mode->setObjectName(QStringLiteral("ModeCombo"));
    m_mode->addItems({ QStringLiteral("全モード"), QStringLiteral("CW"), QStringLiteral("Phone"),
        QStringLiteral("Data") });
    m_table->setObjectName(QStringLiteral("ProgressTable"));
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->verticalHeader()->hide();
    m_summary->setObjectName(QStringLiteral("ProgressSummary"));
    auto *exportButton = new QPushButton(QStringLiteral("CSV出力..."), this);
    exportButton->setObjectName(QStringLiteral("ExportCsv"));

    auto *top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("コード"), this));
    top->addWidget(m_filter);
    top->addWidget(m_kind);
    top->addWidget(m_mode);
    m_showLastSpotted->setObjectName(QStringLiteral("LastSpotted"));
    m_showLastSpotted->setEnabled(false); // until the spot history has answered
    top->addWidget(m_showLastSpotted);
    top->addStretch();
    top->addWidget(exportButton);
    auto *outer = new QVBoxLayout(this);
    outer->addLayout(top);
    outer->addWidget(m_table, 1);
    outer->addWidget(m_summary);

    connect(m_filter, &QLineEdit::textChanged, this, &AwardProgressWindow::refresh);
    connect(m_kind, &QComboBox::currentIndexChanged, this, &AwardProgressWindow::refresh);
    connect(m_mode, &QComboBox::currentIndexChanged, this, &AwardProgressWindow::refresh);
    connect(m_showLastSpotted, &QCheckBox::toggled, this, &AwardProgressWindow::refresh);
    connect(exportButton, &QPushButton::clicked, this, &AwardProgressWindow::chooseExportFile);
    // With this window as the context, a later import refreshes the table only while the window
    // exists.
    connect(&log, &awards::AwardLog::imported, this, &AwardProgressWindow::refresh);
    // Fills the table once before any control has changed.
    refresh();
}

void AwardProgressWindow::refresh()
{
    const awards::AwardProgress progress
        = progressOf(m_log, m_filter->text(), m_kind->currentIndex(), m_mode->currentIndex());
    const int bands = int(progress.bands.size());
    // clear() drops every item and the header labels, so each refresh rebuilds the whole table
    // rather than updating cells.
    m_table->clear();
    m_table->setColumnCount(bands + 1);
    // Two rows beyond the codes hold the worked and confirmed totals; there is one column per band
    // plus the code column.
    m_table->setRowCount(int(progress.rows.size()) + 2);
    QStringList headers { QStringLiteral("CODE") };
    for (int band : progress.bands)
        headers << awards::bandDisplay(band);
    m_table->setHorizontalHeaderLabels(headers);
    // Every cell goes through this helper: the code column is left-aligned, and marks and counts
    // are centred.
    const auto put = [this](int row, int column, const QString &text) {
        auto *item = new QTableWidgetItem(text);
        item->setTextAlignment(column == 0 ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter);
        m_table->setItem(row, column, item);
    };
    int r = 0;
    for (const awards::ProgressRow &row : progress.rows) {
        put(r, 0, row.code);
        // A code missing from the spot history yields an empty hash, so every lookup below gives 0
        // and the cell shows only its mark.
        const QHash<int, qint64> spotted = m_lastSpotted.value(row.code);
        for (int i = 0; i < bands; ++i) {
            QString text = awards::progressMark(row.perBand[size_t(i)]);
            const qint64 last = spotted.value(progress.bands[i]);
            // Every cell with a spot time gets it as a tooltip; the checkbox only decides whether
            // the time also goes into the cell text.
            if (last > 0) {
                // Japan time, as the operator reads the clock.
                const QDateTime japan
                    = QDateTime::fromSecsSinceEpoch(last, QTimeZone::utc()).addSecs(9 * 3600);
                if (m_showLastSpotted->isChecked())
                    text = QString(text + u' ' + japan.toString(QStringLiteral("MM/dd HH:mm"))).trimmed();
                put(r, i + 1, text);
                m_table->item(r, i + 1)->setToolTip(
                    QStringLiteral("最終スポット %1 (日本時間)")
                        .arg(japan.toString(QStringLiteral("yyyy-MM-dd HH:mm"))));
            } else {
                put(r, i + 1, text);
            }
        }
        ++r;
    }
    // r now indexes the first of the two total rows reserved above.
    put(r, 0, QStringLiteral("交信済"));
    put(r + 1, 0, QStringLiteral("確認済"));
    for (int i = 0; i < bands; ++i) {
        put(r, i + 1, QString::number(progress.worked[size_t(i)]));
        put(r + 1, i + 1, QString::number(progress.confirmed[size_t(i)]));
    }
    m_table->resizeColumnsToContents();
    // The code count is shown only once the log reports it is loaded; otherwise the label asks for
    // a log to be chosen.
    m_summary->setText(m_log.loaded()
            ? QStringLiteral("%1 コード").arg(progress.rows.size())
            : QStringLiteral("交信ログが読み込まれていません（待ち受け設定で選べます）"));
}

void AwardProgressWindow::setLastSpotted(const QHash<QString, QHash<int, qint64>> &lastSpotted)
{
    m_lastSpotted = lastSpotted;
    // The checkbox starts disabled and becomes usable from the first answer on; refresh shows the
    // times at once.
    m_showLastSpotted->setEnabled(true);
    refresh();
}

bool AwardProgressWindow::exportCsv(const QString &path) const
{
    // Recomputes the progress from the current filter, kind and mode instead of reading the table,
    // so the rows match refresh. Only the progress goes to progressCsv, so the last-spotted times
    // are not part of it.
    const QByteArray csv = awards::progressCsv(
        progressOf(m_log, m_filter->text(), m_kind->currentIndex(), m_mode->currentIndex()));
    // QSaveFile writes to a temporary file and replaces `path` only on commit.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    // A failed write must not be renamed over an older export.
    if (file.write(csv) != csv.size() || !file.flush()) {
        file.cancelWriting();
        return false;
    }
    // commit() can still fail on the final replacement; that also returns false.
    return file.commit();
}

void AwardProgressWindow::chooseExportFile()
{
    // An injected chooser takes priority over the dialog; an empty string from either means
    // cancel.
    const QString path = m_chooseFile
        ? m_chooseFile()
        : QFileDialog::getSaveFileName(this, QStringLiteral("CSV出力"), QStringLiteral("award-progress.csv"),
            QStringLiteral("CSV (*.csv)"));
    // A cancelled choice writes nothing and shows no message; only a failed write reaches the
    // message box.
    if (!path.isEmpty() && !exportCsv(path))
        m_desktop.MsgBox(QStringLiteral("ファイルに書き込めませんでした"), QStringLiteral("QOLT"));
}

} // namespace qolt
