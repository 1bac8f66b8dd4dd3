// The wait-list file (fields, records, normalisation) and the scan that runs it record by record.

#include "RecordingOutputs.h"

#include "alerting/matcher/SpotMatcher.h"
#include "alerting/matcher/WaitListFault.h"
#include "alerting/matcher/WaitListFile.h"
#include "model/AppContext.h"
#include "model/GridRegistry.h"
#include "model/SourceKeys.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

using namespace qolt;
using qolt::test::gridFor;
using qolt::test::RecordingOutputs;

namespace {

QString s(const char16_t *text)
{
    return QString::fromUtf16(text);
}
// Builds the path of a file in the test data's matcher folder; the wait-list fixtures (quoted,
// broken, missing, empty, twice) live there.
QString fixture(const char *name)
{
    return QStringLiteral(QOLT_TEST_DATA "/matcher/") + QString::fromLatin1(name);
}

// One input text for waitListFields and the fields it must return, in order.
struct FieldsCase {
    const char16_t *text;
    std::vector<const char16_t *> fields;
};

TEST(WaitListFieldsTest, CommasAndLineEndsSeparateQuotesProtect)
{
    // Commas, CR, LF and CRLF all end a field; unquoted fields are trimmed, quoted ones keep their
    // spaces and commas. A line of only spaces adds no field, but a trailing comma adds an empty
    // one. So "7,,," gives four fields, and the blank-line case gives eight, which is two records.
    const FieldsCase cases[] = {
        { u"7,JA1, 1001 ,TOKYO", { u"7", u"JA1", u"1001", u"TOKYO" } },
        { u"\"7,0\",\"\",, \" a \" ", { u"7,0", u"", u"", u" a " } },
        { u"7\r\nJA1\rX\nY", { u"7", u"JA1", u"X", u"Y" } },
        { u"7,,,\r\n\r\n  \r\n,JA1,,\r\n",
            { u"7", u"", u"", u"", u"", u"JA1", u"", u"" } }, // blank lines skipped
        { u"7,,,", { u"7", u"", u"", u"" } }, // ends after a comma
        { u"\"ab\"cd,e", { u"ab", u"e" } }, // text after the quote dropped
        { u"\"open,to the end", { u"open,to the end" } },
        { u"", {} },
    };
    for (const FieldsCase &c : cases) {
        QStringList expected;
        for (const char16_t *field : c.fields)
            expected << s(field);
        // The input text is streamed with a failure so the failing case can be told apart.
        EXPECT_EQ(waitListFields(s(c.text)), expected) << s(c.text).toStdString();
    }
}

TEST(WaitListRecordTest, FieldsAreNormalisedIntoTheCriterion)
{
    // A band is trimmed and cut after its first dot, or gets a dot added if it has none, so
    // "7.0235" and "7" both become "7.". Letters keep their case, and a blank band stays empty.
    const std::pair<const char16_t *, const char16_t *> bands[] = {
        { u"7", u"7." },
        { u"7.0235", u"7." },
        { u"7.", u"7." },
        { u" 144 ", u"144." },
        { u"ALL", u"ALL." },
        { u"all", u"all." },
        { u"", u"" },
        { u"  ", u"" },
    };
    for (const auto &[typed, band] : bands)
        EXPECT_EQ(normaliseBand(s(typed)), s(band)) << s(typed).toStdString();

    AlertState state;
    // The four fields are band, call, code and QTH. Call, code and QTH are trimmed and
    // upper-cased, and AlertCodeLen takes the code's length: 3 for "JCG". The band "1.8" becomes
    // "1.".
    setCriterion(state, { s(u" 1.8 "), s(u" ja1 "), s(u" jcg "), s(u" tokyo ") });
    EXPECT_EQ(state.AlertBand, u"1.");
    EXPECT_EQ(state.AlertCall, u"JA1");
    EXPECT_EQ(state.AlertCode, u"JCG");
    EXPECT_EQ(state.AlertCodeLen, 3);
    EXPECT_EQ(state.AlertQth, u"TOKYO");
}

TEST(WaitListFileTest, ReadsCp932RecordsAndTellsABrokenEnd)
{
    const WaitListFile quoted = WaitListFile::read(fixture("quoted.txt"));
    EXPECT_TRUE(quoted.complete);
    ASSERT_EQ(quoted.records.size(), 3);
    // Reading keeps a quoted field as written, spaces and comma included. Record 2's call stays
    // lower-case here, because upper-casing happens only in setCriterion.
    EXPECT_EQ(quoted.records[0].qth, s(u" 東京都,港区 "));
    EXPECT_EQ(quoted.records[1].call, u"JA2");
    EXPECT_EQ(quoted.records[2].call, u"ja3,x");
    EXPECT_EQ(quoted.records[2].qth, s(u"大阪"));

    const WaitListFile broken = WaitListFile::read(fixture("broken.txt"));
    // A list that ends inside a record is marked incomplete but keeps the whole records read
    // before the cut.
    EXPECT_FALSE(broken.complete);
    EXPECT_EQ(broken.records.size(), 1);
    // A missing file counts as incomplete, while an empty one is complete with no records.
    EXPECT_FALSE(WaitListFile::read(fixture("missing.txt")).complete);
    EXPECT_TRUE(WaitListFile::read(fixture("empty.txt")).complete);
}

// The line named for a list that ends inside a record: the first whose end falls inside a record.
TEST(WaitListFaultTest, NamesTheFirstLineThatCutsARecord)
{
    // Raw file bytes, then the expected 1-based line number and that line's text as the fault
    // reports them.
    struct Case {
        const char *bytes;
        int line;
        const char16_t *text;
    };
    const Case cases[] = {
        { "7,JA1,,\r\n144,JA2\r\n", 2, u"144,JA2" },
        { "7,JA1,,,\r\n21,JA2,,\r\n", 1, u"7,JA1,,," }, // a fifth field starts the next record
        { "7,JA1,,\r\n\r\n   \r\n50\r\n", 4, u"50" }, // blank lines are no lines of records
        { "7,JA1,,,21,JA2,,\r\n\"430\",JA3", 2, u"\"430\",JA3" }, // two records on a line are fine
    };
    for (const Case &c : cases) {
        const WaitListFault fault
            = findWaitListFault(QStringLiteral("/x/MachiList.txt"), QByteArray(c.bytes));
        EXPECT_EQ(fault.kind, WaitListFault::Kind::Unfinished) << c.bytes;
        EXPECT_EQ(fault.line, c.line) << c.bytes;
        EXPECT_EQ(fault.lineText, s(c.text)) << c.bytes;
        EXPECT_TRUE(
            fault.message().contains(QStringLiteral("MachiList.txt の %1 行目「").arg(c.line) + s(c.text)))
            << qPrintable(fault.message());
    }
    // The fingerprint depends on the bytes, so a changed file can be told from the same broken
    // file read again.
    EXPECT_NE(
        findWaitListFault(QString(), "7,JA1").fingerprint, findWaitListFault(QString(), "7,JA2").fingerprint);
}

TEST(WaitListFileTest, AListCaughtHalfWrittenByAnEditorIsReadWhole)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("MachiList.txt"));
    // Two records of 20 bytes each; the first 30 bytes end inside the second record.
    const QByteArray whole = "\"7\",\"JA1ABC\",\"\",\"\"\r\n\"144\",\"\",\"2501\",\"\"\r\n";
    // An editor that writes in place: the list emptied, or its first part only, the rest a moment later.
    for (const QByteArray &first : { QByteArray(), whole.left(30) }) {
        SCOPED_TRACE(first.constData());
        QFile file(path);
        // Truncate empties the file, so each pass starts from only the part written here.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(first);
        // Flushing puts the first part on disk before the read starts, so the reader really meets
        // an empty or half list.
        file.flush();
        // The rest is written 10 ms later. The read must still return both records and report the
        // list complete.
        std::thread editor([&file, &whole, &first] {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
            file.write(whole.mid(first.size()));
            file.close();
        });
        const WaitListFile list = WaitListFile::read(path);
        // The join comes before the checks and before the file object leaves scope, because the
        // thread holds it by reference.
        editor.join();
        EXPECT_TRUE(list.complete);
        EXPECT_EQ(list.records.size(), 2);
    }
}

// ListCheck 1 sends the scan through the wait list, and AlertKind "Sound" adds a "sound" call
// after each pop-up. Row 2's call holds a comma, to test quoted record fields.
class WaitListScanTest : public ::testing::Test
{
protected:
    AlertState state;
    GridRegistry grids;
    RecordingOutputs outputs;
    std::unique_ptr<SpotGrid> jcluster = gridFor(SourceKey::JCLUSTER,
        { { s(u"08/05 12:34"), s(u"7023.5"), s(u"JA1ABC"), s(u"1001"), s(u"東京都港区"), s(u"CW"), QString(),
              s(u"JA9REP") },
            { s(u"08/05 12:33"), s(u"144200"), s(u"JA3,XY"), s(u"2501"), s(u"大阪市"), s(u"FM"), QString(),
                s(u"JA9REP") } });

    WaitListScanTest()
    {
        grids.add(SourceKey::JCLUSTER, jcluster.get());
        state.ListCheck = 1;
        state.AlertKind = QStringLiteral("Sound");
    }
    void run(const char *list, int n)
    {
        // Each run builds a new matcher on the named list. With n = 2, both fixture rows are
        // scanned.
        SpotMatcher matcher(state, grids, outputs, fixture(list));
        matcher.WaitListScan(SourceKey::JCLUSTER, n);
    }
};

TEST_F(WaitListScanTest, ARowMatchingTwoRecordsIsListedTwiceInOneAlert)
{
    run("twice.txt", 2);
    // A hit line holds the time part of the row's stamp, the call, 7023.5 kHz written as 7.0235
    // MHz, the mode, the QTH and the code. The pop-up title is the call and frequency of the first
    // hit.
    const QString line = s(u"12:34 JA1ABC 7.0235 CW 東京都港区 1001");
    EXPECT_EQ(outputs.calls,
        QStringList({ u"popup|"_qs + line + u"\r\n" + line + u"|JA1ABC 7.0235", u"sound"_qs }));
    EXPECT_EQ(state.ScanBusy, 0);
    // The scan clears the criterion fields it set from the records, so none is left behind for a
    // later single-criterion match.
    EXPECT_EQ(state.AlertBand, u"");
    EXPECT_EQ(state.AlertCall, u"");
    EXPECT_EQ(state.AlertCodeLen, 0);
}

TEST_F(WaitListScanTest, QuotedFieldsAndPlaceNamesMatchAsWritten)
{
    // Record 1: band 7 and QTH "東京都,港区" (no row has it); record 3: 144, call JA3,X, code 2501,
    // QTH 大阪.
    run("quoted.txt", 2);
    // 144200 kHz shows as 144.2000. The record's "ja3,x" (upper-cased) and 大阪 match within the
    // row's JA3,XY and 大阪市.
    EXPECT_EQ(outputs.calls,
        QStringList({ s(u"popup|12:33 JA3,XY 144.2000 FM 大阪市 2501|JA3,XY 144.2000"), u"sound"_qs }));
}

TEST_F(WaitListScanTest, AMissingOrBrokenListDeliversNothingAndFreesTheScan)
{
    struct Case {
        const char *list;
        QString says;
    };
    // A missing list is reported by its full path. A broken one is reported by file name, line and
    // text.
    const Case cases[] = {
        { "missing.txt", fixture("missing.txt") + s(u" がありません。") },
        // The second line holds two fields: the record it starts is cut by the line's end.
        { "broken.txt", s(u"broken.txt の 2 行目「144,JA1」でレコード") },
    };
    for (const Case &c : cases) {
        outputs.calls.clear();
        state.LogMode = 2;
        run(c.list, 2);
        // An error gives only the message: no pop-up, no sound. ScanBusy is released even so.
        ASSERT_EQ(outputs.calls.size(), 1) << c.list;
        EXPECT_TRUE(outputs.calls[0].startsWith(u"message|MachiList Error\r\n")) << c.list;
        EXPECT_TRUE(outputs.calls[0].contains(c.says)) << qPrintable(outputs.calls[0]);
        EXPECT_EQ(state.ScanBusy, 0);
    }
}

// A wait list that stays broken is told once, not at every page; again only once the file has
// changed and is still broken, or broke anew after it had been mended.
TEST_F(WaitListScanTest, ABrokenListIsToldOncePerStateOfTheFile)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("MachiList.txt"));
    const auto write = [&](const QByteArray &bytes) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(bytes);
    };
    SpotMatcher matcher(state, grids, outputs, path);
    const auto scan = [&] {
        outputs.calls.clear();
        matcher.WaitListScan(SourceKey::JCLUSTER, 2);
        return outputs.calls;
    };
    // A scan counts as having told the fault when its single output is the error naming that line.
    const auto told = [](const QStringList &calls, int line) {
        return calls.size() == 1 && calls[0].startsWith(u"message|MachiList Error")
            && calls[0].contains(QStringLiteral(" %1 行目").arg(line));
    };

    // The first scan reports the missing file; later scans of the unchanged state stay silent.
    EXPECT_EQ(scan().size(), 1) << "missing";
    EXPECT_TRUE(scan().isEmpty()) << "still missing";
    write("7,JA9,,\r\n21,JA1\r\n");
    EXPECT_TRUE(told(scan(), 2));
    for (int page = 0; page < 5; ++page)
        EXPECT_TRUE(scan().isEmpty());
    write("7,JA9,,\r\n21,JA1,,\r\n50\r\n");
    EXPECT_TRUE(told(scan(), 3)) << "changed, still broken";
    EXPECT_TRUE(scan().isEmpty());
    // The single record matches row 1 (band 7, JA1ABC), which gives a pop-up and a sound.
    write("7,JA1,,\r\n");
    EXPECT_EQ(scan().size(), 2) << "mended: the alert (pop-up and sound) comes";
    // These are the same bytes as the first broken state. They are told again because a good read
    // in between reset what was remembered.
    write("7,JA9,,\r\n21,JA1\r\n");
    EXPECT_TRUE(told(scan(), 2)) << "broken again";
    EXPECT_EQ(state.ScanBusy, 0);
}

TEST_F(WaitListScanTest, AnEmptyListAlertsNothing)
{
    state.AlertBand = QStringLiteral("7.");
    // Even with no records, the scan clears the band set beforehand.
    run("empty.txt", 2);
    EXPECT_TRUE(outputs.calls.isEmpty());
    EXPECT_EQ(state.ScanBusy, 0);
    EXPECT_EQ(state.AlertBand, u"");
}

TEST_F(WaitListScanTest, APageScanRunsOnlyWhenItsSourceIsWatched)
{
    state.ToolNotified = 1;
    state.AlertText = QStringLiteral("last page");
    SpotMatcher matcher(state, grids, outputs, fixture("twice.txt"));
    // With switch JC off, a page of the JCLUSTER source alerts nothing, yet the last page's alert
    // text and ToolNotified are still reset.
    matcher.ScanNewRows(SourceKey::JCLUSTER, 2);
    EXPECT_TRUE(outputs.calls.isEmpty()) << "switch JC is off";
    EXPECT_EQ(state.AlertText, u"");
    EXPECT_EQ(state.ToolNotified, 0);

    state.JC = 1;
    matcher.ScanNewRows(SourceKey::JCLUSTER, 2);
    EXPECT_EQ(outputs.calls.size(), 2) << "the wait list's two hits in one pop-up, and the sound";

    outputs.calls.clear();
    state.ListCheck = 0; // the single criterion, here none: nothing alerts
    // With ListCheck 0 the criterion comes from state, which is empty here, so no row matches.
    matcher.ScanNewRows(SourceKey::JCLUSTER, 2);
    EXPECT_TRUE(outputs.calls.isEmpty());
    EXPECT_EQ(state.ScanBusy, 0);
}

} // namespace

TEST_F(WaitListScanTest, ALongListCostsASmallMultipleOfItsSize)
{
    // 8 MB of empty fields, then a record that matches: the scan still finds it, and the memory it
    // took (measured in a child process, whose peak is its own) stays within six times the file.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("MachiList.txt"));
    // 8 MiB of commas plus the three below make 8388612 empty fields. That is 2097153 whole
    // records of four fields.
    const qint64 commas = 8 * 1024 * 1024;
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(commas, ','));
        file.write(",,,\r\n7,JA1ABC,,\r\n"); // completes the last empty record, then the real one
    }
    // Flushing before fork keeps buffered output from being written twice, once by each process.
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) {
        rusage before {}, after {};
        // On Linux, ru_maxrss is the peak resident size in kB, so the difference is how much the
        // scan raised the child's peak.
        getrusage(RUSAGE_SELF, &before);
        SpotMatcher matcher(state, grids, outputs, path);
        matcher.WaitListScan(SourceKey::JCLUSTER, 2);
        getrusage(RUSAGE_SELF, &after);
        const long grownKb = after.ru_maxrss - before.ru_maxrss;
        std::fprintf(stderr, "scan of a %lld-byte list: peak grew by %ld kB\n",
            static_cast<long long>(commas), grownKb);
        const bool found = !outputs.calls.isEmpty() && outputs.calls[0].contains(u"JA1ABC");
        // The exit code is 2 if the record was not found and 1 if the peak grew past six times 8
        // MiB (48 MiB). _exit ends the child without running the test framework's exit handlers.
        _exit(!found ? 2 : grownKb * 1024 > 6 * commas ? 1 : 0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    // A child that crashed or was killed does not exit normally, and fails here before its code is
    // read.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_NE(WEXITSTATUS(status), 2) << "the record after the empty ones was not matched";
    EXPECT_NE(WEXITSTATUS(status), 1) << "the scan took more than six times the list's size";
}
