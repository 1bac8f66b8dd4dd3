// The wait list as the editor holds it: a hand-written file kept byte for byte, edits written in
// the form the scan reads, the scan's own rules told per record, and the preview of the grids.

#include "../matcher/RecordingOutputs.h"

#include "alerting/center/WaitListCheck.h"
#include "alerting/center/WaitListDocument.h"
#include "alerting/center/WaitListPreview.h"
#include "alerting/matcher/SpotMatcher.h"
#include "model/AppContext.h"
#include "model/GridRegistry.h"
#include "model/SourceKeys.h"
#include "platform/text/Cp932.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace qolt;
using qolt::test::gridFor;
using qolt::test::RecordingOutputs;

namespace {

QString s(const char16_t *text)
{
    return QString::fromUtf16(text);
}
const QString kHandwritten = QStringLiteral(QOLT_TEST_DATA "/alertcenter/handwritten.txt");

QByteArray readBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(WaitListDocumentTest, AHandWrittenListLoadsAsTheScanReadsItAndRoundTripsByteForByte)
{
    const QByteArray original = readBytes(kHandwritten);
    ASSERT_FALSE(original.isEmpty());
    WaitListDocument doc;
    ASSERT_TRUE(doc.load(kHandwritten));

    const WaitListFile scan = WaitListFile::fromText(fromCp932(original));
    ASSERT_TRUE(scan.complete);
    ASSERT_EQ(doc.count(), scan.records.size());
    for (int i = 0; i < doc.count(); ++i) {
        EXPECT_EQ(doc.record(i).band, scan.records[i].band);
        EXPECT_EQ(doc.record(i).call, scan.records[i].call);
        EXPECT_EQ(doc.record(i).code, scan.records[i].code);
        EXPECT_EQ(doc.record(i).qth, scan.records[i].qth);
    }
    EXPECT_EQ(doc.record(0).qth, s(u" 東京都,港区 "));

    // Unchanged, or set to what it already holds: the same bytes.
    doc.setRecord(1, doc.record(1));
    EXPECT_FALSE(doc.modified());
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("MachiList.txt"));
    ASSERT_TRUE(doc.save(path));
    EXPECT_EQ(readBytes(path), original);
}

TEST(WaitListDocumentTest, EditsKeepTheOtherRecordsAsWrittenAndReadBackAsEdited)
{
    WaitListDocument doc;
    ASSERT_TRUE(doc.load(kHandwritten));
    // Change the quoted first record, drop the first of two records on one line, add one.
    WaitListRecord first = doc.record(0);
    first.call = QStringLiteral("JA1");
    doc.setRecord(0, first);
    doc.remove(2);
    doc.append({ QStringLiteral("430"), QStringLiteral("JH1"), QString(), s(u"大阪, 北区") });
    const QString text = fromCp932(doc.bytes());

    EXPECT_TRUE(text.startsWith(s(u"\"7\",\"JA1\",,\" 東京都,港区 \"\r\n\r\n\"\",\"JA2\",,\r\n")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(s(u"50,,,横浜\r\n21\r\nJA3\r\n100\r\nOSAKA\r\n\r\nALL,,,\r\n")));
    EXPECT_TRUE(text.endsWith(s(u"430,JH1,,\"大阪, 北区\"\r\n")));

    const WaitListFile scan = WaitListFile::fromText(text);
    ASSERT_TRUE(scan.complete);
    ASSERT_EQ(scan.records.size(), 6);
    EXPECT_EQ(scan.records[0].call, u"JA1");
    EXPECT_EQ(scan.records[2].qth, s(u"横浜"));
    EXPECT_EQ(scan.records[5].qth, s(u"大阪, 北区"));

    // The last of two records on one line removed: no stray empty field is left.
    WaitListDocument shared;
    shared.setBytes("7,,,,14,,,\r\n");
    shared.remove(1);
    EXPECT_EQ(shared.bytes(), "7,,,\r\n");
    // A list that ends inside a record keeps that end; new records go before it.
    WaitListDocument unfinished;
    unfinished.setBytes("7,,,\r\n14,JA1");
    EXPECT_TRUE(unfinished.unfinished());
    unfinished.append({ QStringLiteral("21"), QString(), QString(), QString() });
    EXPECT_EQ(unfinished.bytes(), "7,,,\r\n21,,,\r\n14,JA1");
}

TEST(WaitListDocumentTest, AFailedSaveKeepsTheOldFile)
{
    QTemporaryDir dir;
    // The list's place is taken by a folder: nothing can be written there, nothing is lost.
    const QString path = dir.filePath(QStringLiteral("MachiList.txt"));
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("MachiList.txt")));
    WaitListDocument doc;
    doc.append({ QStringLiteral("7"), QString(), QString(), QString() });
    EXPECT_FALSE(doc.save(path));
    EXPECT_TRUE(doc.modified());
    EXPECT_TRUE(QFileInfo(path).isDir());
}

TEST(WaitListCheckTest, RecordsTheScanCanNeverMatchAreNamed)
{
    struct Case {
        const char16_t *band, *call, *code, *qth;
        const char16_t *says; // a word of the warning, or nullptr for none
        bool writable = true;
    };
    const Case cases[] = {
        { u"7", u"", u"", u"", nullptr },
        { u"7", u"", u"01001", u"", nullptr },
        { u"", u"", u"100", u"", u"3文字のコードは一致しません" },
        { u"", u"", u"10", u"", u"2文字" },
        { u"", u"", u"1234567", u"", u"7文字" },
        { u"", u"", u"", u"", u"全項目空白は無効" },
        { u"", u"", u"DX", u"", u"DXだけ" },
        { u"", u"JA1", u"dx", u"", nullptr },
        { u"", u"", u"DX", u"TOKYO", u"QTH" },
        { u"all", u"", u"", u"", u"J-クラスタ" },
        { u"abc", u"", u"", u"", u"数字ではない" },
        { u"7", u"", u"NEW", u"", nullptr },
        { u"7", u"JA\"1", u"", u"", nullptr, false },
    };
    for (const Case &c : cases) {
        const WaitListCheck check = checkWaitListRecord({ s(c.band), s(c.call), s(c.code), s(c.qth) });
        EXPECT_EQ(check.ok(), c.writable) << s(c.code).toStdString();
        if (c.says) {
            ASSERT_EQ(check.warnings.size(), 1) << s(c.says).toStdString();
            EXPECT_TRUE(check.warnings[0].contains(s(c.says))) << check.warnings[0].toStdString();
        } else if (c.writable) {
            EXPECT_TRUE(check.warnings.isEmpty()) << check.warnings.join(u' ').toStdString();
        }
    }
}

TEST(WaitListPreviewTest, ListsTheRowsOfTheOpenGridsEachRecordMatches)
{
    GridRegistry grids;
    auto jc = gridFor(SourceKey::JCLUSTER,
        { { "12/12 12:34", "7023.5", "JA1AAA", "1001", "TOKYO", "CW" },
            { "12/12 12:30", "14025.0", "JA1BBB", "1002", "TOKYO", "CW" } });
    auto board = gridFor(SourceKey::BBB, { { "12/12 12:00", "7010", "JA2CCC", "JCC#1001", "", "QRV" } });
    grids.add(SourceKey::JCLUSTER, jc.get());
    grids.add(SourceKey::BBB, board.get());
    const QList<WaitListRecord> records
        = { { "7", "", "", "" }, { "", "", "1001", "" }, { "", "", "100", "" } };

    const QList<PreviewHit> hits = previewWaitList(records, grids, allSourceKeys());
    QStringList seen;
    for (const PreviewHit &hit : hits)
        seen << QStringLiteral("%1 %2 %3").arg(hit.record).arg(hit.sourceKey, hit.line.section(u' ', 1, 1));
    EXPECT_EQ(
        seen, QStringList({ "0 JCLUSTER JA1AAA", "1 JCLUSTER JA1AAA", "0 BBB JA2CCC", "1 BBB JA2CCC" }));
}

} // namespace
