// The spot history window on a real history file: a search by call pattern counted and listed
// newest first, the time zone of the times, "needed only" from the log, a double click handing the
// spot on, the CSV export, and the activity pictures exported as PNG.

#include "windows/history/HistoryWindow.h"
#include "awards/AwardLog.h"
#include "awards/AwardLogSettings.h"
#include "history/SpotHistory.h"
#include "settings/IniStore.h"
#include "tests/history/HistoryTestSpots.h"
#include "tests/support/ScriptedDesktop.h"
#include "windows/history/ActivityViews.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace qolt;
using namespace qolt::history;
using namespace qolt::history::test;

namespace {

// Looks up a widget by object name. It uses EXPECT rather than ASSERT because ASSERT cannot be
// used in a function that returns a value, so a missing widget records a failure naming it and
// returns null.
template <typename T> T *child(QWidget &w, const char *name)
{
    T *found = w.findChild<T *>(QLatin1String(name));
    EXPECT_NE(found, nullptr) << name;
    return found;
}

TEST(HistoryWindow, SearchesListsCountsExportsAndHandsASpotOn)
{
    QTemporaryDir dir;
    IniStore ini(dir.path());
    const QString log = dir.filePath(QStringLiteral("log.adi"));
    {
        QFile f(log);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The ADIF length prefixes count the characters that follow: CALL:6 is "JA9QSO", BAND:3 is
        // "40m" and CNTY:4 is "1001".
        f.write("<CALL:6>JA9QSO<BAND:3>40m<CNTY:4>1001<EOR>\n"); // 1001 worked on 7 MHz
    }
    awards::writeLogFiles(ini, { log });
    awards::AwardLog awardLog(ini);
    // The spy is made before load() so the imported signal cannot be missed, and the wait below
    // lets the loading finish before the window asks about needed areas.
    QSignalSpy imported(&awardLog, &awards::AwardLog::imported);
    awardLog.load();
    ASSERT_TRUE(imported.wait(5000));

    SpotStream stream;
    SpotHistory history(stream, dir.filePath(QStringLiteral("SpotHistory.db")), HistorySettings {});
    // As with the log, the spy must exist before publish so the write that follows is caught.
    QSignalSpy written(&history, &SpotHistory::written);
    const QDateTime t0 = utc("2026-12-12T15:30:00"); // 00:30 on the 13th in Japan
    // JA1AAA is spotted twice on 7 MHz, two minutes apart, by two reporters. JA1BBB is on 14 MHz,
    // and JH1CCC does not match "ja1*".
    stream.publish({ spotOf(QStringLiteral("JA1AAA"), 7012000, t0, QStringLiteral("JA2X"), SpotFeed::JCluster,
                         QStringLiteral("JCC#1001")),
        spotOf(QStringLiteral("JA1AAA"), 7012300, t0.addSecs(120), QStringLiteral("JA3Y"), SpotFeed::Cluster,
            QStringLiteral("JCC#1001")),
        spotOf(QStringLiteral("JA1BBB"), 14020000, t0.addSecs(60), QStringLiteral("JA2X"), SpotFeed::JCluster,
            QStringLiteral("JCC#1001")),
        spotOf(QStringLiteral("JH1CCC"), 7030000, t0.addSecs(30)) });
    ASSERT_TRUE(written.wait(5000));

    ScriptedDesktop desktop;
    HistoryWindow window(history, awardLog, desktop);
    // Only the answer to the window's latest search fills the table.
    QSignalSpy done(&window, &HistoryWindow::resultShown);
    // The lowercase pattern "ja1*" still finds the uppercase calls JA1AAA and JA1BBB.
    child<QLineEdit>(window, "CallText")->setText(QStringLiteral("ja1*"));
    window.search();
    ASSERT_TRUE(done.wait(5000));
    auto *table = child<QTableWidget>(window, "ResultTable");
    // JA1AAA's two sightings make one row, which is why the reporters column below reads 2.
    ASSERT_EQ(table->rowCount(), 2);
    EXPECT_EQ(table->item(0, 3)->text(), u"JA1AAA") << "newest first";
    // The newest JA1AAA sighting is t0 + 120 s, which is 15:32 UTC; adding 9 hours gives 00:32 on
    // the 13th.
    EXPECT_EQ(table->item(0, 0)->text(), u"2026-12-13 00:32") << "Japan time";
    EXPECT_EQ(table->item(0, 7)->text(), u"2") << "reporters";
    EXPECT_EQ(child<QLabel>(window, "CountLabel")->text(), u"2 件");
    EXPECT_TRUE(child<QLabel>(window, "FileSizeLabel")->text().contains(u"KB"));
    // The table is rewritten at once for index 1, UTC, with no new search and no wait.
    child<QComboBox>(window, "ZoneCombo")->setCurrentIndex(1);
    EXPECT_EQ(table->item(0, 0)->text(), u"2026-12-12 15:32");

    QSignalSpy chosen(&window, &HistoryWindow::spotChosen);
    // The signal is emitted directly rather than by a simulated mouse click.
    emit table->cellDoubleClicked(0, 3);
    ASSERT_EQ(chosen.size(), 1);
    const Spot spot = chosen.first().at(0).value<Spot>();
    EXPECT_EQ(spot.call, u"JA1AAA");
    // The spot handed on is the newest sighting, at 7012300 Hz, not the first at 7012000 Hz.
    EXPECT_EQ(spot.frequencyHz, 7012300);
    EXPECT_EQ(spot.areaCode, u"JCC#1001");

    // Needed only: 1001 is worked on 7 MHz, so only the 14 MHz sighting is left.
    child<QLineEdit>(window, "CallText")->clear();
    child<QCheckBox>(window, "NeededOnly")->setChecked(true);
    window.search();
    ASSERT_TRUE(done.wait(5000));
    ASSERT_EQ(table->rowCount(), 1);
    EXPECT_EQ(table->item(0, 3)->text(), u"JA1BBB");

    // Single spots, exported as CSV in UTC.
    child<QCheckBox>(window, "NeededOnly")->setChecked(false);
    // As single spots, every published spot gets its own row, so all four appear.
    child<QRadioButton>(window, "AsSpots")->setChecked(true);
    window.search();
    ASSERT_TRUE(done.wait(5000));
    EXPECT_EQ(table->rowCount(), 4);
    const QString csvPath = dir.filePath(QStringLiteral("out.csv"));
    // The chooser stands in for a save dialog and returns the path to write.
    window.setSaveFileChooser([&](const QString &) { return csvPath; });
    child<QPushButton>(window, "ExportCsv")->click();
    QFile csv(csvPath);
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    const QList<QByteArray> lines = csv.readAll().split('\n');
    // Each line ends in CRLF, so splitting on '\n' leaves the '\r' on every line.
    EXPECT_EQ(lines.value(0), "TIME UTC,KHZ,CALL,CODE,MODE,SOURCE,REMARKS,REPORTER\r");
    // The first line is the newest spot, 15:32 UTC, and 7012300 Hz is written in kHz as 7012.3.
    EXPECT_EQ(lines.value(1), "2026-12-12 15:32,7012.3,JA1AAA,JCC#1001,CW,DXクラスタ,CQ,JA3Y\r");
    EXPECT_EQ(lines.size(), 6); // header, four spots, the empty rest after the last line end

    // A file that cannot be written is told.
    window.setSaveFileChooser(
        [&](const QString &) { return dir.filePath(QStringLiteral("no/such/folder/x.csv")); });
    child<QPushButton>(window, "ExportCsv")->click();
    // The failed write is reported through the desktop, as exactly one recorded call.
    ASSERT_EQ(desktop.calls.size(), 1);
    EXPECT_EQ(desktop.calls.first().kind, u"MsgBox");
}

TEST(HistoryWindow, TheActivityPicturesShowTheHistoryAndExportAsPng)
{
    QTemporaryDir dir;
    IniStore ini(dir.path());
    awards::AwardLog awardLog(ini);
    SpotStream stream;
    SpotHistory history(stream, dir.filePath(QStringLiteral("SpotHistory.db")), HistorySettings {});
    QSignalSpy written(&history, &SpotHistory::written);
    // Times are relative to now, so the 24-hour period holds the spots from 1 hour and 60 seconds
    // ago but not the one from 3 days ago.
    const QDateTime now = QDateTime::currentDateTimeUtc();
    stream.publish({ spotOf(QStringLiteral("JA1AAA"), 7012000, now.addSecs(-3600), {}, SpotFeed::JCluster,
                         QStringLiteral("JCC#1001")),
        spotOf(QStringLiteral("JA1AAA"), 7012000, now.addDays(-3), {}, SpotFeed::JCluster,
            QStringLiteral("JCC#1001")),
        spotOf(QStringLiteral("JA2BBB"), 21012000, now.addSecs(-60)) });
    ASSERT_TRUE(written.wait(5000));

    ScriptedDesktop desktop;
    HistoryWindow window(history, awardLog, desktop);
    // The window is shown at a real size so that the pictures are drawn with real dimensions
    // before export.
    window.resize(900, 600);
    window.show();
    QSignalSpy shown(&window, &HistoryWindow::activityShown);
    child<QLineEdit>(window, "TimelineKey")->setText(QStringLiteral("1001"));
    window.showActivity();
    // Each activity run emits activityShown twice, so the count is waited up to 2 here and up to 4
    // after the period change.
    while (shown.size() < 2)
        ASSERT_TRUE(shown.wait(5000));
    // The heat map lists JA2BBB's 21 MHz band as well, so the key "1001" does not limit the heat
    // map's bands.
    EXPECT_EQ(window.heatMap()->map().bands, (QList<int> { awards::bandForMhz(7), awards::bandForMhz(21) }));
    EXPECT_EQ(window.timeline()->count(), 1) << "24 hours: the older sighting is outside";

    child<QComboBox>(window, "PeriodCombo")->setCurrentIndex(1); // 7 days
    while (shown.size() < 4)
        ASSERT_TRUE(shown.wait(5000));
    // With 7 days, the sighting from 3 days ago now falls inside.
    EXPECT_EQ(window.timeline()->count(), 2);

    for (const char *button : { "ExportHeatMap", "ExportTimeline" }) {
        const QString path = dir.filePath(QLatin1String(button) + QStringLiteral(".png"));
        // The lambda captures path by reference; this holds because path outlives the click within
        // the same loop pass.
        window.setSaveFileChooser([&](const QString &) { return path; });
        child<QPushButton>(window, button)->click();
        QImage image;
        // Loading with the "PNG" format fails unless a real PNG file was written.
        ASSERT_TRUE(image.load(path, "PNG")) << button;
        EXPECT_GT(image.width(), 100);
    }
}

} // namespace
