/*
 * Shows the operator's log files in a group box, with buttons to add or remove a file, a switch
 * for counting by mode, a progress bar and a one-line summary. Every change goes through
 * `m_log.setFiles` and is then redrawn with `showFiles` followed by `showSummary`. While the log
 * imports, its `progress` signal drives the bar directly, and its `imported` signal redraws the
 * summary.
 */
#include "windows/alerts/AwardLogFilesBox.h"

#include "awards/AwardLog.h"
#include "platform/desktop/Desktop.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>

namespace qolt {

AwardLogFilesBox::AwardLogFilesBox(awards::AwardLog &log, Desktop &desktop, QWidget *parent)
    : QGroupBox(QStringLiteral("交信ログ（未交信コードの表示と NEW の待ち受け）"), parent)
    , m_log(log)
    , m_desktop(desktop)
    , m_files(new QListWidget(this))
    , m_byMode(new QCheckBox(QStringLiteral("モード別に数える"), this))
    , m_progress(new QProgressBar(this))
    , m_summary(new QLabel(this))
{
    setObjectName(QStringLiteral("AwardLogFrame"));
    m_files->setObjectName(QStringLiteral("LogFiles"));
    // Keeps the list to about three rows, so the buttons and the by-mode switch beside it set the
    // box's height.
    m_files->setMaximumHeight(70);
    m_byMode->setObjectName(QStringLiteral("LogByMode"));
    m_progress->setObjectName(QStringLiteral("LogProgress"));
    m_progress->setRange(0, 100);
    m_summary->setObjectName(QStringLiteral("LogSummary"));
    auto *add = new QPushButton(QStringLiteral("追加..."), this);
    add->setObjectName(QStringLiteral("AddLogFile"));
    auto *remove = new QPushButton(QStringLiteral("削除"), this);
    remove->setObjectName(QStringLiteral("RemoveLogFile"));

    auto *grid = new QGridLayout(this);
    grid->addWidget(m_files, 0, 0, 3, 1);
    grid->addWidget(add, 0, 1);
    grid->addWidget(remove, 1, 1);
    grid->addWidget(m_byMode, 2, 1);
    grid->addWidget(m_progress, 3, 0, 1, 2);
    grid->addWidget(m_summary, 4, 0, 1, 2);

    connect(add, &QPushButton::clicked, this, &AwardLogFilesBox::addFile);
    connect(remove, &QPushButton::clicked, this, &AwardLogFilesBox::removeSelected);
    // The switch is set before its `toggled` connection exists, so showing the stored value does
    // not write it back to the log.
    m_byMode->setChecked(m_log.byMode());
    connect(m_byMode, &QCheckBox::toggled, this, [this](bool on) { m_log.setByMode(on); });
    connect(&m_log, &awards::AwardLog::progress, m_progress, &QProgressBar::setValue);
    connect(&m_log, &awards::AwardLog::imported, this, &AwardLogFilesBox::showSummary);
    // Fills the list and the summary once at construction; after that they change only through the
    // slots below.
    showFiles();
    showSummary();
}

void AwardLogFilesBox::addFile()
{
    FileOpenRequest request;
    request.title = QStringLiteral("交信ログの選択");
    request.filter = QStringLiteral("ADIF (*.adi)|*.adi;*.adif|CSV (*.csv)|*.csv|すべてのファイル (*.*)|*.*");
    // The dialog opens in the folder of the last listed file; with an empty list the dialog's own
    // default folder is used.
    if (!m_log.files().isEmpty())
        request.initialFolder = QFileInfo(m_log.files().back()).absolutePath();
    const QString path = m_desktop.ShowOpen(request);
    // An empty path is a cancel. A path already in the list is ignored, so no file is imported
    // twice.
    if (path.isEmpty() || m_log.files().contains(path))
        return;
    // Appends the path at the end, so list rows keep the same order as `m_log.files()`.
    m_log.setFiles(m_log.files() << path);
    showFiles();
    showSummary();
}

void AwardLogFilesBox::removeSelected()
{
    const int row = m_files->currentRow();
    // Rows mirror `m_log.files()` as written by `showFiles`. No selection (-1), or a row past the
    // stored list, does nothing.
    if (row < 0 || row >= m_log.files().size())
        return;
    QStringList files = m_log.files();
    files.removeAt(row);
    m_log.setFiles(files);
    showFiles();
    showSummary();
}

void AwardLogFilesBox::showFiles()
{
    m_files->clear();
    m_files->addItems(m_log.files());
}

void AwardLogFilesBox::showSummary()
{
    // During an import the bar belongs to the `progress` signal. Only the text changes until
    // `imported` calls this method again.
    if (m_log.importing()) {
        m_summary->setText(QStringLiteral("読み込み中..."));
        return;
    }
    // Once reading ends, the bar shows 0 with no files and 100 otherwise, whatever the last
    // progress value was.
    m_progress->setValue(m_log.files().isEmpty() ? 0 : 100);
    int qsos = 0;
    QStringList unreadable;
    for (const awards::LogFileSummary &file : m_log.summary()) {
        qsos += file.qsos;
        if (!file.readable)
            unreadable << QFileInfo(file.path).fileName();
    }
    QString text = m_log.files().isEmpty()
        ? QStringLiteral("ログなし")
        : QStringLiteral("%1 QSO（読めない記録 %2 件）").arg(qsos).arg(m_log.damaged());
    if (!unreadable.isEmpty())
        text += QStringLiteral("　開けないファイル: ") + unreadable.join(QStringLiteral(", "));
    m_summary->setText(text);
}

} // namespace qolt
