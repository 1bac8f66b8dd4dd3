// Grid rows as Spot values: each grid's columns, the time forms of the sites, and the keys.

#include "model/SpotRows.h"
#include "model/GridLayouts.h"
#include "model/SourceKeys.h"
#include "model/SpotGrid.h"

#include <gtest/gtest.h>

#include <QTimeZone>

namespace qolt {
namespace {

// A fixed UTC clock, so the cases that depend on the current time give the same result on every
// run.
const QDateTime kNow(QDate(2026, 12, 13), QTime(10, 0), QTimeZone::utc());

// One grid row as a site writes it, followed by the Spot fields expected from that row.
struct RowCase {
    QString key;
    QStringList cells;
    SpotFeed feed;
    SpotPane pane;
    qint64 hz;
    QString call, code, mode, reporter;
    QDateTime time;
};

TEST(SpotRows, EachGridsColumnsBecomeTheSameSpotFields)
{
    // Worked values from the cases below. J-Cluster "18:40" becomes 09:40 UTC, nine hours earlier.
    // "7023.5" in kHz becomes 7023500 Hz, and board "50.150" in MHz becomes 50150000 Hz. "2350Z"
    // read at 10:00 belongs to the day before. "ja1abc/1" is upper-cased. Only "FT8" is kept from
    // "FT8 UP".
    const QList<RowCase> cases {
        { SourceKey::JCLUSTER,
            { u"12/13 18:40"_qs, u"7023.5"_qs, u"ja1abc/1"_qs, u"JCC#1003"_qs, u"東京都"_qs, u"CW"_qs,
                u"599 QRP"_qs, u"JH1RLX"_qs, u"100012"_qs },
            SpotFeed::JCluster, SpotPane::Main, 7023500, u"JA1ABC/1"_qs, u"JCC#1003"_qs, u"CW"_qs,
            u"JH1RLX"_qs, QDateTime(QDate(2026, 12, 13), QTime(9, 40), QTimeZone::utc()) },
        { SourceKey::DXSCAPE2,
            { u"0955Z"_qs, u"  14025.0"_qs, u"VK9DX"_qs, u""_qs, u""_qs, u"FT8 UP"_qs, u"JA1XYZ"_qs },
            SpotFeed::Dxscape, SpotPane::SubWindow, 14025000, u"VK9DX"_qs, u""_qs, u"FT8"_qs, u"JA1XYZ"_qs,
            QDateTime(QDate(2026, 12, 13), QTime(9, 55), QTimeZone::utc()) },
        // A "Z" time later than now (by more than an hour) was written before midnight.
        { SourceKey::DXSCAPE, { u"2350Z"_qs, u"7005.0"_qs, u"P5DX"_qs, u""_qs, u""_qs, u"CW"_qs, u"W1AW"_qs },
            SpotFeed::Dxscape, SpotPane::Main, 7005000, u"P5DX"_qs, u""_qs, u"CW"_qs, u"W1AW"_qs,
            QDateTime(QDate(2026, 12, 12), QTime(23, 50), QTimeZone::utc()) },
        { SourceKey::DXSUMIT,
            { u"0930 13 DEC"_qs, u"21074.0"_qs, u"3Y0K"_qs, u""_qs, u""_qs, u"ft8"_qs, u"K1ABC"_qs },
            SpotFeed::DxSummit, SpotPane::Main, 21074000, u"3Y0K"_qs, u""_qs, u"FT8"_qs, u"K1ABC"_qs,
            QDateTime(QDate(2026, 12, 13), QTime(9, 30), QTimeZone::utc()) },
        // The 50/144 MHz boards write MHz and keep the code in their remarks.
        { SourceKey::IN50M,
            { u"12/13 18:30"_qs, u"50.150"_qs, u"JA1ABC"_qs, u"JCC#1001"_qs, u""_qs, u"59 SSB"_qs,
                u"JA1XYZ"_qs },
            SpotFeed::Board50, SpotPane::Main, 50150000, u"JA1ABC"_qs, u"JCC#1001"_qs, u"SSB"_qs,
            u"JA1XYZ"_qs, QDateTime(QDate(2026, 12, 13), QTime(9, 30), QTimeZone::utc()) },
        // The CW board's spots are CW; a date of late December read in early January is last year's.
        { SourceKey::CWIDO2,
            { u"12/31 23:00"_qs, u"7012.5"_qs, u"JR2KQT"_qs, u"JCG#20005"_qs, u""_qs, u"NOW"_qs,
                u"JA2AAA"_qs },
            SpotFeed::CwBoard, SpotPane::SubWindow, 7012500, u"JR2KQT"_qs, u"JCG#20005"_qs, u"CW"_qs,
            u"JA2AAA"_qs, QDateTime(QDate(2025, 12, 31), QTime(14, 0), QTimeZone::utc()) },
        { SourceKey::BBBSSB,
            { u"?"_qs, u"7.105"_qs, u"JA3AAA"_qs, u"JCC#2501"_qs, u""_qs, u""_qs, u"JA3BBB"_qs },
            SpotFeed::SsbBoard, SpotPane::Board, 7105000, u"JA3AAA"_qs, u"JCC#2501"_qs, u"SSB"_qs,
            u"JA3BBB"_qs, kNow },
    };
    // SCOPED_TRACE labels every failure below with the source key of the case.
    for (const RowCase &c : cases) {
        SCOPED_TRACE(c.key.toStdString());
        SpotGrid grid;
        applyLayout(grid, layoutForSourceKey(c.key));
        for (int col = 0; col < c.cells.size(); ++col)
            grid.setTextMatrix(1, col, c.cells.at(col));
        // The CW board case reads "12/31 23:00" with a clock two days into January, so the date
        // falls in the year before.
        const QDateTime now
            = c.key == SourceKey::CWIDO2 ? QDateTime(QDate(2026, 1, 2), QTime(1, 0), QTimeZone::utc()) : kNow;
        // A row that gives no spot comes back empty, which the assertion stops on.
        const std::optional<Spot> spot = spotOfRow(grid, 1, c.key, now);
        ASSERT_TRUE(spot);
        EXPECT_EQ(spot->origin, (SpotOrigin { c.feed, c.pane }));
        EXPECT_EQ(spot->frequencyHz, c.hz);
        EXPECT_EQ(spot->call, c.call);
        EXPECT_EQ(spot->areaCode, c.code);
        EXPECT_EQ(spot->mode, c.mode);
        EXPECT_EQ(spot->reporter, c.reporter);
        // The SSB board's time "?" cannot be read, so the spot takes the current clock instead.
        EXPECT_EQ(spot->timeUtc, c.key == SourceKey::BBBSSB ? now : c.time);
        EXPECT_EQ(spot->gridRow, 1);
        // The origin must turn back into the same source key, so the key and the origin can be
        // converted either way.
        EXPECT_EQ(sourceKeyForOrigin(spot->origin), c.key);
    }
}

TEST(SpotRows, NewRowsAreReadOldestFirstAndRowsWithoutACallAreNoSpots)
{
    SpotGrid grid;
    applyLayout(grid, layoutForSourceKey(SourceKey::JCLUSTER));
    grid.setTextMatrix(1, 2, u"JA1AAA"_qs);
    grid.setTextMatrix(2, 6, u"administrator's announcement"_qs); // no call
    grid.setTextMatrix(3, 2, u"JA3CCC"_qs);
    grid.setTextMatrix(4, 2, u"JA4DDD"_qs); // not new
    // A count of 3 takes rows 1 to 3. Row 2 has no call and is skipped, and row 4 is outside the
    // count, so two spots remain.
    const SpotList spots = newSpotsOfGrid(grid, SourceKey::JCLUSTER, 3, kNow);
    ASSERT_EQ(spots.size(), 2);
    // Row 1 holds the newest entry, so reading oldest first returns row 3 before row 1.
    EXPECT_EQ(spots.at(0).call, u"JA3CCC"_qs);
    EXPECT_EQ(spots.at(1).call, u"JA1AAA"_qs);
    // A count past the grid's end stops at its last row; an unknown key reads nothing.
    EXPECT_EQ(newSpotsOfGrid(grid, SourceKey::JCLUSTER, 500, kNow).size(), 3);
    EXPECT_TRUE(newSpotsOfGrid(grid, u"NOSUCH"_qs, 3, kNow).isEmpty());
}

TEST(SpotRows, ModeWordsAndFrequencies)
{
    // Full-width letters are recognised, and "WIRES-X" counts as FM.
    EXPECT_EQ(modeWordIn(u"599 ｃｗ tnx"_qs), u"CW"_qs);
    EXPECT_EQ(modeWordIn(u"WIRES-X"_qs), u"FM"_qs);
    EXPECT_EQ(modeWordIn(u"QRV 5W"_qs), u""_qs);
    EXPECT_TRUE(isDataModeWord(u"FT4"_qs));
    EXPECT_FALSE(isDataModeWord(u"SSB"_qs));
    // Full-width digits and the comma are accepted: "１４，０２５．５" gives 14025500 Hz. "430.10" comes
    // out as MHz. Any extra word, as in "7023.5 CW", gives 0.
    EXPECT_EQ(frequencyHzOfText(u"１４，０２５．５"_qs), 14025500);
    EXPECT_EQ(frequencyHzOfText(u"430.10"_qs), 430100000);
    EXPECT_EQ(frequencyHzOfText(u"7023.5 CW"_qs), 0);
}

} // namespace
} // namespace qolt
