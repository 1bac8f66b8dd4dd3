// Section [History] of QOLT.INI: an old file without it records with the defaults; stored values
// are taken within bounds, and the merge windows change what joins a sighting.
#include "HistoryTestSpots.h"

#include "history/HistoryDatabase.h"
#include "history/HistoryQueries.h"
#include "history/HistorySettings.h"
#include "history/HistoryStore.h"
#include "settings/IniStore.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace qolt;
using namespace qolt::history;

namespace {

// The IniStore is opened on an empty temporary directory, so the first read meets no [History]
// section at all and must fall back to every default; the second read then checks how each stored
// value is taken: Record "0" turns recording off, KeepDays 0 is raised to the floor of 1, MergeHz
// 500 is kept as written, and MergeMinutes "ten" is no number and gives 30.
TEST(HistorySettings, DefaultsWithoutTheSectionAndStoredValuesWithinBounds)
{
    QTemporaryDir dir;
    IniStore ini(dir.path());
    const HistorySettings fresh = HistorySettings::read(ini);
    EXPECT_TRUE(fresh.record);
    EXPECT_EQ(fresh.keepDays, 90);
    EXPECT_EQ(fresh.mergeHz, 1000);
    EXPECT_EQ(fresh.mergeMinutes, 30);

    const QString s = QStringLiteral("History");
    ini.write(s, QStringLiteral("Record"), QStringLiteral("0"));
    ini.write(s, QStringLiteral("KeepDays"), QStringLiteral("0"));
    ini.write(s, QStringLiteral("MergeHz"), QStringLiteral("500"));
    ini.write(s, QStringLiteral("MergeMinutes"), QStringLiteral("ten"));
    const HistorySettings stored = HistorySettings::read(ini);
    EXPECT_FALSE(stored.record);
    EXPECT_EQ(stored.keepDays, 1) << "at least a day";
    EXPECT_EQ(stored.mergeHz, 500);
    EXPECT_EQ(stored.mergeMinutes, 30) << "not a number: the default";
}

// Under the default windows of 1000 Hz and 30 minutes all four spots would lie within range of
// each other; narrowing them to 200 Hz and 5 minutes splits them into three sightings.
TEST(HistorySettings, TheMergeWindowsDecideWhatJoinsASighting)
{
    QTemporaryDir dir;
    HistoryDatabase db;
    ASSERT_EQ(db.openForWriting(dir.filePath(QStringLiteral("h.db"))), HistoryDatabase::Opened::Ready);
    HistorySettings narrow;
    narrow.mergeHz = 200;
    narrow.mergeMinutes = 5;
    HistoryStore store(db.handle(), narrow);
    const QDateTime t0 = test::utc("2026-12-12T10:00:00");
    // Traced: the second spot is 150 Hz and 4 minutes from the first and joins it; the third is
    // 350 Hz from the second and opens a sighting of its own; the fourth is back on 7012150 but 11
    // minutes after the second, so it opens a third.
    ASSERT_EQ(store.write({ test::spotOf(QStringLiteral("JA1XYZ"), 7012000, t0),
                  test::spotOf(QStringLiteral("JA1XYZ"), 7012150, t0.addSecs(240)), // joins
                  test::spotOf(QStringLiteral("JA1XYZ"), 7012500, t0.addSecs(300)), // 350 Hz off
                  test::spotOf(QStringLiteral("JA1XYZ"), 7012150, t0.addSecs(900)) }), // 11 minutes on
        0);
    // A default query counts sightings, not spots, so total is 3 although four spots were stored.
    EXPECT_EQ(HistoryQueries(db.handle()).search({}).total, 3);
}

} // namespace
