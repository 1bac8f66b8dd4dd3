// The operator's log files: ADIF and the logger's CSV read into QSOs, damaged records skipped
// and counted, and the area codes and bands brought to the award table's keys.

#include "awards/AdifReader.h"
#include "awards/AreaCode.h"
#include "awards/Bands.h"
#include "awards/LogImport.h"
#include "awards/LoggerCsvReader.h"

#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace qolt::awards;

namespace {

QString fixture(const char *name)
{
    return QStringLiteral(QOLT_TEST_DATA "/awards/") + QString::fromLatin1(name);
}

QByteArray bytesOf(const char *name)
{
    QFile file(fixture(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

const LogQso *find(const LogRead &read, const char *call)
{
    for (const LogQso &qso : read.qsos)
        if (qso.call == QLatin1String(call))
            return &qso;
    return nullptr;
}

struct Expected {
    const char *call;
    const char *code;
    const char *band;
    ModeGroup mode;
    bool confirmed;
};

void expectQsos(const LogRead &read, const std::vector<Expected> &cases)
{
    for (const Expected &e : cases) {
        SCOPED_TRACE(e.call);
        const LogQso *qso = find(read, e.call);
        ASSERT_NE(qso, nullptr);
        EXPECT_EQ(qso->code, QLatin1String(e.code));
        EXPECT_EQ(bandKey(qso->band), QLatin1String(e.band));
        EXPECT_EQ(qso->mode, e.mode);
        EXPECT_EQ(qso->confirmed, e.confirmed);
    }
}

TEST(AreaCode, KeysOfSpotAndLogForms)
{
    const std::vector<std::pair<const char16_t *, const char16_t *>> cases {
        { u"1001", u"1001" },
        { u"JCC#1001", u"1001" },
        { u"JCG#01001A", u"01001" }, // a town counts for its gun
        { u"jcg01001b", u"01001" },
        { u"AJA#100101", u"100101" },
        { u"１００１", u"1001" }, // full-width digits from a CP932 log
        { u" 1001 ", u"1001" },
        { u"DX", u"" },
        { u"", u"" },
        { u"100", u"" },
        { u"1001あ", u"" },
        { u"0100101", u"" },
    };
    for (const auto &[text, key] : cases)
        EXPECT_EQ(areaCode(QString::fromUtf16(text)), QString::fromUtf16(key))
            << QString::fromUtf16(text).toStdString();
}

TEST(AreaCode, FirstTaggedCodeOfASpotCell)
{
    EXPECT_EQ(spotAreaCode(QStringLiteral("JCC#1001")), u"1001");
    EXPECT_EQ(spotAreaCode(QString::fromUtf16(u"移動 jcg#01001a 運用中")), u"01001");
    EXPECT_EQ(spotAreaCode(QString::fromUtf16(u"QRV 1001")), u"");
}

TEST(Bands, FrequenciesAndAdifNames)
{
    const std::vector<std::pair<double, const char *>> mhz {
        { 0.1365, "0.137" },
        { 1.84, "1.9" },
        { 3.55, "3.5" },
        { 3.75, "3.8" },
        { 7.0235, "7" },
        { 10.12, "10" },
        { 50.2, "50" },
        { 433.0, "430" },
        { 1294.0, "1200" },
        { 10240, "10G" },
        { 8.0, "" },
        { 0, "" },
    };
    for (const auto &[value, key] : mhz)
        EXPECT_EQ(bandKey(bandForMhz(value)), QLatin1String(key)) << value;
    EXPECT_EQ(bandKey(bandForAdifName(QStringLiteral("40m"))), u"7");
    EXPECT_EQ(bandKey(bandForAdifName(QStringLiteral("70CM"))), u"430");
    EXPECT_EQ(bandForAdifName(QStringLiteral("41m")), kNoBand);
    EXPECT_EQ(bandDisplay(bandForKey(QStringLiteral("7"))), u"7 MHz");
}

TEST(AdifReader, ReadsTheFixtureAndCountsTheDamagedRecords)
{
    const LogRead read = readAdif(bytesOf("log.adi"));
    // Damaged: a length running into the next tag, a length that is no number, a record without a
    // band, a record cut short by the end of the file.
    EXPECT_EQ(read.damaged, 4);
    EXPECT_EQ(read.qsos.size(), 5);
    expectQsos(read,
        {
            { "JA1ABC", "1002", "7", kCw, true },
            { "JA7DEF", "03004", "21", kPhone, false }, // FREQ wins over BAND
            { "JA8GHI", "0101", "7", kData, true }, // typed fields, QSL_RCVD "V"
            { "W1AW", "", "14", kPhone, false },
            { "JH1KUU", "100110", "430", kPhone, false }, // a "<" inside a comment's data
        });
    for (const char *damaged : { "JA9XX", "JA0AAA", "JA0BBB", "JA6ZZZ" })
        EXPECT_EQ(find(read, damaged), nullptr) << damaged;
}

TEST(AdifReader, ResumesAfterABrokenRecordAndSurvivesHostileLengths)
{
    const QByteArray text = "<CALL:99999999999999999999>X<EOR>"
                            "<CALL:6>JA1AAA<BAND:3>40m<CNTY:4>1001<EOR>"
                            "<CALL:-1>JA1BBB<EOR><CALL:6>JA1CCC<BAND:3>40m<EOR><";
    const LogRead read = readAdif(text);
    EXPECT_EQ(read.damaged, 2);
    ASSERT_EQ(read.qsos.size(), 2);
    EXPECT_EQ(read.qsos[0].call, u"JA1AAA");
    EXPECT_EQ(read.qsos[1].call, u"JA1CCC");
    // A length past the end of the file.
    EXPECT_EQ(readAdif("<CALL:60>JA1ABC<EOR>").damaged, 1);
}

TEST(LoggerCsvReader, ReadsTheCp932FixtureAndCountsTheDamagedLines)
{
    const LogRead read = readLoggerCsv(bytesOf("log.csv"));
    // Damaged: a date that is no date, a line of four columns, a frequency that is no number, a
    // call in kanji. The column-name line and the blank line are no records at all.
    EXPECT_EQ(read.damaged, 4);
    EXPECT_EQ(read.qsos.size(), 7);
    expectQsos(read,
        {
            { "JA1ABC", "1001", "7", kCw, true },
            { "JA2XYZ", "01001", "7", kPhone, false },
            { "JH3AAA", "100101", "14", kCw, true },
            { "JR4BBB", "2501", "430", kPhone, false }, // quoted fields throughout
            { "JA8FFF", "1201", "21", kPhone, false }, // full-width code
            { "W1AW", "", "14", kCw, false },
            { "JE9GGG", "2701", "10G", kCw, true },
        });
}

TEST(LoggerCsvReader, FieldsWithQuotesCommasAndLineEnds)
{
    const QString text = QStringLiteral("a,\"b, c\",\"d \"\"e\"\"\"\r\n\"f\ng\",h\n\"open");
    qsizetype pos = 0;
    bool open = false;
    EXPECT_EQ(csvFields(text, pos, open), QStringList({ u"a"_qs, u"b, c"_qs, u"d \"e\""_qs }));
    EXPECT_EQ(csvFields(text, pos, open), QStringList({ u"f\ng"_qs, u"h"_qs }));
    EXPECT_FALSE(open);
    EXPECT_EQ(csvFields(text, pos, open), QStringList({ u"open"_qs }));
    EXPECT_TRUE(open);
    // A quote left open swallows the rest of the file: one damaged record, not a crash.
    const LogRead read
        = readLoggerCsv("JA1ABC,24/05/01,12:34J,599,599,7,CW,\"1001\r\nJA1ABD,24/05/01,12:34J\r\n");
    EXPECT_EQ(read.damaged, 1);
    EXPECT_TRUE(read.qsos.isEmpty());
}

TEST(LogImport, ALastLineBeingWrittenIsNoDamage)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("growing.csv"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    const QByteArray whole
        = "JA1ABC,24/05/01,12:34J,599,599,7,CW,1001\r\nJA1ABD,24/05/01,12:40J,599,599,7,CW,1002\r\n";
    // The logger has written one line and a part of the next.
    file.write(whole.left(whole.indexOf('\n') + 12));
    file.flush();
    LogImport import = importLogs({ path }, {});
    EXPECT_EQ(import.qsos, 1);
    EXPECT_EQ(import.damaged, 0);
    // The rest of the line comes: the next import has both.
    file.write(whole.mid(whole.indexOf('\n') + 12));
    file.close();
    import = importLogs({ path }, {});
    EXPECT_EQ(import.qsos, 2);
    EXPECT_EQ(import.damaged, 0);
    // A complete last line without a line end still counts, and a broken one counts as damage
    // once the file has been left alone for a while.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write("JA1ABC,24/05/01,12:34J,599\r\nJA1ABD,24/05/01,12:40J,599,599,7,CW,1002");
    file.close();
    import = importLogs({ path }, {});
    EXPECT_EQ(import.qsos, 1);
    EXPECT_EQ(import.damaged, 1);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write("JA1ABC,24/05/01,12:34J,599,599,7,CW,1001\r\nJA1ABD,24/05");
    file.close();
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(
        file.setFileTime(QDateTime::currentDateTime().addSecs(-60), QFileDevice::FileModificationTime));
    file.close();
    import = importLogs({ path }, {});
    EXPECT_EQ(import.qsos, 1);
    EXPECT_EQ(import.damaged, 1);
}

TEST(LogImport, BothFormatsIntoOneTableWithProgress)
{
    QList<int> percents;
    const LogImport import = importLogs({ fixture("log.adi"), fixture("log.csv"), fixture("missing.adi") },
        [&](int p) { percents.append(p); });
    EXPECT_EQ(import.qsos, 12);
    EXPECT_EQ(import.damaged, 8);
    ASSERT_EQ(import.files.size(), 3);
    EXPECT_TRUE(import.files[0].readable);
    EXPECT_FALSE(import.files[2].readable);
    ASSERT_FALSE(percents.isEmpty());
    EXPECT_EQ(percents.back(), 100);
    EXPECT_TRUE(std::is_sorted(percents.begin(), percents.end()));
    const int band7 = bandForKey(QStringLiteral("7"));
    EXPECT_EQ(import.table.status(QStringLiteral("1001"), band7), CodeStatus::Confirmed); // from the CSV
    EXPECT_EQ(import.table.status(QStringLiteral("1002"), band7), CodeStatus::Confirmed); // from the ADIF
    EXPECT_EQ(import.table.status(QStringLiteral("01001"), band7), CodeStatus::WorkedOnly);
    EXPECT_EQ(import.table.status(QStringLiteral("1003"), band7), CodeStatus::Needed);
}

} // namespace
