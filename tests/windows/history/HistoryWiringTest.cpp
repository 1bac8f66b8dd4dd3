// The spot history in the running main window: the stream's spots and the cluster's SH/DX answer
// lines stored (the answers as backfill), the window opened from the settings menu and acting on
// a spot through the main window, "last spotted" in the award progress table, and a settings file
// that turns the history off.

#include "app/Program.h"
#include "awards/AwardLogSettings.h"
#include "cluster/ClusterSource.h"
#include "history/SpotHistory.h"
#include "model/AppContext.h"
#include "tests/history/HistoryTestSpots.h"
#include "tests/support/ScriptedDesktop.h"
#include "windows/awards/AwardProgressWindow.h"
#include "windows/history/HistoryWindow.h"
#include "windows/main/ClusterPart.h"
#include "windows/main/frmBrowser.h"

#include <QAction>
#include <QFile>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace qolt;
using namespace qolt::history;

namespace {

TEST(HistoryWiring, TheMainWindowRecordsEverySpotAndOpensTheHistory)
{
    QTemporaryDir dir;
    AppContext context(dir.path());
    context.sites = OutsideServices(QStringLiteral("http://127.0.0.1:9"));
    const QString log = dir.filePath(QStringLiteral("log.adi"));
    {
        QFile f(log);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("<CALL:6>JA9QSO<BAND:3>40m<CNTY:4>1001<EOR>\n");
    }
    awards::writeLogFiles(context.ini, { log });
    ScriptedDesktop desktop;
    Program program(context, desktop);
    frmBrowser window(program.services(), {});
    SpotHistory *history = window.spotHistory();
    ASSERT_NE(history, nullptr);
    EXPECT_EQ(history->path(), dir.filePath(QStringLiteral("SpotHistory.db")));

    QSignalSpy written(history, &SpotHistory::written);
    window.spotStream().publish(
        { test::spotOf(QStringLiteral("JA1AAA"), 7012000, QDateTime::currentDateTimeUtc(),
            QStringLiteral("JA2X"), SpotFeed::JCluster, QStringLiteral("JCC#1001")) });
    window.cluster().source().takeLine(
        QStringLiteral("  7025.0  JH1XYZ      12-Dec-2026 1234Z CQ JCC 1002       <JA1ABC>"));
    while (history->stored() < 2)
        ASSERT_TRUE(written.wait(5000));

    QAction *item = window.menuBar()->findChild<QAction *>(QStringLiteral("spotHistory"));
    ASSERT_NE(item, nullptr);
    item->trigger();
    auto *historyWindow = window.findChild<HistoryWindow *>();
    ASSERT_NE(historyWindow, nullptr);
    QSignalSpy shown(historyWindow, &HistoryWindow::resultShown);
    ASSERT_TRUE(shown.wait(5000));
    QSignalSpy done(history, &SpotHistory::searchDone);
    auto *table = historyWindow->findChild<QTableWidget *>(QStringLiteral("ResultTable"));
    ASSERT_EQ(table->rowCount(), 2);
    EXPECT_EQ(table->item(0, 3)->text(), u"JA1AAA");
    EXPECT_EQ(table->item(1, 3)->text(), u"JH1XYZ");
    EXPECT_EQ(table->item(1, 0)->text(), u"2026-12-12 21:34") << "the node's time, shown in Japan time";
    HistoryQuery backfill;
    backfill.sightings = false;
    backfill.call = QStringLiteral("JH1XYZ");
    history->search(backfill);
    ASSERT_TRUE(done.wait(5000));
    EXPECT_EQ(done.last().at(1).value<HistoryResult>().spots.value(0).origin.pane, SpotPane::Backfill);
    // A double click goes the main window's one way of acting on a spot (here: the logger is
    // looked for and, not running, told about).
    const qsizetype before = desktop.calls.size();
    emit table->cellDoubleClicked(0, 3);
    EXPECT_GT(desktop.calls.size(), before);

    // The award table learns when 1001 was last spotted on 7 MHz.
    QSignalSpy last(history, &SpotHistory::lastSpottedDone);
    window.menuBar()->findChild<QAction *>(QStringLiteral("AwardProgress"))->trigger();
    ASSERT_TRUE(last.wait(5000));
    auto *progress = window.findChild<AwardProgressWindow *>();
    ASSERT_NE(progress, nullptr);
    auto *cells = progress->findChild<QTableWidget *>(QStringLiteral("ProgressTable"));
    ASSERT_GE(cells->rowCount(), 1);
    EXPECT_EQ(cells->item(0, 0)->text(), u"1001");
    EXPECT_TRUE(cells->item(0, 1)->toolTip().startsWith(u"最終スポット"))
        << cells->item(0, 1)->toolTip().toStdString();
}

TEST(HistoryWiring, RecordZeroKeepsNoHistoryAndSaysWhyOnTheMenuItem)
{
    QTemporaryDir dir;
    AppContext context(dir.path());
    context.sites = OutsideServices(QStringLiteral("http://127.0.0.1:9"));
    context.ini.write(QStringLiteral("History"), QStringLiteral("Record"), QStringLiteral("0"));
    ScriptedDesktop desktop;
    Program program(context, desktop);
    frmBrowser window(program.services(), {});
    EXPECT_EQ(window.spotHistory(), nullptr);
    QAction *item = window.menu(MenuItem::spotHistory);
    EXPECT_FALSE(item->isEnabled());
    EXPECT_FALSE(item->toolTip().isEmpty());
    window.spotStream().publish(
        { test::spotOf(QStringLiteral("JA1AAA"), 7012000, QDateTime::currentDateTimeUtc()) });
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("SpotHistory.db"))));
}

} // namespace
