// The log files chosen in the alert settings window (with the progress of their reading) and the
// award progress table: filters and CSV export.

#include "awards/AwardLog.h"
#include "awards/AwardLogSettings.h"
#include "settings/IniStore.h"
#include "tests/support/ScriptedDesktop.h"
#include "windows/alerts/AwardLogFilesBox.h"
#include "windows/awards/AwardProgressWindow.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTemporaryDir>

using namespace qolt;

namespace {

QString fixture(const char *name)
{
    return QStringLiteral(QOLT_TEST_DATA "/awards/") + QString::fromLatin1(name);
}

TEST(AwardLogFilesBox, ChosenFilesAreStoredReadWithProgressAndSummarised)
{
    QTemporaryDir dir;
    IniStore ini(dir.path());
    awards::AwardLog log(ini);
    ScriptedDesktop desktop;
    AwardLogFilesBox box(log, desktop);
    auto *summary = box.findChild<QLabel *>(QStringLiteral("LogSummary"));
    auto *bar = box.findChild<QProgressBar *>(QStringLiteral("LogProgress"));
    auto *files = box.findChild<QListWidget *>(QStringLiteral("LogFiles"));
    // With no files chosen, the summary shows the empty-log text.
    EXPECT_EQ(summary->text(), u"ログなし");

    QSignalSpy imported(&log, &awards::AwardLog::imported);
    // The three queued answers are used by the three addFile calls in order; the empty one acts as
    // a cancelled dialog.
    desktop.openAnswers.enqueue(fixture("log.adi"));
    desktop.openAnswers.enqueue(QString()); // cancelled: nothing changes
    desktop.openAnswers.enqueue(fixture("log.csv"));
    box.addFile();
    ASSERT_TRUE(imported.wait(5000));
    box.addFile();
    box.addFile();
    ASSERT_TRUE(imported.wait(5000));
    // One imported signal may come while an import is still running, so the test waits until
    // importing is false.
    while (log.importing())
        ASSERT_TRUE(imported.wait(5000));
    EXPECT_EQ(files->count(), 2);
    EXPECT_EQ(awards::readLogFiles(ini), QStringList({ fixture("log.adi"), fixture("log.csv") }));
    EXPECT_EQ(bar->value(), 100);
    // Both files together give 12 QSOs and 8 unreadable records; after the .adi file is removed, 7
    // and 4 remain.
    EXPECT_EQ(summary->text(), u"12 QSO（読めない記録 8 件）");

    // The per-mode switch is stored at once.
    box.findChild<QCheckBox *>(QStringLiteral("LogByMode"))->setChecked(true);
    // Checking the box writes the setting to the ini store at once, with no save step.
    EXPECT_TRUE(awards::readByMode(ini));

    // Removing the first row drops log.adi and starts a new import.
    files->setCurrentRow(0);
    box.removeSelected();
    ASSERT_TRUE(imported.wait(5000));
    EXPECT_EQ(awards::readLogFiles(ini), QStringList { fixture("log.csv") });
    EXPECT_EQ(summary->text(), u"7 QSO（読めない記録 4 件）");
}

TEST(AwardProgressWindow, FiltersAndExportsWhatItShows)
{
    QTemporaryDir dir;
    IniStore ini(dir.path());
    awards::writeLogFiles(ini, { fixture("log.adi"), fixture("log.csv") });
    awards::AwardLog log(ini);
    QSignalSpy imported(&log, &awards::AwardLog::imported);
    // Loading runs asynchronously, so the table is built only after the imported signal.
    log.load();
    ASSERT_TRUE(imported.wait(5000));

    ScriptedDesktop desktop;
    AwardProgressWindow window(log, desktop);
    auto *table = window.findChild<QTableWidget *>(QStringLiteral("ProgressTable"));
    // Codes of the fixture logs: 0101, 01001, 03004, 1001, 1002, 100101, 100110, 1201, 2501, 2701.
    EXPECT_EQ(table->rowCount(), 10 + 2);
    window.findChild<QComboBox *>(QStringLiteral("KindCombo"))->setCurrentIndex(2); // JCG
    EXPECT_EQ(table->rowCount(), 2 + 2);
    window.findChild<QComboBox *>(QStringLiteral("KindCombo"))->setCurrentIndex(0);
    // The four codes that begin with 100 remain; 01001, which holds 100 further in, is left out.
    window.findChild<QLineEdit *>(QStringLiteral("FilterText"))->setText(QStringLiteral("100"));
    EXPECT_EQ(table->rowCount(), 4 + 2); // 1001, 100101, 100110, 1002

    // The export button, with the save dialog answered by the test.
    QString chosen = dir.filePath(QStringLiteral("progress.csv"));
    int asked = 0;
    window.setSaveFileChooser([&] {
        ++asked;
        return chosen;
    });
    auto *exportButton = window.findChild<QPushButton *>(QStringLiteral("ExportCsv"));
    ASSERT_NE(exportButton, nullptr);
    exportButton->click();
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(desktop.callsOf(QStringLiteral("MsgBox")).isEmpty());
    QFile csv(chosen);
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    // Splitting on '\n' leaves '\r' on each line, which shows the file uses CRLF line ends.
    const QList<QByteArray> lines = csv.readAll().split('\n');
    EXPECT_EQ(lines.value(0), "CODE,7,14,21,430,10G\r");
    EXPECT_EQ(lines.value(1), "1001,C,,,,\r");
    // A city's ku follow the city.
    EXPECT_EQ(lines.value(2), "100101,,C,,,\r");
    EXPECT_EQ(lines.value(3), "100110,,,,W,\r");
    EXPECT_EQ(lines.value(4), "1002,C,,,,\r");
    // C counts as both worked and confirmed, W only as worked. So the 430 column's W gives WORKED
    // 1 and CONFIRMED 0.
    EXPECT_EQ(lines.value(5), "WORKED,2,1,0,1,0\r");
    EXPECT_EQ(lines.value(6), "CONFIRMED,2,1,0,0,0\r");

    // A file that cannot be written is told; a cancelled dialog writes nothing and says nothing.
    chosen = dir.filePath(QStringLiteral("no/such/folder/p.csv"));
    // A path in a folder that does not exist cannot be written, and the user is told in one
    // message box.
    exportButton->click();
    ASSERT_EQ(desktop.callsOf(QStringLiteral("MsgBox")).size(), 1);
    EXPECT_EQ(desktop.callsOf(QStringLiteral("MsgBox")).first().text, u"ファイルに書き込めませんでした");
    chosen.clear();
    exportButton->click();
    // A cancelled dialog still counts as asked, but it adds no message box.
    EXPECT_EQ(asked, 3);
    EXPECT_EQ(desktop.callsOf(QStringLiteral("MsgBox")).size(), 1);
}

} // namespace
