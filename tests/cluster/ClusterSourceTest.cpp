// The cluster source's grid and alert cycles: batches newest first, the duplicate rule, the hide
// switches, the time toggle, the console, and the wait list run on the CLUSTER key.

#include "../alerting/matcher/RecordingOutputs.h"

#include "alerting/matcher/SpotMatcher.h"
#include "cluster/ClusterSource.h"
#include "model/AppContext.h"
#include "model/SourceKeys.h"
#include "parsers/AlertHandoff.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace qolt;

namespace {

QString q(const char *utf8)
{
    return QString::fromUtf8(utf8);
}

QString spotLine(const char *call, const char *kHz, const char *comment = "CQ",
    const char *spotter = "JA1ABC", const char *time = "1234Z")
{
    return QStringLiteral("DX de %1:  %2  %3  %4  %5").arg(q(spotter), q(kHz), q(call), q(comment), q(time));
}

class RecordingHandoff : public AlertHandoff
{
public:
    void arrivalSound(const QString &) override { }
    void scanNewRows(const QString &key, int n) override { calls << qMakePair(key, n); }
    QList<QPair<QString, int>> calls;
};

class ClusterSourceTest : public ::testing::Test
{
protected:
    RecordingHandoff handoff;
    ClusterSource source { handoff };
    qint64 now = 1000;

    void SetUp() override
    {
        source.setClock([this] { return now; });
    }
    QString cell(int row, int col) { return source.grid().TextMatrix(row, col); }
    void feed(const QStringList &lines)
    {
        for (const QString &line : lines)
            source.takeLine(line);
        source.flush();
    }
};

TEST_F(ClusterSourceTest, BatchGoesOnTopNewestFirstAndIsPaintedNew)
{
    feed({ spotLine("JA1AAA", "7012.0"),
        spotLine("JA2BBB", "14025.0", "JCC 1001 tnx", "W3LPL", "1231Z FM19") });
    ASSERT_EQ(handoff.calls, (QList<QPair<QString, int>> { { SourceKey::CLUSTER, 2 } }));
    EXPECT_EQ(source.grid().rowTexts(1),
        (QStringList { q("1231Z"), q("14025.0"), q("JA2BBB"), q("JCC#1001"), q("FM19"), q("JCC 1001 tnx"),
            q("W3LPL") }));
    EXPECT_EQ(cell(2, 2), u"JA1AAA");
    feed({ spotLine("JA3CCC", "3525.0") });
    EXPECT_EQ(cell(1, 2), u"JA3CCC");
    EXPECT_EQ(cell(2, 2), u"JA2BBB");
    EXPECT_EQ(cell(3, 2), u"JA1AAA");
    EXPECT_EQ(source.grid().CellBackColor(1, 0), kNewRowColor);
    EXPECT_EQ(source.grid().CellBackColor(2, 6), kOldRowColor); // new only until the next batch
    EXPECT_EQ(handoff.calls.last().second, 1);

    // A burst larger than the grid keeps its newest 25 and alerts on those.
    QStringList burst;
    for (int i = 0; i < 40; ++i)
        burst << spotLine(qPrintable(QStringLiteral("JA1X%1").arg(i, 2, 10, QLatin1Char('0'))), "7012.0");
    feed(burst);
    EXPECT_EQ(handoff.calls.last().second, 25);
    EXPECT_EQ(cell(1, 2), u"JA1X39");
    EXPECT_EQ(cell(25, 2), u"JA1X15");
    // The 15 that fell off were never shown or alerted: a later spot of one of them alerts.
    feed({ spotLine("JA1X00", "7012.0") });
    EXPECT_EQ(handoff.calls.last().second, 1);
    EXPECT_EQ(source.grid().CellBackColor(1, 0), kNewRowColor);
}

TEST_F(ClusterSourceTest, LoneSpotGoesAtOnceAndFollowersWaitAQuarterSecond)
{
    QSignalSpy shown(&source, &ClusterSource::batchShown);
    QElapsedTimer clock;
    clock.start();
    // Lines of one read (one turn of the event loop) make one batch, announcements aside.
    source.takeLine(spotLine("JA1AAA", "7012.0"));
    source.takeLine(q("To ALL de JA1ABC: contest at 0900"));
    source.takeLine(spotLine("JA2BBB", "7013.0"));
    EXPECT_TRUE(handoff.calls.isEmpty()); // nothing happens inside the read
    ASSERT_TRUE(shown.wait(2000));
    EXPECT_LT(clock.elapsed(), 100); // after a quiet spell: at once
    EXPECT_EQ(handoff.calls.size(), 1);
    EXPECT_EQ(handoff.calls.first().second, 2);
    EXPECT_EQ(source.console(), QStringList { q("To ALL de JA1ABC: contest at 0900") });

    // Spots right after a batch wait until a quarter second has passed, then go out together.
    clock.restart();
    source.takeLine(spotLine("JA3CCC", "7014.0"));
    QTest::qWait(50);
    source.takeLine(spotLine("JA4DDD", "7015.0"));
    ASSERT_TRUE(shown.wait(2000));
    EXPECT_GE(clock.elapsed(), 200);
    EXPECT_EQ(handoff.calls.size(), 2);
    EXPECT_EQ(handoff.calls.last().second, 2);
}

TEST_F(ClusterSourceTest, DuplicateIsShownMarkedButNotAlertedAgain)
{
    feed({ spotLine("JA1AAA", "7012.0") });
    now += 5 * 60 * 1000;
    // Same call and band (another frequency, another spotter): duplicate. Same call on 20 m: new.
    feed({ spotLine("JA1AAA", "7025.0", "CW", "JA9ZZZ"), spotLine("JA1AAA", "14025.0") });
    EXPECT_EQ(handoff.calls.last().second, 1);
    EXPECT_EQ(cell(1, 1), u"14025.0"); // the batch's new spot first, then its duplicate
    EXPECT_EQ(cell(2, 1), u"7025.0");
    EXPECT_EQ(source.grid().CellBackColor(1, 0), kNewRowColor);
    EXPECT_EQ(source.grid().CellBackColor(2, 0), kDuplicateRowColor);

    // A batch of nothing but duplicates runs no alert cycle at all.
    const qsizetype cycles = handoff.calls.size();
    feed({ spotLine("JA1AAA", "7030.0") });
    EXPECT_EQ(handoff.calls.size(), cycles);
    EXPECT_EQ(cell(1, 1), u"7030.0");

    // Two spots of one call in one batch: the first alerts, the second is its duplicate.
    feed({ spotLine("JA5EEE", "7012.0"), spotLine("JA5EEE", "7013.0") });
    EXPECT_EQ(handoff.calls.last().second, 1);
    EXPECT_EQ(cell(1, 1), u"7012.0");

    // Ten minutes after it alerted, the call on 40 m alerts again.
    now += 5 * 60 * 1000;
    feed({ spotLine("JA1AAA", "7012.0") });
    EXPECT_EQ(handoff.calls.last().second, 1);
    EXPECT_EQ(cell(1, 1), u"7012.0");
    EXPECT_EQ(source.grid().CellBackColor(1, 0), kNewRowColor);
}

TEST_F(ClusterSourceTest, HideSwitchesLeaveSpotsOut)
{
    const QStringList lines = { spotLine("JA1AAA", "14023.0", "CW 23 dB", "JA1ABC-#"),
        spotLine("JA2BBB", "7074.5", "-10dB"), spotLine("JA3CCC", "7012.0", "FT4 -5") };
    feed(lines);
    EXPECT_EQ(handoff.calls.last().second, 3); // off by default
    source.setHideSkimmer(true);
    source.setHideDigital(true);
    feed(lines + QStringList { spotLine("JA4DDD", "7012.0") });
    EXPECT_EQ(handoff.calls.last().second, 1);
    EXPECT_EQ(cell(1, 2), u"JA4DDD");
    EXPECT_EQ(cell(2, 2), u"JA3CCC"); // from the first batch
}

TEST_F(ClusterSourceTest, TimeColumnTogglesBetweenUtcAndJapanTime)
{
    const std::pair<const char *, const char *> cases[]
        = { { "1234Z", "2134J" }, { "2330Z", "0830J" }, { "0015Z", "0915J" }, { "0830J", "2330Z" },
              { "0300J", "1800Z" }, { "", "" }, { "12:34", "12:34" }, { "9934Z", "9934Z" } };
    for (const auto &[from, to] : cases)
        EXPECT_EQ(toggledTimeText(q(from)), q(to)) << from;

    feed({ spotLine("JA1AAA", "7012.0", "CQ", "JA1ABC", "2330Z") });
    source.toggleTime();
    EXPECT_EQ(cell(1, 0), u"0830J");
    feed({ spotLine("JA2BBB", "7013.0", "CQ", "JA1ABC", "0015Z") }); // arrives in the form shown
    EXPECT_EQ(cell(1, 0), u"0915J");
    source.toggleTime();
    EXPECT_EQ(cell(1, 0), u"0015Z");
    EXPECT_EQ(cell(2, 0), u"2330Z");
}

// The real wait-list scan on the cluster grid: a wait-list call alerts once, its duplicate never.
TEST(ClusterAlerts, WaitListHitsOnceAndCodeCriteriaWork)
{
    QTemporaryDir dir;
    const QString list = dir.filePath(QStringLiteral("MachiList.txt"));
    QFile file(list);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("7,JA1AAA,,\r\n,,1001,\r\n14,,01001,\r\n");
    file.close();

    AppContext context(dir.path());
    context.alert.ListCheck = 1;
    context.alert.LogMode = 2;
    context.alert.CLUSTER = 1;
    test::RecordingOutputs outputs;
    SpotMatcher matcher(context.alert, context.grids, outputs, list);
    struct Handoff : AlertHandoff {
        SpotMatcher &matcher;
        explicit Handoff(SpotMatcher &m)
            : matcher(m)
        {
        }
        void arrivalSound(const QString &) override { }
        void scanNewRows(const QString &key, int n) override { matcher.ScanNewRows(key, n); }
    } handoff(matcher);
    ClusterSource source(handoff);
    context.grids.add(SourceKey::CLUSTER, &source.grid());

    const auto feed = [&](const QStringList &lines) {
        for (const QString &line : lines)
            source.takeLine(line);
        source.flush();
    };
    feed({ spotLine("JA1AAA", "7012.0", "CQ", "JA9ZZZ", "1234Z"), spotLine("JA2BBB", "3525.0") });
    ASSERT_EQ(outputs.calls, QStringList { q("log|1234Z JA1AAA 7.0120 CQ ") });
    feed({ spotLine("JA1AAA", "7020.0"), spotLine("JA3CCC", "21025.0", "JCC1001"),
        spotLine("JA4DDD", "14025.0", "QRV JCG 01001A", "JA1ABC", "1300Z") });
    ASSERT_EQ(outputs.calls.size(), 2);
    EXPECT_EQ(outputs.calls[1],
        q("log|1234Z JA3CCC 21.0250 JCC1001 1001\r\n1300Z JA4DDD 14.0250 QRV JCG 01001A 01001A"));

    // The watch switch off: no scan.
    context.alert.CLUSTER = 0;
    feed({ spotLine("JA6FFF", "7012.0", "JCC 1001") });
    EXPECT_EQ(outputs.calls.size(), 2);
}

} // namespace
