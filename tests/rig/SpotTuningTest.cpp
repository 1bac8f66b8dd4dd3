/*
 * Checks how a spot becomes a rig setting. TuneForSpot turns frequency text and mode text into a
 * TuneRequest holding hz and a RigMode, and TuneForRow pulls the same two texts out of a SpotGrid
 * row by source key. FrequencyForPosting goes the other way, formatting a rig frequency for a
 * source's posting panel. Each test runs a table of cases and tags each failure with its input
 * text.
 */
#include "rig/SpotTuning.h"

#include "model/SourceKeys.h"
#include "model/SpotGrid.h"

#include <gtest/gtest.h>

using namespace qolt;

namespace {

// One spot's frequency and mode text, with the hz and RigMode expected from them.
struct SpotCase {
    const char16_t *frequency;
    const char16_t *mode;
    qint64 hz;
    RigMode expected;
};

// The table fixes the unit rule: "7.0235" gives 7023500 as MHz, "1300" gives 1300000 as kHz, and
// "1299.9" gives 1299900000 because it is read as MHz. SSB becomes LSB below 10 MHz and USB from
// 10 MHz up. Only the first mode word of a remark decides.
TEST(SpotTuningTest, FrequencyAndModeOfASpot)
{
    const SpotCase cases[] = {
        { u"7023.5", u"CW", 7023500, RigMode::CW }, // kHz as the DX pages and J-Cluster write it
        { u"14195.0", u"SSB", 14195000, RigMode::USB }, { u"3525.0", u"SSB", 3525000, RigMode::LSB },
        { u"7.0235", u"cw", 7023500, RigMode::CW }, // MHz as the boards write it
        { u"9999.9", u"SSB", 9999900, RigMode::LSB }, // the sideband turns at 10 MHz
        { u"10000.0", u"SSB", 10000000, RigMode::USB }, { u"50.150", u"SSB", 50150000, RigMode::USB },
        { u"1300", u"AM", 1300000, RigMode::AM }, // 1300 and up is kHz
        { u"1299.9", u"", 1299900000, RigMode::Keep }, { u" 14,195.0 ", u"USB", 14195000, RigMode::USB },
        { u"５０．２５０", u"ＦＭ", 50250000, RigMode::FM }, // full width, as typed on a board
        { u"145.000", u"WiRES", 145000000, RigMode::FM }, { u"7041.0", u"LSB", 7041000, RigMode::LSB },
        { u"14080.0", u"RTTY", 14080000, RigMode::RTTY }, { u"7074.0", u"FT8", 7074000, RigMode::Data },
        { u"50313.0", u"FT8 -12dB", 50313000, RigMode::Data }, // the first mode word of a remark
        { u"14074.0", u"TNX FT4 QSO", 14074000, RigMode::Data },
        { u"21074.0", u"WS", 21074000, RigMode::Data }, { u"7033.0", u"PSK31", 7033000, RigMode::Data },
        { u"14230.0", u"SSTV", 14230000, RigMode::Data },
        { u"1294.5", u"ATV", 1294500000, RigMode::Keep }, // an unknown mode leaves the rig's alone
        { u"14025.0", u"QSL via JA1XYZ", 14025000, RigMode::Keep },
        { u"14025.0", u"CWUP", 14025000, RigMode::Keep }, // whole words only
    };
    for (const SpotCase &c : cases) {
        const TuneRequest r = TuneForSpot(QString::fromUtf16(c.frequency), QString::fromUtf16(c.mode));
        EXPECT_EQ(r.hz, c.hz) << QString::fromUtf16(c.frequency).toStdString();
        EXPECT_EQ(r.mode, c.expected) << QString::fromUtf16(c.frequency).toStdString() << " "
                                      << QString::fromUtf16(c.mode).toStdString();
    }
}

// Each of these texts yields an invalid request, and its mode stays Keep even though CW is passed
// as the mode.
TEST(SpotTuningTest, TextThatIsNoFrequencyTunesNothing)
{
    for (const char16_t *text : { u"", u"QRT", u"7.02.5", u"-7023", u"7023.5k", u"0", u"." }) {
        const TuneRequest r = TuneForSpot(QString::fromUtf16(text), QStringLiteral("CW"));
        EXPECT_FALSE(r.valid()) << QString::fromUtf16(text).toStdString();
        EXPECT_EQ(r.mode, RigMode::Keep);
    }
}

// Row 0 of the grid is the header, so each case writes row 1: column 1 holds the frequency, and
// columns 3 and 5 hold the texts whose meaning depends on the source.
TEST(SpotTuningTest, EachGridGivesItsModeColumn)
{
    SpotGrid grid;
    grid.setRows(3);
    grid.setCols(9);
    // Overwrites the same three cells of row 1 in place, so each case replaces the previous one.
    const auto row = [&grid](const char16_t *freq, const char16_t *col3, const char16_t *col5) {
        grid.setTextMatrix(1, 1, QString::fromUtf16(freq));
        grid.setTextMatrix(1, 3, QString::fromUtf16(col3));
        grid.setTextMatrix(1, 5, QString::fromUtf16(col5));
    };
    struct GridCase {
        QString key;
        const char16_t *freq, *col3, *col5;
        RigMode expected;
    };
    // JCLUSTER reads only column 5, since "FT8" in column 3 with "ATV" in column 5 gives Keep.
    // IN50M reads column 3 and IN144M2 column 5. CW board keys give CW whatever the text says, and
    // BBBSSB takes the sideband from frequency, so 3.535 MHz gives LSB.
    const GridCase cases[] = {
        { SourceKey::JCLUSTER, u"7025.5", u"1001", u"CW", RigMode::CW },
        { SourceKey::JCLUSTER1, u"7140.0", u"1001", u"SSB", RigMode::LSB },
        { SourceKey::JCLUSTER, u"7140.0", u"FT8", u"ATV", RigMode::Keep }, // only the MODE column
        { SourceKey::DXSCAPE, u"14025.0", u"", u"CW UP 1", RigMode::CW },
        { SourceKey::DXSUMIT, u"21074.0", u"", u"FT8 -12dB", RigMode::Data },
        { SourceKey::DXSCAPE2, u"14195.0", u"", u"5/9 JA", RigMode::Keep },
        { SourceKey::CWIDO, u"7012.5", u"JCC#2005", u"QRV NOW", RigMode::CW },
        { SourceKey::CWIDO2, u"10.118", u"JCC#2501", u"FT8", RigMode::CW }, // a CW board spot is CW
        { SourceKey::IN50M, u"50.150", u"JCC#1001 SSB", u"59 QSB", RigMode::USB }, // Remarks1
        { SourceKey::IN144M2, u"145.000", u"", u"FM 移動", RigMode::FM }, // Remarks2
        { SourceKey::CLUSTER, u"7012.0", u"JCC#1001", u"CQ JCC 1001 CW", RigMode::CW }, // the comment
        { SourceKey::CLUSTER, u"21074.0", u"", u"FT8 -10dB from PM95", RigMode::Data },
        { SourceKey::BBB, u"7.030", u"JCC#1001", u"CW", RigMode::CW },
        { SourceKey::BBBSSB, u"3.535", u"JCC#1001", u"", RigMode::LSB }, // the SSB board is SSB
    };
    for (const GridCase &c : cases) {
        row(c.freq, c.col3, c.col5);
        const TuneRequest r = TuneForRow(grid, 1, c.key);
        EXPECT_TRUE(r.valid()) << c.key.toStdString();
        EXPECT_EQ(r.mode, c.expected) << c.key.toStdString();
    }
    // Row 1 still holds the last case's "3.535", so CWIDO reads it as MHz: 3535000 Hz.
    EXPECT_EQ(TuneForRow(grid, 1, SourceKey::CWIDO).hz, 3535000);
    EXPECT_FALSE(TuneForRow(grid, 0, SourceKey::CWIDO).valid()); // the header row
    EXPECT_FALSE(TuneForRow(grid, 3, SourceKey::CWIDO).valid()); // past the last row
}

// Rounds to the nearest 100 Hz: 14195049 gives "14195.0" and 14195050 gives "14195.1". The 50 and
// 144 boards get MHz to three places, so 144049600 gives "144.050". An hz of 0 gives an empty
// text.
TEST(SpotTuningTest, RigFrequencyForThePostingPanel)
{
    struct Case {
        qint64 hz;
        Source source;
        const char *text;
    };
    const Case cases[] = {
        { 7023500, Source::JCluster, "7023.5" },
        { 14195000, Source::Dxscape, "14195.0" },
        { 14195049, Source::DxSummit, "14195.0" }, // to the nearest 100 Hz
        { 14195050, Source::DxSummit, "14195.1" },
        { 7012460, Source::CwBoard, "7012.5" },
        { 50150000, Source::Board50, "50.150" }, // the 50/144 MHz boards write MHz
        { 144049600, Source::Board144, "144.050" },
        { 50005000, Source::Board50, "50.005" },
        { 0, Source::JCluster, "" },
    };
    for (const Case &c : cases)
        EXPECT_EQ(FrequencyForPosting(c.hz, c.source), QLatin1String(c.text)) << c.hz;
}

} // namespace
