// The alert center's own windows with real widgets: the wait-list editor keeps a hand-written
// list byte for byte; the history window hands an alert on with a double click and acknowledges
// it, and its export button writes the history as CSV.

#include "alerting/center/AlertHistory.h"
#include "model/GridRegistry.h"
#include "windows/alerts/AlertHistoryWindow.h"
#include "windows/alerts/WaitListEditor.h"

#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QHeaderView>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace qolt;

namespace {

QByteArray readBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(WaitListEditorTest, AHandWrittenListShowsItsRecordsAndIsSavedByteForByte)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("MachiList.txt"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(QOLT_TEST_DATA "/alertcenter/handwritten.txt"), path));
    const QByteArray original = readBytes(path);
    GridRegistry grids;
    {
        WaitListEditor editor(path, grids, {}, nullptr);
        ASSERT_EQ(editor.table()->rowCount(), 6);
        EXPECT_EQ(editor.table()->item(0, 2)->text(), QStringLiteral(" 東京都,港区 ")); // QTH column
        EXPECT_EQ(editor.table()->item(3, 2)->text(), QStringLiteral("横浜"));
        EXPECT_TRUE(editor.table()->item(4, 4)->text().contains(QStringLiteral("3文字"))); // code 100
        editor.findChild<QPushButton *>(QStringLiteral("Save"))->click();
        EXPECT_EQ(readBytes(path), original);
    }
}

TEST(AlertHistoryWindowTest, ADoubleClickHandsTheAlertOnAndAcknowledgesIt)
{
    AlertHistory history;
    for (const char *call : { "JA1AAA", "JA2BBB" }) {
        AlertHistoryEntry e;
        e.call = QLatin1String(call);
        e.frequency = QStringLiteral("7.0235");
        e.mode = QStringLiteral("CW");
        history.add(e);
    }
    QList<AlertHistoryEntry> handed;
    AlertHistoryWindow window(history, [&](const AlertHistoryEntry &e) { handed << e; });
    window.show();
    QTableView *table = window.table();
    const QRect cell = table->visualRect(table->model()->index(1, 3));
    QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell.center());
    QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, cell.center());
    ASSERT_EQ(handed.size(), 1);
    EXPECT_EQ(handed[0].call, u"JA1AAA"); // the older one, second from the top
    EXPECT_TRUE(history.entries()[0].acknowledged);
    EXPECT_EQ(history.unacknowledgedCount(), 1);
}

// The date column was cut and the table scrolled sideways: every column now fits its texts (the
// bold ones of unacknowledged alerts too) and the table fits its window.
TEST(AlertHistoryWindowTest, ColumnsFitTheirTextsWithoutSidewaysScrolling)
{
    AlertHistory history;
    AlertHistoryEntry e;
    e.jst = QStringLiteral("2026-12-13 18:42:07");
    e.source = QStringLiteral("JCLUSTER");
    e.call = QStringLiteral("JA1ABC/1");
    e.frequency = QStringLiteral("7.0235");
    e.remarks = QStringLiteral("長野県 北佐久郡 軽井沢町");
    e.rule = QStringLiteral("7,JA1,,");
    history.add(e);
    AlertHistoryWindow window(history, {});
    window.show();
    QTableView *table = window.table();
    QFont bold = table->font();
    bold.setBold(true);
    for (const auto &[column, text] :
        { std::pair { 0, e.jst }, std::pair { 3, e.call }, std::pair { 8, e.rule } })
        EXPECT_GT(table->columnWidth(column), QFontMetrics(bold).horizontalAdvance(text)) << column;
    EXPECT_LE(table->horizontalHeader()->length(), table->viewport()->width());
}

TEST(AlertHistoryWindowTest, TheExportButtonWritesTheHistoryAsUtf8CsvAndACancelWritesNothing)
{
    QTemporaryDir dir;
    AlertHistory history;
    AlertHistoryEntry e;
    e.jst = QStringLiteral("2026-12-13 09:15:00");
    e.source = QStringLiteral("JCLUSTER");
    e.call = QStringLiteral("JA1AAA");
    e.frequency = QStringLiteral("7.0235");
    e.mode = QStringLiteral("CW");
    e.code = QStringLiteral("1001");
    e.remarks = QStringLiteral("東京, 本郷"); // a comma inside a field is quoted
    e.rule = QStringLiteral("待ち受け");
    history.add(e);
    AlertHistoryWindow window(history, {});
    QString chosen = dir.filePath(QStringLiteral("alerts.csv"));
    int asked = 0;
    window.setSaveFileChooser([&] {
        ++asked;
        return chosen;
    });
    auto *exportButton = window.findChild<QPushButton *>(QStringLiteral("ExportCsv"));
    ASSERT_NE(exportButton, nullptr);
    exportButton->click();
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(readBytes(chosen),
        QStringLiteral("JST,SOURCE,TIME,CALL,FREQ,MODE,CODE,REMARKS,RULE,REPEAT,ACK\r\n"
                       "2026-12-13 09:15:00,JCLUSTER,,JA1AAA,7.0235,CW,1001,\"東京, 本郷\",待ち受け,0,0\r\n")
            .toUtf8());

    chosen.clear(); // the dialog cancelled
    exportButton->click();
    EXPECT_EQ(asked, 2);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList { QStringLiteral("alerts.csv") });
}

} // namespace
