// The alert center behind the scan: hits kept in the history, repeats held back and marked, the
// grid filters' "do not alert" switch, the history file and the stored single criterion.

#include "../matcher/RecordingOutputs.h"

#include "alerting/center/AlertCenter.h"
#include "alerting/center/SpotFilter.h"
#include "alerting/center/StoredCriterion.h"
#include "alerting/matcher/SpotMatcher.h"
#include "model/AppContext.h"
#include "model/GridRegistry.h"
#include "model/SourceKeys.h"
#include "settings/IniStore.h"

#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace qolt;
using qolt::test::gridFor;
using qolt::test::RecordingOutputs;

namespace {

// Builds a QString from a UTF-16 literal so that Japanese text can be written in the source.
QString s(const char16_t *text)
{
    return QString::fromUtf16(text);
}

// Column 1 holds the frequency in kHz, column 2 the call, column 3 the code "1001", column 4 the
// QTH and column 5 the mode. Only the time after the space in column 0 appears in alert lines.
QStringList jclusterRow(const QString &freq, const QString &call, const QString &mode = QStringLiteral("CW"))
{
    return { QStringLiteral("12/12 12:34"), freq, call, QStringLiteral("1001"), QStringLiteral("TOKYO"), mode,
        QStringLiteral("QRV"), QStringLiteral("JA9REP"), QStringLiteral("1") };
}

// Members are built in declaration order: dir before ini, which reads its path, and state, grids
// and outputs before the matcher that holds them.
class AlertCenterTest : public ::testing::Test
{
protected:
    QTemporaryDir dir;
    IniStore ini { dir.path() };
    AlertState state;
    GridRegistry grids;
    RecordingOutputs outputs;
    // An empty wait-list path.
    SpotMatcher matcher { state, grids, outputs, QString() };
    std::unique_ptr<AlertCenter> center;
    std::vector<std::unique_ptr<SpotGrid>> owned;
    // A fixed clock that the tests move by hand, so history stamps and the repeat window are
    // exact.
    QDateTime now = QDateTime(QDate(2026, 12, 12), QTime(3, 0), Qt::UTC);

    void SetUp() override
    {
        // The history file lives in the temporary folder.
        center = std::make_unique<AlertCenter>(ini, dir.filePath(kAlertHistoryFileName));
        center->setClock([this] { return now; });
        // The matcher hands each hit to the center, which decides on history, hold-back and
        // delivery.
        matcher.setHitSink(center.get());
        // Single criterion "7 MHz", pop-up alerts.
        state.AlertBand = QStringLiteral("7.");
        state.AlertKind = QStringLiteral("Sound");
        state.JC = state.DXSC = 1;
    }
    // One page on `key` with these rows, all new.
    void page(const QString &key, const QList<QStringList> &rows)
    {
        // The registry is given a raw pointer, so the vector keeps each grid alive for the
        // fixture's life.
        owned.push_back(gridFor(key, rows));
        grids.add(key, owned.back().get());
        // Cleared first so the assertions see only this page's deliveries.
        outputs.calls.clear();
        // Every row of the page is counted as new.
        matcher.ScanNewRows(key, int(rows.size()));
    }
    const QList<AlertHistoryEntry> &history() { return center->history().entries(); }
};

TEST_F(AlertCenterTest, EveryHitEntersTheHistoryUnacknowledgedWithItsFields)
{
    // false stands for an older settings file, where repeats are not held back.
    center->loadSettings(false);
    QSignalSpy counts(center.get(), &AlertCenter::unacknowledgedChanged);
    page(SourceKey::JCLUSTER, { jclusterRow("7023.5", "JA1AAA") });
    page(SourceKey::JCLUSTER, { jclusterRow("7011.0", "JA1AAA") });
    // The 14025.0 row misses "7.", so three pages give three hits: JA1AAA twice and JA3CCC once,
    // with no hold-back.
    page(SourceKey::JCLUSTER, { jclusterRow("14025.0", "JA2BBB"), jclusterRow("7030.0", "JA3CCC", "SSB") });
    ASSERT_EQ(history().size(), 3);
    EXPECT_EQ(center->history().unacknowledgedCount(), 3);
    // The last signal carries the current count.
    EXPECT_EQ(counts.last().at(0).toInt(), 3);
    // With repeats not held back (an older settings file), the pop-up goes on as it always did.
    EXPECT_TRUE(outputs.calls.value(0).startsWith(u"popup|12:34 JA3CCC 7.0300 SSB TOKYO 1001"));

    const AlertHistoryEntry &e = history().last();
    EXPECT_EQ(e.jst, u"2026-12-12 12:00:00"); // UTC 03:00 is noon in Japan
    EXPECT_EQ(e.source, u"JCLUSTER");
    EXPECT_EQ(e.call, u"JA3CCC");
    EXPECT_EQ(e.frequency, u"7.0300");
    EXPECT_EQ(e.mode, u"SSB");
    EXPECT_EQ(e.code, u"1001");
    // The rule records the criterion in force: the band and three empty fields.
    EXPECT_EQ(e.rule, u"7.,,,");
    EXPECT_FALSE(e.repeat);

    // Acknowledging one entry lowers the count to 2 and emits the signal again.
    center->history().acknowledge(0);
    EXPECT_EQ(counts.last().at(0).toInt(), 2);
    center->history().acknowledgeAll();
    EXPECT_EQ(center->history().unacknowledgedCount(), 0);
}

TEST_F(AlertCenterTest, RepeatsOnTheSameBandAreHeldBackFromAnySourceThenAlertAgain)
{
    // true stands for a new settings file: hold-back is on and is stored at once.
    center->loadSettings(true); // a new settings file: held back by default
    EXPECT_TRUE(center->holdRepeats());
    EXPECT_EQ(ini.read("AlertCenter", "HoldRepeats"), u"1"); // the choice is written down

    page(SourceKey::JCLUSTER, { jclusterRow("7023.5", "JA1AAA") });
    ASSERT_EQ(outputs.calls.size(), 2); // pop-up and sound

    // Nine minutes after the first alert, inside the ten-minute window.
    now = now.addSecs(9 * 60);
    // The same call on 7 MHz from the DX page, as kHz there: held back, kept as a repeat.
    state.AlertCode = QStringLiteral("DX");
    state.AlertCodeLen = 2;
    // The lower-case, space-padded call and the kHz frequency still count as the same station on
    // the same band.
    page(SourceKey::DXSCAPE, { { "12:43", " 7005.0", "ja1aaa ", "", "" } });
    // Cleared so the later J-Cluster pages are not limited to DX.
    state.AlertCode.clear();
    state.AlertCodeLen = 0;
    EXPECT_TRUE(outputs.calls.isEmpty());
    // A held-back hit leaves no alert text and no delivery, but it does enter the history marked
    // as a repeat.
    EXPECT_TRUE(state.AlertText.isEmpty());
    ASSERT_EQ(history().size(), 2);
    EXPECT_TRUE(history()[1].repeat);

    // Another band is another alert; the held-back hit did not restart the ten minutes.
    state.AlertBand = QStringLiteral("14.");
    // A different band alerts even though the call and window are the same.
    page(SourceKey::JCLUSTER, { jclusterRow("14010.0", "JA1AAA") });
    EXPECT_FALSE(outputs.calls.isEmpty());
    state.AlertBand = QStringLiteral("7.");
    // Ten minutes after the first alert: had the held hit at nine minutes restarted the window,
    // this would still be a repeat.
    now = now.addSecs(60);
    page(SourceKey::JCLUSTER, { jclusterRow("7023.5", "JA1AAA") });
    EXPECT_FALSE(outputs.calls.isEmpty());
    EXPECT_FALSE(history().last().repeat);

    // An older settings file keeps repeats; the switch can still be chosen.
    QTemporaryDir other;
    IniStore oldIni(other.path());
    // An empty history path.
    AlertCenter older(oldIni, QString());
    older.loadSettings(false);
    EXPECT_FALSE(older.holdRepeats());
    oldIni.write("AlertCenter", "RepeatMinutes", "3");
    // Reloading picks up the minutes written to the ini.
    older.loadSettings(false);
    EXPECT_EQ(older.repeatMinutes(), 3);
}

TEST_F(AlertCenterTest, FilteredSpotsAlertOnlyWhenTheSwitchSaysSo)
{
    // Repeats are not held back here, so each new call is delivered.
    center->loadSettings(false);
    SpotFilter filter;
    filter.setBandHidden("7", true);
    // The filter applies to J-Cluster grids only.
    center->setFilter({ SourceKey::JCLUSTER }, &filter);

    page(SourceKey::JCLUSTER, { jclusterRow("7023.5", "JA1AAA") });
    // With the switch off, a hidden band still alerts.
    EXPECT_EQ(outputs.calls.size(), 2); // hidden rows are still scanned

    // With the switch on, a hidden row neither delivers nor enters the history, so the history
    // stays at one entry.
    center->setFilteredNoAlert(true);
    page(SourceKey::JCLUSTER, { jclusterRow("7023.5", "JA1BBB") });
    EXPECT_TRUE(outputs.calls.isEmpty());
    EXPECT_EQ(history().size(), 1);

    // By mode: only where the grid has a mode.
    filter.setBandHidden("7", false);
    filter.setModeHidden("Phone", true);
    // The SSB row falls under the hidden "Phone" mode and is dropped, and the CW row alerts, so
    // only JA1DDD is in the text.
    page(SourceKey::JCLUSTER, { jclusterRow("7023.5", "JA1CCC", "SSB"), jclusterRow("7003.5", "JA1DDD") });
    EXPECT_EQ(state.AlertText.count(u"JA1"), 1);
    EXPECT_TRUE(state.AlertText.contains(u"JA1DDD"));
}

TEST(SpotFilterTest, BandsOfTheGridsFrequenciesAndItsStoredForm)
{
    // Both kHz and MHz forms map to one band name, and text, empty or out-of-range values fall
    // into the catch-all band.
    const std::pair<const char *, const char *> cases[]
        = { { "7023.5", "7" }, { "7.0235", "7" }, { "1840", "1.9" }, { "50.150", "50" }, { "1294.0", "1200" },
              { "145.00", "144" }, { "QRV", "他" }, { "", "他" }, { "10368000", "他" } };
    for (const auto &[frequency, band] : cases)
        EXPECT_EQ(SpotFilter::bandOf(frequency), QString::fromUtf8(band)) << frequency;

    SpotFilter filter;
    filter.setBandHidden("14", true);
    filter.setBandHidden(SpotFilter::kOtherBand, true);
    filter.setModeHidden("CW", true);
    SpotFilter copy;
    // The stored text form round-trips: the copy writes the same text.
    copy.setFromText(filter.toText());
    EXPECT_EQ(copy.toText(), filter.toText());
    EXPECT_TRUE(copy.hides("14025", ""));
    // The mode test ignores case, and an empty or unhidden mode such as FT8 is not hidden.
    EXPECT_TRUE(copy.hides("7010", "cw"));
    EXPECT_FALSE(copy.hides("7010", ""));
    EXPECT_FALSE(copy.hides("7010", "FT8"));
}

TEST(AlertHistoryTest, SurvivesARestartBoundedAndUnchangedByItsFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(kAlertHistoryFileName);
    {
        // An inner scope so the history object is gone before its file is read.
        AlertHistory history(path);
        AlertHistoryEntry awkward;
        awkward.call = QStringLiteral("JA1AAA");
        // Commas, quotes and a line break in one field force CSV quoting.
        awkward.remarks = s(u"東京都, \"港区\"\r\n2行目");
        awkward.rule = QStringLiteral("7.,JA1,,\"A,B\"");
        awkward.repeat = true;
        history.add(awkward);
        // Adding kMaxEntries + 6 entries keeps the last kMaxEntries. The awkward entry and JA0 to
        // JA4 are dropped, so JA5 comes first.
        for (int i = 0; i < AlertHistory::kMaxEntries + 5; ++i) {
            AlertHistoryEntry e;
            e.call = QStringLiteral("JA%1").arg(i);
            // Acknowledgement alternates, so half of the kept entries are still unacknowledged.
            e.acknowledged = i % 2 == 0;
            history.add(e);
        }
        ASSERT_EQ(history.entries().size(), AlertHistory::kMaxEntries);
        ASSERT_TRUE(history.save());
    }
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_TRUE(bytes.startsWith("JST,SOURCE,TIME,CALL,FREQ,MODE,CODE,REMARKS,RULE,REPEAT,ACK\r\n"));

    AlertHistory again(path);
    ASSERT_TRUE(again.load());
    ASSERT_EQ(again.entries().size(), AlertHistory::kMaxEntries);
    EXPECT_EQ(again.entries().first().call, u"JA5"); // the oldest ones went
    EXPECT_EQ(again.unacknowledgedCount(), AlertHistory::kMaxEntries / 2);
    // Writing the loaded entries again reproduces the file byte for byte.
    EXPECT_EQ(again.csv(), bytes);

    // No path, so this history lives in memory only.
    AlertHistory one;
    AlertHistoryEntry awkward;
    awkward.remarks = s(u"東京都, \"港区\"\r\n2行目");
    awkward.repeat = true;
    one.add(awkward);
    QList<AlertHistoryEntry> read;
    ASSERT_TRUE(AlertHistory::fromCsv(one.csv(), read));
    ASSERT_EQ(read.size(), 1);
    EXPECT_EQ(read[0].remarks, awkward.remarks);
    EXPECT_TRUE(read[0].repeat);

    // A file that is no history is left alone: not read as one, never written over.
    EXPECT_FALSE(AlertHistory::fromCsv("CALL,FREQ\r\nJA1,7\r\n", read));
    const QString foreign = dir.filePath(QStringLiteral("foreign.csv"));
    QFile other(foreign);
    ASSERT_TRUE(other.open(QIODevice::WriteOnly));
    other.write("CALL,FREQ\r\nJA1,7\r\n");
    other.close();
    AlertHistory onForeign(foreign);
    EXPECT_FALSE(onForeign.load());
    onForeign.add(awkward);
    // save refuses to write over a file that load rejected, and the bytes stay unchanged.
    EXPECT_FALSE(onForeign.save());
    ASSERT_TRUE(other.open(QIODevice::ReadOnly));
    EXPECT_EQ(other.readAll(), QByteArray("CALL,FREQ\r\nJA1,7\r\n"));
}

TEST(AlertHistoryTest, ADamagedFileKeepsEveryIntactLineAndItsOriginal)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(kAlertHistoryFileName);
    AlertHistory written;
    for (const char *call : { "JA1AAA", "JA2BBB", "JA3CCC", "JA4DDD" }) {
        AlertHistoryEntry e;
        e.jst = QStringLiteral("2026-12-13 09:00:00");
        e.call = QLatin1String(call);
        e.remarks = s(u"東京都, \"港区\"");
        written.add(e);
    }
    const QList<QByteArray> lines = written.csv().split('\n');
    // The final line end leaves an empty last piece, giving six pieces.
    ASSERT_EQ(lines.size(), 6); // header, four entries, nothing after the last line end
    struct Case {
        const char *what;
        QByteArray bytes;
        QStringList calls; // what is read back
    };
    // The unclosed quote must not swallow the intact lines after the noise.
    const QByteArray noise("\x01\xff\"garbage, \xfe\x80 more\r\n\x02\x03\r\n"); // one quote, never closed
    const Case cases[] = {
        { "cut in the middle of the last line", written.csv().left(written.csv().size() - 10),
            { u"JA1AAA"_qs, u"JA2BBB"_qs, u"JA3CCC"_qs } },
        { "noise with a stray quote between lines",
            lines[0] + '\n' + lines[1] + '\n' + noise + lines[2] + '\n' + lines[3] + '\n' + lines[4] + '\n',
            { u"JA1AAA"_qs, u"JA2BBB"_qs, u"JA3CCC"_qs, u"JA4DDD"_qs } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Removes the copy left by the previous case, so each case checks its own.
        QFile::remove(path + QStringLiteral(".bad"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(c.bytes);
        file.close();
        AlertHistory history(path);
        ASSERT_TRUE(history.load());
        QStringList calls;
        for (const AlertHistoryEntry &e : history.entries())
            calls << e.call;
        EXPECT_EQ(calls, c.calls);
        EXPECT_EQ(history.entries().value(0).remarks, s(u"東京都, \"港区\""));
        // The damage is reported through loadProblem.
        EXPECT_TRUE(history.loadProblem().contains(u"壊れた")) << qPrintable(history.loadProblem());
        // The damaged file stays as it was beside the history, which goes on being written.
        QFile bad(path + QStringLiteral(".bad"));
        ASSERT_TRUE(bad.open(QIODevice::ReadOnly));
        // The copy beside the history holds the damaged bytes exactly.
        EXPECT_EQ(bad.readAll(), c.bytes);
        history.add(AlertHistoryEntry {});
        // Saving rewrites the file cleanly, so it loads with one more entry and no problem.
        ASSERT_TRUE(history.save());
        AlertHistory again(path);
        ASSERT_TRUE(again.load());
        EXPECT_EQ(again.entries().size(), c.calls.size() + 1);
        EXPECT_TRUE(again.loadProblem().isEmpty());
    }

    // A file replaced by noise is no history: left alone, and said so.
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(noise);
    file.close();
    AlertHistory onNoise(path);
    // Pure noise with no header is refused: load fails, a problem is reported and save refuses.
    EXPECT_FALSE(onNoise.load());
    EXPECT_FALSE(onNoise.loadProblem().isEmpty());
    onNoise.add(AlertHistoryEntry {});
    EXPECT_FALSE(onNoise.save());
}

TEST(AlertHistoryTest, TheCenterWritesItsHistoryOnceTheScanIsOver)
{
    QTemporaryDir dir;
    IniStore ini(dir.path());
    const QString path = dir.filePath(kAlertHistoryFileName);
    {
        AlertCenter center(ini, path);
        AlertHit hit;
        hit.call = QStringLiteral("JA1AAA");
        hit.frequency = QStringLiteral("7.0235");
        center.admit(hit);
        // The file appears only after control returns to the event loop, so QTRY spins the loop
        // for up to five seconds.
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(path), 5000);
    }
    // A new center on the same path loads the saved entry as it is built.
    AlertCenter restarted(ini, path);
    ASSERT_EQ(restarted.history().entries().size(), 1);
    EXPECT_EQ(restarted.history().unacknowledgedCount(), 1);
}

TEST(StoredCriterionTest, KeptAcrossRestartsAsTyped)
{
    QTemporaryDir dir;
    IniStore ini(dir.path());
    AlertState fresh;
    // With nothing stored it returns false and the band stays empty.
    EXPECT_FALSE(restoreCriterion(ini, fresh)); // no key: no criterion, as before
    EXPECT_TRUE(fresh.AlertBand.isEmpty());

    AlertState typed;
    typed.AlertBandText = QStringLiteral("7.0");
    typed.AlertCall = QStringLiteral("JA1");
    typed.AlertQth = s(u"Tokyo, 港区");
    typed.AlertCode = QStringLiteral("1001");
    storeCriterion(ini, typed);

    AlertState restored;
    ASSERT_TRUE(restoreCriterion(ini, restored));
    EXPECT_EQ(restored.AlertBandText, u"7.0");
    // The band prefix is derived from the typed text: "7.0" gives "7.".
    EXPECT_EQ(restored.AlertBand, u"7.");
    EXPECT_EQ(restored.AlertCall, u"JA1");
    EXPECT_EQ(restored.AlertQth, s(u"Tokyo, 港区")); // case as typed
    EXPECT_EQ(restored.AlertCode, u"1001");
    // The code length follows the code: "1001" gives 4.
    EXPECT_EQ(restored.AlertCodeLen, 4);
}

} // namespace
