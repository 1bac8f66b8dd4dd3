// The operator's log in the running main window: the CODE cells of needed spots coloured with
// their tooltip, worked-only told apart, the same marks on the live cluster's grid, the marks
// following a changed log file without a restart, and the award progress table opened from the
// settings menu.

#include "app/Program.h"
#include "awards/AwardLogSettings.h"
#include "model/AppContext.h"
#include "model/GridLayouts.h"
#include "model/SourceKeys.h"
#include "tests/support/ScriptedDesktop.h"
#include "windows/awards/AwardProgressWindow.h"
#include "windows/main/ClusterPart.h"
#include "windows/main/SpotGridModel.h"
#include "windows/main/SpotGridView.h"
#include "windows/main/frmBrowser.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QFile>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTemporaryDir>

using namespace qolt;

namespace {

void writeLog(const QString &path, const QByteArray &text)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text);
}

TEST(AwardMarks, CodeCellsOfNeededSpotsAreMarkedAndFollowTheLogFile)
{
    QTemporaryDir dir;
    AppContext context(dir.path());
    context.sites = OutsideServices(QStringLiteral("http://127.0.0.1:9"));
    const QString log = dir.filePath(QStringLiteral("log.adi"));
    // 1001 confirmed on 7 MHz, 1002 worked there without a QSL.
    writeLog(log,
        "<CALL:6>JA1ABC<BAND:3>40m<CNTY:4>1001<QSL_RCVD:1>Y<EOR>\n"
        "<CALL:6>JA1XYZ<BAND:3>40m<CNTY:4>1002<EOR>\n");
    awards::writeLogFiles(context.ini, { log });
    context.awardLog.setSettleTime(50);

    ScriptedDesktop desktop;
    QSignalSpy imported(&context.awardLog, &awards::AwardLog::imported);
    Program program(context, desktop);
    frmBrowser window(program.services(), {});
    window.Form_Load();
    ASSERT_TRUE(imported.wait(5000));

    SpotGridView *view = window.findChild<SpotGridView *>();
    ASSERT_NE(view, nullptr);
    SpotGrid &grid = view->grid();
    applyLayout(grid, layoutForSourceKey(SourceKey::JCLUSTER));
    const QList<QStringList> rows {
        { u"08/05 12:34"_qs, u"7023.5"_qs, u"JA1AAA"_qs, u"1003"_qs, u"TOKYO"_qs, u"CW"_qs },
        { u"08/05 12:33"_qs, u"7010"_qs, u"JA1BBB"_qs, u"1001"_qs, u"TOKYO"_qs, u"CW"_qs },
        { u"08/05 12:32"_qs, u"7011"_qs, u"JA1CCC"_qs, u"1002"_qs, u"TOKYO"_qs, u"CW"_qs },
        { u"08/05 12:31"_qs, u"14011"_qs, u"JA1DDD"_qs, u"1001"_qs, u"TOKYO"_qs, u"CW"_qs },
        { u"08/05 12:30"_qs, u"14011"_qs, u"W1AW"_qs, u""_qs, u""_qs, u"CW"_qs },
    };
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < rows[r].size(); ++c)
            grid.setTextMatrix(r + 1, c, rows[r][c]);

    SpotGridModel *model = view->gridModel();
    const auto tip = [&](int row) { return model->data(model->index(row, 3), Qt::ToolTipRole).toString(); };
    const auto colour
        = [&](int row) { return model->data(model->index(row, 3), Qt::BackgroundRole).value<QColor>(); };
    const QColor needed = SpotGridModel::colorFor(SpotGridModel::kNeededColor);
    const QColor workedOnly = SpotGridModel::colorFor(SpotGridModel::kWorkedOnlyColor);
    EXPECT_EQ(tip(0), u"未交信 (7 MHz)");
    EXPECT_EQ(colour(0), needed);
    EXPECT_EQ(tip(1), u""); // confirmed: no mark
    EXPECT_EQ(colour(1), SpotGridModel::colorFor(grid.CellBackColor(2, 3)));
    EXPECT_EQ(tip(2), u"未確認 (7 MHz)");
    EXPECT_EQ(colour(2), workedOnly);
    EXPECT_EQ(tip(3), u"未交信 (14 MHz)");
    EXPECT_EQ(tip(4), u""); // no area code
    // Other cells keep the grid's own colours.
    EXPECT_EQ(model->data(model->index(0, 2), Qt::BackgroundRole).value<QColor>(),
        SpotGridModel::colorFor(grid.CellBackColor(1, 2)));

    // The live cluster's grid marks its CODE cells the same way.
    SpotGrid &clusterGrid = window.cluster().source().grid();
    clusterGrid.setTextMatrix(1, 1, QStringLiteral("7012.0"));
    clusterGrid.setTextMatrix(1, 3, QStringLiteral("JCC#1003"));
    SpotGridModel *clusterModel = window.cluster().gridView()->gridModel();
    const auto clusterTip
        = [&] { return clusterModel->data(clusterModel->index(0, 3), Qt::ToolTipRole).toString(); };
    EXPECT_EQ(clusterTip(), u"未交信 (7 MHz)");
    EXPECT_EQ(clusterModel->data(clusterModel->index(0, 3), Qt::BackgroundRole).value<QColor>(), needed);

    // 1003 is worked on 7 MHz: the log file changes and the mark goes, without a restart.
    QSignalSpy changed(model, &QAbstractItemModel::dataChanged);
    QSignalSpy clusterChanged(clusterModel, &QAbstractItemModel::dataChanged);
    writeLog(log,
        "<CALL:6>JA1ABC<BAND:3>40m<CNTY:4>1001<QSL_RCVD:1>Y<EOR>\n"
        "<CALL:6>JA1XYZ<BAND:3>40m<CNTY:4>1002<EOR>\n"
        "<CALL:6>JA1AAA<FREQ:5>7.023<CNTY:4>1003<QSL_RCVD:1>Y<EOR>\n");
    ASSERT_TRUE(imported.wait(5000));
    EXPECT_FALSE(changed.isEmpty());
    EXPECT_EQ(tip(0), u"");
    EXPECT_EQ(tip(2), u"未確認 (7 MHz)");
    EXPECT_FALSE(clusterChanged.isEmpty());
    EXPECT_EQ(clusterTip(), u"");

    // The award progress table from the settings menu.
    QAction *open = window.menuBar()->findChild<QAction *>(QStringLiteral("AwardProgress"));
    ASSERT_NE(open, nullptr);
    open->trigger();
    auto *progress = window.findChild<AwardProgressWindow *>();
    ASSERT_NE(progress, nullptr);
    auto *table = progress->findChild<QTableWidget *>(QStringLiteral("ProgressTable"));
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->rowCount(), 3 + 2); // three codes, then the totals
    EXPECT_EQ(table->item(0, 0)->text(), u"1001");
    EXPECT_EQ(table->item(0, 1)->text(), u"C");
    EXPECT_EQ(table->item(1, 1)->text(), u"W");
}

} // namespace
